// One system event as the log keeps it. A new record is all zeros with
// empty texts and an empty combined set; copies are deep.
#pragma once

#include <cstdint>
#include <set>
#include <string>

// The component index of an event that happened at no particular place. Every
// other value, negative words included, names a place.
inline constexpr int32_t kNoComponentIndex = -1;

struct SyslogEventRecord {
  uint32_t internal_id = 0;  // its number in the store, given when it enters
  int32_t event_code = 0;
  int32_t system_id = 0;
  int32_t component_id = 0;
  int64_t start_time_since_startup = 0;  // microseconds
  int64_t end_time_since_startup = 0;
  // Microseconds since 1970-01-01 UTC, or the time since start-up when the
  // matching valid flag is false.
  int64_t start_time_absolute = 0;
  int64_t end_time_absolute = 0;
  int32_t component_index = 0;  // packed location word, -1 for none; a row failure's row
  bool active = false;          // started and not yet ended
  bool start_absolute_valid = false;
  bool end_absolute_valid = false;
  std::string text;
  std::string details;
  std::set<int32_t> combined_component_indexes;  // the rows a row failure stands for
};
