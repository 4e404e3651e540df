# The Windows build's libraries: static MinGW-w64 builds made by tools/windows/deps.sh,
# offered under the target names the Linux build uses.
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)
find_package(glfw3 3.3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(Bullet REQUIRED)

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

# assimp's package file names its zip library bare ("minizip"), so the linker needs its folder.
find_package(assimp REQUIRED)
find_library(RIFT_MINIZIP_LIBRARY minizip REQUIRED)
get_filename_component(RIFT_MINIZIP_DIR ${RIFT_MINIZIP_LIBRARY} DIRECTORY)
set_property(TARGET assimp::assimp APPEND PROPERTY INTERFACE_LINK_DIRECTORIES ${RIFT_MINIZIP_DIR})
set_property(TARGET assimp::assimp APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

# GLEW is one static library without a package file.
find_path(RIFT_GLEW_INCLUDE_DIR GL/glew.h REQUIRED)
find_library(RIFT_GLEW_LIBRARY glew32 REQUIRED)
add_library(GLEW::GLEW STATIC IMPORTED)
set_target_properties(GLEW::GLEW PROPERTIES
  IMPORTED_LOCATION ${RIFT_GLEW_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${RIFT_GLEW_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS GLEW_STATIC
  INTERFACE_LINK_LIBRARIES OpenGL::GL)

# Header-only libraries.
find_path(RIFT_GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${RIFT_GLM_INCLUDE_DIR})
find_path(RAPIDXML_INCLUDE_DIR rapidxml/rapidxml.hpp REQUIRED)
# stb_image for images, stb_truetype for the text font (one folder holds both).
find_path(RIFT_STB_HEADERS_DIR stb/stb_truetype.h REQUIRED)

# Sound through Windows' multimedia calls, images through stb_image, F1 through the shell.
set(RIFT_PLATFORM_INCLUDE_DIRS ${RIFT_STB_HEADERS_DIR})
set(RIFT_PLATFORM_LIBRARIES winmm shell32 ole32)
