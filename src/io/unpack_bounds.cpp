#include "io/unpack_bounds.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "io/disk_usage.h"

namespace veltrin::io {
namespace {

namespace fs = std::filesystem;

fs::path absolute_path(const std::string& target) {
  std::error_code error;
  const fs::path path = fs::absolute(target, error);
  return error ? fs::path() : path.lexically_normal();
}

// The nearest path at or above target that exists; empty when none does.
fs::path nearest_existing(const std::string& target) {
  fs::path path = absolute_path(target);
  std::error_code error;
  while (!path.empty() && !fs::exists(path, error)) {
    if (!path.has_relative_path()) return {};
    path = path.parent_path();
  }
  return path;
}

}  // namespace

UnpackBudget unpack_budget(const UnpackBounds& bounds, const std::string& target) {
  const fs::path measured = nearest_existing(target);
  const std::optional<DiskUsage> usage = measured.empty() ? std::nullopt : measure_disk_usage(measured.string());
  if (!usage) return {};
  const uint64_t free = usage->available_bytes;
  const uint64_t room = free > bounds.kept_free_bytes ? free - bounds.kept_free_bytes : 0;
  return {std::min(bounds.member_bytes, room), std::min(bounds.total_bytes, room), free};
}

std::string first_missing_folder(const std::string& target) {
  fs::path path = absolute_path(target);
  std::error_code error;
  if (path.empty() || fs::exists(path, error)) return {};
  while (path.has_relative_path() && !fs::exists(path.parent_path(), error)) path = path.parent_path();
  return path.string();
}

}  // namespace veltrin::io
