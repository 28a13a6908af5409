# The manual page of PROGRAM (PAGE, made at build time) lists the very options, in the same order,
# that PROGRAM --help lists, every option of the help's synopsis has its entry, and the page
# names VERSION.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
string(FIND "${help}" "\n\noptions:\n" split)
if(NOT status EQUAL 0 OR split EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} --help: exit ${status}, or no option list")
endif()
string(SUBSTRING "${help}" 0 ${split} synopsis)
string(SUBSTRING "${help}" ${split} -1 list)

# The options that begin a line of the list, and those the synopsis names.
string(REGEX MATCHALL "\n  --[a-z-]+" listed "${list}")
string(REGEX REPLACE "\n  " "" listed "${listed}")
string(REGEX MATCHALL "--[a-z-]+" named "${synopsis}")
foreach(option ${named})
  if(NOT option IN_LIST listed)
    message(FATAL_ERROR "${PROGRAM} --help: the synopsis names ${option}, the option list does not")
  endif()
endforeach()

file(READ ${PAGE} page)
string(REGEX MATCHALL "\n\\.TP\n\\\\fB(\\\\-|[a-z])+" entries "${page}")
string(REGEX REPLACE "\n\\.TP\n\\\\fB" "" entries "${entries}")
string(REPLACE "\\-" "-" entries "${entries}")
if(NOT entries STREQUAL listed)
  message(FATAL_ERROR "${PAGE} lists '${entries}', ${PROGRAM} --help lists '${listed}'")
endif()
if(NOT page MATCHES "^\\.TH [-A-Z]+ 6 \"[0-9-]+\" \"stonewright ${VERSION}\"")
  message(FATAL_ERROR "${PAGE} does not name version ${VERSION}")
endif()
