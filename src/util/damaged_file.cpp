#include "util/damaged_file.h"

#include <filesystem>
#include <system_error>

#include "util/utc_time.h"

namespace {

// Kept copies of one file within one second: "<stamp>", "<stamp>-2", ...
constexpr int kMaxKeptPerSecond = 99;

}  // namespace

std::string keep_damaged_file_aside(const std::string& path, int64_t wall_us) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) return {};
  const std::string stamped = path + ".damaged-" + format_utc_time("%Y%m%d_%H%M%S", wall_us);
  for (int copy = 1; copy <= kMaxKeptPerSecond; ++copy) {
    const std::string aside = copy == 1 ? stamped : stamped + "-" + std::to_string(copy);
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
    std::filesystem::rename(path, aside, error);
    return error ? std::string() : aside;
  }
  return {};
}
