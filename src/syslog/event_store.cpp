/*
 * Keeps the stored events in one list, beside an index and a row failure list that hold iterators
 * into it. A posted record first ends the active event of its key; a start or an instantaneous
 * event is then appended and published, and an active lasting one is tracked for its later end. An
 * entry must leave the index, the row failure list and the cursor before it is erased, or they
 * would hold a dangling iterator.
 */
#include "syslog/event_store.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "syslog/event_definition.h"
#include "syslog/event_publication.h"
#include "syslog/event_watcher.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int32_t kRowFailureCode = 5;
constexpr int32_t kUnexpectedSeedsCode = 779;

// The display unit and its prescription component.
constexpr int32_t kHiddenSystemId = 1;
constexpr int32_t kHiddenComponentId = 1;

const char* truth_text(bool value) { return value ? "TRUE" : "FALSE"; }

// Tabs separate the fields of a line of the log file, and a line break
// would split the line: all become blanks.
void to_one_line(std::string& text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

int32_t smallest_row(const SyslogEventRecord& record) {
  return record.combined_component_indexes.empty() ? record.component_index
                                                   : *record.combined_component_indexes.begin();
}

bool within_window(int64_t a, int64_t b) { return a - b <= kSyslogMergeWindowUs && b - a <= kSyslogMergeWindowUs; }

}  // namespace

bool syslog_is_row_failure(int32_t event_code) {
  return event_code == kRowFailureCode || event_code == kUnexpectedSeedsCode;
}

void SyslogEventStore::syslog_process_event(SyslogEventRecord record) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Processing event %d[%d] - %s\n", get_current_time_us(), record.event_code,
                 record.component_index, truth_text(record.active));
  }
  // Read before anything ends: a restart of the sole active event then gives the same answer
  // before and after, and the GUI gets no packet.
  const bool any_active_before = syslog_any_active_event();
  if (record.active) {
    // A restart closes the running entry at the new start, so the two touch: active since 4 s and
    // started again at 10 s gives an entry from 4 to 10 s and a new one from 10 s.
    syslog_deactivate_event(record.event_code, record.component_index, record.start_time_absolute,
                            record.start_absolute_valid, record.start_time_since_startup);
  } else {
    syslog_deactivate_event(record.event_code, record.component_index, record.end_time_absolute,
                            record.end_absolute_valid, record.end_time_since_startup);
  }

  // Posting only queues codes with a definition; any other is kept as an
  // instantaneous event.
  const system_log_event_definition_t* definition = syslog_lookup_event(record.event_code);
  const bool lasting = definition != nullptr && definition->lasting;
  const int32_t code = record.event_code;
  const bool active = record.active;
  if (active || !lasting) {
    to_one_line(record.text);
    to_one_line(record.details);
    append(std::move(record));
    syslog_publish_record(events_.back(), definition);
  }
  syslog_notify_watchers(code, active);
  if (active && lasting) {
    const Entry entry = std::prev(events_.end());
    // A row failure starts with its own row in the set. A merge passes on the set alone, so
    // without this the row would vanish with the removed entry.
    if (syslog_is_row_failure(entry->event_code)) entry->combined_component_indexes.insert(entry->component_index);
    track(entry);
  }
  const bool any_active_after = syslog_any_active_event();
  if (any_active_after != any_active_before) post_active_events(any_active_after);
}

// Does not end an active event of the same key first, unlike a posted start, so the index can hold
// several entries for one key.
void SyslogEventStore::load_record(SyslogEventRecord record) { track(append(std::move(record))); }

SyslogEventStore::Entry SyslogEventStore::append(SyslogEventRecord record) {
  record.internal_id = next_internal_id_++;
  events_.push_back(std::move(record));
  const Entry entry = std::prev(events_.end());
  // The end iterator of a list does not move on push_back, so the comparison still recognises a
  // cursor that stood at the end before the append.
  if (!follow_tail_ && cursor_ == end()) cursor_.entry = entry;
  return entry;
}

void SyslogEventStore::track(Entry entry) {
  if (entry->active) active_index_.emplace(ActiveKey{entry->event_code, entry->component_index}, entry);
  if (syslog_is_row_failure(entry->event_code)) row_failures_.push_back(entry);
}

void SyslogEventStore::end_active_events(int64_t end_time_absolute, bool end_absolute_valid,
                                         int64_t end_time_since_startup) {
  // Ending an event erases it from the index, so the loop runs over copied keys. A key held by two
  // active entries is copied twice, and both are ended.
  std::vector<ActiveKey> keys;
  keys.reserve(active_index_.size());
  for (const auto& item : active_index_) keys.push_back(item.first);
  for (const ActiveKey& key : keys) {
    syslog_deactivate_event(key.first, key.second, end_time_absolute, end_absolute_valid, end_time_since_startup);
  }
}

void SyslogEventStore::syslog_deactivate_event(int32_t event_code, int32_t component_index, int64_t end_time_absolute,
                                               bool end_absolute_valid, int64_t end_time_since_startup) {
  const auto indexed = active_index_.find(ActiveKey{event_code, component_index});
  if (indexed == active_index_.end()) return;
  end_indexed(indexed, end_time_absolute, end_absolute_valid, end_time_since_startup, true);
}

// Completes the entry and publishes it, then tries the merge. merge_target_at compares active
// flags and end times, so these must be final first; the end is published even when the entry is
// then merged away.
void SyslogEventStore::end_indexed(ActiveIndex::iterator indexed, int64_t end_time_absolute, bool end_absolute_valid,
                                   int64_t end_time_since_startup, bool merge) {
  const Entry entry = indexed->second;
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Deactivating event %d[%d]\n", get_current_time_us(), entry->event_code,
                 entry->component_index);
  }
  entry->end_time_absolute = end_time_absolute;
  entry->end_absolute_valid = end_absolute_valid;
  entry->end_time_since_startup = end_time_since_startup;
  entry->active = false;
  syslog_publish_record(*entry);
  active_index_.erase(indexed);

  if (!merge || !syslog_is_row_failure(entry->event_code)) return;
  const auto reference = find_row_failure(*entry);
  if (reference == row_failures_.end()) return;
  const auto target_reference = merge_target_at(reference);
  if (target_reference == row_failures_.end()) return;
  SyslogEventRecord& target = **target_reference;
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Merging row fail %d into %d\n", get_current_time_us(), smallest_row(*entry),
                 smallest_row(target));
  }
  target.combined_component_indexes.insert(entry->combined_component_indexes.begin(),
                                           entry->combined_component_indexes.end());
  // The entry is already inactive, so syslog_remove_event does not come back into this method.
  syslog_remove_event(entry);
}

void SyslogEventStore::syslog_remove_event(Entry entry) {
  if (opt::d_system_log) {
    debug_printf(DLOG_TS "SYSLOG: Removing event %d[%d]\n", get_current_time_us(), entry->event_code,
                 entry->component_index);
  }
  if (entry->active) {
    // The index entry of this very entry: others of its key stay active.
    const auto [first, last] = active_index_.equal_range(ActiveKey{entry->event_code, entry->component_index});
    const auto indexed = std::find_if(first, last, [entry](const auto& item) { return item.second == entry; });
    // Ends without a merge: a merge could remove this entry here, and the code below would then
    // erase it a second time. An instantaneous event stored as active is not in the index and goes
    // without a published end.
    if (indexed != last) end_indexed(indexed, 0, false, 0, false);
  }
  if (syslog_is_row_failure(entry->event_code)) {
    const auto reference = std::find(row_failures_.begin(), row_failures_.end(), entry);
    if (reference != row_failures_.end()) row_failures_.erase(reference);
  }
  // Erasing invalidates the cursor's iterator, so it moves on beforehand; from the newest entry it
  // moves to the end.
  if (cursor_ == Position{entry, false}) cursor_.entry = std::next(entry);
  events_.erase(entry);
}

// Row failures go first and count as events too: 3100 events with 2050 row failures lose 50 row
// failures, then the 50 oldest of the remaining 3050. Storing a record does not apply these
// limits.
void SyslogEventStore::syslog_purge() {
  if (opt::d_system_log) debug_printf(DLOG_TS "SYSLOG: Removing old events\n", get_current_time_us());
  int row_failures_removed = 0;
  while (row_failures_.size() > kSyslogMaxRowFailures) {
    syslog_remove_event(row_failures_.front());
    ++row_failures_removed;
  }
  int events_removed = 0;
  while (events_.size() > kSyslogMaxEvents) {
    syslog_remove_event(events_.begin());
    ++events_removed;
  }
  if (events_removed + row_failures_removed > 0) {
    debug_printf(DLOG_TS "SYSLOG: System log database purged, %d events removed (%d row failures)\n",
                 get_current_time_us(), events_removed, row_failures_removed);
  }
}

// The index and the row failure list go before the events they point into, and the cursor is reset
// because its iterator would dangle. follow_tail_ keeps its value, and no active-events packet is
// posted.
void SyslogEventStore::syslog_clear() {
  active_index_.clear();
  row_failures_.clear();
  events_.clear();
  next_internal_id_ = 0;
  cursor_ = end();
}

bool SyslogEventStore::syslog_any_active_event() const {
  return std::any_of(active_index_.begin(), active_index_.end(), [](const auto& item) {
    const SyslogEventRecord& record = *item.second;
    return opt::d_show_hidden_events || record.system_id != kHiddenSystemId ||
           record.component_id != kHiddenComponentId;
  });
}

const SyslogEventRecord* SyslogEventStore::active_event(int32_t event_code, int32_t component_index) const {
  const auto indexed = active_index_.find(ActiveKey{event_code, component_index});
  return indexed == active_index_.end() ? nullptr : &*indexed->second;
}

SyslogEventStore::RowFailureList::const_iterator SyslogEventStore::find_row_failure(
    const SyslogEventRecord& row_failure) const {
  // Newest first: the entry asked about is most often a recent one.
  const auto reference = std::find_if(row_failures_.rbegin(), row_failures_.rend(), [&row_failure](Entry entry) {
    return entry->internal_id == row_failure.internal_id;
  });
  return reference == row_failures_.rend() ? row_failures_.end() : std::prev(reference.base());
}

const SyslogEventRecord* SyslogEventStore::syslog_find_merge_target(const SyslogEventRecord& row_failure) const {
  const auto reference = find_row_failure(row_failure);
  if (reference == row_failures_.end()) return nullptr;
  const auto target = merge_target_at(reference);
  return target == row_failures_.end() ? nullptr : &**target;
}

// Walks from the reference towards older failures and keeps the last match; the first one that
// started over a window earlier stops the walk, whatever lies behind it. With starts at 0, 800'000
// and 1'500'000 and all else equal, the third takes the second as its target (700'000 apart) and
// stops at the first. The second takes the first, so targets can form chains.
SyslogEventStore::RowFailureList::const_iterator SyslogEventStore::merge_target_at(
    RowFailureList::const_iterator reference) const {
  const SyslogEventRecord& failure = **reference;
  auto target = row_failures_.end();
  for (auto older = std::make_reverse_iterator(reference); older != row_failures_.rend(); ++older) {
    const SyslogEventRecord& candidate = **older;
    if (candidate.start_time_absolute < failure.start_time_absolute - kSyslogMergeWindowUs) break;
    if (candidate.active != failure.active || candidate.event_code != failure.event_code) continue;
    // Skips instead of stopping: the list is in order of arrival, so one listed earlier can still
    // carry a later start.
    if (candidate.start_time_absolute > failure.start_time_absolute + kSyslogMergeWindowUs) continue;
    if (!failure.active && !within_window(candidate.end_time_absolute, failure.end_time_absolute)) continue;
    target = std::prev(older.base());  // an older one found later wins
  }
  return target;
}

// Joins rows for display without changing the store. In a chain where the third failure leads to
// the second and the second to the first, the first collects the rows of both, because the
// second's id enters shown_here before the third is tested.
std::set<int32_t> SyslogEventStore::shown_rows(const SyslogEventRecord& entry) const {
  std::set<int32_t> rows = entry.combined_component_indexes;
  const auto reference = find_row_failure(entry);
  if (reference == row_failures_.end()) return rows;
  // Targets are older than what they hold, so walking newer failures in
  // order meets every link of a chain after the entry it leads to.
  std::set<uint32_t> shown_here = {entry.internal_id};
  for (auto newer = std::next(reference); newer != row_failures_.end(); ++newer) {
    const auto target = merge_target_at(newer);
    if (target == row_failures_.end() || shown_here.count((*target)->internal_id) == 0) continue;
    shown_here.insert((*newer)->internal_id);
    rows.insert((*newer)->combined_component_indexes.begin(), (*newer)->combined_component_indexes.end());
  }
  return rows;
}

void SyslogEventStore::post_active_events(bool active) const {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSyslogActiveEventsPacket))) GuiSyslogActiveEventsPacket{};
  packet->type = GUI_DATA_IN_SYSLOG_COUNT;
  packet->active = active ? 1 : 0;
  ThreadComm::gui_in_post(packet);
}
