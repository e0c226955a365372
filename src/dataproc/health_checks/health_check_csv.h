// The CSV logs of the voltage/current health checks: the statistics of one
// reading period per value type and row, the header of a run and the
// blocks of a period ("readings", then "minimum", "average" and "maximum"
// when a row has readings). The caller holds the log's mutex around every
// use of its file.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

inline constexpr int kCsvRows = 54;

struct CsvRowStats {
  uint16_t count = 0;
  uint16_t min = 0;
  uint16_t max = 0;
  uint32_t sum = 0;
};

// One value type's statistics of a period; sum holds two halves per
// reading, so the average is sum / (2 x count).
struct CsvValueStats {
  std::array<CsvRowStats, kCsvRows> rows{};

  void add(int row, uint16_t low, uint16_t high, uint32_t sum_part);
  // One past the last row with readings; 0 when none has.
  int rows_with_readings() const;
};

struct CsvBlockFormat {
  const char* value_type;
  int decimals;
  double scale;
};

// The title's date: the local wall time as "%Y-%m-%d %H:%M:%S", or the
// monotonic seconds while the wall clock reads before 2014-01-04.
std::string csv_date_text(int64_t wall_s, int64_t monotonic_us);

// Writes one value type's block; prefix is the line's first cells with
// their trailing comma, row_count the rows to cover at least (at most 54),
// after_word what follows each line's word before the row cells.
void csv_period_write_reading_type(std::FILE* file, const std::string& prefix, const CsvBlockFormat& format,
                                   const CsvValueStats& stats, int row_count, const char* after_word = "");

// Appends one period: per value type its block, the line prefix followed by
// the type's name; false without a file.
bool append_csv_period(const char* path, const std::string& prefix, const CsvBlockFormat* formats,
                       const CsvValueStats* stats, int types, int row_count);

// ",Row 1" to ",Row n" for n = row_count, at most 54.
std::string csv_row_titles(int row_count);

// Copies each existing file to the USB drive under its name; the result of
// the last copy, true when none exists. The caller holds the files' lock.
bool export_existing_files(const char* const* paths, const char* const* names, int count, uint32_t serial_number);

// A test's log files and the mutex that guards them.
class HealthCheckCsvLog {
 public:
  std::mutex& mutex() { return mutex_; }

  // Replaces path with the title and column-title lines; false without a file.
  static bool write_header(const std::string& path, const std::string& title, const std::string& columns);

  // export_existing_files under the mutex.
  bool export_files(const char* const* paths, const char* const* names, int count, uint32_t serial_number);

 private:
  std::mutex mutex_;
};
