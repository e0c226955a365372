// MappedFile: a file mapped into memory for reading and writing. A
// requested size of 0 maps the whole of an existing file and never creates
// one; any other size creates the file (with its folder) when missing, and
// grows a shorter file with zero bytes. Not a device. Destroying it unmaps
// and closes; the file stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/file.h"

namespace veltrin::io {

class MappedFile : public File {
 public:
  // The step at which the last mapping attempt failed, and its errno.
  struct Failure {
    enum Step { kNone, kOpen, kSize, kMap } step = kNone;
    int error = 0;
  };

  // Nothing is opened yet.
  MappedFile(const std::string& path, uint32_t requested_size);
  ~MappedFile() override;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // The mapped bytes (the same view on later calls), or null. With
  // recreate_on_failure a file found damaged (opened, but not a regular
  // file, or empty for a whole-file mapping) is removed, so its content is
  // lost, and the mapping tried once more; a file that could not be opened,
  // or that the system would not size or map, is never removed.
  void* map(bool recreate_on_failure);
  void* data() const { return view_; }
  // Bytes in the view; 0 while not mapped.
  size_t mappedSize() const { return view_ != nullptr ? mapped_size_ : 0; }
  uint32_t requestedSize() const { return requested_size_; }
  bool wasRecreated() const { return recreated_; }
  // Why the last mapping attempt failed; kNone after a success.
  Failure failure() const { return failure_; }
  // Unmaps, closes, then removes the file; true when the removal succeeded.
  virtual bool unmapAndRemove();

 private:
  enum class Opening { kMapped, kFailed, kDamaged };
  Opening openMapping();
  void closeMapping();

  uint32_t requested_size_;
  bool recreated_ = false;
  Failure failure_;
  size_t mapped_size_ = 0;
  int file_handle_ = -1;
  void* view_ = nullptr;
};

}  // namespace veltrin::io
