// ZipFile: one zip archive, written and read through the command-line tools
// "zip" and "unzip", each run to its end from an argument vector (no shell).
// Extraction goes through a fresh staging folder and refuses archives whose
// entries would land outside the target or are links, or that unpack to
// more than their bounds allow (archive_tool.h); only then do the files
// move into the target, replacing files of the same names.
#pragma once

#include <cstdint>
#include <string>

#include "io/unpack_bounds.h"

namespace veltrin::io {

class ZipFile {
 public:
  // add stores each file under its bare name, without its folders.
  static constexpr int32_t ZIP_JUNK_PATHS = 1;

  ZipFile(std::string path, int32_t flags, UnpackBounds bounds = kUnpackBounds);

  // Adds the file to the archive, creating the archive when needed.
  bool add(const std::string& file_path);
  // Extracts every entry into the folder, creating it when needed.
  bool unzip(const std::string& target_folder);
  // Why the last extraction was refused for its size or an entry, for the
  // operator; empty after other failures and successes.
  const std::string& refusal() const { return refusal_; }
  // Extracts only the entry "MANIFEST.MF"; false when the archive has none.
  bool unzip_manifest(const std::string& target_folder);

 private:
  bool extract(const std::string& target_folder, const char* only_entry);

  int32_t flags_;
  std::string path_;
  UnpackBounds bounds_;
  std::string refusal_;
};

}  // namespace veltrin::io
