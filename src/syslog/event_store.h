// The event store of the system event log: every stored event in the order
// in which it entered, the row failures among them, the index of the active
// lasting events by (event code, component index), and the view cursor that
// follows entries as they come and go. Only the log thread touches it, so
// nothing here locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

#include "packets/syslog_event_record.h"

// The limits that a purge enforces.
inline constexpr std::size_t kSyslogMaxRowFailures = 2000;
inline constexpr std::size_t kSyslogMaxEvents = 3000;

// Row failures that start, and end, at most this far apart are one entry.
inline constexpr int64_t kSyslogMergeWindowUs = 1'000'000;

// Row failures (a row failed, unexpected seeds on a clutched row) carry
// their row in the component index and combine across rows.
bool syslog_is_row_failure(int32_t event_code);

class SyslogEventStore {
 public:
  using EventList = std::list<SyslogEventRecord>;

  // A place among the stored entries: an entry, the end (after the newest)
  // or before the first.
  struct Position {
    EventList::const_iterator entry;
    bool before_first = false;
    bool operator==(const Position& other) const {
      return before_first == other.before_first && (before_first || entry == other.entry);
    }
  };

  SyslogEventStore() = default;
  // The cursor refers into the store's own list.
  SyslogEventStore(const SyslogEventStore&) = delete;
  SyslogEventStore& operator=(const SyslogEventStore&) = delete;

  // Stores a posted record: a start ends the active event of the same key at
  // the new start, an end completes that event in place; an inactive record
  // of a lasting event is not stored itself. Every entry stored or completed
  // is published, the watchers are told, and the GUI learns when whether
  // any event is active changed.
  void syslog_process_event(SyslogEventRecord record);

  // Ends the oldest active event with the key, if there is one, and
  // publishes its end. A row failure that ends within the merge window of
  // an older one is merged into it and removed.
  void syslog_deactivate_event(int32_t event_code, int32_t component_index, int64_t end_time_absolute,
                               bool end_absolute_valid, int64_t end_time_since_startup);

  // Removes the oldest row failures beyond kSyslogMaxRowFailures, then the
  // oldest events beyond kSyslogMaxEvents; an active one is ended first.
  void syslog_purge();

  // Forgets everything without publishing; ids count from 0 again and the
  // cursor is at the end.
  void syslog_clear();

  // Appends a record read from the log file without publishing it: it gets
  // the next id, is indexed when active and listed when a row failure.
  void load_record(SyslogEventRecord record);

  // Ends every active event at the given time, as posted ends would.
  void end_active_events(int64_t end_time_absolute, bool end_absolute_valid, int64_t end_time_since_startup);

  // Whether an event is active that is not hidden (a display-unit
  // prescription event, shown only with d_show_hidden_events).
  bool syslog_any_active_event() const;

  // Oldest first.
  const EventList& events() const { return events_; }
  std::size_t row_failure_count() const { return row_failures_.size(); }

  // The oldest active event of the key, or null.
  const SyslogEventRecord* active_event(int32_t event_code, int32_t component_index) const;

  // The older row failure that a stored row failure combines with, or null:
  // the oldest of the same code, the same active flag, started within the
  // merge window of it and, once ended, ended within the window too.
  const SyslogEventRecord* syslog_find_merge_target(const SyslogEventRecord& row_failure) const;

  // The rows an entry stands for where it is shown: its combined set and
  // the sets of every row failure shown inside it (whose merge target it
  // is, directly or through another such row failure).
  std::set<int32_t> shown_rows(const SyslogEventRecord& entry) const;

  Position end() const { return {events_.end(), false}; }
  Position before_first() const { return {events_.end(), true}; }

  // The end of the page last sent. While follow_tail is false, a cursor at
  // the end moves onto an entry appended, so that the page on show keeps its
  // place; a removed entry under it gives way to the next one.
  const Position& cursor() const { return cursor_; }
  void set_cursor(Position cursor) { cursor_ = cursor; }
  bool follow_tail() const { return follow_tail_; }
  void set_follow_tail(bool follow_tail) { follow_tail_ = follow_tail; }

 private:
  using Entry = EventList::iterator;
  using ActiveKey = std::pair<int32_t, int32_t>;  // event code, component index
  using ActiveIndex = std::multimap<ActiveKey, Entry>;
  using RowFailureList = std::list<Entry>;  // in the order they were added

  // Ends the indexed entry and drops it from the index; looks for a merge
  // only when asked.
  void end_indexed(ActiveIndex::iterator indexed, int64_t end_time_absolute, bool end_absolute_valid,
                   int64_t end_time_since_startup, bool merge);
  void syslog_remove_event(Entry entry);
  // Appends with the next id and keeps the cursor in place.
  Entry append(SyslogEventRecord record);
  // Indexes an appended active entry; lists a row failure.
  void track(Entry entry);
  // The reference of a stored row failure, or the end.
  RowFailureList::const_iterator find_row_failure(const SyslogEventRecord& row_failure) const;
  // The reference of the merge target of the row failure at reference, or
  // the end.
  RowFailureList::const_iterator merge_target_at(RowFailureList::const_iterator reference) const;
  void post_active_events(bool active) const;

  EventList events_;
  RowFailureList row_failures_;
  uint32_t next_internal_id_ = 0;
  // Entries of one key keep the order in which they were added.
  ActiveIndex active_index_;
  Position cursor_{events_.end(), true};
  bool follow_tail_ = true;
};
