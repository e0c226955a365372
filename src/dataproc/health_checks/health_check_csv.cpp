/*
 * Collects readings per row and writes them as CSV text, one column per row. Readings enter
 * through add, which keeps count, extremes and sum. append_csv_period then turns one such set per
 * value type into a block of lines at the end of the log. A log is started by write_header, which
 * replaces the file, so it has to run before the first period is appended. Only export_files takes
 * the log's mutex itself; the writing functions rely on the caller holding it.
 */
#include "dataproc/health_checks/health_check_csv.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "fieldmap/usb_export.h"
#include "platform/local_time.h"

namespace {

constexpr int64_t kClockSetS = 1388793600;  // 2014-01-04 00:00:00 UTC

enum class StatLine { Minimum, Average, Maximum };
struct StatLineWord {
  StatLine line;
  const char* word;
};
constexpr StatLineWord kStatLines[] = {
    {StatLine::Minimum, "minimum"}, {StatLine::Average, "average"}, {StatLine::Maximum, "maximum"}};

double stat_value(const CsvRowStats& cell, StatLine line) {
  switch (line) {
    case StatLine::Minimum:
      return cell.min;
    case StatLine::Maximum:
      return cell.max;
    case StatLine::Average:
      break;
  }
  // With two readings and a sum of 52 the average is 52 / (2 x 2) = 13. A count of 0 would divide
  // by zero, so callers skip such cells first.
  return static_cast<float>(cell.sum) / (2.0f * static_cast<float>(cell.count));
}

}  // namespace

void CsvValueStats::add(int row, uint16_t low, uint16_t high, uint32_t sum_part) {
  // The index is not checked, so row must lie in 0 to 53.
  CsvRowStats& stats = rows[static_cast<std::size_t>(row)];
  // The first reading sets both extremes. Comparing it with the initial 0 instead would leave the
  // minimum stuck at 0.
  if (stats.count == 0) {
    stats.min = low;
    stats.max = high;
  } else {
    stats.min = std::min(stats.min, low);
    stats.max = std::max(stats.max, high);
  }
  ++stats.count;
  stats.sum += sum_part;
}

int CsvValueStats::rows_with_readings() const {
  // Searches from the end, so gaps are kept: readings in rows 0 and 5 alone give 6.
  for (int row = kCsvRows; row > 0; --row) {
    if (rows[static_cast<std::size_t>(row - 1)].count != 0) return row;
  }
  return 0;
}

std::string csv_date_text(int64_t wall_s, int64_t monotonic_us) {
  char text[32];
  if (wall_s < kClockSetS) {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(monotonic_us / 1'000'000));
    return text;
  }
  const std::time_t seconds = static_cast<std::time_t>(wall_s);
  std::tm local{};
  local_time(seconds, &local);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void csv_period_write_reading_type(std::FILE* file, const std::string& prefix, const CsvBlockFormat& format,
                                   const CsvValueStats& stats, int row_count, const char* after_word) {
  const int last_with_readings = stats.rows_with_readings();
  // Rows with readings beyond row_count still get a column: row_count 16 with a last reading in
  // the 20th row writes 20 cells. The cap keeps the index inside the array.
  const int cells = std::min(kCsvRows, std::max(row_count, last_with_readings));
  std::fprintf(file, "%sreadings%s", prefix.c_str(), after_word);
  for (int row = 0; row < cells; ++row) std::fprintf(file, ",%u", stats.rows[static_cast<std::size_t>(row)].count);
  std::fputc('\n', file);
  // A period without readings keeps its "readings" line of zeros, but gets no statistics lines.
  if (last_with_readings == 0) return;
  for (const StatLineWord& line : kStatLines) {
    std::fprintf(file, "%s%s%s", prefix.c_str(), line.word, after_word);
    for (int row = 0; row < cells; ++row) {
      const CsvRowStats& cell = stats.rows[static_cast<std::size_t>(row)];
      // The empty cell keeps later values under their own row's column and avoids an average over
      // zero readings.
      if (cell.count == 0) {
        std::fputc(',', file);
        continue;
      }
      std::fprintf(file, ",%.*f", format.decimals, stat_value(cell, line.line) * format.scale);
    }
    std::fputc('\n', file);
  }
}

bool append_csv_period(const char* path, const std::string& prefix, const CsvBlockFormat* formats,
                       const CsvValueStats* stats, int types, int row_count) {
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return false;
  for (int type = 0; type < types; ++type) {
    csv_period_write_reading_type(file, prefix + formats[type].value_type + ",", formats[type], stats[type], row_count);
  }
  // fclose writes out what is still buffered, so a failure at that point also returns false.
  return std::fclose(file) == 0;
}

std::string csv_row_titles(int row_count) {
  std::string titles;
  const int rows = std::min(kCsvRows, row_count);
  for (int row = 1; row <= rows; ++row) titles += ",Row " + std::to_string(row);
  return titles;
}

bool HealthCheckCsvLog::write_header(const std::string& path, const std::string& title, const std::string& columns) {
  std::remove(path.c_str());
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  std::fputs(title.c_str(), file);
  std::fputs(columns.c_str(), file);
  std::fputc('\n', file);
  return std::fclose(file) == 0;
}

bool export_existing_files(const char* const* paths, const char* const* names, int count, uint32_t serial_number) {
  bool result = true;
  for (int i = 0; i < count; ++i) {
    struct stat info {};
    if (stat(paths[i], &info) != 0) continue;
    result = export_to_usb(paths[i], names[i], 0, serial_number, nullptr) == 1;
  }
  return result;
}

bool HealthCheckCsvLog::export_files(const char* const* paths, const char* const* names, int count,
                                     uint32_t serial_number) {
  // The lock is held across all copies, so no holder of the mutex can change a log midway. The
  // caller must not already hold it, as std::mutex is not recursive.
  const std::lock_guard<std::mutex> lock(mutex_);
  return export_existing_files(paths, names, count, serial_number);
}
