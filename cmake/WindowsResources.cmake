# Icon and version details for the Windows programs, so Explorer and the taskbar show
# the game's own picture. The icon is made at build time from data/icons/riftgame.png
# (tools/windows/png_to_ico.py); the picture itself is kept once, in data/icons.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# RIFT_VERSION comes from debian/changelog (cmake/Version.cmake).
string(REPLACE "." "," RIFT_VERSION_COMMAS "${RIFT_VERSION},0")

set(RIFT_ICON_FILE ${CMAKE_BINARY_DIR}/windows/riftgame.ico)
add_custom_command(OUTPUT ${RIFT_ICON_FILE}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/windows/png_to_ico.py
          ${CMAKE_SOURCE_DIR}/data/icons/riftgame.png ${RIFT_ICON_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/icons/riftgame.png ${CMAKE_SOURCE_DIR}/tools/windows/png_to_ico.py
  COMMENT "Making the Windows icon from data/icons/riftgame.png")
add_custom_target(riftgame_icon DEPENDS ${RIFT_ICON_FILE})

# rift_add_windows_resources(TARGET DESCRIPTION): the icon and version block in TARGET.exe.
function(rift_add_windows_resources target description)
  set(RIFT_RESOURCE_NAME ${target})
  set(RIFT_RESOURCE_DESCRIPTION "${description}")
  set(resourceFile ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/WindowsResources.rc.in ${resourceFile} @ONLY)
  set_source_files_properties(${resourceFile} PROPERTIES OBJECT_DEPENDS ${RIFT_ICON_FILE})
  target_sources(${target} PRIVATE ${resourceFile})
  add_dependencies(${target} riftgame_icon)
endfunction()
