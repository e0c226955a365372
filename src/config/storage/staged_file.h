// A file written under a temporary name and moved over its real name only
// when complete. Writes go through the stdio stream (a text file's buffer
// holds a whole configuration text) or, past the flushed stream, straight to
// its descriptor; every error is kept until finish(). The data is synced to
// the disk before the stream is closed, and a failure at any step leaves the
// real file as it was and removes the temporary.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message_lite.h>

namespace ThreadComm {

class StagedFile {
 public:
  StagedFile(std::string temporary_path, std::string final_path);
  // Closes a stream still open and removes an uncommitted temporary.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates or truncates the temporary file; false when it cannot be opened
  // or a symbolic link takes its place. With owner_only the file is
  // readable and writable by its owner alone (mode 0600), even when an
  // earlier temporary file had another mode.
  bool open(bool binary, bool owner_only = false);
  std::FILE* file() const { return file_; }
  const std::string& temporary_path() const { return temporary_path_; }
  const std::string& final_path() const { return final_path_; }

  // Flushes the stream and returns its descriptor for writing past it; -1
  // when the flush failed.
  int descriptor();
  // Writes message's binary form behind what the stream holds.
  bool write_message(const google::protobuf::MessageLite& message);
  // Flushes the stream and starts writing its data to the disk without
  // waiting, so that the syncs of several files share the disk's work.
  // False when a write failed.
  bool start_sync();
  // Flushes, syncs and closes. False when a write, the flush, the sync or
  // the close failed (a full drive shows here at the latest).
  bool finish();
  // Renames the finished temporary over the real file; false on failure.
  bool commit();

 private:
  std::string temporary_path_;
  std::string final_path_;
  std::unique_ptr<char[]> buffer_;  // outlives the stream that uses it
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  bool finished_ = false;
  bool committed_ = false;
};

// Writes bytes to fd, going on after a short or interrupted write; false
// when they could not all be written.
bool write_bytes(int fd, std::string_view bytes);

// Writes message's binary form to fd in one piece; false when it could not
// be serialised or written.
bool write_serialised(int fd, const google::protobuf::MessageLite& message);

// Syncs a folder, so that renames inside it survive a power loss.
bool sync_folder(const std::string& folder);

// The folder part of a path ("." when it has none).
std::string folder_of(const std::string& path);

}  // namespace ThreadComm
