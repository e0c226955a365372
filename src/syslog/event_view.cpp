/*
 * Steps through the store's list and skips the entries that syslog_view_matches rejects, without
 * keeping a list of visible ones. Store and filter are held by reference: both must outlive the
 * view, and a changed filter counts from the next call. syslog_view_record works on a copy, so the
 * stored entry keeps its own text and rows.
 */
#include "syslog/event_view.h"

#include <iterator>
#include <string>

#include "options/options.h"
#include "syslog/component_index.h"
#include "syslog/event_definition.h"
#include "syslog/event_placeholders.h"

namespace {

// The display unit and its prescription component.
constexpr int32_t kViewHiddenSystemId = 1;
constexpr int32_t kViewHiddenComponentId = 1;

}  // namespace

bool SyslogView::syslog_view_matches(const SyslogEventRecord& entry) const {
  if (syslog_is_row_failure(entry.event_code) && store_.syslog_find_merge_target(entry) != nullptr) return false;
  if (filter_.system_id != 0 && filter_.system_id != entry.system_id) return false;
  if (filter_.component_id != 0 && filter_.component_id != entry.component_id) return false;
  if (filter_.component_index != kNoComponentIndex &&
      !syslog_component_index_matches(entry.component_index, filter_.component_index)) {
    return false;
  }
  return opt::d_show_hidden_events || entry.system_id != kViewHiddenSystemId ||
         entry.component_id != kViewHiddenComponentId;
}

SyslogView::Position SyslogView::syslog_view_next(Position position) const {
  const auto last = store_.events().end();
  // A position before the first carries the list's end iterator, which must not be advanced; for
  // the same reason the end itself may not be passed in.
  auto entry = position.before_first ? store_.events().begin() : std::next(position.entry);
  while (entry != last && !syslog_view_matches(*entry)) ++entry;
  return {entry, false};
}

SyslogView::Position SyslogView::settled(Position position) const {
  if (position.before_first || at_end(position) || syslog_view_matches(*position.entry)) return position;
  return syslog_view_next(position);
}

SyslogView::Position SyslogView::syslog_view_prev(Position position) const {
  const auto first = store_.events().begin();
  // From the end, the first step back lands on the newest entry. A position before the first holds
  // the same iterator and would be taken for the end.
  auto entry = position.entry;
  while (entry != first) {
    --entry;
    if (syslog_view_matches(*entry)) return {entry, false};
  }
  return store_.before_first();
}

SyslogEventRecord SyslogView::syslog_view_record(const SyslogEventRecord& entry) const {
  SyslogEventRecord record = entry;
  if (syslog_is_row_failure(entry.event_code)) record.combined_component_indexes = store_.shown_rows(entry);
  const system_log_event_definition_t* definition = syslog_lookup_event(entry.event_code);
  std::string text = definition != nullptr && definition->title.untranslated() != nullptr
                         ? definition->title.untranslated()
                         : "";
  text += entry.text;
  // The joined rows must be in the record by now, since the record is what the placeholders are
  // expanded with.
  syslog_expand_placeholders(text, record, config_);
  record.text = std::move(text);
  return record;
}
