# Shared compile settings and helper functions for every target of the project.

add_library(sw_options INTERFACE)
target_compile_options(sw_options INTERFACE -Wall -Wextra)
# Warnings stop the build for developers and CI (scripts/test.sh turns this on), never in a user's
# build, where another compiler version may warn about code that is sound.
if(SW_WERROR)
  target_compile_options(sw_options INTERFACE -Werror)
endif()

# The hardening a distribution builds its packages with: checked buffer calls where the optimiser
# can see the sizes, and relocations read-only once the program has started.
if(NOT SW_SANITIZE AND NOT SW_FUZZ)
  target_compile_definitions(sw_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
target_link_options(sw_options INTERFACE LINKER:-z,relro LINKER:-z,now)

# The product's version as the string SW_VERSION, for the code that shows or records it.
add_library(sw_version INTERFACE)
target_compile_definitions(sw_version INTERFACE SW_VERSION="${PROJECT_VERSION}")

if(SW_SANITIZE)
  set(SW_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${SW_SAN_FLAGS})
  add_link_options(${SW_SAN_FLAGS})
endif()

if(SW_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SW_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
endif()
if(SW_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main().
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds a project library in the current folder: sw_library(NAME SOURCES ... [PUBLIC_LIBS ...])
function(sw_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder of headers only (or not yet filled in): an interface library keeps dependants linking.
    add_library(${name} INTERFACE)
    sw_include_view(${name})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS} ${ARG_PRIVATE_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  sw_include_view(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE sw_options ${ARG_PRIVATE_LIBS})
endfunction()

include(Layering)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SW_CONVENTIONS})

# A library sees only the folders of src/ its own folder may include: its include path is a folder
# of links to them (build/include-view/NAME), so an include against the arrows does not compile.
function(sw_include_view name)
  # The folders of the library's sources (a library over several folders sees what each may).
  set(queue "")
  foreach(source IN LISTS ARGN)
    get_filename_component(dir ${source} DIRECTORY BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
    if(folder MATCHES "^(engine/[a-z]+)")
      list(APPEND queue ${CMAKE_MATCH_1})
    elseif(folder MATCHES "^([a-z]+)")
      list(APPEND queue ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT queue)
    # A folder of headers only.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^(engine/[a-z]+|[a-z]+)" queue "${folder}")
  endif()
  sw_layering_reach(reached ${queue})
  set(view ${CMAKE_BINARY_DIR}/include-view/${name})
  file(REMOVE_RECURSE ${view})
  foreach(f IN LISTS reached)
    get_filename_component(parent ${view}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${f} ${view}/${f} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${view})
endfunction()

# Adds a GoogleTest program and registers its tests with CTest:
# sw_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENV VAR=VALUE ...])
function(sw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  # A test may reach any folder it needs to set up what it checks.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE sw_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_ENV)
    # Set inside the program, so discovery, CTest and a direct run all see the same environment.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
    list(JOIN ARG_ENV "|" env)
    target_compile_definitions(${name} PRIVATE "SW_TEST_ENV=\"${env}\"")
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# Adds a libFuzzer target (only in the SW_FUZZ configuration): sw_fuzzer(NAME SOURCE LIBS ...)
# Its seed corpus is tests/fuzz/NAME/.
function(sw_fuzzer name source)
  if(NOT SW_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE sw_options ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY SW_FUZZERS ${name})
endfunction()

# Adds a Google Benchmark program: sw_benchmark(NAME SOURCES ... LIBS ...)
function(sw_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE sw_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every listed sub-folder that has a CMakeLists.txt; folders fill in as subsystems land.
macro(sw_add_existing_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
