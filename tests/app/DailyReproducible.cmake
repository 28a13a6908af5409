# The daily stage is the same board on every machine: runs of one date with the same script give
# byte-identical traces whatever --clock says, another date gives another game, and none of the
# runs changes the progress (every run writes what a run that only shows the menus writes).
function(run name)
  set(dir ${OUT}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(
    COMMAND ${GAME} --headless ${ARGN} --frames 600 --script ${SCRIPT} --data-dir ${dir}/data
            --trace ${dir}/trace.txt
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${status}")
  endif()
endfunction()

function(expect_same a b what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${a} ${OUT}/${b} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${what}: ${a} and ${b} differ")
  endif()
endfunction()

run(first --daily --date 2027-01-03 --clock 1234567)
run(again --daily --date 2027-01-03 --clock 1234567)
run(otherclock --daily --date 2027-01-03 --clock 99)
run(otherdate --daily --date 2027-01-04 --clock 1234567)
run(menus --clock 1234567)
expect_same(first/trace.txt again/trace.txt "the same date and clock")
expect_same(first/trace.txt otherclock/trace.txt "the same date with another clock")
foreach(name first otherdate)
  expect_same(${name}/data/SaveGData.bin menus/data/SaveGData.bin "the progress after the daily stage")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first/trace.txt ${OUT}/otherdate/trace.txt
                RESULT_VARIABLE differ)
if(NOT differ)
  message(FATAL_ERROR "two dates gave the same game")
endif()
file(STRINGS ${OUT}/first/trace.txt swaps REGEX "^MSG 10003 ")
list(LENGTH swaps count)
if(count EQUAL 0)
  message(FATAL_ERROR "the script's taps made no swap")
endif()
if(EXISTS ${OUT}/first/data/SaveGame.bin)
  message(FATAL_ERROR "the daily stage wrote a saved game")
endif()
