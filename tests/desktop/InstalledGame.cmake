# Installs the build into a fresh prefix, checks that the game, its assets, the desktop entry and
# the icon are where a desktop looks for them, and runs the installed game headless into a stage
# and a screenshot. The installed game has no assets beside it: it must find share/stonewright/assets
# from its own location, and print no asset failure.
set(prefix ${OUT}/prefix)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install exited with ${status}")
endif()
foreach(file bin/stonewright share/stonewright/assets/imgAll.plist share/applications/stonewright.desktop
             share/icons/hicolor/256x256/apps/stonewright.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
if(EXISTS ${prefix}/bin/assets)
  message(FATAL_ERROR "assets were installed beside the executable")
endif()
file(STRINGS ${prefix}/share/applications/stonewright.desktop exec REGEX "^(Exec|Icon)=stonewright$")
list(LENGTH exec count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the desktop entry does not start stonewright with its icon")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${prefix}/share/applications/stonewright.desktop RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses the desktop entry")
  endif()
endif()

# Run from another folder, so that nothing is found through the current directory.
execute_process(
  COMMAND ${prefix}/bin/stonewright --headless --start-level 2 --clock 1000 --frames 210
          --data-dir ${OUT}/data --screenshot-at 3.0:${OUT}/stage.png
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${status}: ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "the installed game complained: ${errors}")
endif()
file(SIZE ${OUT}/stage.png size)
if(size LESS 10000)
  message(FATAL_ERROR "the installed game's screenshot is only ${size} bytes")
endif()
