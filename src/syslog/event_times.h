// The date and time texts of a system log entry, for the screen and the CSV
// export; any thread.
#pragma once

#include <string>

#include "packets/syslog_event_record.h"

// The longest date or time text.
inline constexpr std::size_t kSyslogTimeTextMax = 12;

struct SyslogTimeTexts {
  std::string start_date;
  std::string start_time;
  std::string end_date;  // both end texts empty while the entry is active
  std::string end_time;
};

// A wall-clock time as the local date ("Jan 05 2024") and time
// ("13:04:05"); a time since start-up as "Startup +" and hours, minutes and
// seconds ("01:02:05"). Whole seconds; each text cut to kSyslogTimeTextMax.
SyslogTimeTexts syslog_format_times(const SyslogEventRecord& record);
