// The figures of the file system that holds the data: the share in use,
// the size and the bytes still free, as df shows them (the blocks kept for
// the superuser count as neither used nor available).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct DiskUsage {
  double used_fraction = 0.0;  // 0 to 1
  uint64_t size_bytes = 0;
  uint64_t available_bytes = 0;
};

// The figures of the file system holding path (statvfs); nothing when it
// cannot be queried.
std::optional<DiskUsage> measure_disk_usage(const std::string& path);
