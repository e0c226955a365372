// What the sets that keep each planter row's newest values as a table
// share. Their processor derives from RowTableProcessor<Set>, which owns
// the set, the clock and the poster, takes the configured row count, and
// keeps per row the time of its last sample and whether it has since
// fallen silent. A set fed with feed_row derives from
// RowTableSet<Processor, Set> with itself as Set, which keeps the highest
// row offered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "comm/datasets/data_set.h"
#include "comm/datasets/row_feed.h"
#include "comm/datasets/sequence_block.h"
#include "comm/datasets/status_report.h"
#include "util/elapsed_time.h"

class ClockSource;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Comm {

class DcPoster;

template <typename Processor, typename Set>
class RowTableSet : public DataSet<Processor, Set> {
 public:
  // Forgets the window and the highest row offered.
  void reset_rows() {
    max_row = -1;
    this->reset();
  }

  int max_row = -1;  // highest row offered since the last reset_rows

 protected:
  RowTableSet(DataSetRegistry& registry, Processor& processor) : DataSet<Processor, Set>(registry, processor) {}
  ~RowTableSet() = default;
};

template <typename Set>
class RowTableProcessor {
 public:
  RowTableProcessor(const RowTableProcessor&) = delete;
  RowTableProcessor& operator=(const RowTableProcessor&) = delete;

  Set& set() { return set_; }
  // Takes the planter's row count.
  void configure(const veltrin::config::PlanterConfig& config) { row_count_ = configured_row_count(config); }

 protected:
  // owner is the derived processor, which the set hands each sequence.
  template <typename Processor>
  RowTableProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster, Processor& owner)
      : set_(registry, owner), clock_(clock), poster_(poster) {
    stale_.fill(true);
  }
  ~RowTableProcessor() = default;

  // Row r gave a sample received at time_usec.
  void row_heard(std::size_t r, int64_t time_usec) {
    row_time_[r] = time_usec;
    stale_[r] = false;
  }
  // Each of rows 0 to rows - 1 that is not stale and has been silent for
  // silence_usec becomes stale and is handed to clear; true when a row
  // became stale.
  template <typename Clear>
  bool expire_silent_rows(int64_t now_usec, int64_t silence_usec, int rows, Clear clear) {
    bool expired = false;
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
      if (stale_[r] || elapsed_usec(now_usec, row_time_[r]) < silence_usec) continue;
      clear(r);
      stale_[r] = true;
      expired = true;
    }
    return expired;
  }

  Set set_;
  ClockSource& clock_;
  DcPoster& poster_;
  int row_count_ = 0;
  std::array<int64_t, kDataSetRows> row_time_{};
  std::array<bool, kDataSetRows> stale_{};
};

}  // namespace Comm
