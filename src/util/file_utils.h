// File size query, the resolved form of a path, file copies (the byte copy
// they share and one that reports user-facing error texts), and whether a
// path lies in a folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Low 32 bits of the size of an existing regular file; 0 when it cannot be
// opened or its size cannot be read.
uint32_t get_file_size(const std::string& path);

// How copy_file_bytes ended.
enum class FileCopyStatus {
  kCopied,
  kSourceNotOpened,
  kSameFile,  // the destination is the source file itself
  kDestinationNotOpened,
  kNoBuffer,
  kReadFailed,
  kWriteFailed,  // a short write, or the flush or close of the destination
  kStopped,      // the caller's check asked the copy to stop
};

struct FileCopyResult {
  FileCopyStatus status;
  int error_number;  // errno of the failure; 0 after a copy
};

// Asked before each block of a copy with the bytes copied so far; false
// stops the copy there.
using FileCopyGoOn = std::function<bool(int64_t copied)>;

// Copies the first limit bytes of source (all of it when limit is negative)
// to destination, created and emptied first unless append, through one
// 16 KiB buffer, asking go_on (when given) before each block. The source
// file itself, under any path or hard link, is never a destination; it is
// left untouched. Each failure writes its debug-log line; a destination that
// failed or was stopped part way is left as it is.
FileCopyResult copy_file_bytes(const std::string& source, const std::string& destination, bool append, int64_t limit,
                               const FileCopyGoOn& go_on = {});

// Copies source to destination (created or truncated). Returns true when the
// whole file was copied and the destination written and closed. On failure,
// when error is given, it receives a translated text for the user ("Error
// reading source file.", "Error:  USB drive is full", ...). A destination
// that is the source file itself, under any path or hard link, is refused
// and left untouched. A destination that failed part way is left as it is.
bool copy_file(const std::string& source, const std::string& destination, std::string* error = nullptr);

// The absolute path with every link, "." and ".." resolved; nothing when
// the path does not exist or cannot be resolved.
std::optional<std::string> resolved_path(const std::string& path);

// Whether path's real path (symbolic links followed as far as the path
// exists, ".", ".." and doubled slashes resolved) is the real path of the
// existing folder or lies below it. False when the folder does not exist.
bool is_within_folder(const std::string& path, const std::string& folder);
