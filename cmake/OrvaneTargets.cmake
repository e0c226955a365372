# Helpers that give every target of ours the same language level and warnings.

set(ORV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                 -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(ORV_WERROR)
  list(APPEND ORV_WARNINGS -Werror)
endif()

# Unity builds: a target's sources compile in batches of ORV_UNITY_BATCH_SIZE
# files, so the headers they share are parsed once per batch.
set(ORV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch (0: one batch per target)")

function(orv_apply_flags target)
  target_compile_options(${target} PRIVATE ${ORV_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${ORV_UNITY_BUILD}
                                             UNITY_BUILD_BATCH_SIZE ${ORV_UNITY_BATCH_SIZE})
endfunction()

# orv_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  orv_apply_flags(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# orv_test(name SOURCES ... [DEPS ...]): one GoogleTest binary, each test case its own CTest test.
function(orv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orv_apply_flags(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orv_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120)
endfunction()
