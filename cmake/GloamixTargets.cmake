# Helpers every CMakeLists of the project uses.
#
# gloamix_add_library(NAME SOURCES ... [LIBS ...])
#   A static library with the project's flags; src/ is on its include path.
# gloamix_add_test(NAME LABEL SOURCES ... [LIBS ...] [ENV ...])
#   A GoogleTest executable registered in CTest with LABELS <LABEL>.
# gloamix_add_benchmark(NAME SOURCES ... [LIBS ...])
#   A Google Benchmark executable (not run by CTest).
# gloamix_add_fuzzer(NAME SOURCES ... [LIBS ...] [SEEDS dir...] [RUNS n])
#   A libFuzzer target, only when GLOAMIX_FUZZERS is on; registered in CTest
#   with LABELS fuzz, running n inputs from the seeds.
# gloamix_instrument_for_fuzzing(TARGET...)
#   Compiles every library of the project that the targets link, directly or
#   through another library, with libFuzzer's coverage instrumentation.

function(gloamix_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC gloamix_options ${ARG_LIBS})
endfunction()

function(gloamix_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT ARG_LABEL)
    message(FATAL_ERROR "gloamix_add_test(${name}) needs a LABEL")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gloamix_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()

function(gloamix_add_benchmark name)
  if(NOT GLOAMIX_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gloamix_options ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench")
endfunction()

function(gloamix_add_fuzzer name)
  if(NOT GLOAMIX_FUZZERS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RUNS" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 3000)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE gloamix_options ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                   $<TARGET_FILE:${name}> -runs=${ARG_RUNS} -max_len=4194304 -timeout=20
                   -rss_limit_mb=4096 ${corpus} ${ARG_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS "fuzz" TIMEOUT 900)
  file(MAKE_DIRECTORY ${corpus})
  if(NOT TARGET gloamix_fuzzers)
    add_custom_target(gloamix_fuzzers)
  endif()
  add_dependencies(gloamix_fuzzers ${name})
endfunction()

function(gloamix_instrument_for_fuzzing)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(type MATCHES "^(STATIC|OBJECT|SHARED)_LIBRARY$")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
endfunction()

# gloamix_x_display_tests(NAME...)
#   Tests that show windows on the shared X display (and may move its one
#   pointer and focus): no two of them run at once. Tests without X windows
#   (off-screen Qt, EGL, plain logic) still run beside them.
function(gloamix_x_display_tests)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_LOCK x_display)
endfunction()

# gloamix_add_subfolders()
#   Adds every sub-folder of the current source folder that has a
#   CMakeLists.txt, in name order: each is one group of targets.
function(gloamix_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
