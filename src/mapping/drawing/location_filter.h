// The seed-sample sequencer: decides from each sample whether planting is
// under way and sorts the samples into three queues: the block queue (for
// the overplant search), the main queue (for the main block tracker, which
// shares its samples with the block queue) and the other queue (samples
// that reach no block tracker).
//
// States: idle, starting (planting samples held in a start buffer) and
// running. A pass starts after at least 5 plantable, planting samples over
// more than 3 s at more than 0.3 and less than 15 mph; a sample that is not
// planting while starting, or the first one 600 s after the last planting
// sample while running, rewinds the sequencer: every flag, the state and
// the times clear and the held and queued samples are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "mapping/drawing/seed_sample.h"

namespace veltrin::mapping {

class LocationFilter {
 public:
  LocationFilter();
  // While the last sample was planting the main queue keeps this many
  // samples more than the block queue.
  void set_hold_back(uint32_t samples);
  // Non-zero: every sample counts as plantable and planting, on every row,
  // until the next rewind.
  void set_force(int32_t value);
  // While set no sample is plantable.
  void set_blocked(bool blocked);
  // Level 1 (high): samples count as plantable without a reliable position.
  void set_correction_level(int32_t level);
  void add(std::unique_ptr<SeedSample> sample);
  // Null when none is due; the sample stays owned by the main queue.
  SeedSample* pop_block();
  std::unique_ptr<SeedSample> pop_main();
  std::unique_ptr<SeedSample> pop_other();
  void rewind();

 private:
  enum class State { kIdle, kStarting, kRunning };

  bool plantable(const SeedSample& sample) const;
  // The held samples go to the main and block queues.
  void start_running(uint64_t time_us);
  void queue_for_blocks(std::unique_ptr<SeedSample> sample);

  State state_ = State::kIdle;
  bool current_ = false;
  bool blocked_ = false;
  int32_t force_ = 0;
  uint64_t start_time_us_ = 0;
  uint64_t last_current_us_ = 0;
  uint32_t start_count_ = 0;
  uint32_t hold_back_ = 0;
  int32_t correction_level_ = 0;
  std::deque<std::unique_ptr<SeedSample>> start_buffer_;
  // Samples owned by main_queue_, always its newest ones.
  std::deque<SeedSample*> block_queue_;
  std::deque<std::unique_ptr<SeedSample>> main_queue_;
  std::deque<std::unique_ptr<SeedSample>> other_queue_;
};

}  // namespace veltrin::mapping
