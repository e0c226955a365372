// The texts of the system log screen built from the records the log sends:
// a listed entry's start and end cells, and the details page of one event.
// Pure; any thread.
#pragma once

#include <string>

#include "config/change_set/config_ref.h"
#include "packets/syslog_event_record.h"

// "<date>\n<time>" of the entry's start, or of its end (both empty while it
// is active).
std::string system_log_start_cell(const SyslogEventRecord& record);
std::string system_log_end_cell(const SyslogEventRecord& record);

// The event's code (and "Active"), its text, its time or start and end
// times, then its definition's description (placeholders filled from the
// record), its extra text and its definition's action, each after an empty
// line when there is one. A code without a definition gets the start and
// end times and no description or action.
std::string system_log_details_text(const SyslogEventRecord& record, const veltrin::config::ConfigRef& config);
