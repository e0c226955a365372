// The shards of a test binary: which --shard arguments are taken, and that
// the shards of one seed run every test exactly once between them.
#include "support/shard_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The test names a shard's filter runs; none for the filter that runs nothing.
std::vector<std::string> filtered_names(const std::string& filter) {
  std::vector<std::string> names;
  // Split like the others, this filter would count as one test name.
  if (filter == "-*") return names;
  std::istringstream parts(filter);
  for (std::string name; std::getline(parts, name, ':');) names.push_back(name);
  return names;
}

std::vector<std::string> test_names(int count) {
  std::vector<std::string> names;
  // The suites repeat after seven, but the running number keeps each name unique: number 8 is
  // Suite1.Case8.
  for (int at = 0; at < count; ++at) names.push_back("Suite" + std::to_string(at % 7) + ".Case" + std::to_string(at));
  return names;
}

TEST(ShardArgumentsTest, OnlyOneShardOfACountFromOneIsTaken) {
  struct Case {
    std::vector<std::string> arguments;
    bool taken;
    ShardChoice shard;
  };
  // 1/0 fails because the index exceeds the count, 99999999999 because it does not fit 32 bits,
  // and "3 /8" because the number stops at the blank. The pair 1/2 and 2/2 is refused although
  // either alone would pass.
  const Case cases[] = {
      {{}, true, {false, 1, 1}},
      {{"--shard=1/1"}, true, {true, 1, 1}},
      {{"--shard=3/8"}, true, {true, 3, 8}},
      {{"--shard=8/8"}, true, {true, 8, 8}},
      {{"--shard=0/8"}, false, {}},
      {{"--shard=9/8"}, false, {}},
      {{"--shard=1/0"}, false, {}},
      {{"--shard=-1/8"}, false, {}},
      {{"--shard=3"}, false, {}},
      {{"--shard=/8"}, false, {}},
      {{"--shard=3/"}, false, {}},
      {{"--shard=3/8x"}, false, {}},
      {{"--shard=3 /8"}, false, {}},
      {{"--shard=99999999999/8"}, false, {}},
      {{"--shard=1/2", "--shard=2/2"}, false, {}},
      {{"--shards=1/2"}, false, {}},
      {{"extra"}, false, {}},
  };
  for (const Case& c : cases) {
    // The parser starts at position 1, so the program's name must fill position 0.
    std::vector<char*> argv{const_cast<char*>("test_binary")};
    std::string listed;
    for (const std::string& argument : c.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
      listed += argument + " ";
    }
    SCOPED_TRACE(listed);
    ShardChoice shard;
    std::string error;
    ASSERT_EQ(parse_shard_arguments(static_cast<int>(argv.size()), argv.data(), shard, &error), c.taken);
    // After a refusal shard is left unchecked, since it may be half filled: 9/8 stores both
    // numbers before the comparison fails.
    if (!c.taken) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(shard.requested, c.shard.requested);
    EXPECT_EQ(shard.index, c.shard.index);
    EXPECT_EQ(shard.count, c.shard.count);
  }
}

TEST(ShardFilterTest, TheShardsOfOneSeedRunEveryTestOnceInEvenParts) {
  // With fewer tests than shards, some shards get no name, which covers the filter that runs
  // nothing.
  for (const int tests : {0, 1, 10, 101}) {
    for (const uint32_t count : {1u, 3u, 16u}) {
      SCOPED_TRACE(testing::Message() << tests << " tests in " << count << " shards");
      const std::vector<std::string> names = test_names(tests);
      std::map<std::string, int> runs;
      for (uint32_t index = 1; index <= count; ++index) {
        const std::vector<std::string> part = filtered_names(shard_filter(names, {true, index, count}, 4242));
        // Part sizes differ by at most one: 10 tests in 3 shards make 4, 3 and 3, and 101 in 16
        // make five parts of 7 and eleven of 6.
        EXPECT_LE(part.size(), names.size() / count + 1);
        EXPECT_GE(part.size(), names.size() / count);
        for (const std::string& name : part) ++runs[name];
      }
      // This has to come before the loop below, whose runs[name] would add an entry for a missing
      // name. Together they catch lost, repeated and unknown names.
      EXPECT_EQ(runs.size(), names.size());
      for (const std::string& name : names) EXPECT_EQ(runs[name], 1) << name;
    }
  }
}

TEST(ShardFilterTest, TheSameSeedDealsTheSamePartsAndAnotherSeedOthers) {
  const std::vector<std::string> names = test_names(60);
  const ShardChoice first{true, 1, 4};
  // shard_filter shuffles its own copy, so each call starts from the same order of names and only
  // the seed can change the part.
  EXPECT_EQ(shard_filter(names, first, 7), shard_filter(names, first, 7));
  EXPECT_NE(shard_filter(names, first, 7), shard_filter(names, first, 8));
}

}  // namespace
