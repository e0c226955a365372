// Posting a system event, from any thread: the code is checked and looked
// up, a new record is stamped with the clocks and queued for the log thread.
#pragma once

#include <cstdint>
#include <string>

#include "i18n/text_arg.h"
#include "syslog/event_definition.h"
#include "packets/syslog_event_record.h"
#include "syslog/system_time.h"

// Posts event_code at component_index (-1: none). Returns 0 for a code that
// is negative or not an event code, and when there is no log to take it;
// 1 otherwise, also when the log is disabled (nothing posted) and for a code
// without a definition (an error line, nothing posted). text and details
// may be null. A popup-flagged event posted with popup_allowed 1 raises its
// popup on the calling thread before it is queued.
int32_t syslog_post_event(int32_t event_code, int32_t component_index, bool active, int32_t popup_allowed,
                          const char* text, const char* details);

// Posts event_code at component_index, active and with its popup allowed,
// with format (plain or translatable) filled with text as its details.
// Returns what syslog_post_event returns. Any thread; keeps no state.
int32_t syslog_post_event_printf(int32_t event_code, int32_t component_index, const TextArg& format, const char* text);

// Posts the event that carries its whole report in the details, for a
// failure that no event of the table names (a damaged configuration set,
// a damaged map file): EVENT_CODE_UNSPECIFIED_EVENT, no component, its
// popup allowed. Returns what syslog_post_event returns.
int32_t syslog_post_report(const std::string& details);

// The record of one post of a defined event: a lasting event gets its start
// times when active and its end times when not; an instantaneous one is
// never active and gets both, equal.
SyslogEventRecord syslog_new_event_record(const system_log_event_definition_t& definition, int32_t component_index,
                                          bool active, const char* text, const char* details);

// Reads the time since start-up (the program clock) and the absolute time:
// the wall clock when it has been set, else the time since start-up.
// Returns whether the absolute time is the wall clock. Microseconds.
bool syslog_get_time(int64_t* absolute, int64_t* since_startup);

// The choice of syslog_get_time for the given readings.
bool syslog_absolute_time(int64_t wall_clock_us, int64_t since_startup_us, int64_t* absolute);
