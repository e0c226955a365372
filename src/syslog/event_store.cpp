#include "syslog/event_store.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_definition.h"
#include "syslog/event_publication.h"

namespace {

const char* truth_text(bool value) { return value ? "TRUE" : "FALSE"; }

// Tabs separate the fields of a line of the log file, and a line break
// would split the line: all become blanks.
void to_one_line(std::string& text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

}  // namespace

const SyslogEventRecord* SyslogEventStore::active_event(int32_t event_code, int32_t component_index) const {
  const auto entry = find_active({event_code, component_index});
  return entry == active_index_.end() ? nullptr : &*entry->second;
}

std::multimap<SyslogEventStore::ActiveKey, SyslogEventStore::EventList::iterator>::const_iterator
SyslogEventStore::find_active(const ActiveKey& key) const {
  const auto entry = active_index_.lower_bound(key);
  return entry != active_index_.end() && entry->first == key ? entry : active_index_.end();
}

void syslog_process_event(SyslogEventStore& store, SyslogEventRecord record) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Processing event %d[%d] - %s\n", get_current_time_us(), record.event_code,
                 record.component_index, truth_text(record.active));
  }
  if (record.active) {
    syslog_deactivate_event(store, record.event_code, record.component_index, record.start_time_absolute,
                            record.start_absolute_valid, record.start_time_since_startup);
  } else {
    syslog_deactivate_event(store, record.event_code, record.component_index, record.end_time_absolute,
                            record.end_absolute_valid, record.end_time_since_startup);
  }

  // Posting only queues codes with a definition; any other is kept as an
  // instantaneous event.
  const SyslogEventDefinition* definition = syslog_lookup_event(record.event_code);
  const bool lasting = definition != nullptr && definition->lasting;
  if (lasting && !record.active) return;

  to_one_line(record.text);
  to_one_line(record.details);
  record.internal_id = store.next_internal_id_++;
  store.events_.push_back(std::move(record));
  const auto entry = std::prev(store.events_.end());
  syslog_publish_record(*entry, definition);
  // Lasting here means active: an inactive record of a lasting event returned above.
  if (lasting) store.active_index_.emplace(SyslogEventStore::ActiveKey{entry->event_code, entry->component_index},
                                           entry);
}

void syslog_deactivate_event(SyslogEventStore& store, int32_t event_code, int32_t component_index,
                             int64_t end_time_absolute, bool end_absolute_valid, int64_t end_time_since_startup) {
  const auto entry = store.find_active({event_code, component_index});
  if (entry == store.active_index_.end()) return;
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Deactivating event %d[%d]\n", get_current_time_us(), event_code, component_index);
  }
  SyslogEventRecord& record = *entry->second;
  record.end_time_absolute = end_time_absolute;
  record.end_absolute_valid = end_absolute_valid;
  record.end_time_since_startup = end_time_since_startup;
  record.active = false;
  syslog_publish_record(record);
  store.active_index_.erase(entry);
}
