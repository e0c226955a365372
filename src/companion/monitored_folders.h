// The folders whose files the companion application may read and delete.
// A path the peer chooses is taken only when it is relative, no step of it
// is "..", it holds no "\\" and no control character, and, every link
// followed, it still lies inside one of the folders.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrin::companion {

// Relative, without a ".." step, a "\\" or a control character.
bool is_clean_relative_path(const std::string& path);

class MonitoredFolders {
 public:
  // Folders relative to the working folder; they may appear later.
  explicit MonitoredFolders(std::vector<std::string> folders);

  // The resolved path of a regular file inside a folder, or nothing.
  std::optional<std::string> file_to_read(const std::string& peer_path) const;
  // The resolved folder, "/" and name when the folder lies inside a
  // monitored one and name is a plain file name; else nothing.
  std::optional<std::string> file_to_delete(const std::string& folder, const std::string& name) const;

  // Whether a resolved path lies inside one of the folders.
  bool contains(const std::string& resolved) const;

 private:

  std::vector<std::string> folders_;
};

}  // namespace veltrin::companion
