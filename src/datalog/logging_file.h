// The producer's side of a data-logging file: a handle that names the
// file. Opening, each write and closing post a record to the data logging
// thread's inbox and return at once; the thread does the disk work, and
// the producer never waits and never learns whether it worked. The records
// of one producer are performed in the order it posted them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ThreadComm {

class LoggingFile;

// Opens path (relative to the working folder or absolute) with the
// DataLogFlags in options.
std::unique_ptr<LoggingFile> logging_in_open(std::string_view path, int32_t options);
// Closes the file and releases the handle's path; the handle posts nothing
// more, and deleting it closes nothing again.
void logging_in_close(LoggingFile& file);
// Writes text and "\n".
void logging_in_write_line(const LoggingFile& file, std::string_view text);
// Writes text, and "\n" after it when newline is set.
void logging_in_write_text(const LoggingFile& file, std::string_view text, bool newline);
// Writes exactly these bytes.
void logging_in_write_bytes(const LoggingFile& file, const void* bytes, std::size_t count);

class LoggingFile {
 public:
  // Closes the file unless logging_in_close did.
  ~LoggingFile();
  LoggingFile(const LoggingFile&) = delete;
  LoggingFile& operator=(const LoggingFile&) = delete;

  // The file's path; empty once closed.
  const std::string& path() const { return path_; }
  bool is_open() const { return open_; }

 private:
  explicit LoggingFile(std::string_view path) : path_(path) {}
  friend std::unique_ptr<LoggingFile> logging_in_open(std::string_view path, int32_t options);
  friend void logging_in_close(LoggingFile& file);

  std::string path_;
  bool open_ = true;
};

}  // namespace ThreadComm
