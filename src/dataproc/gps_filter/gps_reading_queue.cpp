/*
 * Ring operations of the reading queue: readings stay in their slots while the head index and the
 * count move.
 */
#include "dataproc/gps_filter/gps_reading_queue.h"

#include <memory>

GpsReading& GpsReadingQueue::push_back() {
  if (count_ == kCapacity) pop_front();
  GpsReading& slot = slots_[(head_ + count_) % kCapacity];
  // Rebuilding the slot in place resets every field, as readings cannot be assigned.
  std::destroy_at(&slot);
  std::construct_at(&slot);
  ++count_;
  return slot;
}

void GpsReadingQueue::pop_front() {
  if (count_ == 0) return;
  head_ = (head_ + 1) % kCapacity;
  --count_;
}

int GpsReadingQueue::index_of(const GpsReading* reading) const {
  for (std::size_t i = count_; i > 0; --i) {
    if (&(*this)[i - 1] == reading) return static_cast<int>(i - 1);
  }
  return -1;
}
