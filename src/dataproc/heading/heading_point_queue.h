// The heading tracker's queue of recent GPS points: a ring of at most
// kCapacity element states, oldest first, in one block made once, so a fix
// never allocates.
#pragma once

#include <array>
#include <cassert>

#include "planter_model/planter_element_state.h"

class HeadingPointQueue {
 public:
  using State = veltrin::planting::planter_model::PlanterElementState;
  static constexpr int kCapacity = 200;

  int size() const { return size_; }
  // i from 0 (the oldest) to size() - 1 (the newest).
  State& operator[](int i) { return points_[slot(i)]; }
  const State& operator[](int i) const { return points_[slot(i)]; }

  // The caller keeps the queue below kCapacity before each push.
  void push_back(const State& point) {
    assert(size_ < kCapacity);
    points_[slot(size_)] = point;
    ++size_;
  }
  State pop_front() {
    const State oldest = points_[first_];
    first_ = (first_ + 1) % kCapacity;
    --size_;
    return oldest;
  }
  void clear() {
    first_ = 0;
    size_ = 0;
  }

 private:
  int slot(int i) const { return (first_ + i) % kCapacity; }

  std::array<State, kCapacity> points_{};
  int first_ = 0;
  int size_ = 0;
};
