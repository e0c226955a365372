// TarGzFile: one gzip-compressed tar archive, read through the command-line
// tool "tar", run to its end from an argument vector (no shell). Extraction
// goes through a fresh staging folder and refuses archives whose entries
// would land outside the target or are links, or that unpack to more than
// their bounds allow (archive_tool.h); only then do the files move into the
// target, replacing files of the same names.
#pragma once

#include <string>

#include "io/unpack_bounds.h"

namespace veltrin::io {

class TarGzFile {
 public:
  explicit TarGzFile(std::string path, UnpackBounds bounds = kUnpackBounds);

  // Extracts every entry into the folder, creating it when needed; the
  // files get this process's owner and umask.
  bool extract(const std::string& target_folder);
  // Why the last extraction was refused for its size or an entry, for the
  // operator; empty after other failures and successes.
  const std::string& refusal() const { return refusal_; }

 private:
  std::string path_;
  UnpackBounds bounds_;
  std::string refusal_;
};

}  // namespace veltrin::io
