/*
 * Turns the sample histories into CSV text and back. Saving builds the whole text first and
 * publishes it as a write request, while loading reads the file directly and parses it. The header
 * drives the parse: each column name is resolved to a history queue once, and each data line then
 * appends through those pointers. Loaded samples are added behind whatever the histories already
 * hold.
 */
#include "dataproc/monitors/calibrations/clutch_cal_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "dataproc/events/field_map_file_generic_write_event.h"
#include "event/event_bus.h"
#include "util/string_printf.h"

namespace {

constexpr int kLoadedLines = kPlanterHistorySamples;
// Every column a planter of 54 rows writes; further columns are not read.
constexpr std::size_t kReadColumns = 4 + 4 * kClutchCalRows;
// A file of 756 lines of those columns stays far below this.
constexpr std::streamsize kLargestFile = 8 << 20;

// Samples are appended at the back, so popping the front gives up the oldest ones.
void trim_to(ClutchSampleQueue& queue, std::size_t size) {
  while (queue.size() > size) queue.pop_front();
}

// The histories in column order.
std::vector<const ClutchSampleQueue*> columns_of(const ClutchHistories& histories, int rows) {
  // This order must match the header written by clutch_cal_csv_text, two header columns for each
  // pointer. The pointers are good only while histories lives.
  std::vector<const ClutchSampleQueue*> columns{&histories.planter_starts, &histories.planter_stops};
  for (int r = 0; r < rows; ++r) columns.push_back(&histories.row_starts[r]);
  for (int r = 0; r < rows; ++r) columns.push_back(&histories.row_stops[r]);
  return columns;
}

// Searches down from the highest row, so empty rows below it keep their columns. With samples in
// row 12 alone the result is 12, and the header has 4 + 4 * 12 = 52 columns.
int rows_with_samples(const ClutchHistories& histories) {
  for (int r = kClutchCalRows; r > 0; --r) {
    if (!histories.row_starts[r - 1].empty() || !histories.row_stops[r - 1].empty()) return r;
  }
  return 0;
}

// What a column holds: its history and whether it is the speed half.
struct Column {
  // Stays null for a column whose name is not recognised; parse_line skips such a column.
  ClutchSampleQueue* queue = nullptr;
  bool rps = false;
};

// The first kReadColumns fields of the line.
std::vector<std::string_view> split_fields(std::string_view line) {
  // The views point into the caller's text. A trailing comma yields an empty last field, so up to
  // the limit the size equals field_count of the line.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < kReadColumns) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
  return fields;
}

// Counts past kReadColumns too, so lines of a wider file are still compared at their full width.
std::size_t field_count(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

Column classify(std::string_view name, ClutchHistories& histories) {
  if (name == "Planter Start") return {&histories.planter_starts, false};
  if (name == "Planter Start RPS") return {&histories.planter_starts, true};
  if (name == "Planter Stop") return {&histories.planter_stops, false};
  if (name == "Planter Stop RPS") return {&histories.planter_stops, true};
  constexpr std::string_view kRow = "Row ";
  // A name that is no longer than the prefix has no digits to parse.
  if (name.size() <= kRow.size() || name.substr(0, kRow.size()) != kRow) return {};
  int number = 0;
  const char* first = name.data() + kRow.size();
  // The number ends at the first character that is not a digit, so "Row 12 Stop" gives 12.
  if (std::from_chars(first, name.data() + name.size(), number).ec != std::errc{}) return {};
  // Keeps number - 1 within the row arrays.
  if (number < 1 || number > kClutchCalRows) return {};
  ClutchSampleQueue& starts = histories.row_starts[number - 1];
  ClutchSampleQueue& stops = histories.row_stops[number - 1];
  // The RPS names contain the plain ones, so they must be tested first; otherwise a speed column
  // would be read as delays.
  if (name.find("Start RPS") != std::string_view::npos) return {&starts, true};
  if (name.find("Start") != std::string_view::npos) return {&starts, false};
  if (name.find("Stop RPS") != std::string_view::npos) return {&stops, true};
  if (name.find("Stop") != std::string_view::npos) return {&stops, false};
  return {};
}

bool starts_with_digit(std::string_view field) { return !field.empty() && field[0] >= '0' && field[0] <= '9'; }

std::string_view strip_line_end(std::string_view line) {
  // Takes off the carriage return that a file with CRLF line ends leaves before the newline.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The samples of one data line, each history's delay with the speed that
// follows it on the line.
void parse_line(std::string_view line, const std::vector<Column>& columns) {
  // Marks, by column index, the queue that got a delay from this line and still waits for its
  // speed.
  std::vector<ClutchSampleQueue*> appended(columns.size(), nullptr);
  const std::vector<std::string_view> fields = split_fields(line);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& column = columns[i];
    // fields[i] exists because the caller passes only lines with as many fields as the header, and
    // both are cut at the same limit.
    if (column.queue == nullptr || !starts_with_digit(fields[i])) continue;
    const char* end = fields[i].data() + fields[i].size();
    if (!column.rps) {
      int32_t delay = 0;
      if (std::from_chars(fields[i].data(), end, delay).ec != std::errc{}) continue;
      // The speed stays 0 when its cell is missing or unreadable.
      column.queue->push_back({delay, 0.0f});
      appended[i] = column.queue;
      continue;
    }
    // The speed belongs to the delay of the same history on this line.
    for (std::size_t d = 0; d < i; ++d) {
      // Without a delay from this line there is no match, so a lone speed cannot overwrite the
      // sample of an earlier line.
      if (appended[d] != column.queue) continue;
      float rps = 0.0f;
      if (std::sscanf(std::string(fields[i]).c_str(), "%f", &rps) == 1) column.queue->back().meter_rps = rps;
      // Each delay takes one speed; a further speed column of the same history finds no match.
      appended[d] = nullptr;
      break;
    }
  }
}

}  // namespace

// Parsing and writing do not apply these limits themselves. A row column can add far more than 60
// samples in one load, so the sizes hold only after this call.
void ClutchHistories::trim() {
  trim_to(planter_starts, kPlanterHistorySamples);
  trim_to(planter_stops, kPlanterHistorySamples);
  for (ClutchSampleQueue& queue : row_starts) trim_to(queue, kRowHistorySamples);
  for (ClutchSampleQueue& queue : row_stops) trim_to(queue, kRowHistorySamples);
}

std::string clutch_cal_csv_text(const ClutchHistories& histories) {
  // Header and data lines use the same row count, which gives them equal field counts, as the
  // parser requires.
  const int rows = rows_with_samples(histories);
  std::string text = "Planter Start,Planter Start RPS,Planter Stop,Planter Stop RPS";
  for (int r = 1; r <= rows; ++r) string_appendf(&text, ",Row %d Start,Row %d Start RPS", r, r);
  for (int r = 1; r <= rows; ++r) string_appendf(&text, ",Row %d Stop,Row %d Stop RPS", r, r);
  text += "\n";
  const std::vector<const ClutchSampleQueue*> columns = columns_of(histories, rows);
  // Line j holds sample j of each history. Shorter histories leave empty cells, and the first line
  // without any sample ends the text.
  for (std::size_t j = 0;; ++j) {
    std::string line;
    bool any = false;
    for (const ClutchSampleQueue* queue : columns) {
      if (j < queue->size()) {
        const ClutchDelaySample& sample = (*queue)[j];
        // Speeds keep three decimals: 1.23456 is read back as 1.235.
        string_appendf(&line, "%d,%.3f,", sample.delay_ms, static_cast<double>(sample.meter_rps));
        any = true;
      } else {
        line += ",,";
      }
    }
    if (!any) return text;
    // Each pair ends in a comma; turning the last one into the newline keeps an extra empty field
    // off the line.
    line.back() = '\n';
    text += line;
  }
}

bool parse_clutch_cal_csv(std::string_view text, ClutchHistories& histories, std::string* error) {
  const std::size_t header_end = text.find('\n');
  if (text.empty()) {
    *error = "Error reading swath clutch calibration header row";
    return false;
  }
  const std::string_view header = strip_line_end(text.substr(0, header_end));
  if (header.empty()) {
    *error = "Error parsing swath clutch calibration header row";
    return false;
  }
  const std::size_t header_fields = field_count(header);
  const std::vector<std::string_view> names = split_fields(header);
  std::vector<Column> columns;
  columns.reserve(names.size());
  // Classifying adds no samples, so the histories change only once data lines are read.
  for (std::string_view name : names) columns.push_back(classify(name, histories));

  // A header without a newline is accepted and simply has no data lines.
  std::size_t start = header_end == std::string_view::npos ? text.size() : header_end + 1;
  // Skipped lines count towards the limit as well.
  for (int lines = 0; lines < kLoadedLines && start < text.size(); ++lines) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = strip_line_end(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? text.size() : end + 1;
    if (field_count(line) != header_fields) continue;
    parse_line(line, columns);
  }
  return true;
}

std::string load_clutch_cal_file(const std::string& path, ClutchHistories& histories) {
  std::ifstream file(path, std::ios::binary);
  std::string error;
  if (!file) {
    string_printf(&error, "Error opening swath clutch calibration file %s for reading", path.c_str());
    return error;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(kLargestFile));
  file.read(text.data(), kLargestFile);
  // A file shorter than the buffer ends the read early; gcount tells how many bytes arrived.
  text.resize(static_cast<std::size_t>(file.gcount()));
  // The returned flag is not needed, since a failed parse leaves its message in error.
  parse_clutch_cal_csv(text, histories, &error);
  return error;
}

void save_clutch_cal_file(const ClutchHistories& histories) {
  auto request = std::make_shared<veltrin::event::FieldMapFileGenericWriteEvent>(kClutchCalFile, false);
  // The text is complete before the event is published, so later changes to the histories do not
  // reach this write.
  request->content() << clutch_cal_csv_text(histories);
  veltrin::event::EventBus::instance().publish(request);
}
