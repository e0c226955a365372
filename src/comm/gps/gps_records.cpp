// The satellite count window.
#include "comm/gps/gps_records.h"

namespace Comm {

void SatelliteWindow::push(int satellites) {
  counts_.push_back(satellites);
  sum_ += satellites;
  ++count_;
  // With size_ at 100, the 101st push drops the oldest count, and sum_ and count_ keep matching
  // counts_.
  while (count_ > size_) {
    sum_ -= counts_.front();
    counts_.pop_front();
    --count_;
  }
}

void SatelliteWindow::clear() {
  counts_.clear();
  sum_ = 0;
  count_ = 0;
}

}  // namespace Comm
