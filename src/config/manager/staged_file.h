// A file written under a temporary name and moved over its real name only
// when complete. Every write goes through the stdio stream, whose error flag
// is checked at the end; the data is flushed and synced to the disk before
// the stream is closed, and a failure at any step leaves the real file as
// it was and removes the temporary.
#pragma once

#include <cstdio>
#include <string>

namespace ThreadComm {

class StagedFile {
 public:
  StagedFile(std::string temporary_path, std::string final_path);
  // Closes a stream still open and removes an uncommitted temporary.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates or truncates the temporary file; false when it cannot be opened.
  bool open(bool binary);
  std::FILE* file() const { return file_; }
  const std::string& temporary_path() const { return temporary_path_; }
  const std::string& final_path() const { return final_path_; }

  // Flushes, syncs and closes. False when a write, the flush, the sync or
  // the close failed (a full drive shows here at the latest).
  bool finish();
  // Renames the finished temporary over the real file; false on failure.
  bool commit();

 private:
  std::string temporary_path_;
  std::string final_path_;
  std::FILE* file_ = nullptr;
  bool finished_ = false;
  bool committed_ = false;
};

// Syncs a folder, so that renames inside it survive a power loss.
bool sync_folder(const std::string& folder);

// The folder part of a path ("." when it has none).
std::string folder_of(const std::string& path);

}  // namespace ThreadComm
