# Installing the game the Debian way for games (tools/package.sh builds the .deb from it):
#   <prefix>/games/riftgame, <prefix>/games/riftstart       the programs
#   <prefix>/share/games/riftgame/                            the data, read-only
#   <prefix>/share/applications, share/icons/hicolor          desktop entry and icon
#   <prefix>/share/metainfo                                   AppStream metadata (software centres)
#   <prefix>/share/man/man6, share/doc/riftgame               manual pages, copyright
# The programs find the data from their own location (game/app/run/InstalledData.h,
# launcher/InstalledGame.h), so the prefix is not built in: /usr and /usr/local both work.
set(RIFT_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS riftgame riftstart RUNTIME DESTINATION games)
# The icon is installed once, into the icon theme, below.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/games/riftgame
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN icons EXCLUDE)
install(FILES ${RIFT_PACKAGING_DIR}/riftgame.desktop DESTINATION share/applications)
# What software centres list: the AppStream metadata, named by its component id.
install(FILES ${RIFT_PACKAGING_DIR}/example.c_seed_43b3f8e8.riftgame.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/riftgame.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION share/doc/riftgame)

# Manual pages and the changelog are installed compressed, as Debian wants them.
find_program(RIFT_GZIP gzip REQUIRED)
set(RIFT_COMPRESSED_DOCS)
# The manual pages name the version, which lives in debian/changelog alone.
foreach(page riftgame.6 riftstart.6)
  configure_file(${RIFT_PACKAGING_DIR}/${page} ${CMAKE_BINARY_DIR}/packaging/pages/${page} @ONLY)
endforeach()
foreach(source ${CMAKE_BINARY_DIR}/packaging/pages/riftgame.6 ${CMAKE_BINARY_DIR}/packaging/pages/riftstart.6
               ${CMAKE_SOURCE_DIR}/debian/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${RIFT_GZIP} -9n -c ${source} > ${compressed}
    DEPENDS ${source} VERBATIM)
  list(APPEND RIFT_COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(packagingdocs ALL DEPENDS ${RIFT_COMPRESSED_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/packaging/riftgame.6.gz ${CMAKE_BINARY_DIR}/packaging/riftstart.6.gz
        DESTINATION share/man/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/riftgame)
install(FILES ${RIFT_PACKAGING_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME riftgame)
