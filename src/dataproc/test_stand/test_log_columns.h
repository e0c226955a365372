// The 54 columns of the test stand's log: one table of name, SQL type, the
// database format that added the column, whether the run list reads it,
// and how the record field is read from text and written as text. The
// table's order is the order of the SQL columns and of the CSV export.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "packets/gui_live_records.h"

enum class TestLogSqlType : int32_t { kInteger = 1, kReal = 2, kText = 3, kBlob = 4 };

// How a column's field is held and written; the parsers follow the kind.
enum class TestLogValueKind : uint8_t {
  kTestNumber,        // uint32 "%u"
  kEndTime,           // int32 seconds "%u", a local date and time in the export
  kText,              // zero-ended text of the field's capacity
  kInt,               // int32 "%d"
  kMeterType,         // int32 written as the meter's name
  kFloat,             // float "%f"
  kDouble,            // double "%f"
  kIndexOrNone,       // float "%f", empty below 0; empty text gives -1
  kPrecisionOrNone,   // float "%f", empty unless above 0; empty text gives -1
  kFingerCounts,      // 24 int32, a quoted list for a Finger meter
};

struct TestLogColumn {
  const char* name;
  TestLogSqlType sql_type;
  int32_t added_in_format;
  bool in_list;
  TestLogValueKind kind;
  std::size_t offset;  // of the field in CalvexUltraTestRecord
  std::size_t size;    // of the field
  double minimum;      // accepted from text, numbers only
  double maximum;
};

inline constexpr int kTestLogColumnCount = 54;
inline constexpr int32_t kTestLogDatabaseFormat = 2;

std::span<const TestLogColumn> test_log_columns();
// The column of that name, or null.
const TestLogColumn* find_test_log_column(std::string_view name);

// Sets the column's field from text; false (field unchanged) when the text
// does not parse or lies outside the accepted range.
bool parse_test_log_value(const TestLogColumn& column, std::string_view text, CalvexUltraTestRecord* record);
// The field as the database stores it.
std::string test_log_value_text(const TestLogColumn& column, const CalvexUltraTestRecord& record);
// The field as the export writes it: the end time as a local date and
// time, every other field as its stored text.
std::string test_log_display_text(const TestLogColumn& column, const CalvexUltraTestRecord& record);
