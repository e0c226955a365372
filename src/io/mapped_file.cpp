// Memory-mapped files over POSIX mmap.
#include "io/mapped_file.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace veltrin::io {

MappedFile::MappedFile(const std::string& path, uint32_t requested_size)
    : File(path), requested_size_(requested_size) {}

MappedFile::~MappedFile() { closeMapping(); }

void* MappedFile::map(bool recreate_on_failure) {
  if (view_ != nullptr) return view_;
  if (requested_size_ != 0) parent().makeDirectories();
  if (openMapping() == Opening::kDamaged && recreate_on_failure) {
    recreated_ = true;
    ::g_remove(path().c_str());
    openMapping();
  }
  return view_;
}

MappedFile::Opening MappedFile::openMapping() {
  // A whole-file mapping maps only a file that exists.
  const int create = requested_size_ != 0 ? O_CREAT : 0;
  file_handle_ = ::open(path().c_str(), O_RDWR | O_CLOEXEC | create, 0666);
  if (file_handle_ < 0) {
    failure_ = Failure{Failure::kOpen, errno};
    file_handle_ = -1;
    return Opening::kFailed;
  }
  struct stat info {};
  if (::fstat(file_handle_, &info) != 0) {
    failure_ = Failure{Failure::kSize, errno};
    closeMapping();
    return Opening::kFailed;
  }
  const uint64_t current = info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  const uint64_t wanted = requested_size_ != 0 ? requested_size_ : current;
  // Not a regular file, or nothing to map wholly (a mapping of no bytes
  // cannot be made): what stands at the path cannot hold the mapping. The
  // errors are those mmap gives for them.
  if (!S_ISREG(info.st_mode) || wanted == 0) {
    failure_ = !S_ISREG(info.st_mode) ? Failure{Failure::kMap, ENODEV} : Failure{Failure::kSize, EINVAL};
    closeMapping();
    return Opening::kDamaged;
  }
  if (wanted > std::numeric_limits<size_t>::max()) {
    failure_ = Failure{Failure::kSize, EFBIG};
    closeMapping();
    return Opening::kFailed;
  }
  if (wanted > current && ::ftruncate(file_handle_, static_cast<off_t>(wanted)) != 0) {
    failure_ = Failure{Failure::kSize, errno};
    closeMapping();
    return Opening::kFailed;
  }
  void* view = ::mmap(nullptr, static_cast<size_t>(wanted), PROT_READ | PROT_WRITE, MAP_SHARED, file_handle_, 0);
  if (view == MAP_FAILED) {
    failure_ = Failure{Failure::kMap, errno};
    closeMapping();
    return Opening::kFailed;
  }
  view_ = view;
  mapped_size_ = static_cast<size_t>(wanted);
  failure_ = Failure{};
  return Opening::kMapped;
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
