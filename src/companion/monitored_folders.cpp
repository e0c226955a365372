// Confining the peer's paths to the monitored folders.
#include "companion/monitored_folders.h"

#include <sys/stat.h>

#include <climits>
#include <string_view>
#include <utility>

#include "util/file_name_check.h"
#include "util/file_utils.h"

namespace veltrin::companion {

bool is_clean_relative_path(const std::string& path) {
  if (path.empty() || path.size() > PATH_MAX || path.front() == '/') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    const std::string_view step(path.data() + start, (end == std::string::npos ? path.size() : end) - start);
    if (step == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const char c : path) {
    if (c == '\\' || is_control_character(c)) return false;
  }
  return true;
}

MonitoredFolders::MonitoredFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {}

bool MonitoredFolders::contains(const std::string& path) const {
  for (const std::string& folder : folders_) {
    const std::optional<std::string> root = resolved_path(folder);
    if (!root) continue;
    if (path == *root || (path.size() > root->size() && path.compare(0, root->size(), *root) == 0 &&
                          (path[root->size()] == '/' || *root == "/"))) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> MonitoredFolders::file_to_read(const std::string& peer_path) const {
  if (!is_clean_relative_path(peer_path)) return std::nullopt;
  std::optional<std::string> file = resolved_path(peer_path);
  struct stat status{};
  if (!file || !contains(*file) || stat(file->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return file;
}

std::optional<std::string> MonitoredFolders::file_to_delete(const std::string& folder, const std::string& name) const {
  if (!is_clean_relative_path(folder) || !is_plain_file_name(name)) return std::nullopt;
  const std::optional<std::string> real_folder = resolved_path(folder);
  if (!real_folder || !contains(*real_folder)) return std::nullopt;
  return *real_folder + "/" + name;
}

}  // namespace veltrin::companion
