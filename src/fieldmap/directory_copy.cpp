#include "fieldmap/directory_copy.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include "debuglog/debug_log.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/file_copy.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "platform/clock.h"

namespace {

constexpr int kCopyFolderMode = 0777;

using FileCopier = int (*)(const std::string& source, const std::string& destination, std::string* error);

int copy_locked(const std::string& source, const std::string& destination, std::string* error) {
  return copy_file_locked(source, destination, 0, error, -1);
}

int copy_by_writer(const std::string& source, const std::string& destination, std::string* error) {
  return request_field_map_file_copy(error, source, destination);
}

// A symbolic link whose target is a folder.
bool is_link_to_folder(const std::string& path) {
  struct stat target {};
  return ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

int copy_tree(const std::string& source, const std::string& destination, std::string* error, FileCopier copy) {
  veltrin::io::DirectoryReader reader(source);
  if (!reader.isOpen()) {
    if (error != nullptr) *error = translate("Could not open directory.");
    return 0;
  }
  if (g_mkdir_with_parents(destination.c_str(), kCopyFolderMode) != 0) {
    if (error != nullptr) *error = translate("Error creating export directory.");
    return 0;
  }
  while (const char* name = reader.next()) {
    const std::string from = source + "/" + name;
    const std::string to = destination + "/" + name;
    struct stat entry {};
    const bool known = ::lstat(from.c_str(), &entry) == 0;
    if (known && S_ISDIR(entry.st_mode)) {
      if (copy_tree(from, to, error, copy) != 1) return 0;
    } else if (known && S_ISLNK(entry.st_mode) && is_link_to_folder(from)) {
      debug_printf(DLOG_TS "Not following the link %s to a folder.\n", get_current_time_us(), from.c_str());
    } else if (copy(from, to, error) != 1) {
      if (error != nullptr) *error = translate("Error copying file ") + std::string(name);
      return 0;
    }
  }
  return 1;
}

}  // namespace

int remove_directory_tree(const std::string& directory, std::string* error) {
  {
    veltrin::io::DirectoryReader reader(directory);
    if (!reader.isOpen()) {
      if (error != nullptr) *error = translate("Could not open directory.");
      return 0;
    }
    while (const char* name = reader.next()) {
      const std::string path = directory + "/" + name;
      // A link goes as a file, whatever it points at.
      if (g_unlink(path.c_str()) != 0 && remove_directory_tree(path, error) != 1) return 0;
    }
  }
  g_rmdir(directory.c_str());
  return 1;
}

int copy_directory(const std::string& source, const std::string& destination, std::string* error) {
  return copy_tree(source, destination, error, copy_locked);
}

int copy_directory_via_writer(const std::string& source, const std::string& destination, std::string* error) {
  return copy_tree(source, destination, error, copy_by_writer);
}
