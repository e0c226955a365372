// Memory-mapped files over POSIX mmap.
#include "io/mapped_file.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace veltrin::io {

MappedFile::MappedFile(const std::string& path, uint32_t requested_size)
    : File(path), requested_size_(requested_size) {}

MappedFile::~MappedFile() { closeMapping(); }

void* MappedFile::map(bool recreate_on_failure) {
  if (view_ != nullptr) return view_;
  parent().makeDirectories();
  if (!openMapping() && recreate_on_failure) {
    recreated_ = true;
    ::g_remove(path().c_str());
    openMapping();
  }
  return view_;
}

bool MappedFile::openMapping() {
  file_handle_ = ::open(path().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (file_handle_ < 0) {
    file_handle_ = -1;
    return false;
  }
  struct stat info {};
  if (::fstat(file_handle_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    closeMapping();
    return false;
  }
  const uint64_t current = static_cast<uint64_t>(info.st_size);
  const uint64_t wanted = requested_size_ != 0 ? requested_size_ : current;
  // A mapping of no bytes cannot be made.
  if (wanted == 0 || wanted > std::numeric_limits<size_t>::max()) {
    closeMapping();
    return false;
  }
  if (wanted > current && ::ftruncate(file_handle_, static_cast<off_t>(wanted)) != 0) {
    closeMapping();
    return false;
  }
  void* view = ::mmap(nullptr, static_cast<size_t>(wanted), PROT_READ | PROT_WRITE, MAP_SHARED, file_handle_, 0);
  if (view == MAP_FAILED) {
    closeMapping();
    return false;
  }
  view_ = view;
  mapped_size_ = static_cast<size_t>(wanted);
  return true;
}

void MappedFile::closeMapping() {
  if (view_ != nullptr) ::munmap(view_, mapped_size_);
  view_ = nullptr;
  mapped_size_ = 0;
  if (file_handle_ != -1) ::close(file_handle_);
  file_handle_ = -1;
}

bool MappedFile::unmapAndRemove() {
  closeMapping();
  return ::g_remove(path().c_str()) == 0;
}

}  // namespace veltrin::io
