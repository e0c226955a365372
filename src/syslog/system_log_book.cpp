/*
 * Turns posted events into protobuf log entries. A post is checked against the disable option and
 * the known codes, then either opens an entry under a new id or, for the end of a lasting event,
 * closes the one opened before. The map of open events, keyed by code and index, carries the id,
 * system and component from start to end, so both posts must reach the same book.
 */
#include "syslog/system_log_book.h"

#include "SystemLogEntry.pb.h"
#include "app/options.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "syslog/event_definition.h"

using veltrin::protobuf::SystemLog_EventCode;
using veltrin::protobuf::SystemLog_SystemID;
using veltrin::protobuf::SystemLogEntry;

namespace {

void set_identity(int32_t code, int32_t system_id, int32_t component_id, int32_t index, SystemLogEntry& entry) {
  entry.set_event_code(static_cast<SystemLog_EventCode>(code));
  entry.set_system_id(static_cast<SystemLog_SystemID>(system_id));
  entry.set_component_id(static_cast<uint32_t>(component_id));
  if (index != kSyslogNoIndex) entry.add_component_index(static_cast<uint32_t>(index));
}

bool wall_clock_valid(const SyslogClock& now) { return now.wall_usec >= kSyslogWallClockValidFromUsec; }

}  // namespace

SyslogClock syslog_clock_now() { return SyslogClock{get_monotonic_time_us(), system_time_us()}; }

// Tabs and line ends separate fields and lines in the log file. Replacement is one for one, so a
// CRLF pair becomes two spaces and the length stays the same.
std::string syslog_clean_text(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return clean;
}

bool SystemLogBook::post(const SyslogPost& post, const SyslogClock& now, SystemLogEntry& entry) {
  if (opt::disable_system_log) return false;
  if (!veltrin::protobuf::SystemLog_EventCode_IsValid(post.code)) return false;
  SyslogEventDefinition definition;
  if (!syslog_lookup_event(post.code, &definition)) {
    debug_printf(DLOG_TS "ERROR: Unknown system log event %d\n", get_current_time_us(), post.code);
    return false;
  }
  entry.Clear();
  const auto key = std::make_pair(post.code, post.index);
  if (definition.lasting && !post.active) {
    const auto open = open_.find(key);
    // An end without an open start yields no entry; neither does a second end in a row, as the
    // first erased the key.
    if (open == open_.end()) return false;
    entry.set_internal_id(open->second.internal_id);
    set_identity(post.code, open->second.system_id, open->second.component_id, post.index, entry);
    entry.set_state(veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_INACTIVE);
    entry.set_end_time_since_startup(now.monotonic_usec);
    if (wall_clock_valid(now)) entry.set_end_time_absolute(now.wall_usec);
    open_.erase(open);
    return true;
  }
  // Only new entries use up ids: a start given id 7 has its end sent under id 7 too.
  const uint32_t id = next_id_++;
  entry.set_internal_id(id);
  set_identity(post.code, definition.system_id, definition.component_id, post.index, entry);
  entry.set_state(definition.lasting ? veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_ACTIVE
                                     : veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_INSTANTANEOUS);
  entry.set_start_time_since_startup(now.monotonic_usec);
  // Without a valid wall clock the field stays unset, and the time since startup alone tells when
  // the event began.
  if (wall_clock_valid(now)) entry.set_start_time_absolute(now.wall_usec);
  if (!post.text.empty()) entry.set_text(syslog_clean_text(post.text));
  if (!post.details.empty()) entry.set_details(syslog_clean_text(post.details));
  if (definition.lasting) open_.emplace(key, OpenEntry{id, definition.system_id, definition.component_id});
  return true;
}
