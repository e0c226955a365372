// The GPS monitor's checks, run in this order by each watchdog pass: no or
// weak GPS while planting, communication quality, port utilisation,
// unstable GPS, swath-control position rate, mapping disabled by unstable
// GPS, radar calibration, radar against GPS speed, and the missing speed
// sentences. Each check's timers and once-flags live in GpsChecks; system
// mode 1 keeps every check from raising a popup or an event.
#pragma once

#include <cstdint>

#include "dataproc/gps_monitor/condition_timers.h"

class GpsMonitor;
struct GpsThreadInputs;
namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

// A raised-and-cleared system event and the timers of its two conditions.
struct GpsEventCheck {
  bool active = false;
  SinceFailure raise_held;
  SinceFailure clear_held;
};

struct GpsVelocityCheck {
  bool radar_seen = false;
  bool missing_raised = false;
  bool missing_popup_shown = false;  // since the last reset
  bool mismatch_raised = false;
  bool mismatch_since_reset = false;
  int64_t radar_unstable_us = 0;
  int64_t gps_unstable_us = 0;
  SinceFailure missing_held;
  SinceFailure mismatch_held;
  SinceFailure missing_clear_held;
  SinceFailure mismatch_clear_held;
  uint32_t logged_conditions = 0;  // the conditions of the last log line, one bit each
};

struct GpsChecks {
  bool no_gps_done = false;  // the no-GPS or weak-GPS warning, once per run
  HoldTimer no_gps;
  HoldTimer weak_gps;
  GpsEventCheck comm_quality;
  GpsEventCheck utilisation;
  HoldTimer unstable_armed;
  int64_t unstable_good_us = 0;
  bool swath_rate_done = false;
  HoldTimer swath_rate;
  bool mapping_active = false;
  bool mapping_raised_since_reset = false;
  SinceFailure mapping_usable;
  SinceFailure mapping_unusable;
  GpsEventCheck radar_calibration;
  GpsVelocityCheck velocity;
  bool speed_sentences_done = false;
  HoldTimer speed_sentences;
};

// The checks of one watchdog pass at now_us.
void run_gps_checks(GpsMonitor& monitor, const GpsThreadInputs& inputs, const veltrin::config::PlanterConfig& config,
                    int64_t now_us);
