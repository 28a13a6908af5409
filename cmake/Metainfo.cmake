# The AppStream metainfo of the desktop game, and the screenshots it shows, which the game draws
# headless at build time (published under SW_SCREENSHOT_URL with each release).
#
# Expects from Install.cmake: SW_SUMMARY and SW_DESCRIPTION_PARAGRAPHS, and from Releases.cmake:
# SW_METAINFO_RELEASES.
set(SW_METAINFO_ID example.stonewright.Stonewright)
set(SW_HOMEPAGE https://stonewright.example/)
set(SW_SCREENSHOT_URL ${SW_HOMEPAGE}screenshots/${PROJECT_VERSION})
set(SW_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${SW_METAINFO_ID}.metainfo.xml)

# AppStream's summary is a title: its first letter upper case.
string(SUBSTRING "${SW_SUMMARY}" 0 1 first)
string(TOUPPER "${first}" first)
string(SUBSTRING "${SW_SUMMARY}" 1 -1 rest)
set(SW_METAINFO_SUMMARY "${first}${rest}")

set(SW_METAINFO_DESCRIPTION "")
foreach(paragraph IN LISTS SW_DESCRIPTION_PARAGRAPHS)
  string(REPLACE "\n" " " paragraph "${paragraph}")
  string(APPEND SW_METAINFO_DESCRIPTION "    <p>${paragraph}</p>\n")
endforeach()
string(STRIP "${SW_METAINFO_DESCRIPTION}" SW_METAINFO_DESCRIPTION)
string(PREPEND SW_METAINFO_DESCRIPTION "    ")

# name|caption|options of the headless run, which ends on the screenshot at 5 s.
set(SW_SCREENSHOTS
    "main-menu|The main menu|--lang en"
    "stage|A stage of normal play|--lang en --start-level 2 --clock 1000")
set(SW_METAINFO_SCREENSHOTS "")
set(SW_SCREENSHOT_FILES "")
set(SW_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(type default)
foreach(shot IN LISTS SW_SCREENSHOTS)
  string(REPLACE "|" ";" fields "${shot}")
  list(GET fields 0 name)
  list(GET fields 1 caption)
  list(GET fields 2 options)
  separate_arguments(options UNIX_COMMAND "${options}")
  set(file ${SW_SCREENSHOT_DIR}/${name}.png)
  set(data ${SW_SCREENSHOT_DIR}/data-${name})
  # Drawn again when the game or its assets change (the sheet's property list stands for the tree),
  # each time from an empty data folder: what an earlier run saved would change the picture.
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${data}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $<TARGET_FILE:stonewright>
            --headless ${options} --assets ${SW_ASSET_DIR} --data-dir ${data} --screenshot-at 5.0:${file}
    DEPENDS stonewright assets ${SW_ASSET_DIR}/imgAll.plist
    COMMENT "Drawing the screenshot ${name}"
    VERBATIM)
  list(APPEND SW_SCREENSHOT_FILES ${file})
  string(APPEND SW_METAINFO_SCREENSHOTS "    <screenshot type=\"${type}\">\n"
         "      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"480\" height=\"720\">${SW_SCREENSHOT_URL}/${name}.png</image>\n"
         "    </screenshot>\n")
  set(type extra)
endforeach()
string(STRIP "${SW_METAINFO_SCREENSHOTS}" SW_METAINFO_SCREENSHOTS)
string(PREPEND SW_METAINFO_SCREENSHOTS "    ")
add_custom_target(screenshots ALL DEPENDS ${SW_SCREENSHOT_FILES})

configure_file(${PROJECT_SOURCE_DIR}/packaging/stonewright.metainfo.xml.in ${SW_METAINFO_FILE} @ONLY)
install(FILES ${SW_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
