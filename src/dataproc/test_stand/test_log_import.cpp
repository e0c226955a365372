// The test log's CSV import: header lines up to "[Data]", a line of column
// names matched by name, then one run a line, each stored in the log.
#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_log_csv_line.h"
#include "dataproc/test_stand/test_stand.h"
#include "dataproc/test_stand/test_stand_internal.h"
#include "debuglog/debug_log.h"
#include "i18n/text_arg.h"
#include "i18n/text_spec.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace {

constexpr std::size_t kImportLineLength = 2048;
constexpr std::size_t kImportColumnNames = 108;
// Applies separately to the search for "[Data]" and to the lines of runs, so neither loop is
// endless on a huge file.
constexpr int kImportLinesPerPart = 100'000;

// Reads the next line of at most 2048 bytes (without its line end); the
// rest of a longer line is skipped and *too_long set. None at the end.
std::optional<std::string> read_line(std::FILE* file, bool* too_long) {
  std::string line;
  *too_long = false;
  // An int, because EOF must stay distinct from each byte value.
  int c = 0;
  while ((c = std::fgetc(file)) != EOF && c != '\n') {
    if (line.size() < kImportLineLength) {
      line += static_cast<char>(c);
    } else {
      *too_long = true;
    }
  }
  // A last line without a line end is still returned, and an empty line in the middle is an empty
  // string, not none.
  if (c == EOF && line.empty() && !*too_long) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The translated result with one or two counts; the English text when the
// translation takes other arguments.
std::string count_message(const char* format, int first, std::optional<int> second = std::nullopt) {
  const PrintfArgConversions one = {{"d"}};
  const PrintfArgConversions two = {{"d"}, {"d"}};
  const char* translated = TextSpec{0, format, nullptr}.translated();
  // The translation is used as a printf format, so its arguments must be exactly the one or two
  // ints passed below; any other conversion would read arguments that aren't there.
  const char* chosen = check_printf_args(nullptr, second ? two : one, TextArg(translated)) ? translated : format;
  std::string text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (second) {
    string_printf(&text, chosen, first, *second);
  } else {
    string_printf(&text, chosen, first);
  }
#pragma GCC diagnostic pop
  return text;
}

// The column of each position of the names line; null where none matches.
std::vector<const TestLogColumn*> match_columns(const std::string& line) {
  std::vector<const TestLogColumn*> columns;
  std::vector<bool> taken(test_log_columns().size(), false);
  for (const std::string& name : split_test_log_csv_line(line)) {
    if (columns.size() == kImportColumnNames) break;
    const TestLogColumn* column = find_test_log_column(name);
    // The matched pointer lies in the table, so subtracting the table's start gives its index.
    const auto index = column != nullptr ? static_cast<std::size_t>(column - test_log_columns().data()) : 0;
    if (column != nullptr && taken[index]) column = nullptr;
    if (column != nullptr) taken[index] = true;
    columns.push_back(column);
  }
  return columns;
}

}  // namespace

// False means the file couldn't be opened. Otherwise the result is true even when no run was
// stored, and the message tells how it went. The message may be null.
bool calvex_ultra_import_log(const std::string& path, std::string* message) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    answer(message, "Error opening the specified file for importing.");
    debug_printf(DLOG_TS "Error opening Calvex Ultra import file (%s).\n", get_current_time_us(), path.c_str());
    return false;
  }
  bool too_long = false;
  bool data_found = false;
  for (int lines = 0; lines < kImportLinesPerPart && !data_found; ++lines) {
    const std::optional<std::string> line = read_line(file, &too_long);
    if (!line) break;
    // The mark may stand anywhere in the line, unless the line begins with '#'.
    data_found = line->rfind('#', 0) != 0 && line->find("[Data]") != std::string::npos;
  }
  std::vector<const TestLogColumn*> columns;
  if (data_found) {
    const std::optional<std::string> names = read_line(file, &too_long);
    if (names) columns = match_columns(*names);
    // An empty list passes this test too. Clearing the columns keeps the loop below from running,
    // which ends in the message that no data was found.
    if (std::none_of(columns.begin(), columns.end(), [](const TestLogColumn* c) { return c != nullptr; })) {
      debug_printf(DLOG_TS "No column headers were found in %s\n", get_current_time_us(), path.c_str());
      columns.clear();
    }
  }
  int imported = 0;
  int errors = 0;
  for (int lines = 0; !columns.empty() && lines < kImportLinesPerPart; ++lines) {
    const std::optional<std::string> line = read_line(file, &too_long);
    if (!line) break;
    if (line->empty() || line->front() == '#') continue;
    // Starts zeroed, so a field that is missing or doesn't parse stays zero while the rest of the
    // run is still imported.
    CalvexUltraTestRecord run{};
    const std::vector<std::string> fields = split_test_log_csv_line(*line);
    // Stops at the shorter of the two: extra fields have no column, and missing ones leave their
    // members at zero.
    for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
      if (columns[i] != nullptr) parse_test_log_value(*columns[i], fields[i], &run);
    }
    // The number was missing, unreadable or 0. Such a line counts neither as imported nor as an
    // error.
    if (run.test_number == 0) continue;
    bool stored = false;
    // A cut line may have lost fields or the end of one, so it isn't stored and counts as an
    // error.
    if (!too_long) {
      const float usage = shared_storage_used_percent();
      // Taken anew for each run, so other users of the test stand can get in between during a long
      // import.
      std::lock_guard lock(calvex_ultra_test_stand_mutex());
      bool insufficient_space = false;
      stored = calvex_ultra_test_stand().log.insert(run, &insufficient_space, usage);
    }
    if (stored) {
      ++imported;
    } else {
      ++errors;
      debug_printf(DLOG_TS "Error importing Calvex Ultra test:  %s\n", get_current_time_us(), line->c_str());
    }
  }
  std::fclose(file);
  if (message != nullptr) {
    // With 5 runs stored and 2 refused, the second message gives both numbers; with none stored
    // and 2 refused, the third gives just the 2.
    if (imported > 0 && errors == 0) {
      *message = count_message("Successfully imported %d test runs.", imported);
    } else if (imported > 0) {
      *message = count_message("Imported %d test runs.  %d errors were encountered.", imported, errors);
    } else if (errors > 0) {
      *message = count_message("No data was imported.  %d errors were encountered.", errors);
    } else {
      *message = TextSpec{0, "No data was found for importing.", nullptr}.translated();
    }
  }
  return true;
}
