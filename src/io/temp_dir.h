// TempDir: a fresh work folder for one job on delivered files, made
// under a base folder (created with its parents) with a random decimal
// name; the folder and everything in it are removed when the object ends.
#pragma once

#include <string>

namespace veltrin::io {

class TempDir {
 public:
  static constexpr int kAttempts = 100;

  explicit TempDir(const std::string& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when no folder could be made.
  const std::string& path() const { return path_; }
  bool is_directory() const;

 private:
  std::string path_;
};

}  // namespace veltrin::io
