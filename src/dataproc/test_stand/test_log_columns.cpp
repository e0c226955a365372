/*
 * One constant table describes every column of the log, and the rest of the code converts a single
 * field between text and its bytes in the record. The entry's kind picks the parser or the
 * printer, and the entry's offset tells where in the record to write or read. Parsers check the
 * text first and touch the record last, so a refused value leaves it as it was. Stored text goes
 * out and comes back through the same kinds, so a change to one direction needs the matching
 * change in the other.
 */
#include "dataproc/test_stand/test_log_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "config/test_stand/test_stand_settings.h"
#include "platform/local_time.h"

namespace {

using Kind = TestLogValueKind;
using Sql = TestLogSqlType;

// Plain count columns refuse a larger number, while the finger lists cut it down to this limit:
// 500001 fails for skips_count but becomes 500000 inside skips_per_finger.
constexpr double kCountLimit = 500'000;
// The largest value of an unsigned 32-bit integer, since the end time is kept as 32 bits and read
// back as unsigned.
constexpr double kEndTimeLimit = 4'294'967'295.0;

// The member's name is turned into the column's name, so the record, the SQL and the CSV header
// share one spelling, and renaming a member renames its column. Offset and size come from the same
// member and can't drift from the record's layout.
#define TEST_LOG_COLUMN(field, sql, format, list, kind, low, high)                                                 \
  TestLogColumn {                                                                                                  \
#field, sql, format, list, kind, offsetof(CalvexUltraTestRecord, field), sizeof(CalvexUltraTestRecord::field), \
        low, high                                                                                                  \
  }

// The two numbers at the end are the inclusive limits for numeric text. Text columns pass 0, 0
// because their parser doesn't look at them, and the finger lists use just the upper one. The kind
// must fit the member's type, as nothing compares the two. An entry too many fails to compile, but
// a missing one leaves a zeroed entry with a null name at the end.
constexpr std::array<TestLogColumn, kTestLogColumnCount> kColumns = {{
    TEST_LOG_COLUMN(test_number, Sql::kInteger, 0, true, Kind::kTestNumber, 0, 10'000'000),
    TEST_LOG_COLUMN(test_end_time, Sql::kInteger, 0, true, Kind::kEndTime, 0, kEndTimeLimit),
    TEST_LOG_COLUMN(customer_name, Sql::kText, 0, true, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(planter_name, Sql::kText, 0, true, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(memo, Sql::kText, 0, true, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(row, Sql::kText, 0, true, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(crop_name, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(seed_name, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(seed_description, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(seeds_per_test, Sql::kText, 0, false, Kind::kInt, 0, 5000),
    TEST_LOG_COLUMN(meter_type, Sql::kText, 0, false, Kind::kMeterType, 0, 2),
    TEST_LOG_COLUMN(cells_per_revolution, Sql::kText, 0, false, Kind::kInt, 3, 200),
    TEST_LOG_COLUMN(seeds_per_drop, Sql::kText, 0, false, Kind::kInt, 1, 4),
    TEST_LOG_COLUMN(row_spacing, Sql::kText, 0, false, Kind::kFloat, 6, 240),
    TEST_LOG_COLUMN(population_set_point, Sql::kText, 0, false, Kind::kDouble, 1000, 1'000'000),
    TEST_LOG_COLUMN(set_nominal_spacing_distance, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(loss_good_threshold, Sql::kText, 0, false, Kind::kFloat, 0, 9999.99),
    TEST_LOG_COLUMN(brush_setting, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(singulator_setting, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(disk_setting, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(plate_setting, Sql::kText, 0, false, Kind::kText, 0, 0),
    TEST_LOG_COLUMN(meter_motor_torque, Sql::kText, 0, false, Kind::kFloat, 0, 1000),
    TEST_LOG_COLUMN(rotational_speed, Sql::kText, 0, true, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(rotational_speed_target, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(ground_speed, Sql::kText, 0, false, Kind::kFloat, 0.5, 12),
    TEST_LOG_COLUMN(ground_speed_target, Sql::kText, 0, false, Kind::kFloat, 0.5, 12),
    TEST_LOG_COLUMN(vacuum_output_pct, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(vacuum_level, Sql::kText, 0, false, Kind::kFloat, 0, 3000),
    TEST_LOG_COLUMN(vacuum_target, Sql::kText, 0, false, Kind::kFloat, 1, 30),
    TEST_LOG_COLUMN(seed_release_index_0, Sql::kText, 0, true, Kind::kIndexOrNone, -1, 100),
    TEST_LOG_COLUMN(seed_release_index_1, Sql::kText, 0, true, Kind::kIndexOrNone, -1, 100),
    TEST_LOG_COLUMN(skips_per_finger, Sql::kText, 0, false, Kind::kFingerCounts, 0, kCountLimit),
    TEST_LOG_COLUMN(doubles_per_finger, Sql::kText, 0, false, Kind::kFingerCounts, 0, kCountLimit),
    TEST_LOG_COLUMN(opportunity_count, Sql::kText, 0, false, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(seed_count, Sql::kText, 0, true, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(population, Sql::kText, 0, false, Kind::kDouble, 0, 1e9),
    TEST_LOG_COLUMN(singulation, Sql::kText, 0, true, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(skips_count, Sql::kText, 0, true, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(skips_pct, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(doubles_count, Sql::kText, 0, true, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(doubles_pct, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(misplaced_moderate_count, Sql::kText, 0, false, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(misplaced_moderate_pct, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(misplaced_severe_count, Sql::kText, 0, false, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(misplaced_severe_pct, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(good_spacing_0, Sql::kText, 1, true, Kind::kIndexOrNone, -1, 100),
    TEST_LOG_COLUMN(good_spacing_1, Sql::kText, 1, true, Kind::kIndexOrNone, -1, 100),
    TEST_LOG_COLUMN(coefficient_of_precision_0, Sql::kText, 1, true, Kind::kPrecisionOrNone, -1, 100),
    TEST_LOG_COLUMN(coefficient_of_precision_1, Sql::kText, 1, true, Kind::kPrecisionOrNone, -1, 100),
    TEST_LOG_COLUMN(dust_count, Sql::kText, 0, false, Kind::kInt, 0, kCountLimit),
    TEST_LOG_COLUMN(dust_pct, Sql::kText, 0, false, Kind::kFloat, 0, 100),
    TEST_LOG_COLUMN(loss_per_acre, Sql::kText, 0, false, Kind::kFloat, 0, 1'000'000),
    TEST_LOG_COLUMN(kprism_select_tank, Sql::kText, 2, false, Kind::kInt, 0, 1),
    TEST_LOG_COLUMN(motor_type, Sql::kText, 2, false, Kind::kInt, 0, 2),
}};

#undef TEST_LOG_COLUMN

// T must be the member's exact type: sizeof T bytes are copied whatever column.size says. Copying
// bytes avoids reading the record through a pointer of another type.
template <typename T>
T field_value(const CalvexUltraTestRecord& record, const TestLogColumn& column) {
  T value{};
  std::memcpy(&value, reinterpret_cast<const char*>(&record) + column.offset, sizeof value);
  return value;
}

// The type of the value passed decides how many bytes are written, which is why callers cast
// first. An int64_t handed over for an int32_t member would also overwrite the four bytes after
// it.
template <typename T>
void set_field(CalvexUltraTestRecord* record, const TestLogColumn& column, T value) {
  std::memcpy(reinterpret_cast<char*>(record) + column.offset, &value, sizeof value);
}

// The whole text must be the number: "12 ", "+5" and "" fail, and so does a number too large for
// T. The decimal point is a dot whatever the locale.
template <typename T>
bool parse_number(std::string_view text, T* value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *value);
  return error == std::errc() && stop == end;
}

// Both ends are included. Text such as "nan" parses as a double, but both comparisons are then
// false and the value is refused.
bool in_range(const TestLogColumn& column, double value) { return value >= column.minimum && value <= column.maximum; }

// Parsing in 64 bits puts the range check before the narrowing. 4294967297 is refused here, where
// a direct cast to 32 bits would have turned it into 1. "12.0" fails because parsing stops at the
// dot.
bool parse_int(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  int64_t value = 0;
  if (!parse_number(text, &value) || !in_range(column, static_cast<double>(value))) return false;
  set_field(record, column, static_cast<int32_t>(value));
  return true;
}

// The limits are checked on the double, before rounding to T: 100.00000001 is refused for a
// maximum of 100, although as a float it would be exactly 100.
template <typename T>
bool parse_real(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  double value = 0;
  if (!parse_number(text, &value) || !in_range(column, value)) return false;
  set_field(record, column, static_cast<T>(value));
  return true;
}

// "YYYY-MM-DD hh:mm:ss" in local time, exactly.
bool parse_local_time(std::string_view text, int64_t* seconds) {
  // The length is tested first, which makes the fixed positions below valid to read.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return false;
  }
  // Digits must fill the whole part, so a month written as " 5" fails. The sign test is needed
  // because from_chars accepts a minus.
  const auto part = [&](std::size_t at, std::size_t length, int* out) {
    return parse_number(text.substr(at, length), out) && *out >= 0;
  };
  std::tm tm{};
  if (!part(0, 4, &tm.tm_year) || !part(5, 2, &tm.tm_mon) || !part(8, 2, &tm.tm_mday) || !part(11, 2, &tm.tm_hour) ||
      !part(14, 2, &tm.tm_min) || !part(17, 2, &tm.tm_sec)) {
    return false;
  }
  // std::tm counts years from 1900 and months from 0, so "2024-03" becomes 124 and 2.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // A negative value marks daylight saving time as unknown, as the text doesn't say whether it
  // applied.
  tm.tm_isdst = -1;
  const std::time_t time = local_time_value(tm);
  if (time == static_cast<std::time_t>(-1)) return false;
  *seconds = static_cast<int64_t>(time);
  return true;
}

// Takes both forms the log writes: the date and time of the export, and the plain seconds of the
// database. The date is tried first, and a number can't be mistaken for one because the separators
// are missing.
bool parse_end_time(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  int64_t seconds = 0;
  if (!parse_local_time(text, &seconds) && !parse_number(text, &seconds)) return false;
  if (!in_range(column, static_cast<double>(seconds))) return false;
  // The member is signed but holds the unsigned bits: 3000000000 is stored as -1294967296, and the
  // readers cast back to uint32_t to get 3000000000 again.
  set_field(record, column, static_cast<int32_t>(static_cast<uint32_t>(seconds)));
  return true;
}

// Text that is too long is cut, not refused: a 16-byte field keeps 15 bytes and a closing zero.
// Clearing the whole field first supplies that zero and removes the rest of a longer earlier text.
bool parse_text(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  char* field = reinterpret_cast<char*>(record) + column.offset;
  std::memset(field, 0, column.size);
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(field, text.data(), std::min(text.size(), column.size - 1));
  return true;
}

// The position in the settings' list is the stored number, so reordering that list changes what
// existing records mean. The name must match exactly, including case, and the column's limits are
// not used.
bool parse_meter_type(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  const auto names = veltrin::config::test_stand_meter_types();
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (text == names[index]) {
      set_field(record, column, static_cast<int32_t>(index));
      return true;
    }
  }
  return false;
}

// "a, b, c" with or without enclosing quotes: at most 24 counts of digits.
bool parse_finger_counts(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  // The database text carries the quotes that finger_counts_text adds, while a CSV field arrives
  // with them already removed.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (text.empty()) return false;
  // Cells the list doesn't reach stay 0, and all of them are written: "4, 0, 7" sets three counts
  // and clears the others.
  std::array<int32_t, kCxFingerCells> counts{};
  std::size_t count = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Refuses "1,,2", a trailing comma as in "1,2,", and one item more than the array holds.
    if (item.empty() || count == counts.size()) return false;
    // With only digits let through, the parse below can fail for one reason, a number beyond 64
    // bits.
    if (!std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    uint64_t value = 0;
    const bool fits = parse_number(item, &value);
    // Both cases end at the column's maximum: 600000 is lowered to 500000, and a number that
    // didn't fit in 64 bits becomes 500000 too.
    counts[count++] = static_cast<int32_t>(fits ? std::min<uint64_t>(value, static_cast<uint64_t>(column.maximum))
                                                : static_cast<uint64_t>(column.maximum));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // Written after the last item has passed, so a bad item late in the list leaves the old counts
  // in place.
  set_field(record, column, counts);
  return true;
}

// "%f": six decimals.
std::string printed(double value) {
  // The largest double needs 309 digits before the point; with a sign, the point, six decimals and
  // the closing zero that is 318 characters.
  std::array<char, 352> text{};
  std::snprintf(text.data(), text.size(), "%f", value);
  return text.data();
}

// Depends on two other fields of the record, so meter_type and cells_per_revolution must be set
// before the text is asked for. Any meter type but 0, or no cells, gives empty text.
std::string finger_counts_text(const TestLogColumn& column, const CalvexUltraTestRecord& record) {
  const int32_t cells = record.cells_per_revolution;
  if (record.meter_type != 0 || cells <= 0) return "";
  const auto counts = field_value<std::array<int32_t, kCxFingerCells>>(record, column);
  std::string text = "\"";
  // cells_per_revolution may go up to 200, so the loop also stops at the array's length. With 3
  // cells and counts 4, 0, 7 the text is "4, 0, 7" in quotes.
  for (int32_t cell = 0; cell < std::min(cells, kCxFingerCells); ++cell) {
    if (cell > 0) text += ", ";
    text += std::to_string(counts[static_cast<std::size_t>(cell)]);
  }
  return text + "\"";
}

}  // namespace

std::span<const TestLogColumn> test_log_columns() { return kColumns; }

// The match is exact, including case. The pointer leads into the static table, so it stays valid,
// and callers may subtract the table's start to get the column's index.
const TestLogColumn* find_test_log_column(std::string_view name) {
  for (const TestLogColumn& column : kColumns) {
    if (name == column.name) return &column;
  }
  return nullptr;
}

bool parse_test_log_value(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record) {
  switch (column.kind) {
    case Kind::kTestNumber: {
      int64_t value = 0;
      // Zero is accepted here; the import treats a run with that number as having none.
      if (!parse_number(text, &value) || !in_range(column, static_cast<double>(value))) return false;
      set_field(record, column, static_cast<uint32_t>(value));
      return true;
    }
    case Kind::kEndTime:
      return parse_end_time(column, text, record);
    case Kind::kText:
      return parse_text(column, text, record);
    case Kind::kInt:
      return parse_int(column, text, record);
    case Kind::kMeterType:
      return parse_meter_type(column, text, record);
    case Kind::kFloat:
      return parse_real<float>(column, text, record);
    case Kind::kDouble:
      return parse_real<double>(column, text, record);
    case Kind::kIndexOrNone:
    case Kind::kPrecisionOrNone:
      // Empty text is a valid "none" for both kinds, stored as -1, which their printers turn back
      // into empty text.
      if (text.empty()) {
        set_field(record, column, -1.0F);
        return true;
      }
      return parse_real<float>(column, text, record);
    case Kind::kFingerCounts:
      return parse_finger_counts(column, text, record);
  }
  return false;
}

std::string test_log_value_text(const TestLogColumn& column, const CalvexUltraTestRecord& record) {
  switch (column.kind) {
    case Kind::kTestNumber:
      return std::to_string(field_value<uint32_t>(record, column));
    case Kind::kEndTime:
      return std::to_string(static_cast<uint32_t>(field_value<int32_t>(record, column)));
    case Kind::kText: {
      // A field filled to its last byte without a zero still ends at its capacity.
      const char* field = reinterpret_cast<const char*>(&record) + column.offset;
      return std::string(field, strnlen(field, column.size));
    }
    case Kind::kInt:
      return std::to_string(field_value<int32_t>(record, column));
    case Kind::kMeterType: {
      const auto names = veltrin::config::test_stand_meter_types();
      // A negative stored type becomes a huge unsigned number, so the one comparison below covers
      // both ends of the list.
      const auto type = static_cast<std::size_t>(field_value<int32_t>(record, column));
      return type < names.size() ? names[type] : "";
    }
    case Kind::kFloat:
      return printed(field_value<float>(record, column));
    case Kind::kDouble:
      return printed(field_value<double>(record, column));
    case Kind::kIndexOrNone: {
      const float value = field_value<float>(record, column);
      // Zero is a real value here and prints as "0.000000", unlike the precision kind below, where
      // zero gives empty text.
      return value < 0 ? "" : printed(value);
    }
    case Kind::kPrecisionOrNone: {
      const float value = field_value<float>(record, column);
      return value > 0 ? printed(value) : "";
    }
    case Kind::kFingerCounts:
      return finger_counts_text(column, record);
  }
  return "";
}

// The time format must stay the one parse_local_time accepts, or an exported file could no longer
// be imported with its dates. A time that can't be converted gives empty text.
std::string test_log_display_text(const TestLogColumn& column, const CalvexUltraTestRecord& record) {
  if (column.kind != Kind::kEndTime) return test_log_value_text(column, record);
  const auto seconds = static_cast<std::time_t>(static_cast<uint32_t>(record.test_end_time));
  std::tm local{};
  std::array<char, 32> text{};
  if (!local_time(seconds, &local)) return "";
  std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
  return text.data();
}
