# Runs the game twice headless with the same start options and script, each in a fresh data folder,
# and fails unless both traces and both screenshots are byte for byte the same and the trace shows
# the script's swaps.
foreach(run 1 2)
  set(dir ${OUT}/run${run})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${GAME} --headless --start-level 3 --clock 1234567 --frames 600 --script ${SCRIPT}
            --data-dir ${dir}/data --trace ${dir}/trace.txt --screenshot-at 9.5:${dir}/shot.png
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}")
  endif()
endforeach()
foreach(file trace.txt shot.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/run1/${file} ${OUT}/run2/${file}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${file} differs between two runs with the same options")
  endif()
endforeach()
file(STRINGS ${OUT}/run1/trace.txt swaps REGEX "^MSG 10003 ")
list(LENGTH swaps count)
if(count EQUAL 0)
  message(FATAL_ERROR "the script's taps made no swap")
endif()
