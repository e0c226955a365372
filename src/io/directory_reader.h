// Reads the entry names of one folder ("." and ".." are skipped); the folder
// is closed when the reader goes away.
#pragma once

#include <string>

typedef struct _GDir GDir;

namespace veltrin::io {

class DirectoryReader {
 public:
  explicit DirectoryReader(const std::string& path);
  ~DirectoryReader();
  DirectoryReader(const DirectoryReader&) = delete;
  DirectoryReader& operator=(const DirectoryReader&) = delete;

  bool isOpen() const { return dir_ != nullptr; }
  // Why the folder could not be opened; empty once it is open.
  const std::string& error() const { return error_; }
  // The next entry name, or null after the last one (or when not open).
  const char* next();

 private:
  GDir* dir_ = nullptr;
  std::string error_;
};

}  // namespace veltrin::io
