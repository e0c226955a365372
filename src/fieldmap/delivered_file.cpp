#include "fieldmap/delivered_file.h"

#include <filesystem>
#include <system_error>

namespace veltrin::fieldmap {

bool is_delivered_file(const std::string& inbox, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(fs::symlink_status(path, error))) return false;
  const fs::path folder = fs::canonical(fs::absolute(path, error).parent_path(), error);
  if (error) return false;
  const fs::path own_inbox = fs::canonical(inbox, error);
  return !error && folder == own_inbox;
}

}  // namespace veltrin::fieldmap
