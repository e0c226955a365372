// The data event a row table set publishes for each processed sequence,
// built from the samples its visited rows hold for that sequence.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set.h"
#include "comm/datasets/row_status_messages.h"
#include "comm/datasets/sequence_block.h"
#include "comm/datasets/stamped_record.h"
#include "event/event_bus.h"

namespace Comm {

// The sample a member row holds for the sequence being processed, or none.
template <typename Record, int N>
StampedRecord current_stamped(const DataMemberRow<Record, N>& row) {
  if (!row.has_current()) return {};
  return {row.current().view(), row.current_time()};
}

// While data events are on and a row is visited: builds an Event from the
// visited rows' entries (entry_of(r) each, empty past them) with build and
// publishes it when build made one.
template <typename Event, typename Entry, typename Set, typename EntryOf, typename Build>
void publish_row_event(const Set& set, int row_count, EntryOf entry_of, Build build) {
  if (!data_events_enabled()) return;
  const int rows = visited_row_count(set.max_row, row_count);
  if (rows == 0) return;
  std::array<Entry, kDataSetRows> entries{};
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) entries[r] = entry_of(r);
  auto event = std::make_shared<Event>();
  const RowRange range{static_cast<uint32_t>(set.current_sequence()), row_count, set.max_row};
  if (build(range, entries, event->message())) veltrin::event::EventBus::instance().publish(event);
}

}  // namespace Comm
