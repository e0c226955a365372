// FileArchiveUtils::zip: packs files into a zip archive with the system's
// archiver ("/usr/bin/zip", run directly, each path one argument of its
// own, never through a shell), every file under its bare name. A file that
// does not exist is logged and left out. A file over 2,048,000 bytes whose
// path holds ".log" goes in as a copy of its last 2,048,000 bytes, named
// with "_tail" before the last ".log", deleted again after the archiver ran.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrin::filetransfer {

class FileArchiveUtils {
 public:
  static constexpr char kLoggerName[] = "com.veltrin.util.FileArchiveUtils";
  static constexpr char kArchiver[] = "/usr/bin/zip";
  static constexpr int64_t kLogTailBytes = 2048000;

  FileArchiveUtils() = delete;

  // The archiver's exit status; -1 when it could not be run.
  static int zip(const std::string& archive, const std::vector<std::string>& files);
  // The tail copy's path of a log path.
  static std::string tail_copy_path(const std::string& path);
};

}  // namespace veltrin::filetransfer
