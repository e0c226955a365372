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
