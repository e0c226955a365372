// Local time in the display's time zone, one zone for every thread: the
// system's until a zone is set. Thread-safe; nothing else of the process
// (its environment, the C library's zone) is changed.
#pragma once

#include <ctime>
#include <string>

// Makes local time follow the zone named as in the tz database (for
// example "America/Chicago"); the system's zone for "" or an unknown name.
// False when the name was not known.
bool set_local_time_zone(const std::string& zone);

// The broken-down local time of seconds since 1970 UTC, with tm_isdst and
// tm_gmtoff of the zone; false (and *local untouched) outside its range.
bool local_time(std::time_t seconds, std::tm* local);

// Seconds since 1970 UTC of a local date and time, as mktime does but in
// the zone; fields outside their ranges carry over into the next larger
// one. -1 when it cannot be represented.
std::time_t local_time_value(const std::tm& local);

// ctime's text of the local time: "Thu Jan  1 09:00:00 2027\n"; "" outside
// the range.
std::string local_ctime_text(std::time_t seconds);
