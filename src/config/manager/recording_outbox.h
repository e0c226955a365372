// A bounded, thread-safe list of outgoing records kept until someone takes
// them: the stand-in for a link whose sending side does not run yet. Once
// full, the oldest record makes room and is counted as dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

template <typename Record>
class RecordingOutbox {
 public:
  static constexpr std::size_t kCapacity = 64;

  void add(Record record) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (records_.size() == kCapacity) {
      records_.pop_front();
      ++dropped_;
    }
    records_.push_back(std::move(record));
  }

  // Everything kept so far, oldest first; the outbox is empty afterwards.
  std::vector<Record> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Record> taken(std::make_move_iterator(records_.begin()), std::make_move_iterator(records_.end()));
    records_.clear();
    return taken;
  }

  uint64_t dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
  }

 private:
  mutable std::mutex mutex_;
  std::deque<Record> records_;
  uint64_t dropped_ = 0;
};
