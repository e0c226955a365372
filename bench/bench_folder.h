// A fresh folder in the working folder for one benchmark case (so on the
// disk the bench runs from), removed with its contents at the end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class BenchFolder {
 public:
  // The folder's name starts with prefix.
  explicit BenchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::current_path() / (prefix + ".XXXXXX")).string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string file(const char* name) const { return path_ + "/" + name; }
  bool ready() const { return !path_.empty(); }

 private:
  std::string path_;
};
