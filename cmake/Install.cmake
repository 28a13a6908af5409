# Installing the game and packaging it for Debian.
#
# Layout under the prefix, as a distribution lays out a game: games/stonewright and
# games/stonewright-sim, the asset tree in share/stonewright/assets (the game looks there when no
# "assets" folder sits beside the executable), the desktop entry, the AppStream metainfo (its
# screenshots drawn by the game at build time, Metainfo.cmake), the icon in every size of the
# hicolor theme, the manual pages, and the copyright and changelog under share/doc/stonewright.
# The asset tree goes without its fonts/ folder: the installed game reads the same files from the
# Debian font packages through fontconfig, and the package depends on them. `cpack -G DEB` in the
# build folder makes the package; its other dependencies are read from the libraries the
# executables link.
include(GNUInstallDirs)

set(SW_INSTALL_GAMESDIR games)
set(SW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/stonewright)
set(SW_MAINTAINER "Stonewright maintainers <maintainers@stonewright.example>")
# The Debian packages whose fonts the installed game draws its text with.
set(SW_FONT_PACKAGES fonts-liberation2 fonts-comfortaa fonts-wqy-microhei)

# The package's description, also the metainfo's: a one-line summary and paragraphs of at most 79
# columns a line (no semicolons: they would split the CMake list).
set(SW_SUMMARY "rune-matching puzzle game")
set(SW_DESCRIPTION_PARAGRAPHS
    "Swap rune stones with any of their eight neighbours on a board of five by
seven. Lines of four or more stones of one colour crash, the stones above fall
and cascades follow. Crashed lines give the mana that clears a level, spirits
on the stones give life, and past the move limit an ice storm freezes the
board."
    "Normal, Hard and Easy play with stage maps, a daily stage, six tutorial
lessons, ten items, a score board and a saved game to continue. The game is
played with the mouse, a touch screen, the keyboard or a gamepad, in English,
Korean, Japanese or Simplified Chinese."
    "The package also holds stonewright-sim, a headless simulator that plays
many games with a bot and prints the balance of every level.")

include(Releases)
include(Metainfo)

set(SW_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${SW_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog ${SW_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${SW_CHANGELOG_GZ})

# The manual pages, made from each program's --help. The game's page names and describes the game
# with the package's summary and first paragraph, which reach it through a file written here (only
# when the text changes, so the pages are not made again at every configure).
set(SW_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(SW_MAN_TEXT ${CMAKE_BINARY_DIR}/packaging/man-description.cmake)
list(GET SW_DESCRIPTION_PARAGRAPHS 0 SW_DESCRIPTION_FIRST)
file(CONFIGURE OUTPUT ${SW_MAN_TEXT} @ONLY
     CONTENT "set(SUMMARY [==[@SW_SUMMARY@]==])\nset(DESCRIPTION [==[@SW_DESCRIPTION_FIRST@]==])\n")
foreach(program stonewright stonewright-sim)
  add_custom_command(
    OUTPUT ${SW_MAN_DIR}/${program}.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SW_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/${program}.6.in
            -DTEXT=${SW_MAN_TEXT} -DVERSION=${PROJECT_VERSION} -DDATE=${SW_RELEASE_DATE}
            -DOUT=${SW_MAN_DIR}/${program}.6.gz -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/packaging/${program}.6.in ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
            ${SW_MAN_TEXT}
    COMMENT "Writing the manual page ${program}(6)"
    VERBATIM)
  list(APPEND SW_MAN_PAGES ${SW_MAN_DIR}/${program}.6.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${SW_MAN_PAGES})
install(FILES ${SW_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(TARGETS stonewright stonewright-sim RUNTIME DESTINATION ${SW_INSTALL_GAMESDIR})
# The tree is drawn at build time into the build folder, under the same name the game looks for.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stonewright/assets
        PATTERN fonts EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/stonewright.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${SW_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${SW_CHANGELOG_GZ} DESTINATION ${SW_DOC_DIR})

set(CPACK_PACKAGE_NAME stonewright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${SW_SUMMARY})
list(JOIN SW_DESCRIPTION_PARAGRAPHS "\n\n" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT ${SW_MAINTAINER})
set(CPACK_PACKAGE_INSTALL_DIRECTORY stonewright)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Debian packages of the libraries the executables link; the fonts come on
# top of them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN SW_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
