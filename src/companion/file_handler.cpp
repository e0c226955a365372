// One open file of a companion transfer.
#include "companion/file_handler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "io/file.h"
#include "util/crc16.h"

namespace veltrin::filetransfer {
namespace {

std::atomic<int> next_handle{0};

// Reads until n bytes, the end of the file or an error (-1).
ssize_t read_at(int fd, uint8_t* bytes, std::size_t n, int64_t offset) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = pread(fd, bytes + done, n - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

void add_to_crc(const uint8_t* bytes, std::size_t n, uint16_t& crc) {
  for (std::size_t i = 0; i < n; ++i) crc16_ccitt_update(bytes[i], crc);
}

}  // namespace

FileHandler::FileHandler(std::string path, bool readOnly, bool checksumEnabled, int handle)
    : path_(std::move(path)),
      readOnly_(readOnly),
      crc_(kCrc16Initial),
      checksumEnabled_(checksumEnabled),
      handle_(handle == kNextHandle ? next_handle++ : handle) {
  if (readOnly_) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  } else {
    open_for_writing();
  }
  if (fd_ < 0) fail_ = true;
}

void FileHandler::open_for_writing() {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    const veltrin::io::File parent = veltrin::io::File(path_).parent();
    if (!parent.isDirectory()) parent.makeDirectories();
    temporary_ = true;
    path_ += kTemporarySuffix;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
  }
  struct stat status{};
  if (fd_ >= 0 && fstat(fd_, &status) == 0) position_ = status.st_size;
}

FileHandler::~FileHandler() {
  if (fd_ < 0) return;
  const bool delete_file = bad_ && !readOnly_;
  ::close(fd_);
  if (delete_file || deleteOnClose_) std::remove(path_.c_str());
}

void FileHandler::recompute_checksum(int64_t offset) {
  crc_ = kCrc16Initial;
  position_ = 0;
  std::array<uint8_t, kChecksumReadSize> block;
  while (position_ < offset) {
    const std::size_t want = static_cast<std::size_t>(std::min<int64_t>(block.size(), offset - position_));
    const ssize_t n = read_at(fd_, block.data(), want, position_);
    if (n < 0) bad_ = true;
    if (n <= 0) return;
    add_to_crc(block.data(), static_cast<std::size_t>(n), crc_);
    position_ += n;
  }
}

int FileHandler::read(std::span<uint8_t, kChunkSize> buffer, int64_t offset) {
  if (fd_ < 0 || offset < 0) return -1;
  if (offset != position_) {
    if (checksumEnabled_) {
      recompute_checksum(offset);
      if (bad_) return -1;
    }
    eof_ = false;
  }
  const ssize_t n = read_at(fd_, buffer.data(), buffer.size(), offset);
  if (n < 0) {
    bad_ = true;
    return -1;
  }
  // The CRC goes on only from where it stands: a file shorter than the
  // offset leaves it at the end of the file.
  if (checksumEnabled_ && position_ == offset) add_to_crc(buffer.data(), static_cast<std::size_t>(n), crc_);
  if (!checksumEnabled_ || position_ == offset) position_ = offset + n;
  eof_ = static_cast<std::size_t>(n) < buffer.size();
  return static_cast<int>(n);
}

void FileHandler::write(std::span<const uint8_t> data, int64_t offset) {
  if (fd_ < 0 || readOnly_ || offset < 0) {
    fail_ = true;
    return;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      fail_ = true;
      return;
    }
    done += static_cast<std::size_t>(put);
  }
  position_ = offset + static_cast<int64_t>(done);
}

uint16_t FileHandler::checksum() {
  if (!readOnly_ && fd_ >= 0) {
    const int64_t end = position_;
    recompute_checksum(end);
    position_ = end;
  }
  return crc_;
}

bool FileHandler::commit() {
  if (!temporary_) return true;
  const std::string final_path = path_.substr(0, path_.size() - (sizeof(kTemporarySuffix) - 1));
  if (std::rename(path_.c_str(), final_path.c_str()) != 0) return false;
  path_ = final_path;
  temporary_ = false;
  return true;
}

}  // namespace veltrin::filetransfer
