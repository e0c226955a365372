/*
 * Keeps the strongest reading and status of an interval, which restart() ends at the next add().
 */
#include "dataproc/planter_location/motion_peak_hold.h"

#include <cstdlib>

#include "comm/drivers/srm_gyro_relay.h"

void MotionPeakHold::add(int64_t time_us, bool valid, int16_t reading, uint8_t status) {
  // valid_ still belongs to the previous report here, so it must be read before it is overwritten.
  const bool replace_all = fresh_ || !valid_;
  if (replace_all || std::abs(int32_t{reading}) > std::abs(int32_t{peak_})) peak_ = reading;
  if (replace_all || Comm::SrmGyroRelay::status_outranks(status, static_cast<uint8_t>(status_))) status_ = status;
  fresh_ = false;
  valid_ = valid;
  time_us_ = time_us;
}

void MotionPeakHold::expire(int64_t now_us) {
  if (now_us - time_us_ > kValidForUs) valid_ = false;
}
