# Helpers that give every target of ours the same language level and warnings.

set(ORV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                 -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(ORV_WERROR)
  list(APPEND ORV_WARNINGS -Werror)
endif()

# Unity builds: a target's sources compile in batches of ORV_UNITY_BATCH_SIZE
# files, so the headers they share are parsed once per batch. Each batch file
# includes its sources by paths relative to the batch file, never absolute
# ones (as CMake's own UNITY_BUILD writes), so a clone in another folder
# still hits the compiler cache.
set(ORV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

function(orv_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  foreach(source IN LISTS sources)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      list(REMOVE_ITEM sources ${source})
    endif()
  endforeach()
  list(LENGTH sources count)
  if(NOT ORV_UNITY_BUILD OR count LESS 2)
    return()
  endif()
  set(batch 0)
  set(in_batch 0)
  set(content "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_BINARY_DIR} ${source})
    string(APPEND content "#include \"${relative}\"\n")
    set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR count "${count} - 1")
    if(in_batch EQUAL ORV_UNITY_BATCH_SIZE OR count EQUAL 0)
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity_${batch}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE ${batch_file})
      math(EXPR batch "${batch} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
endfunction()

function(orv_apply_flags target)
  target_compile_options(${target} PRIVATE ${ORV_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  orv_unity_batches(${target})
endfunction()

# orv_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  orv_apply_flags(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# orv_test(name SOURCES ... [DEPS ...]): one GoogleTest binary, each test case its own CTest test,
# and the whole binary once more in one process in a random order, which shows a test that
# leaves state behind for the next.
function(orv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orv_apply_flags(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orv_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 120)
  add_test(NAME ${name}.in_one_process COMMAND ${name} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${name}.in_one_process PROPERTIES TIMEOUT 600)
endfunction()
