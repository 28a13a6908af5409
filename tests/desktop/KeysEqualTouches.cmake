# A stage played with the board cursor's keys and the menus' focus leaves the same trace as the
# same moves made by tapping the stones and buttons. All swaps are made: the ten before the pause,
# none of the taps the pause menu's cover takes, and the one after the pause menu's back button.
foreach(run touches keys)
  set(dir ${OUT}/${run})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${GAME} --headless --start-level 3 --clock 1234567 --frames 780 --script ${SCRIPT_${run}}
            --data-dir ${dir}/data --trace ${dir}/trace.txt
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run by ${run} exited with ${status}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/touches/trace.txt ${OUT}/keys/trace.txt
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the keys' trace differs from the touches' (${OUT})")
endif()
file(STRINGS ${OUT}/keys/trace.txt swaps REGEX "^MSG 10003 ")
list(LENGTH swaps count)
file(STRINGS ${OUT}/touches/trace.txt touchSwaps REGEX "^MSG 10003 ")
list(LENGTH touchSwaps touchCount)
if(NOT count EQUAL touchCount OR count LESS 6)
  message(FATAL_ERROR "the keys made ${count} swaps, the touches ${touchCount}")
endif()
