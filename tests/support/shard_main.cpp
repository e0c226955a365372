// The main of every test binary: GoogleTest's, plus --shard=INDEX/COUNT,
// which runs part INDEX (1 to COUNT) of COUNT of the binary's tests. The parts
// are dealt at random from --gtest_random_seed, so one seed gives the same
// parts in every shard's process and another seed mixes the tests anew; a
// shard prints at its start the command that runs it again alone. Each
// process's temporary files go into a folder of its own (TestTempFolder), and
// the listeners the binary's sources register watch every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/shard_choice.h"
#include "support/test_listeners.h"
#include "support/test_temp_folder.h"

namespace {

std::vector<std::string> registered_test_names() {
  std::vector<std::string> names;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
    const testing::TestSuite& tests = *unit.GetTestSuite(suite);
    for (int test = 0; test < tests.total_test_count(); ++test) {
      names.push_back(std::string(tests.name()) + "." + tests.GetTestInfo(test)->name());
    }
  }
  return names;
}

std::string rerun_command(const std::vector<std::string>& arguments) {
  std::vector<char> folder(4096, '\0');
  std::string command = "(cd ";
  command += getcwd(folder.data(), folder.size()) != nullptr ? folder.data() : ".";
  command += " &&";
  for (const std::string& argument : arguments) command += " " + argument;
  return command + ")";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  testing::InitGoogleTest(&argc, argv);
  ShardChoice shard;
  std::string error;
  if (!parse_shard_arguments(argc, argv, shard, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // A death test's child runs the one test GoogleTest chose for it, in its
  // parent's temporary folder.
  if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return RUN_ALL_TESTS();

  TestTempFolder temp{std::filesystem::path(arguments[0]).filename().string()};
  if (temp.path().empty()) {
    std::fprintf(stderr, "cannot make the tests' temporary folder\n");
    return 2;
  }
  temp.remove_at_sanitizer_death();
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  auto* sweeper = new TempFolderSweeper(temp);
  listeners.Append(sweeper);
  append_registered_listeners(listeners);
  if (shard.requested) {
    const auto seed = static_cast<uint32_t>(GTEST_FLAG_GET(random_seed));
    if (seed == 0 || GTEST_FLAG_GET(filter) != "*") {
      std::fprintf(stderr, "--shard needs --gtest_random_seed=N (N > 0) and no --gtest_filter\n");
      return 2;
    }
    GTEST_FLAG_SET(filter, shard_filter(registered_test_names(), shard, seed));
    std::printf("Shard %u of %u, seed %u; run it again alone with:\n  %s\n", shard.index, shard.count, seed,
                rerun_command(arguments).c_str());
    std::fflush(stdout);
  }
  const int result = RUN_ALL_TESTS();
  delete listeners.Release(sweeper);
  return result;
}
