# cpack -G DEB makes the package: its dependencies name the Debian packages of the libraries the
# game links and of the fonts it draws with, lintian (when installed) finds no error and no warning
# in it, and the game unpacked from it (as dpkg would lay it out under /usr) runs headless.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB deb ${OUT}/stonewright_${VERSION}_*.deb)
if(NOT status EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack -G DEB exited with ${status}: ${log}")
endif()
execute_process(COMMAND dpkg-deb --field ${deb} Depends Section OUTPUT_VARIABLE fields RESULT_VARIABLE status)
foreach(needed "libsdl2-2.0-0 " "libsdl2-image-2.0-0 " "libsdl2-mixer-2.0-0 " "libsdl2-ttf-2.0-0 "
               "libpugixml1v5 " "libstdc++6 " "libc6 " "fonts-liberation2" "fonts-comfortaa"
               "fonts-wqy-microhei" "Section: games")
  string(FIND "${fields}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's fields lack '${needed}': ${fields}")
  endif()
endforeach()
if(LINTIAN)
  # Pedantic and informational tags are allowed; every one left is explained in the packaging notes.
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb} RESULT_VARIABLE status
                  OUTPUT_VARIABLE tags ERROR_VARIABLE tags)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian exited with ${status}:\n${tags}")
  endif()
endif()
execute_process(COMMAND dpkg-deb --extract ${deb} ${OUT}/root RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --extract exited with ${status}")
endif()
foreach(file usr/share/applications/stonewright.desktop usr/share/icons/hicolor/512x512/apps/stonewright.png
             usr/share/doc/stonewright/copyright usr/share/metainfo/example.stonewright.Stonewright.metainfo.xml
             usr/share/man/man6/stonewright.6.gz)
  if(NOT EXISTS ${OUT}/root/${file})
    message(FATAL_ERROR "the package lacks /${file}")
  endif()
endforeach()
execute_process(
  COMMAND ${OUT}/root/usr/games/stonewright --headless --frames 70 --data-dir ${OUT}/data
          --screenshot-at 1.1:${OUT}/menu.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT EXISTS ${OUT}/menu.png)
  message(FATAL_ERROR "the packaged game exited with ${status}: ${errors}")
endif()
