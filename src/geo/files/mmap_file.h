// A whole file mapped for reading and writing, made with its folders and
// grown to the size asked for. Failures are logged once per distinct error
// code, and a success after one is logged too. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace veltrin::io {
class MappedFile;
}

namespace veltrin::mapping {

class MmapFile {
 public:
  explicit MmapFile(std::string path);
  ~MmapFile();
  MmapFile(const MmapFile&) = delete;
  MmapFile& operator=(const MmapFile&) = delete;

  // Maps size bytes (0: an existing file whole) in place of the current
  // mapping; a failure keeps the current one.
  bool map(uint32_t size);
  void close();
  void* data() const;
  uint32_t size() const { return size_; }
  // False when code is the last error already; otherwise keeps it.
  bool set_last_error(uint32_t code);
  uint32_t last_error() const { return last_error_; }

 private:
  std::string path_;
  std::unique_ptr<veltrin::io::MappedFile> current_;
  uint32_t size_ = 0;
  uint32_t last_error_ = 0;
};

}  // namespace veltrin::mapping
