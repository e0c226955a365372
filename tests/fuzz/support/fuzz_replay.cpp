// Feeds one fuzz target the inputs in the given folders, each once, through
// the entry point libFuzzer calls, as the test tree's check that none of its
// committed seeds (an input that once failed a target joins them) fails it:
//
//   orv_fuzz_replay TARGET FOLDER...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_targets.h"

namespace {

const fuzz::Target* find_target(std::string_view name) {
  for (const fuzz::Target& target : fuzz::kTargets) {
    if (name == target.name) return &target;
  }
  return nullptr;
}

std::vector<std::filesystem::path> inputs_in(int count, char** folders) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 0; i < count; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(folders[i])) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

// As libFuzzer does, the input lies in a buffer of exactly its size, so the
// sanitizers see a read past its end.
void replay(const fuzz::Target& target, const std::filesystem::path& input) {
  std::ifstream file(input, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const auto data = std::make_unique<uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), data.get());
  std::printf("%s\n", input.filename().c_str());
  std::fflush(stdout);
  target.run(data.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: orv_fuzz_replay TARGET FOLDER...\n");
    return 2;
  }
  const fuzz::Target* target = find_target(argv[1]);
  if (target == nullptr) {
    std::fprintf(stderr, "orv_fuzz_replay: no target %s\n", argv[1]);
    return 2;
  }
  const std::vector<std::filesystem::path> inputs = inputs_in(argc - 2, argv + 2);
  if (inputs.empty()) {
    std::fprintf(stderr, "orv_fuzz_replay: no seeds for %s\n", argv[1]);
    return 1;
  }
  if (target->initialize != nullptr) target->initialize(&argc, &argv);
  for (const auto& input : inputs) replay(*target, input);
  std::printf("%s: %zu seeds replayed\n", target->name, inputs.size());
  return 0;
}
