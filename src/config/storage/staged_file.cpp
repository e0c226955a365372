// Temporary files moved into place once complete.
#include "config/storage/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace ThreadComm {
namespace {

// Large enough for a whole configuration text in one write.
constexpr std::size_t kTextBufferSize = 256 * 1024;
// Read and write for all, less the process's mask, as fopen makes files.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kOwnerOnlyMode = 0600;

}  // namespace

StagedFile::StagedFile(std::string temporary_path, std::string final_path)
    : temporary_path_(std::move(temporary_path)), final_path_(std::move(final_path)) {}

StagedFile::~StagedFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && (file_ != nullptr || finished_)) std::remove(temporary_path_.c_str());
}

bool StagedFile::open(bool binary, bool owner_only) {
  // A link in the temporary file's place is never followed.
  const int fd = ::open(temporary_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                        owner_only ? kOwnerOnlyMode : kFileMode);
  if (fd < 0) return false;
  if (owner_only && ::fchmod(fd, kOwnerOnlyMode) != 0) {
    ::close(fd);
    return false;
  }
  file_ = fdopen(fd, "w");
  if (file_ == nullptr) {
    ::close(fd);
    return false;
  }
  // Without a buffer of its own the stream writes in blocks of the file system's size.
  if (!binary) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kTextBufferSize);
    std::setvbuf(file_, buffer_.get(), _IOFBF, kTextBufferSize);
  }
  return true;
}

int StagedFile::descriptor() {
  if (file_ == nullptr) return -1;
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
    failed_ = true;
    return -1;
  }
  return fileno(file_);
}

bool StagedFile::write_message(const google::protobuf::MessageLite& message) {
  const int fd = descriptor();
  if (fd < 0 || !write_serialised(fd, message)) failed_ = true;
  return !failed_;
}

bool StagedFile::start_sync() {
  const int fd = descriptor();
  // Only starts the writes; finish() waits for them and reports their errors.
  if (fd < 0 || ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) failed_ = true;
  return !failed_;
}

bool StagedFile::finish() {
  if (file_ == nullptr) return false;
  bool ok = !failed_ && std::fflush(file_) == 0 && std::ferror(file_) == 0;
  ok = ok && ::fsync(fileno(file_)) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  finished_ = true;
  return ok;
}

bool StagedFile::commit() {
  if (!finished_ || std::rename(temporary_path_.c_str(), final_path_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

bool write_bytes(int fd, std::string_view bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool write_serialised(int fd, const google::protobuf::MessageLite& message) {
  std::string bytes;
  return message.SerializeToString(&bytes) && write_bytes(fd, bytes);
}

bool sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace ThreadComm
