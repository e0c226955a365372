// File and folder helpers over GLib and the C library.
#include "io/file_utils.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "io/directory_reader.h"

namespace veltrin::io {
namespace {

// path joined with name, as g_build_filename joins them.
std::string join(const std::string& path, const char* name) {
  gchar* joined = g_build_filename(path.c_str(), name, nullptr);
  std::string result = joined != nullptr ? joined : "";
  g_free(joined);
  return result;
}

std::string containing_folder(const std::string& path) {
  gchar* folder = g_path_get_dirname(path.c_str());
  std::string result = folder != nullptr ? folder : ".";
  g_free(folder);
  return result;
}

}  // namespace

logging::Logger& FileUtils::logger() {
  static logging::Logger named("com.veltrin.util.FileUtils");
  return named;
}

bool FileUtils::exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != FALSE; }

bool FileUtils::makeDirectories(const std::string& path, unsigned mode) {
  return g_mkdir_with_parents(path.c_str(), static_cast<int>(mode)) == 0;
}

bool FileUtils::makeDirectories(const std::string& path) { return makeDirectories(path, kFolderMode); }

bool FileUtils::makeParentDirectories(const std::string& path) {
  return makeDirectories(containing_folder(path), kFolderMode);
}

std::FILE* FileUtils::openCreatingParents(const std::string& path, const std::string& mode) {
  std::FILE* file = std::fopen(path.c_str(), mode.c_str());
  if (file != nullptr) return file;
  makeParentDirectories(path);
  return std::fopen(path.c_str(), mode.c_str());
}

int32_t FileUtils::fileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || info.st_size < 0) return 0;
  constexpr auto kMost = std::numeric_limits<int32_t>::max();
  return info.st_size > kMost ? kMost : static_cast<int32_t>(info.st_size);
}

bool FileUtils::isLargerThan(const std::string& path, int32_t n) { return n < fileSize(path); }

uint64_t FileUtils::totalSize(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return 0;
  if (!S_ISDIR(info.st_mode)) return info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
  uint64_t total = 0;
  DirectoryReader reader(path);
  while (const char* name = reader.next()) total += totalSize(join(path, name));
  return total;
}

int64_t FileUtils::modificationTimeMs(const std::string& path) {
  GStatBuf info;
  return g_stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) * 1000 : 0;
}

bool FileUtils::isModifiedAfter(const std::string& path, int64_t time_ms) {
  return modificationTimeMs(path) > time_ms;
}

void FileUtils::removeRecursive(const std::string& path) {
  GStatBuf info;
  const bool folder = g_lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  if (!folder) {
    ::g_remove(path.c_str());
    return;
  }
  DirectoryReader reader(path);
  while (const char* name = reader.next()) removeRecursive(join(path, name));
}

bool FileUtils::canRead(const std::string& path) {
  std::ifstream in(path);
  const bool opened = in.is_open();
  in.close();
  return opened;
}

std::string FileUtils::readFile(const std::string& path) {
  std::ifstream in(path);
  if (!in.is_open()) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> FileUtils::readFileAtMost(const std::string& path, std::size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  const bool fits =
      ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) <= max_bytes;
  std::string bytes(fits ? static_cast<std::size_t>(status.st_size) + 1 : 0, '\0');
  std::size_t held = 0;
  bool failed = !fits;
  // One byte more than the size taken shows a file that grew since.
  while (!failed && held < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + held, bytes.size() - held);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    if (got <= 0) break;
    held += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (failed || held == bytes.size()) return std::nullopt;
  bytes.resize(held);
  return bytes;
}

std::string FileUtils::formatSize(uint64_t bytes) {
  static const char* const kUnits[] = {" B", " kB", " MB", " GB", " TB", " PB", " EB", " ZB", " YB"};
  constexpr size_t kLastUnit = sizeof kUnits / sizeof kUnits[0] - 1;
  double x = static_cast<double>(bytes);
  size_t unit = 0;
  while (x > 1024 && unit < kLastUnit) {
    x /= 1024;
    ++unit;
  }
  if (unit == 0) return std::to_string(bytes) + kUnits[0];
  char text[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(text, sizeof text, "%.1f", x);  // a point in every locale
  return std::string(text) + kUnits[unit];
}

}  // namespace veltrin::io
