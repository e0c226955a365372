// TarGzFile: one gzip-compressed tar archive, read through the command-line
// tool "tar", run to its end from an argument vector (no shell). Extraction
// goes through a fresh staging folder and refuses archives whose entries
// would land outside the target or are links; only then do the files move
// into the target, replacing files of the same names.
#pragma once

#include <string>

namespace veltrin::io {

class TarGzFile {
 public:
  explicit TarGzFile(std::string path);

  // Extracts every entry into the folder, creating it when needed; the
  // files get this process's owner and umask.
  bool extract(const std::string& target_folder);

 private:
  std::string path_;
};

}  // namespace veltrin::io
