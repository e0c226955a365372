// The capture source.
#include "comm/sources/tee_to_file_data_source.h"

#include <algorithm>
#include <utility>

#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"
#include "util/string_printf.h"

namespace Comm {

std::string capture_line(const char* name, int64_t elapsed_us, const char* direction, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string line;
  string_printf(&line, "%s at %d.%06d %s 0x", name, static_cast<int>(elapsed_us / 1'000'000),
                static_cast<int>(elapsed_us % 1'000'000), direction);
  line.reserve(line.size() + bytes.size() * 2);
  for (const uint8_t byte : bytes) {
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0x0F];
  }
  return line;
}

TeeToFileDataSource::TeeToFileDataSource(DataSource& inner, std::string file_name, ClockSource& clock)
    : inner_(inner), file_name_(std::move(file_name)), clock_(clock), start_time_us_(clock.monotonic_us()) {}

TeeToFileDataSource::~TeeToFileDataSource() = default;

int TeeToFileDataSource::read(std::span<uint8_t> buffer) {
  const int count = inner_.read(buffer);
  if (count > 0) capture("read", buffer.first(std::min(static_cast<std::size_t>(count), buffer.size())));
  return count;
}

int TeeToFileDataSource::write(std::span<const uint8_t> bytes) {
  const int count = inner_.write(bytes);
  if (count > 0) capture("write", bytes.first(std::min(static_cast<std::size_t>(count), bytes.size())));
  return count;
}

void TeeToFileDataSource::capture(const char* direction, std::span<const uint8_t> bytes) {
  if (file_ == nullptr) file_ = ThreadComm::logging_in_open(file_name_, DATA_LOG_TRUNCATE);
  ThreadComm::logging_in_write_line(*file_,
                                    capture_line(kName, clock_.monotonic_us() - start_time_us_, direction, bytes));
}

}  // namespace Comm
