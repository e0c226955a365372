/*
 * Clears the filter's working state and derives the GPS status from the age of its time stamps.
 * reset empties the queue through clear_readings and has check_communication judge the stamps,
 * which it leaves alone.
 */
#include "dataproc/gps_filter/gps_filter.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/elapsed_time.h"

namespace {

constexpr int32_t kGpsFilterUnusableRuns = 20;
constexpr int32_t kGpsFilterCorrectingRuns = 5;

bool gps_filter_status_log_on() { return opt::d_gps_popups != 0 || opt::d_detailed_log != 0; }

}  // namespace

void GpsFilter::clear_readings(int free_queue) {
  if (readings != nullptr) {
    readings->clear();
    if (free_queue == 1) readings.reset();
  }
  // These point at readings the queue has just deleted, so they must not outlive the clearing.
  newest = nullptr;
  previous = nullptr;
  third = nullptr;
  correction_runs.fill(0);
  correction_active = 0;
}

void GpsFilter::reset(int64_t time_us) {
  clear_readings(0);
  record_flags = 0;
  check_communication(time_us);
  hdop = -1.0f;
  fix_quality = 0;
  accuracy_ok = 0;
  fix_steady = 0;
  validity_state = PointValidityState{};
  point_valid = 0;
  speed_source_valid = 0;
  unusable_run = 0;
  usable_run = 0;
  gps_valid = 1;
  filtered_speed = 0.0f;
  filtered_speed_previous = 0.0f;
  alt_speed = -1.0f;
  over_range = 0;
}

void GpsFilter::check_communication(int64_t time_us) {
  const auto older_than_limit = [time_us](int64_t stamp) {
    // An age of exactly 5 s still counts as current.
    return elapsed_usec(time_us, stamp) > kCommunicationLimitUs;
  };
  const int32_t runs = correction_runs[2];
  // The first match wins, from any traffic through readings to positions, so the most basic loss
  // is reported. Each zero stamp is tested before its age, which keeps "never seen" apart from
  // "lost".
  if (time_kind1 == 0) {
    status = GPS_STATUS_NO_COMMUNICATION;
  } else if (older_than_limit(time_kind1)) {
    status = GPS_STATUS_COMMUNICATION_LOST;
    if (gps_filter_status_log_on()) debug_printf(DLOG_TS "GPS communication lost\n", get_current_time_us());
  } else if (time_kind2 == 0) {
    status = GPS_STATUS_NO_READINGS;
  } else if (older_than_limit(time_kind2) || older_than_limit(speed_time)) {
    status = GPS_STATUS_READINGS_LOST;
    if (gps_filter_status_log_on()) debug_printf(DLOG_TS "GPS readings lost\n", get_current_time_us());
  } else if (time_kind10 == 0) {
    status = GPS_STATUS_NO_POSITION;
  } else if (older_than_limit(time_kind10)) {
    status = GPS_STATUS_POSITION_LOST;
  } else if ((correction_active != 0 || gps_valid == 0) && (runs >= kGpsFilterUnusableRuns || gps_valid == 0)) {
    // While correction is active and GPS valid, up to 4 runs count as OK, 5 to 19 as correcting
    // and 20 or more as unusable; an invalid GPS is unusable at any count.
    status = GPS_STATUS_UNUSABLE;
  } else if (correction_active != 0 && runs >= kGpsFilterCorrectingRuns) {
    status = GPS_STATUS_CORRECTING;
  } else {
    status = GPS_STATUS_OK;
  }
  // This only raises the flag; a good status does not lower it here.
  if (correction_active != 0 || gps_valid == 0) record_flags = 1;
}
