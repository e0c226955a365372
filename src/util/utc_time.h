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
