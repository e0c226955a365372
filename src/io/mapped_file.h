// MappedFile: a file mapped into memory for reading and writing, created
// (with its folder) when missing. A requested size of 0 maps the whole
// file; a larger size than the file's grows it with zero bytes. Not a
// device. Destroying it unmaps and closes; the file stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/file.h"

namespace veltrin::io {

class MappedFile : public File {
 public:
  // Nothing is opened yet.
  MappedFile(const std::string& path, uint32_t requested_size);
  ~MappedFile() override;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // The mapped bytes (the same view on later calls), or null. With
  // recreate_on_failure a failed mapping removes the file, so its content
  // is lost, and tries once more.
  void* map(bool recreate_on_failure);
  void* data() const { return view_; }
  // Bytes in the view; 0 while not mapped.
  size_t mappedSize() const { return view_ != nullptr ? mapped_size_ : 0; }
  uint32_t requestedSize() const { return requested_size_; }
  bool wasRecreated() const { return recreated_; }
  // Unmaps, closes, then removes the file; true when the removal succeeded.
  virtual bool unmapAndRemove();

 private:
  bool openMapping();
  void closeMapping();

  uint32_t requested_size_;
  bool recreated_ = false;
  size_t mapped_size_ = 0;
  int file_handle_ = -1;
  void* view_ = nullptr;
};

}  // namespace veltrin::io
