// The GPS data log: "gps_data.log" in the field's folder, one line of 27
// comma-separated fields per GPS epoch: for each of the units 0 to 6 its fix
// time in seconds, longitude and latitude, and after unit 0 six values of
// the planter control thread. The data logging thread does the file work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "dataproc/gps_data_log/gps_unit_record.h"

namespace ThreadComm {
class LoggingFile;
}  // namespace ThreadComm

class GpsDataLog {
 public:
  static constexpr int kUnits = 7;

  GpsDataLog();
  ~GpsDataLog();
  GpsDataLog(const GpsDataLog&) = delete;
  GpsDataLog& operator=(const GpsDataLog&) = delete;

  // Closes the open file, then opens "./data/<uuid>/gps_data.log" with mode
  // (DataLogFlags: 0 appends, DATA_LOG_TRUNCATE starts it empty). A uuid
  // that is not of uuid shape opens nothing and writes a debug line.
  void open_for_field(std::string_view uuid, int mode);
  void close();
  bool is_open() const { return file_ != nullptr; }

  // Takes one unit's record; value_a, value_b and value_c go into unit 0's
  // second to fourth extra columns. A unit seen again, or the last of the
  // seven units, ends the epoch and writes its line. Dropped while no file
  // is open and for units above 6.
  void add(float value_a, float value_b, const GpsUnitRecord& record, float value_c);
  // Writes the line of the units held, if any, and forgets them.
  void write_line(float value_a, float value_b, float value_c);

 private:
  void open(std::string_view path, int mode);
  void append(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Longer than the widest line: seven groups of a time and two doubles
  // printed in full, five floats and a byte, the commas and the line end.
  static constexpr std::size_t kLineCapacity = 5120;

  std::unique_ptr<ThreadComm::LoggingFile> file_;
  std::array<GpsUnitRecord, kUnits> units_{};
  std::array<int32_t, kUnits> present_{};
  std::array<char, kLineCapacity> line_{};
  std::size_t line_size_ = 0;
};
