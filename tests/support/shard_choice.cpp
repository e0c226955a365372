/*
 * Turns a --shard argument into a checked ShardChoice and deals a list of test names out by it.
 * The dealing relies on the parser's checks: an index of 0 would wrap the starting position, and a
 * count of 0 would never advance it. Nothing is kept between calls, so separate processes get
 * matching parts only from the same names in the same order, the same count and the same seed.
 */
#include "support/shard_choice.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kShardFlag = "--shard=";
// A filter that matches nothing: an empty positive part means every test.
constexpr char kNoTest[] = "-*";

// from_chars takes no sign or leading blank here and fails beyond 32 bits; stop must reach the
// end, so "8x" fails too.
bool read_number(std::string_view text, uint32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end && !text.empty();
}

}  // namespace

bool parse_shard_arguments(int argc, char** argv, ShardChoice& shard, std::string* error) {
  shard = ShardChoice{};
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (shard.requested || argument.substr(0, kShardFlag.size()) != kShardFlag) {
      *error = "unexpected argument " + std::string(argument) + " (only --shard=INDEX/COUNT, once)";
      return false;
    }
    const std::string_view value = argument.substr(kShardFlag.size());
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos || !read_number(value.substr(0, slash), shard.index) ||
        !read_number(value.substr(slash + 1), shard.count) || shard.index == 0 || shard.index > shard.count) {
      *error = "bad " + std::string(argument) + " (INDEX/COUNT with 1 <= INDEX <= COUNT)";
      return false;
    }
    shard.requested = true;
  }
  return true;
}

std::string shard_filter(std::vector<std::string> names, const ShardChoice& shard, uint32_t seed) {
  std::shuffle(names.begin(), names.end(), std::mt19937(seed));
  std::string filter;
  // Of 7 names, shard 2 of 3 takes positions 1 and 4.
  for (std::size_t at = shard.index - 1; at < names.size(); at += shard.count) {
    if (!filter.empty()) filter += ':';
    filter += names[at];
  }
  return filter.empty() ? kNoTest : filter;
}
