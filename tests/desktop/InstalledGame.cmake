# Installs the build into a fresh prefix, checks that the game, its assets, the desktop entry, the
# icons and the documents are where a distribution puts them, and runs the installed game headless
# into a stage and a screenshot. The installed game has no assets beside it and no fonts of its
# own: it must find share/stonewright/assets from its own location and the system's fonts, and
# print no asset failure.
set(prefix ${OUT}/prefix)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install exited with ${status}")
endif()
set(expected games/stonewright games/stonewright-sim share/stonewright/assets/imgAll.plist
    share/applications/stonewright.desktop share/doc/stonewright/copyright share/doc/stonewright/changelog.gz)
foreach(size 16 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/stonewright.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
foreach(file bin games/assets share/stonewright/assets/fonts)
  if(EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install holds ${file}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/stonewright.desktop exec REGEX "^(Exec|Icon)=stonewright$")
list(LENGTH exec count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the desktop entry does not start stonewright with its icon")
endif()
file(GLOB metainfo ${prefix}/share/metainfo/*.metainfo.xml)
list(LENGTH metainfo count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the install holds ${count} metainfo files")
endif()
file(READ ${metainfo} text)
foreach(needed "<launchable type=\"desktop-id\">stonewright.desktop</launchable>"
               "<release version=\"${VERSION}\"" "<content_rating" "<screenshot type=\"default\">")
  string(FIND "${text}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${needed}")
  endif()
endforeach()
# The validators, when installed: setup.sh installs both.
find_program(DESKTOP_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
foreach(check "${DESKTOP_VALIDATE};${prefix}/share/applications/stonewright.desktop"
              "${APPSTREAMCLI};validate;--no-net;${metainfo}")
  list(GET check 0 tool)
  if(tool)
    execute_process(COMMAND ${check} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${check} exited with ${status}:\n${log}")
    endif()
  endif()
endforeach()

# Run from another folder, so that nothing is found through the current directory. The same stage
# drawn by the build's game, with its own copies of the fonts, gives the same picture: the system's
# fonts are the very files.
foreach(game installed build)
  set(exe ${prefix}/games/stonewright)
  if(game STREQUAL build)
    set(exe ${BUILD}/stonewright)
  endif()
  execute_process(
    COMMAND ${exe} --headless --start-level 2 --clock 1000 --frames 210 --data-dir ${OUT}/data-${game}
            --screenshot-at 3.0:${OUT}/stage-${game}.png
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "the ${game} game exited with ${status}: ${errors}")
  endif()
endforeach()
file(SIZE ${OUT}/stage-installed.png size)
if(size LESS 10000)
  message(FATAL_ERROR "the installed game's screenshot is only ${size} bytes")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/stage-installed.png ${OUT}/stage-build.png
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the installed game draws the stage otherwise than the build's")
endif()
