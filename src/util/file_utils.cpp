// File size, resolved paths, file copy and folder membership.
#include "util/file_utils.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace {

constexpr std::size_t kCopyBufferSize = 16384;

// The user's text for the system error that stopped a copy.
const char* copy_error_text(int error_number) {
  switch (g_file_error_from_errno(error_number)) {
    case G_FILE_ERROR_NOSPC:
      return "Error:  USB drive is full";
    case G_FILE_ERROR_EXIST:
    case G_FILE_ERROR_ACCES:
    case G_FILE_ERROR_ROFS:
    case G_FILE_ERROR_PERM:
      return "Error:  USB permission denied.";
    default:
      return "Error copying file.";
  }
}

bool copy_failed(std::string* error, int error_number) {
  if (error != nullptr && error->empty()) *error = translate(copy_error_text(error_number));
  return false;
}

// Closes the descriptor without changing errno.
void close_keeping_errno(int fd) {
  const int error_number = errno;
  ::close(fd);
  errno = error_number;
}

// Opens the destination for writing, emptied unless append, unless it is
// the source file itself under any path (same device and inode): then
// *same is set. Null on failure, with errno set.
std::FILE* open_destination(const std::string& path, bool append, const struct stat& source, bool* same) {
  *same = false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    close_keeping_errno(fd);
    return nullptr;
  }
  if (info.st_dev == source.st_dev && info.st_ino == source.st_ino) {
    *same = true;
    ::close(fd);
    return nullptr;
  }
  // Devices such as /dev/full cannot be truncated; opening them for writing
  // is enough.
  if (!append && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
    close_keeping_errno(fd);
    return nullptr;
  }
  std::FILE* out = ::fdopen(fd, append ? "ab" : "wb");
  if (out == nullptr) close_keeping_errno(fd);
  return out;
}

FileCopyResult copy_ended(FileCopyStatus status, int error_number) { return FileCopyResult{status, error_number}; }

// Copies the bytes and closes both files.
FileCopyResult copy_open_files(std::FILE* in, std::FILE* out, const std::string& source, const std::string& destination,
                               int64_t limit, const FileCopyGoOn& go_on) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
  if (buffer == nullptr) {
    const int error_number = errno;
    debug_printf(DLOG_TS "Error allocating memory for file copy\n", get_current_time_us());
    std::fclose(in);
    std::fclose(out);
    return copy_ended(FileCopyStatus::kNoBuffer, error_number);
  }
  int64_t copied = 0;
  while (limit < 0 || copied < limit) {
    if (go_on && !go_on(copied)) {
      std::fclose(in);
      std::fclose(out);
      return copy_ended(FileCopyStatus::kStopped, 0);
    }
    std::size_t wanted = kCopyBufferSize;
    if (limit >= 0) wanted = static_cast<std::size_t>(std::min(limit - copied, static_cast<int64_t>(kCopyBufferSize)));
    const std::size_t read = std::fread(buffer.get(), 1, wanted, in);
    if (read > 0 && std::fwrite(buffer.get(), 1, read, out) < read) {
      const int error_number = errno;
      debug_printf(DLOG_TS "Error writing destination file %s.\n", get_current_time_us(), destination.c_str());
      std::fclose(in);
      std::fclose(out);
      return copy_ended(FileCopyStatus::kWriteFailed, error_number);
    }
    copied += static_cast<int64_t>(read);
    if (read == wanted) continue;
    if (std::ferror(in) != 0) {
      const int error_number = errno;
      debug_printf(DLOG_TS "Error reading source file %s for copying.\n", get_current_time_us(), source.c_str());
      std::fclose(in);
      std::fclose(out);
      return copy_ended(FileCopyStatus::kReadFailed, error_number);
    }
    break;
  }
  std::fclose(in);
  // Buffered bytes reach the drive only here: a full drive shows now.
  const bool flushed = std::fflush(out) == 0;
  int error_number = errno;
  const bool closed = std::fclose(out) == 0;
  if (flushed && closed) return copy_ended(FileCopyStatus::kCopied, 0);
  if (flushed) error_number = errno;
  debug_printf(DLOG_TS "Error writing destination file %s.\n", get_current_time_us(), destination.c_str());
  return copy_ended(FileCopyStatus::kWriteFailed, error_number);
}

}  // namespace

uint32_t get_file_size(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return known ? static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu) : 0;
}

FileCopyResult copy_file_bytes(const std::string& source, const std::string& destination, bool append, int64_t limit,
                               const FileCopyGoOn& go_on) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (in == nullptr) {
    const int error_number = errno;
    debug_printf(DLOG_TS "Error opening source file %s for copying.\n", get_current_time_us(), source.c_str());
    return copy_ended(FileCopyStatus::kSourceNotOpened, error_number);
  }

  struct stat source_info {};
  if (::fstat(::fileno(in), &source_info) != 0) {
    const int error_number = errno;
    debug_printf(DLOG_TS "Error reading source file %s for copying.\n", get_current_time_us(), source.c_str());
    std::fclose(in);
    return copy_ended(FileCopyStatus::kReadFailed, error_number);
  }

  bool same = false;
  std::FILE* out = open_destination(destination, append, source_info, &same);
  if (same) {
    debug_printf(DLOG_TS "Destination file %s is the source file %s; nothing copied.\n", get_current_time_us(),
                 destination.c_str(), source.c_str());
    std::fclose(in);
    return copy_ended(FileCopyStatus::kSameFile, 0);
  }
  if (out == nullptr) {
    const int error_number = errno;
    debug_printf(DLOG_TS "Error opening destination file %s for copying.\n", get_current_time_us(),
                 destination.c_str());
    std::fclose(in);
    return copy_ended(FileCopyStatus::kDestinationNotOpened, error_number);
  }
  return copy_open_files(in, out, source, destination, limit, go_on);
}

bool copy_file(const std::string& source, const std::string& destination, std::string* error) {
  if (error != nullptr) error->clear();
  const FileCopyResult result = copy_file_bytes(source, destination, false, -1);
  switch (result.status) {
    case FileCopyStatus::kCopied:
      return true;
    case FileCopyStatus::kSourceNotOpened:
      if (error != nullptr) *error = translate("Error reading source file.");
      return false;
    case FileCopyStatus::kSameFile:
      if (error != nullptr) *error = translate("Error:  cannot copy a file onto itself.");
      return false;
    case FileCopyStatus::kNoBuffer:
      if (error != nullptr) *error = translate("Error allocating resources for the file transfer.");
      return false;
    default:
      return copy_failed(error, result.error_number);
  }
}

std::optional<std::string> resolved_path(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (real == nullptr) return std::nullopt;
  return std::string(real.get());
}

bool is_within_folder(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path real_folder = fs::canonical(folder, error);
  if (error) return false;
  const fs::path real_path = fs::weakly_canonical(path, error);
  if (error) return false;
  // Part by part, so that "simdata2" is not inside "simdata".
  return std::mismatch(real_folder.begin(), real_folder.end(), real_path.begin(), real_path.end()).first ==
         real_folder.end();
}
