// Writing and reading the sections of the Lintrel test log.
#include "dataproc/health_checks/lintrel/lintrel_test_log.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <utility>

#include "dataproc/health_checks/health_check_csv.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// Every header line begins so; any such line ends the open section.
constexpr const char* kLintrelHeaderPrefix = "[Lintrel Health Check";

// The one lock of the log file, for every LintrelTestLog.
std::mutex& log_mutex() {
  static std::mutex mutex;
  return mutex;
}

// The next line without its line feed, cut at kMaxLineLength; false at the
// end of the file.
bool read_line(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::getc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(file)) {
    if (line.size() < LintrelTestLog::kMaxLineLength) line += static_cast<char>(c);
  }
  return true;
}

// The element number of an indexed key "<name>_<N>", N a decimal within
// 1..count, into *index as N - 1; false otherwise.
bool element_index(std::string_view key, std::string_view name, int count, int* index) {
  const std::string_view digits = key.substr(name.size() + 1);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  if (number < 1 || number > count) return false;
  *index = number - 1;
  return true;
}

template <typename Record>
void read_line_into(const LintrelResultTable<Record>& table, std::string_view line, Record& record) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = line.substr(0, equals);
  std::string_view value = line.substr(equals + 1);
  if (!value.empty() && value.front() == ',') value.remove_prefix(1);
  for (const LintrelTestColumn<Record>& row : table.fields) {
    const std::string_view name = row.name;
    if (row.parse_indexed != nullptr) {
      if (key.size() <= name.size() + 1 || key.substr(0, name.size()) != name || key[name.size()] != '_') continue;
      int index = 0;
      if (element_index(key, name, row.count, &index)) row.parse_indexed(record, value, index);
      return;
    }
    if (key == name) {
      row.parse(record, value);
      return;
    }
  }
}

// A loaded record reads as completed, also when its section lacks the
// test_state line: the table's test_state row sets the completed values.
template <typename Record>
void load_lintrel_section(const LintrelResultTable<Record>& table, std::string_view text, Record& record) {
  LintrelTestLog::read_section(table, "test_state=,Complete", record);
  LintrelTestLog::read_section(table, text, record);
}

}  // namespace

LintrelTestLog::LintrelTestLog(std::string path) : path_(std::move(path)) {}

template <typename Record>
bool LintrelTestLog::append_section(const LintrelResultTable<Record>& table, const Record& record) const {
  std::string text = std::string(table.header) + "\n";
  for (const LintrelTestColumn<Record>& row : table.fields) {
    if (row.print_indexed != nullptr) {
      for (int i = 1; i <= row.count; ++i) {
        text += std::string(row.name) + "_" + std::to_string(i) + "=," + row.print_indexed(record, i - 1) + "\n";
      }
    } else {
      text += std::string(row.name) + "=," + row.print(record) + "\n";
    }
  }
  const std::lock_guard<std::mutex> lock(log_mutex());
  std::FILE* file = std::fopen(path_.c_str(), "a");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

template <typename Record>
void LintrelTestLog::read_section(const LintrelResultTable<Record>& table, std::string_view text, Record& record) {
  for (int lines = 0; lines < kMaxSectionLines && !text.empty(); ++lines) {
    const std::size_t end = text.find('\n');
    read_line_into(table, text.substr(0, end), record);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

bool LintrelTestLog::export_csv(uint32_t serial_number) const {
  const char* const path = path_.c_str();
  const std::lock_guard<std::mutex> lock(log_mutex());
  return export_existing_files(&path, &kExportName, 1, serial_number);
}

void LintrelTestLog::clear(LintrelTestRecords& records) {
  records.power.clear();
  records.stability.clear();
  records.wiring.clear();
  records.orientation.clear();
}

int LintrelTestLog::load(LintrelTestRecords& records) const {
  const std::array<const char*, 4> headers{lintrel_power_test_columns.header, lintrel_stability_test_columns.header,
                                           lintrel_wiring_test_columns.header, lintrel_orientation_test_columns.header};
  struct Section {
    bool seen = false;
    int lines = 0;
    std::string text;
  };
  std::array<Section, 4> sections;
  {
    const std::lock_guard<std::mutex> lock(log_mutex());
    std::FILE* file = std::fopen(path_.c_str(), "r");
    if (file == nullptr) return 0;
    if (opt::d_lnm_health_check || opt::d_detailed_log) {
      debug_printf(DLOG_TS "LNM Test Log:  loading data...\n", get_current_time_us());
    }
    Section* current = nullptr;
    std::string line;
    int scanned = 0;
    bool limited = false;
    while (read_line(file, line)) {
      if (++scanned > kMaxFileLines) {
        limited = true;
        break;
      }
      if (line.rfind(kLintrelHeaderPrefix, 0) == 0) {
        current = nullptr;
        for (std::size_t k = 0; k < headers.size(); ++k) {
          if (line.rfind(headers[k], 0) != 0) continue;
          current = &sections[k];
          *current = Section{true, 0, {}};
        }
        continue;
      }
      if (current == nullptr || current->lines == kMaxSectionLines) continue;
      current->text += line;
      current->text += '\n';
      ++current->lines;
    }
    std::fclose(file);
    if (limited && current != nullptr) current->seen = false;
  }
  clear(records);
  if (sections[0].seen) load_lintrel_section(lintrel_power_test_columns, sections[0].text, records.power);
  if (sections[2].seen) load_lintrel_section(lintrel_wiring_test_columns, sections[2].text, records.wiring);
  if (sections[1].seen) load_lintrel_section(lintrel_stability_test_columns, sections[1].text, records.stability);
  if (sections[3].seen) load_lintrel_section(lintrel_orientation_test_columns, sections[3].text, records.orientation);
  return 1;
}

template bool LintrelTestLog::append_section(const LintrelResultTable<LintrelPowerTestResults>&,
                                             const LintrelPowerTestResults&) const;
template bool LintrelTestLog::append_section(const LintrelResultTable<LintrelStabilityTestResults>&,
                                             const LintrelStabilityTestResults&) const;
template bool LintrelTestLog::append_section(const LintrelResultTable<LintrelWiringTestResults>&,
                                             const LintrelWiringTestResults&) const;
template bool LintrelTestLog::append_section(const LintrelResultTable<LintrelOrientationTestResults>&,
                                             const LintrelOrientationTestResults&) const;
template void LintrelTestLog::read_section(const LintrelResultTable<LintrelPowerTestResults>&, std::string_view,
                                           LintrelPowerTestResults&);
template void LintrelTestLog::read_section(const LintrelResultTable<LintrelStabilityTestResults>&, std::string_view,
                                           LintrelStabilityTestResults&);
template void LintrelTestLog::read_section(const LintrelResultTable<LintrelWiringTestResults>&, std::string_view,
                                           LintrelWiringTestResults&);
template void LintrelTestLog::read_section(const LintrelResultTable<LintrelOrientationTestResults>&, std::string_view,
                                           LintrelOrientationTestResults&);
