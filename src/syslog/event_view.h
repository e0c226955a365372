// The system log screen's view of the event store: the entries visible under
// the screen's filter, moved through one at a time, and the record of each as
// the screen shows it, with its rows and its composed text.
#pragma once

#include <cstdint>

#include "config/change_set/config_ref.h"
#include "syslog/event_store.h"
#include "packets/syslog_event_record.h"

// Which entries the system log screen sees.
struct SyslogFilter {
  int32_t system_id = 0;         // 0: every system
  int32_t component_id = 0;      // 0: every component
  int32_t component_index = -1;  // -1: any place
};

class SyslogView {
 public:
  using Position = SyslogEventStore::Position;

  // Texts are composed with the configuration current at construction.
  SyslogView(const SyslogEventStore& store, const SyslogFilter& filter)
      : store_(store), filter_(filter), config_(veltrin::config::ConfigRef::current()) {}

  // A row failure shown inside an older one, an entry the filter leaves
  // out, and a hidden entry (the display unit's prescription events, unless
  // d_show_hidden_events) are not visible.
  bool syslog_view_matches(const SyslogEventRecord& entry) const;

  // The next visible entry after position, or the end; from before the
  // first, the oldest visible one.
  Position syslog_view_next(Position position) const;
  // Position itself when it is the end or a visible entry, else the next
  // visible entry after it.
  Position settled(Position position) const;
  // The previous visible entry before position, or before the first; from
  // the end, the newest visible one. Not for a position before the first.
  Position syslog_view_prev(Position position) const;

  // The record of an entry as shown: the rows of every row failure shown
  // inside it joined to its own, and its text headed by its event's title
  // with the placeholders filled in.
  SyslogEventRecord syslog_view_record(const SyslogEventRecord& entry) const;

  bool at_end(const Position& position) const { return position == store_.end(); }

 private:
  const SyslogEventStore& store_;
  const SyslogFilter& filter_;
  veltrin::config::ConfigRef config_;
};
