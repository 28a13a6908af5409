# The player's aids change pictures and motion only: a stage and a lesson played with high-contrast
# runes and reduced motion on give byte for byte the trace they give with both off, while the
# screenshots show the other stones.
set(settings "<?xml version=\"1.0\"?>\n<settings>\n  <bool key=\"highContrastRunes\" value=\"true\" />\n  <bool key=\"reducedMotion\" value=\"true\" />\n</settings>\n")
foreach(run stage lesson)
  if(run STREQUAL "stage")
    set(start --start-level 3 --clock 1234567 --frames 900 --script ${SCRIPT})
  else()
    set(start --lesson 1 --clock 5 --frames 1500)
  endif()
  foreach(options off on)
    set(dir ${OUT}/${run}-${options})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir}/data)
    if(options STREQUAL "on")
      file(WRITE ${dir}/data/Settings.xml "${settings}")
    endif()
    execute_process(
      COMMAND ${GAME} --headless ${start} --data-dir ${dir}/data --trace ${dir}/trace.txt
              --screenshot-at 9.5:${dir}/shot.png
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${run} with the aids ${options} exited with ${status}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${run}-off/trace.txt ${OUT}/${run}-on/trace.txt
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "the ${run}'s trace changes with the aids on")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${run}-off/shot.png ${OUT}/${run}-on/shot.png
                  RESULT_VARIABLE differ)
  if(NOT differ)
    message(FATAL_ERROR "the ${run} looks the same with high-contrast runes on")
  endif()
endforeach()
