/*
 * Keeps the data log files in a map from name to stream and flags. The flags are given once, at
 * the open, and then decide the prefix and the flushing of each later write to that name. Erasing
 * an entry is what closes its file, through the stream's deleter, which unique_ptr does not call
 * for a null stream. Nothing here locks, so all calls must come from one thread.
 */
#include "datalog/data_log_files.h"

#include <glib.h>

#include <cinttypes>

#include "datalog/data_log_packet.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/utc_time.h"

namespace {

constexpr int kFolderMode = 0777;

void make_parent_folders(const std::string& name) {
  // GLib allocates this string, hence the g_free; a bare name such as "test.log" gives ".". A
  // folder that cannot be made shows up later as a failed fopen.
  gchar* folder = g_path_get_dirname(name.c_str());
  g_mkdir_with_parents(folder, kFolderMode);
  g_free(folder);
}

// The prefix a write gets from the file's flags; the ISO time wins over the
// milliseconds.
std::string write_prefix(int32_t flags) {
  if ((flags & DATA_LOG_ISO_TIME) != 0) return format_iso8601_utc(get_current_time_us()) + "; ";
  // Whole milliseconds, cut and not rounded: 1234567 us gives "1234,".
  if ((flags & DATA_LOG_MONOTONIC_MS) != 0) return std::to_string(get_monotonic_time_us() / 1000) + ",";
  return {};
}

}  // namespace

DataLogFiles::~DataLogFiles() { close_all(); }

void DataLogFiles::data_log_open(const std::string& name, int32_t flags) {
  if (is_open(name)) {
    debug_printf(DLOG_TS "Warning: %s logging file already active\n", get_current_time_us(), name.c_str());
    return;
  }
  make_parent_folders(name);
  DataLogFile file;
  file.flags = flags;
  file.stream.reset(std::fopen(name.c_str(), (flags & DATA_LOG_TRUNCATE) != 0 ? "w" : "a"));
  if (file.stream == nullptr) debug_printf(DLOG_TS "Error opening log file %s\n", get_current_time_us(), name.c_str());
  files_.emplace(name, std::move(file));
}

void DataLogFiles::data_log_write(const std::string& name, std::string_view text) {
  const auto found = files_.find(name);
  if (found == files_.end() || found->second.stream == nullptr) return;
  const DataLogFile& file = found->second;
  const std::string prefix = write_prefix(file.flags);
  if (prefix.empty()) {
    std::fwrite(text.data(), 1, text.size(), file.stream.get());
  } else {
    // Prefix and text go out in one fwrite. The prefix is per write, so a text of two lines gets
    // it once.
    std::string whole = prefix;
    whole.append(text);
    std::fwrite(whole.data(), 1, whole.size(), file.stream.get());
  }
  if ((file.flags & DATA_LOG_FLUSH) != 0) std::fflush(file.stream.get());
}

void DataLogFiles::data_log_close(const std::string& name) { files_.erase(name); }

void DataLogFiles::close_all() {
  while (!files_.empty()) {
    // Erasing invalidates the iterator, so each round fetches the first entry anew.
    const auto first = files_.begin();
    if (opt::d_logging) {
      debug_printf(DLOG_TS "LOGGING: close_all() closing %s\n", get_current_time_us(), first->first.c_str());
    }
    files_.erase(first);
  }
}
