# The install tree, by the standard install folders (GNUInstallDirs): the
# executable in bin/, its data and font in share/lanehold (where
# InstallLayout looks from bin/), the desktop entry, icons and AppStream
# metainfo where desktops find them, and the README and licences.
set(LANEHOLD_SHARE ${CMAKE_INSTALL_DATADIR}/lanehold)
install(TARGETS lanehold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${LANEHOLD_SHARE}/data)
install(FILES ${LANEHOLD_FONT} DESTINATION ${LANEHOLD_SHARE}/fonts)
# org.lanehold.Lanehold names the game to desktops and app stores (AppStream
# wants a reverse domain name); the metainfo takes the project's version.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.lanehold.Lanehold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_CURRENT_LIST_DIR}/org.lanehold.Lanehold.metainfo.xml.in org.lanehold.Lanehold.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.lanehold.Lanehold.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lanehold)

# The icon's drawer (scripts/icons.sh), built beside the game, never installed.
add_executable(lanehold_icons ${CMAKE_CURRENT_LIST_DIR}/DrawIcons.cpp)
target_link_libraries(lanehold_icons PRIVATE lanehold_sdl lanehold_warnings)
target_compile_definitions(lanehold_icons PRIVATE GL_GLEXT_PROTOTYPES LANEHOLD_FONT_PATH="${LANEHOLD_FONT}")
