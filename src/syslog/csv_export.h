// The CSV export of the system log: one line per visible entry under the
// screen's filter, oldest first, in "Orvane_SystemLog.csv" of the log's
// folder.
#pragma once

#include <string>
#include <string_view>

#include "syslog/event_store.h"
#include "syslog/event_view.h"

inline constexpr char kSyslogCsvName[] = "Orvane_SystemLog.csv";
inline constexpr char kSyslogCsvHeader[] = "Event Code,Start Time,End Time,System,Component,Description,Details\r\n";

// text with each double quote doubled.
std::string syslog_csv_quote(std::string_view text);

// The CSV line of a composed record, its line end included.
std::string syslog_csv_line(const SyslogEventRecord& composed, std::string_view system_name,
                            std::string_view component_name);

// Writes the export. False, with an error line, when the file cannot be
// made or a write or the close fails; no partial file is left then.
bool syslog_export_csv(const SyslogEventStore& store, const SyslogFilter& filter, const std::string& folder);
