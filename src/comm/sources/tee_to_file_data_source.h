// The capture source: the outermost link of the gateway source chain. Every
// call passes through to the wrapped source unchanged; each packet read or
// written is also captured as one line of the capture file, in the form the
// scripted replay reads back (the name is a word the replay skips):
//
//   incab-rs422 at 12.000250 read 0xd40000000001...
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace ThreadComm {
class LoggingFile;
}  // namespace ThreadComm

namespace Comm {

// One capture line, without its line feed: name, seconds and microseconds
// since the start of the capture, direction ("read" or "write") and the bytes.
std::string capture_line(const char* name, int64_t elapsed_us, const char* direction, std::span<const uint8_t> bytes);

class TeeToFileDataSource final : public DataSource {
 public:
  static constexpr char kName[] = "incab-rs422";

  // Captures into file_name (opened, emptied, with the first packet); the
  // capture clock starts now.
  TeeToFileDataSource(DataSource& inner, std::string file_name, ClockSource& clock = system_clock_source());
  ~TeeToFileDataSource() override;
  TeeToFileDataSource(const TeeToFileDataSource&) = delete;
  TeeToFileDataSource& operator=(const TeeToFileDataSource&) = delete;

  int read(std::span<uint8_t> buffer) override;
  int write(std::span<const uint8_t> bytes) override;
  bool get_handle(int& handle) override { return inner_.get_handle(handle); }
  bool get_baud_rate(int& bits_per_second) override { return inner_.get_baud_rate(bits_per_second); }

 private:
  void capture(const char* direction, std::span<const uint8_t> bytes);

  DataSource& inner_;
  std::string file_name_;
  ClockSource& clock_;
  int64_t start_time_us_;
  std::unique_ptr<ThreadComm::LoggingFile> file_;
};

}  // namespace Comm
