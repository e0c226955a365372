// The event store of the system event log: every stored event in the order
// in which it entered, and the index of the active lasting events by
// (event code, component index). Only the log thread touches it, so
// nothing here locks.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <utility>

#include "syslog/syslog_event_record.h"

class SyslogEventStore;

// Stores a posted record: a start ends the active event of the same key at
// the new start, an end completes that event in place; an inactive record
// of a lasting event is not stored itself. Every entry stored or completed
// is published.
void syslog_process_event(SyslogEventStore& store, SyslogEventRecord record);

// Ends the oldest active event with the key, if there is one, and
// publishes its end.
void syslog_deactivate_event(SyslogEventStore& store, int32_t event_code, int32_t component_index,
                             int64_t end_time_absolute, bool end_absolute_valid, int64_t end_time_since_startup);

class SyslogEventStore {
 public:
  using EventList = std::list<SyslogEventRecord>;

  // Oldest first.
  const EventList& events() const { return events_; }

  // The oldest active event of the key, or null.
  const SyslogEventRecord* active_event(int32_t event_code, int32_t component_index) const;

 private:
  friend void syslog_process_event(SyslogEventStore& store, SyslogEventRecord record);
  friend void syslog_deactivate_event(SyslogEventStore& store, int32_t event_code, int32_t component_index,
                                      int64_t end_time_absolute, bool end_absolute_valid,
                                      int64_t end_time_since_startup);

  using ActiveKey = std::pair<int32_t, int32_t>;  // event code, component index

  // The first index entry of the key, or the end.
  std::multimap<ActiveKey, EventList::iterator>::const_iterator find_active(const ActiveKey& key) const;

  EventList events_;
  uint32_t next_internal_id_ = 0;
  // Entries of one key keep the order in which they were added.
  std::multimap<ActiveKey, EventList::iterator> active_index_;
};
