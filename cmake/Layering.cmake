# The folder arrows of CONVENTIONS.md ("Layering"), read in one place for both of their checks: the
# build gives each library an include path of only the folders it may reach (ProjectOptions.cmake),
# and scripts/check-layering.sh names every include of src/ that breaks them, with its file and line.
#
# Included, it defines sw_layering_reach(OUT FOLDER...): OUT becomes the folders of src/ the given
# folders may include, themselves first, following the arrows through other folders.
# Run as a script (cmake -P cmake/Layering.cmake), it prints a line per folder the arrows name: the
# folder, then every folder it may reach, separated by spaces.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)  # the project's policies, which a script does not inherit
endif()
cmake_path(SET SW_CONVENTIONS NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../CONVENTIONS.md)

# "from → to, to" lines of the section, as SW_ARROWS_<from> (engine/core is engine_core); the
# section's own heading and the next one bound it.
file(STRINGS ${SW_CONVENTIONS} sw_layering_lines ENCODING UTF-8 REGEX "^(## |    [a-z/]+ → )")
set(sw_in_layering FALSE)
set(SW_LAYERING_FOLDERS "")
foreach(line IN LISTS sw_layering_lines)
  if(line MATCHES "^## ")
    string(COMPARE EQUAL "${line}" "## Layering" sw_in_layering)
  elseif(sw_in_layering AND line MATCHES "^    ([a-z/]+) → (.*)$")
    set(from ${CMAKE_MATCH_1})
    string(REPLACE ", " ";" to "${CMAKE_MATCH_2}")
    string(REPLACE "/" "_" key "${from}")
    set(SW_ARROWS_${key} ${to})
    list(APPEND SW_LAYERING_FOLDERS ${from} ${to})
  endif()
endforeach()
list(REMOVE_DUPLICATES SW_LAYERING_FOLDERS)
if(NOT SW_LAYERING_FOLDERS)
  message(FATAL_ERROR "no folder arrows found in the \"Layering\" section of ${SW_CONVENTIONS}")
endif()

function(sw_layering_reach out)
  set(queue ${ARGN})
  set(seen "")
  while(queue)
    list(POP_FRONT queue f)
    if(f IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${f})
    string(REPLACE "/" "_" key "${f}")
    list(APPEND queue ${SW_ARROWS_${key}})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(lines "")
  foreach(folder IN LISTS SW_LAYERING_FOLDERS)
    sw_layering_reach(reach ${folder})
    list(JOIN reach " " reach)
    string(APPEND lines "${reach}\n")
  endforeach()
  # message() writes to standard error; the script reads standard output.
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
endif()
