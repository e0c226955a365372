// Zipping files with the system's archiver.
#include "companion/file_archive_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "logging/log_macros.h"
#include "logging/logger.h"
#include "util/command_output.h"

namespace veltrin::filetransfer {
namespace {

constexpr unsigned kTraceLevel = 6;
constexpr unsigned kErrorLevel = 2;

// Writes the last `bytes` bytes of source to a new destination.
bool copy_tail(const std::string& source, const std::string& destination, int64_t bytes) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool copied = out >= 0;
  struct stat status{};
  copied = copied && fstat(in, &status) == 0 && lseek(in, status.st_size - bytes, SEEK_SET) >= 0;
  std::array<char, 16384> block;
  while (copied) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      copied = n == 0;
      break;
    }
    copied = ::write(out, block.data(), static_cast<std::size_t>(n)) == n;
  }
  ::close(in);
  if (out >= 0 && ::close(out) != 0) copied = false;
  return copied;
}

}  // namespace

std::string FileArchiveUtils::tail_copy_path(const std::string& path) {
  std::string copy = path;
  copy.insert(path.rfind(".log"), "_tail");
  return copy;
}

int FileArchiveUtils::zip(const std::string& archive, const std::vector<std::string>& files) {
  const veltrin::logging::Logger logger(kLoggerName);
  VLOG(logger, kTraceLevel, "zip, archive:" << archive << ", fileCount:" << files.size());
  // Junk the folder names, recurse into folders.
  std::vector<std::string> argv{kArchiver, "-j", "-r", archive};
  std::vector<std::string> tail_copies;
  for (const std::string& file : files) {
    struct stat status{};
    if (stat(file.c_str(), &status) != 0) {
      VLOG(logger, kErrorLevel, "zip, file not found:" << file);
      continue;
    }
    if (status.st_size > kLogTailBytes && file.find(".log") != std::string::npos) {
      const std::string copy = tail_copy_path(file);
      copy_tail(file, copy, kLogTailBytes);
      tail_copies.push_back(copy);
      argv.push_back(copy);
    } else {
      argv.push_back(file);
    }
  }
  if (logger.isEnabledFor(kTraceLevel)) {
    std::string line = "zip,";
    for (const std::string& arg : argv) line += " " + arg;
    VLOG(logger, kTraceLevel, line);
  }
  std::string output;  // the archiver's report, not wanted
  const int status = read_command_output(argv, output);
  for (const std::string& copy : tail_copies) std::remove(copy.c_str());
  return status;
}

}  // namespace veltrin::filetransfer
