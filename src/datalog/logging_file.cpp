// The data-logging file handle: each operation one record for the data
// logging thread.
#include "datalog/logging_file.h"

#include "datalog/data_log_packet.h"

namespace ThreadComm {

std::unique_ptr<LoggingFile> logging_in_open(std::string_view path, int32_t options) {
  // The constructor is private and reachable for this friend function, but not for
  // std::make_unique.
  std::unique_ptr<LoggingFile> file(new LoggingFile(path));
  post_data_log_packet(LOGGING_IN_OPEN, file->path_, options);
  return file;
}

void logging_in_close(LoggingFile& file) {
  // This makes a second close do nothing, which the destructor relies on after an explicit close.
  if (!file.open_) return;
  // The close is posted before the path is cleared, because the packet takes its name from it.
  post_data_log_packet(LOGGING_IN_CLOSE, file.path_);
  file.open_ = false;
  file.path_.clear();
  // Clearing alone may keep the string's capacity; this asks for the memory to be given back.
  file.path_.shrink_to_fit();
}

void logging_in_write_line(const LoggingFile& file, std::string_view text) {
  logging_in_write_text(file, text, true);
}

void logging_in_write_text(const LoggingFile& file, std::string_view text, bool newline) {
  // After a close the path is empty, so a write posted then would name no file.
  if (!file.is_open()) return;
  if (!newline) {
    post_data_log_packet(LOGGING_IN_WRITE, file.path(), 0, text);
    return;
  }
  std::string line;
  line.reserve(text.size() + 1);
  line.append(text).push_back('\n');
  post_data_log_packet(LOGGING_IN_WRITE, file.path(), 0, line);
}

void logging_in_write_bytes(const LoggingFile& file, const void* bytes, std::size_t count) {
  if (!file.is_open()) return;
  post_data_log_packet(LOGGING_IN_WRITE, file.path(), 0, {static_cast<const char*>(bytes), count});
}

LoggingFile::~LoggingFile() { logging_in_close(*this); }

}  // namespace ThreadComm
