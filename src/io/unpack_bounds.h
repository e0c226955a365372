// How much an archive may unpack to: a fixed ceiling for one member and for
// the whole archive, and never so much that less than a reserve stays free
// on the file system of the folder it unpacks into.
#pragma once

#include <cstdint>
#include <string>

namespace veltrin::io {

struct UnpackBounds {
  uint64_t member_bytes;
  uint64_t total_bytes;
  uint64_t kept_free_bytes;
};

// The program's: 1 GiB a member, 2 GiB an archive, 64 MiB left free.
inline constexpr UnpackBounds kUnpackBounds{uint64_t{1} << 30, uint64_t{2} << 30, uint64_t{64} << 20};

// What may be unpacked into one folder now.
struct UnpackBudget {
  uint64_t member_bytes = 0;
  uint64_t total_bytes = 0;
  uint64_t free_bytes = 0;  // on the folder's file system
};

// The budget of target, measured on the nearest folder at or above it that
// exists: the ceilings cut to the free bytes less the reserve. All 0 when
// no folder can be measured.
UnpackBudget unpack_budget(const UnpackBounds& bounds, const std::string& target);

// The topmost folder of target that does not exist yet (what making target
// would create); empty when target exists.
std::string first_missing_folder(const std::string& target);

}  // namespace veltrin::io
