# Makes a manual page from a program's --help output and a page template:
#   cmake -DPROGRAM=exe -DTEMPLATE=page.6.in -DTEXT=text.cmake -DVERSION=v -DDATE=yyyy-mm-dd
#         -DOUT=dir/page.6.gz -P ManPage.cmake
# The template holds the prose; @SYNOPSIS@ and @OPTIONS@ are filled from --help, so the page lists
# exactly the options the program itself describes, and @SUMMARY@ and @DESCRIPTION@ from TEXT (the
# package's summary and first paragraph, set by Install.cmake), so the page says what the package
# says. Strings are walked by position, never as CMake
# lists: the help text is full of brackets and semicolons.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
string(FIND "${help}" "\n\noptions:\n" split)
if(NOT status EQUAL 0 OR split EQUAL -1 OR NOT help MATCHES "^usage: [^ ]+ ")
  message(FATAL_ERROR "${PROGRAM} --help gave no usage and option list (exit ${status})")
endif()

# roff: a backslash is \e, an option's hyphens are minus signs (\-), options bold.
function(sw_roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "--([a-z]+)-([a-z]+)-([a-z]+)" "\\\\-\\\\-\\1\\\\-\\2\\\\-\\3" text "${text}")
  string(REGEX REPLACE "--([a-z]+)-([a-z]+)" "\\\\-\\\\-\\1\\\\-\\2" text "${text}")
  string(REGEX REPLACE "--([a-z])" "\\\\-\\\\-\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REGEX MATCH "^usage: ([^ ]+) " prefix "${help}")
set(name ${CMAKE_MATCH_1})
string(LENGTH "${prefix}" skip)
math(EXPR length "${split} - ${skip}")
string(SUBSTRING "${help}" ${skip} ${length} synopsis)
string(REGEX REPLACE "\n +" " " synopsis "${synopsis}")
sw_roff_escape("${synopsis}" synopsis)
string(REGEX REPLACE "(\\\\-\\\\-[-a-z\\\\]+)" "\\\\fB\\1\\\\fR" synopsis "${synopsis}")
set(SYNOPSIS ".B ${name}\n${synopsis}")

math(EXPR start "${split} + 11")
string(SUBSTRING "${help}" ${start} -1 list)
# A wrapped text goes on from its own line: join it, keeping two spaces after a lone long option.
string(REGEX REPLACE "\n      +" "  " list "${list}")
set(OPTIONS "")
while(NOT list STREQUAL "")
  string(FIND "${list}" "\n" end)
  if(end EQUAL -1)
    string(LENGTH "${list}" end)
  endif()
  string(SUBSTRING "${list}" 0 ${end} line)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${list}" ${end} -1 list)
  # An option may take several values ("--compare DIR_A DIR_B"), each after a single space.
  if(NOT line MATCHES "^  (--[^ ]+)(( [^ ]+)*)  +(.+)$")
    message(FATAL_ERROR "${PROGRAM} --help: not an option line: '${line}'")
  endif()
  set(option "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" value)
  string(REGEX REPLACE "  +" " " text "${CMAKE_MATCH_4}")
  sw_roff_escape("${option}" option)
  sw_roff_escape("${text}" text)
  set(entry "\\fB${option}\\fR")
  if(NOT value STREQUAL "")
    sw_roff_escape("${value}" value)
    string(APPEND entry " \\fI${value}\\fR")
  endif()
  string(APPEND OPTIONS ".TP\n${entry}\n${text}\n")
endwhile()

include(${TEXT})
sw_roff_escape("${SUMMARY}" SUMMARY)
sw_roff_escape("${DESCRIPTION}" DESCRIPTION)

# The page itself stays beside the compressed one, for the test that reads it.
string(REGEX REPLACE "\\.gz$" "" plain ${OUT})
configure_file(${TEMPLATE} ${plain} @ONLY)
execute_process(COMMAND gzip -9nc ${plain} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${plain} exited with ${status}")
endif()
