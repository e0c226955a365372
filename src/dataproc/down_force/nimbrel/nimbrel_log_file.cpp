/*
 * Writes the logs and hour counters as a CSV text with a settings part, a counter part and a log
 * data part, and reads the log data back. The writer merges the complete logs into one row per
 * planting hour by walking each log once. The reader takes settings up to the "[Log Data]" line,
 * checks format and serial number, skips one column header line and then goes by cell position
 * alone. Both directions rely on each log's entries being in ascending index order, which the
 * reader and the insert function keep up along with the lowest and highest index.
 */
#include "dataproc/down_force/nimbrel/nimbrel_log_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A line of exactly 1000 characters is still used; one of 1001 is skipped whole.
constexpr std::size_t kMaxLineLength = 1000;
constexpr int kMaxHeaderLines = 100'000;
constexpr int kMaxDataLines = 100'000;
constexpr int kFileFormat = 1;
constexpr int64_t kMaxFileFormat = 10'000;
constexpr int64_t kMaxSerialNumber = 2'147'483'647;
constexpr const char* kSoftwareVersion = "2017.1.3";

// The order of logs and columns must match NimbrelLogs and the entry values, since rows are
// written and read by position and the titles are never checked on reading.
struct LogColumns {
  const char* name;
  std::array<const char*, kNimbrelLogColumns> columns;
};

constexpr std::array<LogColumns, kNimbrelLogs> kLogColumns = {{
    {"Tank", {"Avg Press\n(psi)", "Leak Rate\n(psi/min)", "Fill Rate\n(psi/min)", "Usage Rate\n(min/tank)"}},
    {"Compressor", {"Voltage\nDrop (V)", "Duty\nCycle", "Max\nTemp (F)", "Min\nTemp (F)"}},
    {"Valve", {"Down Inc\nDuty Cycle", "Down Vent\nDuty Cycle", "Lift Inc\nDuty Cycle", "Lift Vent\nDuty Cycle"}},
    {"Down Circuit", {"Avg Press\n(psi)", "Max Press\n(psi)", "Min Press\n(psi)", "Down\nRatio"}},
    {"Lift Circuit", {"Avg Press\n(psi)", "Max Press\n(psi)", "Min Press\n(psi)", "Lift\nRatio"}},
}};

// The log data's column header: every title, line feeds as blanks.
std::string column_header() {
  std::string line = "Planting\nHours,";
  for (const LogColumns& log : kLogColumns) {
    for (const char* column : log.columns) line.append(log.name).append(" ").append(column).append(",");
  }
  // Each title added a comma, so the one after the last title goes.
  line.pop_back();
  // The reader skips a single line as column header, so a line feed left in a title would make the
  // rest of the header count as data.
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

// The values follow the order of the titles, not of the struct: filter service hours come before
// compressor service hours. None of these lines holds an equals sign, so the reader passes over
// them as settings.
void write_counters(std::FILE* file, const NimbrelHourCounters& c) {
  std::fputs("[Hour Counter Data]\n", file);
  std::fputs("Planting Hours,Tank Fills,Compressor On Time,Tank Limited Hours,Auto Control Hours,", file);
  std::fputs(
      "Standard Total Control Hours,Light Total Control Hours,Heavy Total Control Hours,Custom Total Control "
      "Hours,Manual Total Control Hours,",
      file);
  std::fputs(
      "Standard Stable Control Hours,Light Stable Control Hours,Heavy Stable Control Hours,Custom Stable "
      "Control Hours,",
      file);
  std::fputs("H2O Filter Service Hours,Compressor Service Hours\n", file);
  std::fprintf(file, "%.1f,%.0f,%.1f,%.1f,%.1f,", c.planting_hours, c.tank_fills, c.compressor_on_time,
               c.tank_limited_hours, c.auto_control_hours);
  std::fprintf(file, "%.1f,%.1f,%.1f,%.1f,%.1f,", c.standard_total_control_hours, c.light_total_control_hours,
               c.heavy_total_control_hours, c.custom_total_control_hours, c.manual_total_control_hours);
  std::fprintf(file, "%.1f,%.1f,%.1f,%.1f,", c.standard_stable_control_hours, c.light_stable_control_hours,
               c.heavy_stable_control_hours, c.custom_stable_control_hours);
  std::fprintf(file, "%.1f,%.1f\n", c.h2o_filter_service_hours, c.compressor_service_hours);
}

// One row per planting hour from the lowest to the highest index of the
// complete logs; a log without an entry for the hour leaves its cells empty.
void write_rows(std::FILE* file, const NimbrelLogs& logs) {
  // Indexes are never negative in a filled log, so -1 marks that no complete log with entries was
  // found yet.
  int32_t lowest = -1;
  int32_t highest = -1;
  for (const NimbrelLogState& log : logs) {
    if (!log.complete || log.entries.empty()) continue;
    lowest = lowest < 0 ? log.lowest : std::min(lowest, log.lowest);
    highest = std::max(highest, log.highest);
  }
  if (lowest < 0) return;
  // One cursor per log, pointing at its first entry not yet written. It works only because entries
  // ascend and hold no index twice.
  std::array<std::size_t, kNimbrelLogs> next{};
  for (int32_t index = lowest; index <= highest; ++index) {
    std::fprintf(file, "%d", index);
    for (std::size_t l = 0; l < kNimbrelLogs; ++l) {
      const NimbrelLogState& log = logs[l];
      // The cursor waits until the row reaches its entry. With Tank at hours 5 and 7 and
      // Compressor at 6, rows 5 to 7 are written, and row 6 has four empty Tank cells.
      if (!log.complete || next[l] >= log.entries.size() || log.entries[next[l]].index != index) {
        std::fputs(",,,,", file);
        continue;
      }
      // The increment runs once per row, as the range is evaluated once, and moves the cursor past
      // the entry being written.
      for (const float value : log.entries[next[l]++].values) {
        // The reader turns "--" back into kNimbrelNoValue, so a missing value survives the round
        // trip and still counts as a filled cell.
        if (value >= kNimbrelNoValue) {
          std::fputs(",--", file);
        } else {
          std::fprintf(file, ",%.2f", value);
        }
      }
    }
    std::fputc('\n', file);
  }
}

enum class LineRead { kLine, kTooLong, kEnd };

// One line without its line feed; a line longer than kMaxLineLength is
// read to its end and reported too long.
LineRead read_line(std::FILE* file, std::string& line) {
  line.clear();
  // Tells an empty line, which consumed a line feed, from the end of the file. A last line without
  // a line feed still counts as a line.
  bool any = false;
  bool too_long = false;
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    any = true;
    if (c == '\n') break;
    // Characters past the limit are consumed but not stored, so memory stays bounded and the next
    // call starts at the next line.
    if (line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(c));
    } else {
      too_long = true;
    }
  }
  if (!any) return LineRead::kEnd;
  return too_long ? LineRead::kTooLong : LineRead::kLine;
}

// The carriage return is included, so lines ending in CR LF compare and parse like those ending in
// LF.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text as an integer within 0..limit.
std::optional<int64_t> bounded_integer(std::string_view text, int64_t limit) {
  int64_t value = 0;
  // Leading blanks and a plus sign are not accepted, so callers trim first. Leading zeros are
  // fine, as the padded serial number needs. "12x" stops before the end of the text and is
  // refused, as is a number too large for 64 bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > limit) {
    return std::nullopt;
  }
  return value;
}

// The header's settings that decide whether the log data belongs to the
// module; a value out of range spoils the file.
struct FileHeader {
  std::optional<int64_t> format;
  std::optional<int64_t> serial;
  // Stays set once a bad value was seen, even if a later line gives the same key a good one.
  bool spoiled = false;
};

void read_setting(std::string_view line, FileHeader& header) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = trimmed(line.substr(0, equals));
  std::string_view value = line.substr(equals + 1);
  // The value ends at the first control character. The cast keeps bytes of 0x80 and above from
  // looking negative and so ending it too.
  const auto printable_end = std::find_if(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
  value = trimmed(value.substr(0, static_cast<std::size_t>(printable_end - value.begin())));
  if (key == "file_format") {
    header.format = bounded_integer(value, kMaxFileFormat);
    header.spoiled |= !header.format.has_value();
  } else if (key == "nimbrel_serial_number") {
    header.serial = bounded_integer(value, kMaxSerialNumber);
    header.spoiled |= !header.serial.has_value();
  }
}

// The length of the cell at the start of text, its comma included, as the
// pattern ("(("")|[^"])*",)|([^,]*,)|(.+) takes it.
std::size_t cell_length(std::string_view text) {
  if (text.front() == '"') {
    std::size_t i = 1;
    while (i < text.size()) {
      if (text[i] != '"') {
        ++i;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // A doubled quote stands for a quote inside the cell and does not close it.
        i += 2;
      } else {
        break;
      }
    }
    if (i + 1 < text.size() && text[i] == '"' && text[i + 1] == ',') return i + 2;
  }
  // Also reached when a quoted cell is not closed by a quote and comma; it is then cut at the
  // first comma, even one between the quotes.
  const std::size_t comma = text.find(',');
  return comma == std::string_view::npos ? text.size() : comma + 1;
}

// A cell without its comma, its surrounding quotes and blanks.
std::string_view cell_text(std::string_view cell) {
  if (!cell.empty() && cell.back() == ',') cell.remove_suffix(1);
  // Trimming comes before the quotes are taken off, so blanks outside them do not hide them; the
  // second trim removes those inside.
  cell = trimmed(cell);
  if (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
  if (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
  return trimmed(cell);
}

// A log value: "--" is no value; a number is kept within ±kNimbrelNoValue;
// anything else counts as an empty cell.
std::optional<float> cell_value(std::string_view text) {
  if (text == "--") return kNimbrelNoValue;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which must not reach the clamp.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // Clamping happens in double, before the narrowing, so a huge number cannot overflow the float.
  // 20000 becomes 10000 and thereby no value.
  return static_cast<float>(std::clamp(value, -double{kNimbrelNoValue}, double{kNimbrelNoValue}));
}

// The hour and five logs of four columns: 21 cells. Further cells on a line are ignored.
constexpr std::size_t kCellsPerLine = 1 + kNimbrelLogs * kNimbrelLogColumns;

void read_data_line(std::string_view line, NimbrelLogs& logs) {
  // Cells a short line lacks stay empty, so the logs they belong to get no entry from it.
  std::array<std::string_view, kCellsPerLine> cells{};
  std::size_t count = 0;
  while (!line.empty() && count < kCellsPerLine) {
    const std::size_t length = cell_length(line);
    cells[count++] = cell_text(line.substr(0, length));
    line.remove_prefix(length);
  }
  // Without a valid hour in 0..65535 the whole line is dropped.
  const std::optional<int64_t> index = bounded_integer(cells[0], kLastNimbrelLogIndex);
  if (!index) return;
  for (std::size_t l = 0; l < kNimbrelLogs; ++l) {
    NimbrelLogEntry entry{static_cast<int32_t>(*index), {}};
    std::size_t filled = 0;
    for (std::size_t c = 0; c < kNimbrelLogColumns; ++c) {
      // Column 1 of log 2 is cell 1 + 2 * 4 + 1 = 10.
      if (const std::optional<float> value = cell_value(cells[1 + l * kNimbrelLogColumns + c])) {
        entry.values[c] = *value;
        ++filled;
      }
    }
    NimbrelLogState& log = logs[l];
    // An entry needs all four values, and its index must exceed the highest held. This keeps the
    // entries ascending and drops repeated hours and rows that step back; the other logs on the
    // line are judged separately.
    if (filled < kNimbrelLogColumns || entry.index <= log.highest) continue;
    log.entries.push_back(entry);
    log.highest = entry.index;
    if (log.lowest < 0) log.lowest = entry.index;
  }
}

}  // namespace

bool write_nimbrel_log_file(std::FILE* file, const NimbrelLogFileHeader& header, const NimbrelHourCounters& counters,
                            const NimbrelLogs& logs) {
  // The settings must precede the "[Log Data]" line, as the reader looks for none after it.
  std::fputs("[Nimbrel Log Data]\n", file);
  std::fprintf(file, "file_format=%d\n", kFileFormat);
  std::fprintf(file, "display_unit_software_version=%s\n", kSoftwareVersion);
  std::fprintf(file, "display_unit_hardware_version=%d\n", static_cast<int>(header.display_hardware_version));
  std::fprintf(file, "display_unit_serial_number=%d\n", static_cast<int>(header.display_serial_number));
  std::fprintf(file, "nimbrel_serial_number=%07u\n", header.nimbrel_serial_number);
  write_counters(file, counters);
  std::fputs("[Log Data]\n", file);
  std::fprintf(file, "%s\n", column_header().c_str());
  write_rows(file, logs);
  // The stream's error indicator stays set once raised, so this one test covers the writes above.
  return std::ferror(file) == 0;
}

void read_nimbrel_log_file(std::FILE* file, uint32_t serial, NimbrelLogs& logs) {
  std::string line;
  FileHeader header;
  bool at_data = false;
  for (int lines = 0; lines < kMaxHeaderLines && !at_data; ++lines) {
    const LineRead read = read_line(file, line);
    if (read == LineRead::kEnd) break;
    // Skipped lines still count towards kMaxHeaderLines.
    if (read == LineRead::kTooLong || line.starts_with('#')) continue;
    if (trimmed(line) == "[Log Data]") {
      at_data = true;
    } else {
      read_setting(line, header);
    }
  }
  // An empty optional equals no number, so a file lacking either setting is refused as well.
  const bool ours = at_data && !header.spoiled && header.format == kFileFormat && header.serial == int64_t{serial};
  if (ours && read_line(file, line) != LineRead::kEnd) {  // the column header
    for (int lines = 0; lines < kMaxDataLines; ++lines) {
      const LineRead read = read_line(file, line);
      if (read == LineRead::kEnd) break;
      // Overlong lines are dropped whole, since a cut row could yield a shortened number.
      if (read == LineRead::kLine && !line.starts_with('#')) read_data_line(line, logs);
    }
  }
  // Runs for a refused file too; the count then covers the entries the logs already held.
  for (NimbrelLogState& log : logs) log.exported_count = log.entries.size();
}

void insert_nimbrel_log_entry(NimbrelLogState& log, const NimbrelLogEntry& entry) {
  if (log.entries.empty() || entry.index > log.highest) {
    log.entries.push_back(entry);
  } else if (entry.index < log.lowest) {
    log.entries.insert(log.entries.begin(), entry);
  } else {
    // Finds the first held index not below the new one. With 3, 5 and 9 held, 6 goes before 9,
    // while 5 is found and the held values stay.
    const auto place = std::lower_bound(log.entries.begin(), log.entries.end(), entry.index,
                                        [](const NimbrelLogEntry& held, int32_t index) { return held.index < index; });
    if (place != log.entries.end() && place->index == entry.index) return;
    log.entries.insert(place, entry);
  }
  // The log has at least one entry here, so both ends exist.
  log.lowest = log.entries.front().index;
  log.highest = log.entries.back().index;
}
