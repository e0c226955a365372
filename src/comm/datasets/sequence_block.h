// The ten-sequence block of a row data set's processor: when the block
// began, when the last event was built, and the rules that close a block
// with its data-processing packet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "util/elapsed_time.h"

namespace Comm {

inline constexpr int64_t kStaleBlockUsec = 2'000'000;

struct SequenceBlock {
  int64_t start_usec = 0;
  int64_t last_event_usec = 0;
  // The sequence whose processing last closed a block: a late sample
  // processes a sequence again, which must not close a second block.
  std::optional<int> closed_sequence;

  // The block packet is due before an event of a sequence ending in 2.
  bool due_at(int current_sequence) const {
    return last_event_usec > 0 && current_sequence % 10 == 2 && closed_sequence != current_sequence;
  }
  void closing_at(int current_sequence) { closed_sequence = current_sequence; }
  // A block left open for more than 2 s is closed on a tick.
  bool stale_at(int64_t now_usec) const {
    const int64_t age = elapsed_usec(now_usec, start_usec);
    return last_event_usec > 0 && age >= 0 && age > kStaleBlockUsec;
  }
  void event_built(int64_t stamp_usec) { last_event_usec = stamp_usec; }
  // After each visited row: a block starts with its first event.
  void row_visited() {
    if (last_event_usec > 0 && start_usec == 0) start_usec = last_event_usec;
  }
  // After the block packet was posted: the next block starts here.
  void packet_posted() {
    start_usec = last_event_usec;
    last_event_usec = 0;
  }
};

// How many rows a processor visits: 0 .. min(max_row, 53), stopping
// before row_count.
inline int visited_row_count(int max_row, int row_count, int row_limit = 54) {
  return std::max(0, std::min({max_row + 1, row_limit, row_count}));
}

}  // namespace Comm
