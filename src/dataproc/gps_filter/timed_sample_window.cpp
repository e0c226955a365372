/*
 * Stores samples in arrival order in a ring with one spare slot, so push can write first and trim
 * afterwards.
 */
#include "dataproc/gps_filter/timed_sample_window.h"

void TimedSampleWindow::push(int64_t time_us, float value) {
  if (samples_ == nullptr) samples_ = std::make_unique<Ring>();
  Ring& ring = *samples_;
  ring.slots[(ring.head + ring.count) % ring.slots.size()] = Sample{time_us, value};
  ++ring.count;
  while (ring.count > 0) {
    const bool too_many = ring.count > kCapacity;
    if (!too_many && time_us - ring.at(0).time_us <= kSpanUs) break;
    ring.head = (ring.head + 1) % ring.slots.size();
    --ring.count;
  }
}

double TimedSampleWindow::mean(int64_t from_us, int64_t to_us) const {
  if (samples_ == nullptr) return 0.0;
  double sum = 0.0;
  int counted = 0;
  for (std::size_t index = samples_->count; index-- > 0;) {
    const Sample& sample = samples_->at(index);
    // With samples at 100, 150 and 200, from 100 and to 200, the last two are averaged, so
    // adjoining intervals share no sample.
    if (sample.time_us <= from_us) break;
    if (sample.time_us > to_us) continue;
    sum += sample.value;
    ++counted;
  }
  return counted > 0 ? sum / counted : 0.0;
}
