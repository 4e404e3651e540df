# The version has one home, the top entry of debian/changelog (the packages take it from
# there too). The build adds where its source came from, as git describes the checkout;
# a build from an unpacked tarball has no such identity and says none.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog RIFT_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT RIFT_CHANGELOG_TOP MATCHES "^riftgame \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\)")
  message(FATAL_ERROR "debian/changelog does not start with \"riftgame (X.Y.Z)\": ${RIFT_CHANGELOG_TOP}")
endif()
set(RIFT_VERSION ${CMAKE_MATCH_1})

function(rift_write_build_version)
  set(RIFT_SOURCE_IDENTITY "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --always --dirty --abbrev=12
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE RIFT_SOURCE_IDENTITY
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/game/core/BuildVersion.cpp.in ${CMAKE_BINARY_DIR}/generated/BuildVersion.cpp @ONLY)
endfunction()
