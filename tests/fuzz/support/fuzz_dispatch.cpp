// The entry points libFuzzer calls: the binary is started as
// fuzzers/fuzz_<target> (a link to it), and that name picks the target.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/support/fuzz_targets.h"

namespace {

// Stays null until LLVMFuzzerInitialize finds a match; without one the process exits there, so the
// per-input entry uses it unchecked.
const fuzz::Target* g_target = nullptr;

// Cuts the folders, then the prefix: "fuzzers/fuzz_tile_file" gives "tile_file", and a name with
// neither passes through whole. The view points into program, so that text must outlive it.
std::string_view target_name(const char* program) {
  std::string_view name(program);
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  constexpr std::string_view kPrefix = "fuzz_";
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const std::string_view name = target_name(*argc > 0 ? (*argv)[0] : "");
  for (const fuzz::Target& target : fuzz::kTargets) {
    if (name == target.name) g_target = &target;
  }
  if (g_target == nullptr) {
    std::fprintf(stderr, "orv_fuzz: start it as fuzz_<target>; the targets are:\n");
    for (const fuzz::Target& target : fuzz::kTargets) std::fprintf(stderr, "  %s\n", target.name);
    std::exit(2);
  }
  // The target's own set-up runs once here, before the first input, and may change the arguments
  // through the pointers.
  return g_target->initialize != nullptr ? g_target->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { return g_target->run(data, size); }
