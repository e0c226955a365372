# The libFuzzer build: clang only. Every library is compiled with the
# fuzzer's coverage hooks so the fuzz targets can steer by them; only the
# targets themselves link the fuzzer's main (orv_fuzz_target).

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORV_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles(
  "#include <cstddef>
   #include <cstdint>
   extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
  ORV_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT ORV_HAVE_LIBFUZZER)
  message(FATAL_ERROR "ORV_FUZZ: this clang cannot link libFuzzer (-fsanitize=fuzzer)")
endif()

add_compile_options(-fsanitize=fuzzer-no-link)

# orv_fuzz_target(name SOURCES ... DEPS ...): the fuzzer fuzz_<name>, built
# into <build>/fuzzers/ and made part of the target orv_fuzzers.
function(orv_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  orv_apply_flags(fuzz_${name})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS} orv_fuzz_support)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
  add_dependencies(orv_fuzzers fuzz_${name})
endfunction()
