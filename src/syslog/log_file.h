// The system log file: the event store as text, one tab-separated line per
// entry under a four-line header, rewritten through a temporary file and
// read back once when the log starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "syslog/event_store.h"

// The files' names in the log's folder, the program's working folder.
inline constexpr char kSyslogFileName[] = "system_log.txt";
inline constexpr char kSyslogTempFileName[] = "system_log_temp.txt";

// A longer log file is read only this far, as if it had been cut there.
inline constexpr std::size_t kSyslogFileMaxBytes = 4 * 1024 * 1024;

// The display unit's identity, written into the log file's header.
struct SyslogDisplayUnitInfo {
  uint32_t hardware_version = 0;
  uint32_t serial_number = 0;
};

// The whole file text of the stored events.
std::string syslog_file_text(const SyslogEventStore& store, const SyslogDisplayUnitInfo& display_unit);

// Purges the store, then writes the file text to the temporary file in
// folder, syncs it and renames it over the log file. False, with an error line, when the
// temporary file cannot be made or a write, the sync, the close or the
// rename fails; the log file then keeps its earlier content and no
// temporary file is left. A full storage is reported.
bool syslog_save(SyslogEventStore& store, const SyslogDisplayUnitInfo& display_unit, const std::string& folder);

// Reads file text into the store. Comment lines ("#...") and blank lines
// are skipped, a last line without its line end is dropped; at a line that
// does not parse it stops and returns false, keeping the entries before.
bool syslog_parse_file_text(std::string_view text, SyslogEventStore& store);

// Reads the log file of folder into an empty store, taking over the temporary file
// first when the log file is missing. False, with an error line, when the
// file cannot be opened or a line does not parse.
bool syslog_load(SyslogEventStore& store, const std::string& folder);
