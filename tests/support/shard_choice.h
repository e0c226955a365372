// Which part of a test binary's tests one process runs, chosen on the
// command line with --shard=INDEX/COUNT (INDEX from 1 to COUNT).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShardChoice {
  bool requested = false;
  uint32_t index = 1;
  uint32_t count = 1;
};

// Reads the arguments GoogleTest left (argv[0] aside): nothing, or one
// --shard=INDEX/COUNT with 1 <= INDEX <= COUNT. Anything else is refused, with why in error.
bool parse_shard_arguments(int argc, char** argv, ShardChoice& shard, std::string* error);

// The GoogleTest filter that runs the shard's part of names: names shuffled
// by seed, then dealt in turn to shards 1 to COUNT. A shard dealt no name
// runs nothing.
std::string shard_filter(std::vector<std::string> names, const ShardChoice& shard, uint32_t seed);
