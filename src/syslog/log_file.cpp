/*
 * Turns the event store into tab-separated text and back, and keeps that text on disk. A save
 * purges the store, builds the whole text in memory, writes it to a temporary file and renames
 * that over the log file, so a save broken off halfway leaves the earlier log in place. A load
 * first takes over a temporary file that has no log file beside it, then reads the text up to a
 * size limit and parses it line by line. append_line and parse_line must agree on the number and
 * order of the fields.
 */
#include "syslog/log_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "io/storage_full.h"
#include "options/options.h"
#include "options/version.h"
#include "platform/clock.h"

namespace {

// Goes into the header only: the reader skips lines that start with '#', so a load does not look
// at this number.
constexpr int kDatabaseFormat = 2;
// The tabs that append_line writes per line; parse_line picks its fields 0 to 11 by the same
// order.
constexpr int kFileFields = 12;
// Room for one line in the reserve of a save.
constexpr std::size_t kTypicalLineBytes = 160;

void append_number(std::string& out, int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void append_flag(std::string& out, bool value) { out += value ? "Y\t" : "N\t"; }

void append_line(std::string& out, const SyslogEventRecord& record) {
  append_number(out, record.event_code);
  out += '\t';
  append_flag(out, record.active);
  for (int32_t value : {record.system_id, record.component_id, record.component_index}) {
    append_number(out, value);
    out += '\t';
  }
  append_number(out, record.start_time_absolute);
  out += '\t';
  append_flag(out, record.start_absolute_valid);
  append_number(out, record.end_time_absolute);
  out += '\t';
  append_flag(out, record.end_absolute_valid);
  // Text and details go out unescaped, so they must hold no tab or line end: either would shift or
  // split the fields for parse_line.
  out += record.text;
  out += '\t';
  out += record.details;
  out += '\t';
  for (int32_t row : record.combined_component_indexes) {
    append_number(out, row);
    out += ',';
  }
  // The tab closes the row list even when it is empty, which gives parse_line the twelfth tab it
  // looks for.
  out += "\t\n";
}

// The number must fill the whole field: "12" parses, while "", "12x" and a value outside Number's
// range fail.
template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

bool parse_flag(std::string_view text, bool& value) {
  if (text.empty()) return false;
  value = text.front() == 'Y';
  return true;
}

// "3,4,": each number followed by its comma; a last number without one is
// dropped.
bool parse_rows(std::string_view text, std::set<int32_t>& rows) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    int32_t row = 0;
    // Without a comma, substr takes the rest, which must still parse: "3,x" fails, while "3,4"
    // yields just row 3.
    if (!parse_number(text.substr(0, comma), row)) return false;
    if (comma == std::string_view::npos) break;
    rows.insert(row);
    text.remove_prefix(comma + 1);
  }
  return true;
}

bool parse_line(std::string_view line, SyslogEventRecord& record) {
  std::string_view fields[kFileFields];
  for (std::string_view& field : fields) {
    // Each field needs its closing tab. What follows the twelfth is ignored, so a '\r' left by a
    // CRLF line end does not matter.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    field = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  record.text = fields[9];
  record.details = fields[10];
  return parse_number(fields[0], record.event_code) && parse_flag(fields[1], record.active) &&
         parse_number(fields[2], record.system_id) && parse_number(fields[3], record.component_id) &&
         parse_number(fields[4], record.component_index) && parse_number(fields[5], record.start_time_absolute) &&
         parse_flag(fields[6], record.start_absolute_valid) && parse_number(fields[7], record.end_time_absolute) &&
         parse_flag(fields[8], record.end_absolute_valid) && parse_rows(fields[11], record.combined_component_indexes);
}

bool is_blank(std::string_view line) { return line.empty() || line == "\r"; }

// The file's first kSyslogFileMaxBytes bytes, or nothing when it cannot be opened.
bool read_log_file(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char chunk[64 * 1024];
  while (text.size() < kSyslogFileMaxBytes) {
    // Asking for no more than the room left keeps the text within the limit: 64 full chunks of
    // 65,536 bytes reach 4,194,304 exactly.
    const std::size_t read = std::fread(chunk, 1, std::min(sizeof chunk, kSyslogFileMaxBytes - text.size()), file);
    if (read == 0) break;
    text.append(chunk, read);
  }
  std::fclose(file);
  return true;
}

std::string path_in(const std::string& folder, const char* name) { return folder + "/" + name; }

void take_over_temporary_file(const std::string& path, const std::string& temporary_path) {
  std::error_code error;
  // The temporary file counts only when the log file is missing; beside an existing log it may be
  // a half-written save.
  if (std::filesystem::exists(path, error) || !std::filesystem::exists(temporary_path, error)) return;
  debug_printf(DLOG_TS "SYSLOG: Loading temporary file because the normal file did not exist\n",
               get_current_time_us());
  if (std::rename(temporary_path.c_str(), path.c_str()) != 0) {
    debug_printf(DLOG_TS "SYSLOG: Failed to rename file to new name\n", get_current_time_us());
  }
}

}  // namespace

std::string syslog_file_text(const SyslogEventStore& store, const SyslogDisplayUnitInfo& display_unit) {
  std::string text;
  // An estimate to spare regrowth, not a limit: 10 events reserve 256 + 1600 = 1856 bytes.
  text.reserve(256 + store.events().size() * kTypicalLineBytes);
  text += "# Database Format = " + std::to_string(kDatabaseFormat) + "\n";
  text += std::string("# Display Unit Software Version = ") + kOrvVersion + "\n";
  text += "# Display Unit Hardware Version = " + std::to_string(display_unit.hardware_version) + "\n";
  text += "# Display Unit Serial Number = " + std::to_string(display_unit.serial_number) + "\n";
  for (const SyslogEventRecord& record : store.events()) append_line(text, record);
  return text;
}

bool syslog_save(SyslogEventStore& store, const SyslogDisplayUnitInfo& display_unit, const std::string& folder) {
  store.syslog_purge();
  const std::string path = path_in(folder, kSyslogFileName);
  const auto count = static_cast<unsigned>(store.events().size());
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Writing %u events to %s\n", get_current_time_us(), count, path.c_str());
  }
  const int64_t started_us = get_monotonic_time_us();
  ThreadComm::StagedFile file(path_in(folder, kSyslogTempFileName), path);
  if (!file.open(false)) {
    veltrin::io::note_write_error(errno, path);
    debug_printf(DLOG_TS "SYSLOG: Error opening system log file %s\n", get_current_time_us(), path.c_str());
    return false;
  }
  const int fd = file.descriptor();
  const bool written = fd >= 0 && ThreadComm::write_bytes(fd, syslog_file_text(store, display_unit));
  // Taken before finish(), which can change errno.
  const int write_error = written ? 0 : errno;
  const bool finished = file.finish();
  if (!finished || !written) {
    veltrin::io::note_write_error(written ? errno : write_error, path);
    debug_printf(DLOG_TS "SYSLOG: An error occurred writing the system log (%u events) to storage (time %" PRId64
                         " us)\n",
                 get_current_time_us(), count, get_monotonic_time_us() - started_us);
    return false;
  }
  // The rename waits until the write and finish() have both succeeded, so a failed write does not
  // replace the log file.
  if (!file.commit()) {
    debug_printf(DLOG_TS "SYSLOG: Failed to rename file to new name\n", get_current_time_us());
    return false;
  }
  // Comes after the rename, which is a change to the folder: on POSIX systems that needs a sync of
  // its own to last through a power cut.
  ThreadComm::sync_folder(folder);
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Wrote %u events to storage in %" PRId64 " us\n", get_current_time_us(), count,
                 get_monotonic_time_us() - started_us);
  }
  return true;
}

bool syslog_parse_file_text(std::string_view text, SyslogEventStore& store) {
  // Only lines closed by '\n' are taken, so a line cut off by the size limit of read_log_file is
  // dropped rather than failing the load.
  for (std::size_t line_end = text.find('\n'); line_end != std::string_view::npos; line_end = text.find('\n')) {
    const std::string_view line = text.substr(0, line_end);
    text.remove_prefix(line_end + 1);
    // The blank test must come first, as front() on an empty view is undefined.
    if (is_blank(line) || line.front() == '#') continue;
    SyslogEventRecord record;
    if (!parse_line(line, record)) return false;
    store.load_record(std::move(record));
  }
  return true;
}

bool syslog_load(SyslogEventStore& store, const std::string& folder) {
  const std::string path = path_in(folder, kSyslogFileName);
  take_over_temporary_file(path, path_in(folder, kSyslogTempFileName));
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Reading events from %s\n", get_current_time_us(), path.c_str());
  std::string text;
  if (!read_log_file(path, text)) {
    debug_printf(DLOG_TS "SYSLOG: Error opening system log file %s\n", get_current_time_us(), path.c_str());
    return false;
  }
  if (!syslog_parse_file_text(text, store)) {
    debug_printf(DLOG_TS "SYSLOG: Failed to parse log file\n", get_current_time_us());
    return false;
  }
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Read %u events from storage\n", get_current_time_us(),
                 static_cast<unsigned>(store.events().size()));
  }
  return true;
}
