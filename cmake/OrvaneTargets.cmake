# Helpers that give every target of ours the same language level and warnings.

set(ORV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                 -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(ORV_WERROR)
  list(APPEND ORV_WARNINGS -Werror)
endif()
# GCC 12 reports overlaps that cannot happen in the std::string copies it
# inlines when it optimizes (-Wrestrict; GCC bug 105651). Which functions
# it reports changes with what it inlines, and so with the unity batches a
# new file joins: the warning is off with that compiler in the optimized
# builds alone, and the Debug build (-O0, the tests' build) keeps it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ORV_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

# Unity builds: a target's sources compile in batches of ORV_UNITY_BATCH_SIZE
# files, so the headers they share are parsed once per batch. Each batch file
# includes its sources by paths relative to the batch file, never absolute
# ones (as CMake's own UNITY_BUILD writes), so a clone in another folder
# still hits the compiler cache.
set(ORV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")
# The test binaries' batches are larger: a batch emits each inline and
# template function the tests share once, which is most of their compile time.
set(ORV_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch of a test binary")

# orv_unity_batches(target [batch size]): ORV_UNITY_BATCH_SIZE unless given.
function(orv_unity_batches target)
  set(batch_size ${ORV_UNITY_BATCH_SIZE})
  if(ARGC GREATER 1)
    set(batch_size ${ARGV1})
  endif()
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
    if(in_batch EQUAL batch_size OR count EQUAL 0)
      set(batch_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity_${batch}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}" @ONLY)
      target_sources(${target} PRIVATE ${batch_file})
      math(EXPR batch "${batch} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
endfunction()

# orv_apply_flags(target [batch size])
function(orv_apply_flags target)
  target_compile_options(${target} PRIVATE ${ORV_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  orv_unity_batches(${target} ${ARGN})
endfunction()

# orv_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  orv_apply_flags(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# The seed of this configuration's test shards.
if(ORV_TEST_SEED STREQUAL "")
  string(RANDOM LENGTH 5 ALPHABET 0123456789 orv_test_seed)
  math(EXPR orv_test_seed "${orv_test_seed} % 99999 + 1")
else()
  set(orv_test_seed ${ORV_TEST_SEED})
endif()

# The sanitizers' settings every test runs with, however it is started
# (tests/sanitizer.env): each CTest test carries them in its environment.
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/sanitizer.env ORV_TEST_ENVIRONMENT REGEX "^[A-Z]+_OPTIONS=")
string(REPLACE "@ROOT@" "${PROJECT_SOURCE_DIR}" ORV_TEST_ENVIRONMENT "${ORV_TEST_ENVIRONMENT}")

# orv_test_environment(): every test the current folder adds runs with
# ORV_TEST_ENVIRONMENT, given at the end of the folder; call it anywhere in
# a folder that adds tests, as often as need be.
function(orv_test_environment)
  get_property(deferred DIRECTORY PROPERTY ORV_TEST_ENVIRONMENT_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY ORV_TEST_ENVIRONMENT_DEFERRED TRUE)
    cmake_language(DEFER CALL orv_give_tests_environment)
  endif()
endfunction()
function(orv_give_tests_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${ORV_TEST_ENVIRONMENT})
  endif()
endfunction()

# Test cases per shard: enough that a shard's start costs little beside its tests.
set(ORV_CASES_PER_SHARD 100)

# How many test cases the sources define, counting each TEST, TEST_F, TEST_P or TYPED_TEST once.
function(orv_count_test_cases out)
  set(count 0)
  foreach(source IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    file(STRINGS ${source} cases REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH cases in_source)
    math(EXPR count "${count} + ${in_source}")
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# orv_test(name SOURCES ... [DEPS ...] [SHARDS n] [UNITY_BATCH_SIZE n]): one GoogleTest binary whose tests run in shards
# (label "unit"), each a CTest test running its part of the binary in one process in a shuffled order: the parts
# and the order come from the configuration's seed, so a test that leaves state behind for
# another shows. SHARDS defaults to one shard per ORV_CASES_PER_SHARD cases. With
# ORV_TEST_ISOLATED, each test case is a CTest test of its own instead.
function(orv_test name)
  cmake_parse_arguments(ARG "" "SHARDS;UNITY_BATCH_SIZE" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_UNITY_BATCH_SIZE)
    set(ARG_UNITY_BATCH_SIZE ${ORV_TEST_UNITY_BATCH_SIZE})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  orv_apply_flags(${name} ${ARG_UNITY_BATCH_SIZE})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orv_test_support orv_test_main GTest::gmock)
  if(ORV_SANITIZE)
    # The test code's own null and alignment checks, a third of its compile
    # time: a null access still stops the test (AddressSanitizer), and the
    # product's libraries and the fuzz targets keep every check.
    target_compile_options(${name} PRIVATE -fno-sanitize=null,alignment)
  endif()
  if(ORV_TEST_ISOLATED)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 120)
    # The discovered tests get their label and environment from a file CTest
    # reads after theirs: the discovery's PROPERTIES cannot carry a list.
    set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
    file(WRITE ${environment_file}
         "set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS unit ENVIRONMENT [==[${ORV_TEST_ENVIRONMENT}]==])\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
    return()
  endif()
  set(shards ${ARG_SHARDS})
  if(NOT shards)
    orv_count_test_cases(cases ${ARG_SOURCES})
    math(EXPR shards "(${cases} + ${ORV_CASES_PER_SHARD} - 1) / ${ORV_CASES_PER_SHARD}")
    if(shards LESS 1)
      set(shards 1)
    endif()
  endif()
  foreach(shard RANGE 1 ${shards})
    add_test(NAME ${name}.shard_${shard}_of_${shards}
             COMMAND ${name} --shard=${shard}/${shards} --gtest_shuffle --gtest_random_seed=${orv_test_seed}
                     --gtest_brief=1)
    set_tests_properties(${name}.shard_${shard}_of_${shards} PROPERTIES TIMEOUT 600 LABELS unit)
  endforeach()
  orv_test_environment()
endfunction()
