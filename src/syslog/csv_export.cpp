/*
 * Builds the CSV text of the system log in memory and writes it to disk in one step.
 * syslog_export_csv walks the store through a SyslogView, so the filter decides which entries
 * appear, and turns each composed record into a line with syslog_csv_line. The finished text goes
 * to write_csv_file, which removes the file again when writing fails.
 */
#include "syslog/csv_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_times.h"
#include "syslog/system_names.h"

namespace {

// Read and write for all, less the process's mask, as fopen makes files.
constexpr mode_t kCsvFileMode = 0666;

void append_quoted(std::string& line, std::string_view text) {
  line += '"';
  line += syslog_csv_quote(text);
  line += '"';
}

bool write_csv_file(const std::string& path, const std::string& text) {
  // O_TRUNC empties an earlier export, and O_NOFOLLOW makes the open fail when the last component
  // of the path is a symbolic link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kCsvFileMode);
  if (fd < 0) {
    debug_printf(DLOG_TS "SYSLOG: Error opening system log export file %s\n", get_current_time_us(), path.c_str());
    return false;
  }
  bool ok = ThreadComm::write_bytes(fd, text);
  // The call stands to the left of && ok, so fsync and close run even after a failed write;
  // otherwise the descriptor would stay open.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    debug_printf(DLOG_TS "SYSLOG: Error writing system log export file %s\n", get_current_time_us(), path.c_str());
    std::remove(path.c_str());
  }
  return ok;
}

}  // namespace

std::string syslog_csv_quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    quoted += c;
    // The text a"b becomes a""b; the outer quotes are added by append_quoted.
    if (c == '"') quoted += '"';
  }
  return quoted;
}

std::string syslog_csv_line(const SyslogEventRecord& composed, std::string_view system_name,
                            std::string_view component_name) {
  const SyslogTimeTexts times = syslog_format_times(composed);
  std::string line = std::to_string(composed.event_code);
  line += ',';
  line += times.start_date + " " + times.start_time + ",";
  // An entry without an end date contributes its end time text alone, without a leading blank.
  line += times.end_date.empty() ? times.end_time : times.end_date + " " + times.end_time;
  line += ',';
  line += system_name;
  line += ',';
  line += component_name;
  line += ',';
  append_quoted(line, composed.text);
  line += ',';
  append_quoted(line, composed.details);
  line += "\r\n";
  return line;
}

bool syslog_export_csv(const SyslogEventStore& store, const SyslogFilter& filter, const std::string& folder) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Exporting %u events to export file\n", get_current_time_us(),
                 static_cast<unsigned>(store.events().size()));
  }
  const SyslogView view(store, filter);
  std::string text = kSyslogCsvHeader;
  // before_first is not an entry, so the first step already lands on the oldest visible one.
  for (auto at = view.syslog_view_next(store.before_first()); !view.at_end(at); at = view.syslog_view_next(at)) {
    const SyslogEventRecord record = view.syslog_view_record(*at.entry);
    text += syslog_csv_line(record, syslog_system_name(record.system_id),
                            syslog_component_name(record.system_id, record.component_id));
  }
  return write_csv_file(folder + "/" + kSyslogCsvName, text);
}
