// File operations over GLib's file functions.
#include "io/file.h"

#include <glib/gstdio.h>
#include <sys/stat.h>

#include <utility>

#include "io/directory_reader.h"

namespace veltrin::io {
namespace {

// True for a folder that is not reached through a symbolic link.
bool is_real_directory(const std::string& path) {
  GStatBuf info;
  return g_lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// True when the path names anything, a dangling link included.
bool names_anything(const File& entry) {
  GStatBuf info;
  return g_lstat(entry.path().c_str(), &info) == 0;
}

// Components split on "/", empty ones kept, no trailing empty one.
std::vector<std::string> components(const std::string& path) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type slash = path.find('/', start);
    if (slash == std::string::npos) break;
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (start < path.size()) parts.push_back(path.substr(start));
  return parts;
}

}  // namespace

File::File(std::string path) : path_(std::move(path)) {}

File::File(const std::string& directory, const std::string& name) : path_(directory + "/" + name) {}

File::File(const File& directory, const std::string& name) : File(directory.path(), name) {}

File::~File() = default;

bool File::exists() const { return test(G_FILE_TEST_EXISTS); }

bool File::makeDirectory() const { return g_mkdir(path_.c_str(), 0777) == 0; }

bool File::makeDirectories() const {
  if (exists()) return false;
  if (makeDirectory()) return true;
  const File up = parent();
  // Each parent is shorter than its child and "/" exists, so this ends.
  if (up.path().size() < path_.size() && (up.exists() || up.makeDirectories())) return makeDirectory();
  return false;
}

bool File::remove(bool recursive) const {
  if (recursive && is_real_directory(path_)) {
    walk([](File&& entry) { return entry.remove(true); }, names_anything);
  }
  return ::g_remove(path_.c_str()) == 0;
}

bool File::rename(const std::string& new_path) {
  const bool renamed = ::g_rename(path_.c_str(), new_path.c_str()) == 0;
  path_ = new_path;
  return renamed;
}

std::string File::name() const {
  const std::string::size_type slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string File::parentPath() const {
  const std::string::size_type slash = path_.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path_.substr(0, slash);
}

File File::parent() const { return File(parentPath()); }

int64_t File::size() const {
  GStatBuf info;
  return g_stat(path_.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

int64_t File::modificationTimeUs() const {
  GStatBuf info;
  return g_stat(path_.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_mtime) * 1000000 : 0;
}

bool File::test(GFileTest flags) const { return g_file_test(path_.c_str(), flags) != FALSE; }

bool File::isFile() const { return test(G_FILE_TEST_IS_REGULAR); }

bool File::isSymlink() const { return test(G_FILE_TEST_IS_SYMLINK); }

bool File::isDirectory() const { return test(G_FILE_TEST_IS_DIR); }

void File::walk(const Action& action, const Filter& filter) const {
  DirectoryReader reader(path_);
  if (!reader.isOpen()) {
    g_log(nullptr, G_LOG_LEVEL_DEBUG, "g_dir_open() failed: %s\n", reader.error().c_str());
    return;
  }
  while (const char* entry_name = reader.next()) {
    File entry(*this, entry_name);
    if (filter && !filter(entry)) continue;
    if (!action || !action(std::move(entry))) break;
  }
}

int File::count(const Filter& filter) const {
  int counted = 0;
  walk(
      [&counted](File&&) {
        ++counted;
        return true;
      },
      filter);
  return counted;
}

std::string File::relativeTo(const File& base) const {
  const std::vector<std::string> ours = components(path_);
  const std::vector<std::string> theirs = components(base.path_);
  std::size_t common = 0;
  while (common < ours.size() && common < theirs.size() && ours[common] == theirs[common]) ++common;
  std::string relative;
  for (std::size_t i = common; i < theirs.size(); ++i) relative += "/..";
  for (std::size_t i = common; i < ours.size(); ++i) relative += "/" + ours[i];
  return relative;
}

bool File::filter_exists::operator()(const File& entry) const { return entry.exists(); }

bool File::filter_file::operator()(const File& entry) const { return entry.isFile(); }

bool File::filter_path_prefix::operator()(const File& entry) const {
  return entry.path().compare(0, prefix.size(), prefix) == 0;
}

bool File::filter_not::operator()(const File& entry) const { return inner && !inner(entry); }

bool File::filter_and::operator()(const File& entry) const {
  for (const Filter& filter : filters) {
    if (filter && !filter(entry)) return false;
  }
  return true;
}

}  // namespace veltrin::io
