// FileUtils: free-standing file and folder helpers for copying, importing,
// transferring and cleaning up files. Paths go to the file system as they
// are. Results report every failure; nothing logs. Folders are created with
// mode 0775 unless a mode is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "logging/logger.h"

namespace veltrin::io {

class FileUtils {
 public:
  static constexpr unsigned kFolderMode = 0775;

  // The group's named logger, "com.veltrin.util.FileUtils".
  static logging::Logger& logger();

  static bool exists(const std::string& path);
  // True on success, also when the folder already existed.
  static bool makeDirectories(const std::string& path, unsigned mode);
  static bool makeDirectories(const std::string& path);
  // Creates the folder holding path, with its parents.
  static bool makeParentDirectories(const std::string& path);
  // fopen; when that fails, creates the containing folders and tries once
  // more. Null on failure.
  static std::FILE* openCreatingParents(const std::string& path, const std::string& mode);

  // The file's size, at most INT32_MAX; 0 when stat fails.
  static int32_t fileSize(const std::string& path);
  // n < fileSize(path).
  static bool isLargerThan(const std::string& path, int32_t n);
  // A file's size, or the sum over everything below a folder. Symbolic
  // links are never followed and count 0 bytes. 0 for a missing path.
  static uint64_t totalSize(const std::string& path);

  // Whole seconds since 1970 times 1000; 0 when stat fails.
  static int64_t modificationTimeMs(const std::string& path);
  static bool isModifiedAfter(const std::string& path, int64_t time_ms);

  // Removes every file below path (or path itself when it is no folder);
  // folders stay, emptied of files. Symbolic links are removed themselves,
  // never followed.
  static void removeRecursive(const std::string& path);

  static bool canRead(const std::string& path);
  // The whole file; empty when it cannot be opened.
  static std::string readFile(const std::string& path);
  // The whole of a regular file of at most max_bytes: its size is taken
  // before anything is read, and no more than max_bytes are ever read (a
  // file that grew meanwhile counts as too large). Nothing when it cannot
  // be read, is no regular file or is larger.
  static std::optional<std::string> readFileAtMost(const std::string& path, std::size_t max_bytes);

  // "1024 B", "1.5 kB", "1.0 MB", ...: one decimal once above 1024 bytes.
  static std::string formatSize(uint64_t bytes);

  FileUtils() = delete;
};

}  // namespace veltrin::io
