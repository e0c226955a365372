/*
 * Detects a lifted planter from recent movement, down force and planting, and keeps the result
 * latched until planting has clearly resumed. Each detect() call sums up the newest location
 * records in a window, scales the distance to a fixed time and combines it with the down-force
 * figures. The end-of-pass and auto-zero requests go out only when the latch changes from clear to
 * set. A simulated lift takes the same path but bypasses the measurements.
 */
#include "dataproc/system_status/field_prompts/non_switch_lift.h"

#include "dataproc/location/location_queue.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/field_prompts/field_prompt_services.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr std::size_t kLiftMinRecords = 7;
constexpr float kLiftWindowS = 6.0f;
constexpr float kLiftSpeedUnset = -1.0f;
constexpr float kLiftMinSpeedMph = 1.0f;
constexpr float kLiftMinRateFt = 20.0f;  // feet per 6 s
constexpr int32_t kLiftLowForceSamples = 3;
constexpr int64_t kSimulatedLiftAfterUs = 100'000'000;
constexpr int64_t kSimulatedLiftPeriodUs = 110'000'000;

// The newest records whose durations add up to the window.
struct LiftWindow {
  float duration_s = 0.0f;
  float distance_ft = 0.0f;
  float min_speed_mph = kLiftSpeedUnset;
  bool all_planting = true;
};

// The record that crosses the limit counts in full: with records of 1.75 s the window takes four
// and lasts 7 s. An empty queue gives duration 0, the unset speed and all_planting true.
LiftWindow lift_window(const LocationQueue& queue) {
  LiftWindow window;
  for (auto record = queue.records.rbegin(); record != queue.records.rend() && window.duration_s < kLiftWindowS;
       ++record) {
    window.duration_s += record->elapsed_s;
    window.distance_ft += record->distance_ft;
    if (window.min_speed_mph == kLiftSpeedUnset || record->speed_b_mph < window.min_speed_mph) {
      window.min_speed_mph = record->speed_b_mph;
    }
    if (record->planting == 0) window.all_planting = false;
  }
  return window;
}

bool lift_trace_on() { return opt::d_downforce != 0 || opt::d_lift != 0 || opt::d_detailed_log != 0; }

}  // namespace

bool NonSwitchLiftDetector::simulated_lift(int64_t now_us) {
  if (opt::d_simulate_lift == 0) return false;
  if (simulated_lift_reference_us_ == 0) simulated_lift_reference_us_ = now_us;
  // Judged before the reference moves. With a reference of 5 s the lift begins after 105 s and
  // lasts through the first call past 115 s, which still reports it and starts the next period.
  const bool lifted = now_us - simulated_lift_reference_us_ > kSimulatedLiftAfterUs;
  if (now_us - simulated_lift_reference_us_ > kSimulatedLiftPeriodUs) simulated_lift_reference_us_ = now_us;
  return lifted;
}

void NonSwitchLiftDetector::detect(const LocationQueue& queue, bool replay_lookup, bool has_lift_input,
                                   int64_t now_us) {
  const bool simulated = simulated_lift(now_us);
  // A simulated lift goes on even during replay or with too few records.
  if (!simulated && (replay_lookup || queue.records.size() < kLiftMinRecords)) return;

  const LiftWindow window = lift_window(queue);
  float rate = window.distance_ft;
  if (window.duration_s > 0.0f) {
    // Scaled because the window rarely lasts exactly 6 s: 28 ft in 7 s become 24 ft, which is
    // above the 20 ft limit.
    rate = window.distance_ft * kLiftWindowS / window.duration_s;
  } else {
    debug_printf(DLOG_TS "Avoided lift detection divide by zero\n", get_current_time_us());
  }

  const DownForceFigures figures = services_.down_force_figures();
  const int16_t planting = system_info().planting;
  if (opt::d_downforce != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "Non-switch Lift Detection:  %.1f\t%.3f\t%.3f\t%.3f\t%d\t%d\n", get_current_time_us(),
                 static_cast<double>(window.duration_s), static_cast<double>(rate),
                 static_cast<double>(window.min_speed_mph), static_cast<double>(figures.average_force),
                 figures.low_force_count, static_cast<int>(planting));
  }

  // The slowest record must exceed 1 mph, so one slow moment in the window rules a lift out, and
  // so does the unset speed of -1.
  const bool lifted =
      simulated || (window.min_speed_mph > kLiftMinSpeedMph && rate > kLiftMinRateFt && figures.sensor_status != 0 &&
                    figures.low_force_count >= kLiftLowForceSamples && planting == 0);
  if (lifted) {
    // A lift that goes on must not end the pass or zero the sensors again.
    if (non_switch_lift_detected_ != 0) return;
    if (lift_trace_on()) debug_printf(DLOG_TS "Non-switch Lift Detected\n", get_current_time_us());
    non_switch_lift_detected_ = 1;
    // A simulated lift ends the pass even when there is a lift input.
    if (simulated || !has_lift_input) services_.field_summary_end_of_pass();
    services_.down_force_auto_zero();
  } else if (non_switch_lift_detected_ != 0 && window.all_planting) {
    if (lift_trace_on()) debug_printf(DLOG_TS "Non-switch Lift Cleared\n", get_current_time_us());
    // Losing the lift conditions is not enough to get here: a single record without planting in
    // the window keeps the latch set, so a brief change in force or speed does not count as a new
    // lift.
    non_switch_lift_detected_ = 0;
  }
}
