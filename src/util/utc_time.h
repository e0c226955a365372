// Formatting of wall-clock times (microseconds since 1970-01-01 UTC) as UTC
// calendar text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Formats time_us as UTC with strftime conversions, plus %f for the
// milliseconds of the sub-second remainder (no leading zeros). Empty when
// the time cannot be converted to a calendar date.
std::string format_utc_time(std::string_view format, int64_t time_us);

// ISO 8601 UTC text of time_us: "2017-07-14T02:40:00Z", with six digits of
// microseconds before the "Z" when the time has any ("...:00.123456Z").
// Empty when the time cannot be converted to a calendar date.
std::string format_iso8601_utc(int64_t time_us);
