/*
 * Sorts incoming samples by whether a planting pass is under way and hands them out again through
 * three pop methods. add either holds a sample, queues it for the pass or sends it to the other
 * queue; a held run is released in order once it proves to be a pass. main_queue_ owns the samples
 * that block_queue_ points to, so pop_main gives none out until pop_block has taken it. rewind
 * destroys what is still in the main queue, so pointers from pop_block must not be used after it.
 */
#include "mapping/drawing/location_filter.h"

#include <algorithm>

#include "options/options.h"

namespace veltrin::mapping {
namespace {

constexpr uint32_t kStartSamples = 5;
constexpr int64_t kStartSpanUs = 3'000'000;
constexpr float kStartMinSpeedMph = 0.3f;
constexpr float kStartMaxSpeedMph = 15.0f;
constexpr int64_t kIdleLimitUs = 600'000'000;

}  // namespace

LocationFilter::LocationFilter() = default;

void LocationFilter::set_hold_back(uint32_t samples) { hold_back_ = samples; }

void LocationFilter::set_force(int32_t value) { force_ = value; }

void LocationFilter::set_blocked(bool blocked) { blocked_ = blocked; }

void LocationFilter::set_correction_level(int32_t level) { correction_level_ = level; }

bool LocationFilter::plantable(const SeedSample& sample) const {
  return sample.suspended == 0 && sample.restart == 0 && sample.position.x != 0 && sample.position.y != 0 &&
         opt::disable_mapping == 0 && !blocked_ && (correction_level_ == 1 || sample.reliable == 1);
}

void LocationFilter::add(std::unique_ptr<SeedSample> sample) {
  bool is_plantable = plantable(*sample);
  current_ = sample->planting != 0 && is_plantable;
  // Force overrides every test in plantable, the blocked flag included.
  if (force_ != 0) {
    current_ = true;
    is_plantable = true;
    std::fill(sample->row_seeding, sample->row_seeding + sample_rows(*sample), uint8_t{1});
  }
  const uint64_t time_us = sample->time_us;
  // A case that returns has taken the sample; one that breaks leaves it for the other queue.
  switch (state_) {
    case State::kIdle:
      if (current_) {
        state_ = State::kStarting;
        start_time_us_ = time_us;
        start_buffer_.push_back(std::move(sample));
        start_count_ = 1;
        return;
      }
      break;
    case State::kStarting:
      if (!current_) {
        rewind();
        break;
      }
      start_buffer_.push_back(std::move(sample));
      ++start_count_;
      // Speed is tested on the newest sample only, and the buffer grows until all tests pass. At
      // one sample a second the fifth, at 4 s, can start the pass; at five a second the
      // seventeenth, at 3.2 s, is the first that can.
      if (elapsed_us(start_time_us_, time_us) > kStartSpanUs && start_count_ >= kStartSamples &&
          start_buffer_.back()->speed_mph > kStartMinSpeedMph && start_buffer_.back()->speed_mph < kStartMaxSpeedMph) {
        start_running(time_us);
      }
      return;
    case State::kRunning:
      if (!current_ && elapsed_us(last_current_us_, time_us) > kIdleLimitUs) {
        rewind();
        break;
      }
      if (current_) last_current_us_ = time_us;
      if (is_plantable) {
        queue_for_blocks(std::move(sample));
        return;
      }
      break;
  }
  other_queue_.push_back(std::move(sample));
}

void LocationFilter::start_running(uint64_t time_us) {
  state_ = State::kRunning;
  // The sample that starts the pass is the last planting one.
  last_current_us_ = time_us;
  while (!start_buffer_.empty()) {
    queue_for_blocks(std::move(start_buffer_.front()));
    start_buffer_.pop_front();
  }
}

void LocationFilter::queue_for_blocks(std::unique_ptr<SeedSample> sample) {
  // The raw pointer has to be taken before the move empties sample.
  block_queue_.push_back(sample.get());
  main_queue_.push_back(std::move(sample));
}

SeedSample* LocationFilter::pop_block() {
  if (block_queue_.empty()) return nullptr;
  SeedSample* sample = block_queue_.front();
  block_queue_.pop_front();
  return sample;
}

std::unique_ptr<SeedSample> LocationFilter::pop_main() {
  // With 10 in the main queue, 3 in the block queue and a hold-back of 4, 7 are kept and three
  // calls return a sample. If the last sample was not planting, only the 3 are kept.
  const std::size_t kept = block_queue_.size() + (current_ ? hold_back_ : 0);
  if (main_queue_.size() <= kept) return nullptr;
  std::unique_ptr<SeedSample> sample = std::move(main_queue_.front());
  main_queue_.pop_front();
  return sample;
}

std::unique_ptr<SeedSample> LocationFilter::pop_other() {
  if (other_queue_.empty()) return nullptr;
  std::unique_ptr<SeedSample> sample = std::move(other_queue_.front());
  other_queue_.pop_front();
  return sample;
}

void LocationFilter::rewind() {
  state_ = State::kIdle;
  current_ = false;
  blocked_ = false;
  force_ = 0;
  start_time_us_ = 0;
  last_current_us_ = 0;
  start_count_ = 0;
  start_buffer_.clear();
  // Cleared together with the main queue, or its pointers would dangle. The other queue, the
  // hold-back and the correction level are left as they are.
  block_queue_.clear();
  main_queue_.clear();
}

}  // namespace veltrin::mapping
