// The data log files of the data logging thread, one per file name, and the
// handlers of its packets. Only that thread touches them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class DataLogFiles {
 public:
  DataLogFiles() = default;
  // Closes every file still open, as close_all does.
  ~DataLogFiles();
  DataLogFiles(const DataLogFiles&) = delete;
  DataLogFiles& operator=(const DataLogFiles&) = delete;

  // Opens name with DataLogFlags, creating its missing folders. A name
  // already open keeps its file; a file that cannot be opened is still
  // registered, and its writes are dropped until it is closed.
  void data_log_open(const std::string& name, int32_t flags);
  // Writes text with the prefix the file's flags ask for; dropped when the
  // name is not open.
  void data_log_write(const std::string& name, std::string_view text);
  // Closes name; an unknown name is ignored.
  void data_log_close(const std::string& name);
  // Closes every file, in name order.
  void close_all();

  bool is_open(const std::string& name) const { return files_.count(name) != 0; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  struct DataLogFile {
    int32_t flags = 0;
    std::unique_ptr<std::FILE, FileCloser> stream;  // null when opening failed
  };

  std::map<std::string, DataLogFile, std::less<>> files_;
};
