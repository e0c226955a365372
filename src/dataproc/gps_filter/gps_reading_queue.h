// The GPS filter's queue of readings, oldest first: a ring of readings made
// once, so a fix costs no allocation. A reading stays in its slot until it
// is dropped, so pointers into a queued reading hold.
#pragma once

#include <array>
#include <cstddef>

#include "dataproc/gps_filter/gps_reading.h"

class GpsReadingQueue {
 public:
  // The filter keeps 60 and appends one before it trims.
  static constexpr std::size_t kCapacity = 61;

  // A fresh reading at the back; a full queue drops its oldest first.
  GpsReading& push_back();
  void pop_front();
  void clear() { head_ = count_ = 0; }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // 0 is the oldest; index below size().
  GpsReading& operator[](std::size_t index) { return slots_[(head_ + index) % kCapacity]; }
  const GpsReading& operator[](std::size_t index) const { return slots_[(head_ + index) % kCapacity]; }
  // The position of a queued reading, or -1.
  int index_of(const GpsReading* reading) const;

 private:
  std::array<GpsReading, kCapacity> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
