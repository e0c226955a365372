/*
 * Folds motion reports into a held status and a signed peak, replacing both after restart() and
 * otherwise just when the new one ranks higher or is larger in magnitude.
 */
#include "dataproc/planter_control/motion_peak_hold.h"

#include <cstdlib>

namespace {

// Higher is better: 2 above 3 above 1 above 0; other codes lowest.
int status_rank(int32_t status) {
  switch (status) {
    case 2: return 4;
    case 3: return 3;
    case 1: return 2;
    case 0: return 1;
    default: return 0;
  }
}

}  // namespace

void MotionPeakHold::add(bool reading_present, int16_t reading, int32_t status) {
  latest_present_ = reading_present;
  if (status_fresh_ || status_rank(status) > status_rank(status_)) status_ = status;
  status_fresh_ = false;
  // A report without a reading leaves fresh_ set, so the first real reading still replaces the old
  // peak.
  if (!reading_present) return;
  if (fresh_ || std::abs(int32_t{reading}) > std::abs(int32_t{peak_})) peak_ = reading;
  fresh_ = false;
}
