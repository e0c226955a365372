// The sender's side of a data log file: a handle that names the file. Its
// construction opens the file, its writes append, its destruction closes
// it; each becomes a packet for the data logging thread, which does the
// disk work. The sender never waits and never learns whether it worked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DataLogHandle {
 public:
  // Opens name (a path, relative to the working folder or absolute) with
  // DataLogFlags.
  DataLogHandle(std::string_view name, int32_t flags);
  // Closes the file.
  ~DataLogHandle();
  DataLogHandle(const DataLogHandle&) = delete;
  DataLogHandle& operator=(const DataLogHandle&) = delete;

  // Writes text and "\n".
  void write_line(std::string_view text);
  // Writes text, and "\n" after it when newline is set.
  void write(std::string_view text, bool newline);
  // Writes exactly these bytes.
  void write_bytes(const void* data, std::size_t size);

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};
