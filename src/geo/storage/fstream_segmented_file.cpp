// Segments over a POSIX descriptor: pread, pwrite and fdatasync, so that a
// flush makes committed bytes durable. A full storage is reported.
#include "geo/storage/fstream_segmented_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "io/storage_full.h"

namespace veltrin::mapping {

// Each object owns one descriptor, opened here and closed by the destructor. Reads and writes pass
// explicit offsets, so no call depends on where another left the file position. Errors go through
// fail(), which sets failed_, and read, write and flush test that flag before they touch the
// descriptor. A failed open sets it too, so it shows at the first operation.
FStreamSegmentedFile::FStreamSegmentedFile(std::string path, bool create) : path_(std::move(path)) {
  const int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0);
  descriptor_ = ::open(path_.c_str(), flags, 0644);
  failed_ = descriptor_ < 0;
}

FStreamSegmentedFile::~FStreamSegmentedFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool FStreamSegmentedFile::fail() {
  failed_ = true;
  return false;
}

bool FStreamSegmentedFile::read(uint32_t offset, uint32_t length, Segment& out) {
  if (failed_) return false;
  Segment segment = make_segment(length);
  segment.offset = offset;
  uint32_t done = 0;
  while (done < length) {
    const ssize_t got = ::pread(descriptor_, segment.data + done, length - done, static_cast<off_t>(offset) + done);
    if (got < 0 && errno == EINTR) continue;
    // 0 is the end of the file, so asking for bytes past it also fails the object.
    if (got <= 0) return fail();
    done += static_cast<uint32_t>(got);
  }
  out = std::move(segment);
  return true;
}

bool FStreamSegmentedFile::write(const Segment& segment) {
  if (failed_) return false;
  uint32_t done = 0;
  while (done < segment.length) {
    const ssize_t put =
        ::pwrite(descriptor_, segment.data + done, segment.length - done, static_cast<off_t>(segment.offset) + done);
    if (put < 0 && errno == EINTR) continue;
    // A put of 0 sets no errno, so it fails without being noted.
    if (put < 0) io::note_write_error(errno, path_);
    if (put <= 0) return fail();
    done += static_cast<uint32_t>(put);
  }
  return true;
}

bool FStreamSegmentedFile::flush() {
  if (failed_) return false;
  if (::fdatasync(descriptor_) == 0) return true;
  io::note_write_error(errno, path_);
  return fail();
}

std::shared_ptr<SegmentedFile> FStreamSegmentedFile::clone() {
  // create is false here, because true would truncate the file being cloned.
  return std::make_shared<FStreamSegmentedFile>(path_, false);
}

}  // namespace veltrin::mapping
