# --record writes the session's input with the game version, the seed clock and the frame step;
# --script of that file, without any other start option than the level, plays the same stage: the
# same trace and the same screenshot. The desktop window records as well (under an X server of its
# own when xvfb-run is there). A recording of another version is refused with exit code 2.
function(run_game name)
  set(dir ${OUT}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/data)
  if(name STREQUAL "window")
    # The window plays as the headless host does only while it is not sent to the background: an
    # X server without a window manager may take the focus away for a moment as the window maps.
    file(WRITE ${dir}/data/Settings.xml
         "<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"pauseOnFocusLoss\" value=\"false\" />\n</settings>\n")
  endif()
  execute_process(COMMAND ${ARGN} --start-level 3 --frames 600 --data-dir ${dir}/data --trace ${dir}/trace.txt
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${status}: ${errors}")
  endif()
endfunction()
function(expect_same a b file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${a}/${file} ${OUT}/${b}/${file}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${file} of ${b} differs from ${a}'s (${OUT})")
  endif()
endfunction()

run_game(recorded ${GAME} --headless --clock 1234567 --script ${SCRIPT} --record ${OUT}/recording.txt
         --screenshot-at 9.5:${OUT}/recorded/shot.png)
file(STRINGS ${OUT}/recording.txt header LIMIT_COUNT 3)
if(NOT header MATCHES "^version [^;]+;clock 1234567;step 0.01666")
  message(FATAL_ERROR "the recording starts with: ${header}")
endif()
run_game(replayed ${GAME} --headless --script ${OUT}/recording.txt --screenshot-at 9.5:${OUT}/replayed/shot.png)
expect_same(recorded replayed trace.txt)
expect_same(recorded replayed shot.png)

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  run_game(window ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER ${XVFB_RUN} -a ${GAME} --clock 1234567
           --script ${SCRIPT} --record ${OUT}/window-recording.txt)
  expect_same(recorded window trace.txt)
  run_game(window-replayed ${GAME} --headless --script ${OUT}/window-recording.txt)
  expect_same(recorded window-replayed trace.txt)
endif()

file(READ ${OUT}/recording.txt text)
string(REGEX REPLACE "^version [^\n]*" "version 0.0-other" text "${text}")
file(WRITE ${OUT}/other-version.txt "${text}")
execute_process(COMMAND ${GAME} --headless --script ${OUT}/other-version.txt --data-dir ${OUT}/other-data
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 2 OR NOT errors MATCHES "was recorded by version 0.0-other; this is version")
  message(FATAL_ERROR "a recording of another version gave ${status}: ${errors}")
endif()
