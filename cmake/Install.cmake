# Installing the game and packaging it for Debian.
#
# Layout under the prefix: bin/stonewright, its asset tree in share/stonewright/assets (the game
# looks there when no "assets" folder sits beside the executable), the desktop entry in
# share/applications and the icon in the hicolor theme. `cpack -G DEB` in the build folder makes
# the package; its dependencies are read from the libraries the executable links.
include(GNUInstallDirs)

install(TARGETS stonewright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tree is drawn at build time into the build folder, under the same name the game looks for.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stonewright/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stonewright.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/icon/stonewright.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME stonewright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rune-matching puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Swap rune stones in eight directions on a five by seven board; lines of four or more crash and cascade. Play with the mouse, a touch screen, the keyboard or a gamepad.")
set(CPACK_PACKAGE_CONTACT "Stonewright developers <stonewright@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY stonewright)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Debian packages of the libraries the executable links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
