#include "io/disk_usage.h"

#include <sys/statvfs.h>

#include <algorithm>

std::optional<DiskUsage> measure_disk_usage(const std::string& path) {
  struct statvfs figures {};
  if (statvfs(path.c_str(), &figures) != 0) return std::nullopt;
  const uint64_t unit = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
  const uint64_t blocks = figures.f_blocks;
  const uint64_t used = blocks - std::min<uint64_t>(figures.f_bfree, blocks);
  const uint64_t usable = used + figures.f_bavail;
  DiskUsage usage;
  usage.used_fraction = usable != 0 ? static_cast<double>(used) / static_cast<double>(usable) : 0.0;
  usage.size_bytes = blocks * unit;
  usage.available_bytes = static_cast<uint64_t>(figures.f_bavail) * unit;
  return usage;
}
