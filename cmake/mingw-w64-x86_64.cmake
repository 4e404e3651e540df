# Cross-compiles for 64-bit Windows with Debian's MinGW-w64. The posix-thread
# flavour of the compilers is needed: the win32 one has no std::mutex (spdlog uses it).
# RIFT_WINDOWS_PREFIXES (a list) names the folders the static dependencies were
# installed into; tools/build-windows.sh passes them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RIFT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RIFT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RIFT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RIFT_MINGW_TRIPLET}-windres)

# Only the cross prefixes are searched for libraries and headers, never the host's.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RIFT_WINDOWS_PREFIXES)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${RIFT_MINGW_TRIPLET} ${RIFT_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in, so the programs need only the DLLs every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
