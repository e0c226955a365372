/*
 * Watches the status block for conditions that last too long and answers with popups, logged
 * events and mirrored status bytes. run_gps_checks gathers the inputs into one context, and the
 * checks then run in turn on the same now_us. Timers and latches live in the monitor's GpsChecks,
 * so they carry over between passes. A timer sees its condition only when a check updates it, so
 * several checks update theirs before an early return. Limits for raising and clearing are set
 * apart to keep an event from flickering.
 */
#include "dataproc/gps_monitor/gps_monitor_checks.h"

#include <cmath>

#include "PlanterConfig.pb.h"
#include "SystemLog.pb.h"
#include "config/drives/drive_sections.h"
#include "config_manager/change_classes.h"
#include "dataproc/gps_monitor/gps_monitor.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::SystemLog;

constexpr int64_t kNoGpsWarningUs = 30'000'000;
constexpr int64_t kEventRaiseUs = 120'000'000;
constexpr int64_t kUnstableWarningUs = 30'000'000;
constexpr int64_t kSwathRateWarningUs = 30'000'000;
constexpr int64_t kMappingChangeUs = 3'000'000;
constexpr int64_t kRadarCalibrationRaiseUs = 10'000'000;
constexpr int64_t kRadarCalibrationClearUs = 5'000'000;
constexpr int64_t kBothStableUs = 10'000'000;
constexpr int64_t kRadarMissingRaiseUs = 5'000'000;
constexpr int64_t kMismatchRaiseUs = 15'000'000;
constexpr int64_t kRadarMissingClearUs = 2'000'000;
constexpr int64_t kMismatchClearUs = 5'000'000;
constexpr int64_t kSpeedSentencesUs = 30'000'000;
constexpr float kWeakAverageSatellites = 4.0f;
// Between 80 and 95 percent the quality event neither raises nor clears, so it keeps its state.
constexpr float kQualityLowPercent = 80.0f;
constexpr float kQualityGoodPercent = 95.0f;
constexpr int32_t kUtilisationHighPercent = 90;
constexpr int32_t kUtilisationLowPercent = 75;
constexpr float kSwathRateNeededHz = 4.0f;
constexpr float kSpeedSpreadStableMph = 0.3f;
constexpr float kMovingMph = 1.0f;
// Speeds that differ by between 0.4 and 0.5 mph neither start a mismatch nor end one.
constexpr float kMismatchMph = 0.5f;
constexpr float kMatchMph = 0.4f;
constexpr int kCalibratedSections = 6;
constexpr int32_t kModeSuppressed = 1;
constexpr int32_t kModeSidedress = 2;

double seconds(int64_t us) { return static_cast<double>(us) / 1e6; }

bool popups_logged() { return opt::d_gps_popups != 0 || opt::d_detailed_log != 0; }

bool state_in(int8_t state, std::initializer_list<GpsState> states) {
  for (const GpsState s : states)
    if (state == s) return true;
  return false;
}

// Lives for one pass and only refers to the monitor, inputs and configuration. Although the checks
// get it as const, block() and checks() give write access to the monitor's state.
struct CheckContext {
  GpsMonitor& monitor;
  const GpsThreadInputs& inputs;
  const PlanterConfig& config;
  int64_t now_us;
  int calibrated_rows;  // the enabled ones of the first six drive sections, with Lintrel modules

  gps_status& block() const { return monitor.block; }
  GpsChecks& checks() const { return monitor.checks; }
  // False in system mode 1, where most warnings are held back.
  bool live() const { return inputs.system_mode != kModeSuppressed; }
  bool simulated() const { return monitor.block.simulated_speed != 0; }
};

void check_no_gps(const CheckContext& c) {
  GpsChecks& checks = c.checks();
  // One latch covers both warnings: after either the popup for no GPS or the event for weak GPS,
  // neither is given again while it is set.
  if (checks.no_gps_done) return;
  const bool planting = c.inputs.planting && c.live() && !c.simulated();
  const bool without_gps =
      planting && state_in(c.block().state, {kGpsStateWaitingComm, kGpsStateWaitReading, kGpsStateLostReadings,
                                              kGpsStateLostComm});
  const int64_t without_us = checks.no_gps.update(without_gps, c.now_us);
  // The timer gives -1 while the condition fails, so that never reaches the limit. At 29.9 s
  // nothing happens, at 30 s the popup is posted.
  if (without_us >= kNoGpsWarningUs) {
    c.monitor.outputs.post_popup(c.monitor.popups.no_gps);
    if (popups_logged()) {
      debug_printf(DLOG_TS "GPS Popup - Planting without GPS Warning Issued:  %.3lf\n", get_current_time_us(),
                   seconds(without_us));
    }
    checks.no_gps_done = true;
    checks.weak_gps.stop();
    return;
  }
  // Runs beside the timer above, as few satellites may accompany any state. Having no GPS is
  // tested first and wins if both reach 30 s in the same pass.
  const int64_t weak_us =
      checks.weak_gps.update(planting && c.block().average_satellites < kWeakAverageSatellites, c.now_us);
  if (weak_us < kNoGpsWarningUs) return;
  if (popups_logged())
    debug_printf(DLOG_TS "GPS Popup - Planting with weak GPS:  %.3lf\n", get_current_time_us(), seconds(weak_us));
  c.monitor.outputs.post_event(SystemLog::EVENT_CODE_GPS_LOW_SATELLITE_COUNT, true, 1);
  checks.no_gps_done = true;
}

// Raises the event after more than kEventRaiseUs of its raise condition and
// clears it after more than kEventRaiseUs of its clear condition; returns
// whether it is active.
bool follow_event(const CheckContext& c, GpsEventCheck& check, int32_t code, bool raise, bool clear) {
  // Both timers follow their conditions on every call, whatever the event's state. The active flag
  // limits the posts to one per change, and if neither condition holds the event stays as it is.
  const int64_t raised_us = check.raise_held.update(raise, c.now_us);
  const int64_t cleared_us = check.clear_held.update(clear, c.now_us);
  if (raised_us > kEventRaiseUs && !check.active) {
    c.monitor.outputs.post_event(code, true, 1);
    check.active = true;
  }
  if (cleared_us > kEventRaiseUs && check.active) {
    c.monitor.outputs.post_event(code, false, 1);
    check.active = false;
  }
  return check.active;
}

// Sets a byte that mirrors an event; a change posts the block.
void mirror(const CheckContext& c, int8_t& byte, bool active) {
  const int8_t value = active ? 1 : 0;
  if (byte == value) return;
  byte = value;
  gps_monitor_post_status(c.monitor);
}

void check_comm_quality(const CheckContext& c) {
  const gps_status& block = c.block();
  // Without communication a low figure is expected, so the raise timer stops in those states.
  // Clearing has no such limit, so an active event can still end there.
  const bool low = block.comm_quality < kQualityLowPercent && c.live() &&
                   !state_in(block.state, {kGpsStateWaitingComm, kGpsStateLostComm});
  const bool good = block.comm_quality > kQualityGoodPercent;
  const bool active =
      follow_event(c, c.checks().comm_quality, SystemLog::EVENT_CODE_GPS_COMM_QUALITY_LOW, low, good);
  mirror(c, c.block().comm_quality_low, active);
}

void check_utilisation(const CheckContext& c) {
  const gps_status& block = c.block();
  // At 91 percent the event starts to build up; a fall to 85 stops that timer but does not clear
  // an active event, which takes less than 75 for over 120 s.
  const bool high = block.port_utilisation > kUtilisationHighPercent && c.live();
  const bool low = block.port_utilisation < kUtilisationLowPercent;
  const bool active =
      follow_event(c, c.checks().utilisation, SystemLog::EVENT_CODE_GPS_COMM_UTILIZATION_HIGH, high, low);
  mirror(c, c.block().utilisation_high, active);
}

void check_unstable_gps(const CheckContext& c) {
  GpsChecks& checks = c.checks();
  ShownPopup& popup = c.monitor.popups.unstable;
  const bool armed = c.inputs.planting && !c.inputs.vr_state_bit1;
  // Updated before the return below, so the armed time stays right even while Lintrel modules are
  // present.
  const int64_t armed_us = checks.unstable_armed.update(armed, c.now_us);
  if (c.inputs.lintrel_present) return;
  const int8_t state = c.block().state;
  // Starting up, resetting or running on radar speed is no instability: the popup is taken down
  // and the 30 s start afresh.
  if (c.inputs.reset_in_progress || c.inputs.system_mode == kModeSuppressed || c.inputs.system_mode == kModeSidedress ||
      state_in(state, {kGpsStateWaitingComm, kGpsStateWaitReading, kGpsStateWaitingFix, kGpsStateTimeJump}) ||
      c.block().speed_source == kSpeedSourceRadar) {
    post_shown(c.monitor.outputs, popup, false);
    checks.unstable_good_us = c.now_us;
  } else if (state_in(state, {kGpsStateUnstable, kGpsStateUnusable, kGpsStateLostFix, kGpsStateLostReadings,
                              kGpsStateLostComm})) {
    // Both times must reach 30 s. If GPS has been bad for minutes when planting starts, the
    // warning still waits for 30 s of planting; if planting has gone on for an hour, it waits for
    // 30 s of bad GPS.
    const bool warn = armed && armed_us >= kUnstableWarningUs && c.now_us - checks.unstable_good_us >= kUnstableWarningUs;
    if (warn && !popup.shown && opt::d_gps_popups != 0)
      debug_printf(DLOG_TS "GPS Popup Issued - Unstable GPS Warning issued\n", get_current_time_us());
    post_shown(c.monitor.outputs, popup, warn);
  } else if (state == kGpsStateGood) {
    // A state in none of the three groups changes neither this time nor the popup.
    checks.unstable_good_us = c.now_us;
    post_shown(c.monitor.outputs, popup, false);
  }
}

void check_swath_rate(const CheckContext& c) {
  GpsChecks& checks = c.checks();
  const float rate = c.block().position_rate_hz;
  const int32_t swath_mode = c.inputs.swath_control_mode;
  // A rate of 0 does not count as slow, and swath modes 0 and 1 need no warning.
  const bool slow = rate > 0.0f && rate < kSwathRateNeededHz && c.live() && c.inputs.lintrel_present &&
                    swath_mode != 0 && swath_mode != 1;
  const int64_t slow_us = checks.swath_rate.update(slow, c.now_us);
  if (checks.swath_rate_done || slow_us < kSwathRateWarningUs) return;
  // The answer is prepared from the present swath mode and autoload flag, so it has to be set
  // before the popup is posted.
  set_gps_swath_rate_answer(c.monitor.popups.swath_rate, swath_mode, c.inputs.swath_autoload_flag);
  c.monitor.outputs.post_popup(c.monitor.popups.swath_rate);
  if (opt::d_gps_filtering != 0 || opt::d_detailed_log != 0)
    debug_printf(DLOG_TS "GPS < 5Hz Warning Popup for Swath Enabled\n", get_current_time_us());
  checks.swath_rate_done = true;
}

void check_mapping(const CheckContext& c) {
  GpsChecks& checks = c.checks();
  const bool usable = c.block().gps_usable == 1;
  // The two conditions are opposites: the first timer builds up while GPS is unusable outside mode
  // 1, the second while it is usable or mode 1 is on. A short flicker restarts one of them, so a
  // change must last more than 3 s to count.
  const int64_t since_usable = checks.mapping_usable.update(!(usable || !c.live()), c.now_us);
  const int64_t since_unusable = checks.mapping_unusable.update(usable || !c.live(), c.now_us);
  // The since-reset flag allows one raise between resets: after a raise and a clear, a new loss of
  // GPS posts nothing until a reset has passed.
  if (!checks.mapping_active && !checks.mapping_raised_since_reset && !usable && !c.inputs.reset_in_progress &&
      since_usable > kMappingChangeUs) {
    c.monitor.outputs.post_event(SystemLog::EVENT_CODE_LINTREL_MAPPING_DISABLED_UNSTABLE_GPS, true, 1);
    checks.mapping_active = true;
    checks.mapping_raised_since_reset = true;
  } else if (checks.mapping_active && usable && since_unusable > kMappingChangeUs) {
    c.monitor.outputs.post_event(SystemLog::EVENT_CODE_LINTREL_MAPPING_DISABLED_UNSTABLE_GPS, false, 1);
    checks.mapping_active = false;
  }
  if (c.inputs.reset_in_progress) checks.mapping_raised_since_reset = false;
}

// Counts the sections that are not disabled among at most the first six; without Lintrel modules
// the count is 0, which keeps the calibration check quiet.
int enabled_drive_sections(const GpsThreadInputs& inputs, const PlanterConfig& config) {
  if (!inputs.lintrel_present) return 0;
  const auto& sections = veltrin::config::active_drive_sections(config);
  int rows = 0;
  for (int i = 0; i < sections.size() && i < kCalibratedSections; ++i) {
    if (sections.Get(i).state() != veltrin::config::PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_DISABLED)
      ++rows;
  }
  return rows;
}

void check_radar_calibration(const CheckContext& c) {
  GpsEventCheck& check = c.checks().radar_calibration;
  // The negated comparison takes 0 and negative pulse counts alike as not calibrated.
  const bool uncalibrated = c.live() && c.block().radar_present == 1 && c.calibrated_rows >= 1 &&
                            !(c.config.sensors().radar().pulses_per_foot() > 0.0f);
  const int64_t held_us = check.raise_held.update(uncalibrated, c.now_us);
  // Fed with the opposite condition, so one of the two timers is running at any time. Losing the
  // radar or entering mode 1 therefore also clears the event, after more than 5 s.
  const int64_t gone_us = check.clear_held.update(!uncalibrated, c.now_us);
  if (held_us > kRadarCalibrationRaiseUs && !check.active) {
    c.monitor.outputs.post_event(SystemLog::EVENT_CODE_LINTREL_RADAR_NOT_CALIBRATED, true, 1);
    check.active = true;
  } else if (gone_us > kRadarCalibrationClearUs && check.active) {
    c.monitor.outputs.post_event(SystemLog::EVENT_CODE_LINTREL_RADAR_NOT_CALIBRATED, false, 1);
    check.active = false;
  }
}

struct VelocityConditions {
  bool radar_stable = false;
  bool speed_stable = false;
  bool both_stable = false;
  bool radar_missing = false;
  bool mismatch = false;
  bool radar_missing_clear = false;
  bool mismatch_clear = false;

  // One bit for each condition, so a pass can be compared with the last in a single test: both
  // speeds stable and both_stable set gives 1 + 2 + 4 = 7.
  uint32_t bits() const {
    return (radar_stable ? 1u : 0u) | (speed_stable ? 2u : 0u) | (both_stable ? 4u : 0u) |
           (radar_missing ? 8u : 0u) | (mismatch ? 16u : 0u) | (radar_missing_clear ? 32u : 0u) |
           (mismatch_clear ? 64u : 0u);
  }
};

void log_velocity_transition(GpsVelocityCheck& check, const VelocityConditions& v, float gps_avg, float radar_avg) {
  if (v.bits() == check.logged_conditions) return;
  // Stored even when the detailed log is off, so switching it on does not log an old change.
  check.logged_conditions = v.bits();
  if (opt::d_detailed_log == 0) return;
  debug_printf(DLOG_TS
               "velocitydata changed: radar_stable=%d speed_stable=%d both_stable=%d radar_missing=%d mismatch=%d "
               "radar_missing_clear=%d mismatch_clear=%d gps_avg=%.2f radar_avg=%.2f\n",
               get_current_time_us(), v.radar_stable, v.speed_stable, v.both_stable, v.radar_missing, v.mismatch,
               v.radar_missing_clear, v.mismatch_clear, static_cast<double>(gps_avg), static_cast<double>(radar_avg));
}

void log_velocity_event(const char* name, bool active) {
  if (opt::d_detailed_log != 0)
    debug_printf(DLOG_TS "velocitydata changed: %s active=%d\n", get_current_time_us(), name, active ? 1 : 0);
}

// With electric drives every planter row counts; otherwise the enabled drive sections do. The
// events below need at least one.
int velocity_rows(const CheckContext& c) {
  if (ThreadComm::has_electric_drives(c.config)) return static_cast<int>(c.config.planter().num_rows());
  return c.calibrated_rows;
}

// Compares the averaged radar and GPS speeds. All conditions are worked out first from one pair of
// averages, then the timers turn them into a missing-radar event and a mismatch event, each with
// its own clear condition.
void check_velocity(const CheckContext& c) {
  GpsVelocityCheck& check = c.checks().velocity;
  const gps_status& block = c.block();
  if (c.inputs.reset_in_progress) {
    check.missing_popup_shown = false;
    check.mismatch_since_reset = false;
  }
  // Remembers that a radar was there, so its later loss can be reported while a planter that never
  // had one stays quiet. Only a reset with the radar absent forgets it.
  if (block.radar_present == 1) {
    check.radar_seen = true;
  } else if (c.inputs.reset_in_progress) {
    check.radar_seen = false;
  }
  const int rows = velocity_rows(c);
  const float radar_avg = c.monitor.radar_speeds.mean(c.now_us);
  const float gps_avg = c.monitor.gps_speeds.mean(c.now_us);
  VelocityConditions v;
  v.radar_stable = radar_avg >= 0.0f;
  if (!v.radar_stable) check.radar_unstable_us = c.now_us;
  v.speed_stable = spread(c.monitor.gps_speeds.values()) <= kSpeedSpreadStableMph;
  if (!v.speed_stable) check.gps_unstable_us = c.now_us;
  // Each time holds the last pass at which that speed was unstable. If the radar was last unstable
  // at 100 s and GPS at 104 s, both count as stable from 114 s.
  v.both_stable = v.speed_stable && v.radar_stable && c.now_us - check.radar_unstable_us >= kBothStableUs &&
                  c.now_us - check.gps_unstable_us >= kBothStableUs;
  const float diff = std::fabs(gps_avg - radar_avg);
  const float pulses_per_foot = c.config.sensors().radar().pulses_per_foot();
  // A radar average of 0 and the empty value -1 both count as missing, so radar_stable is not
  // required. The GPS speed must be at least 1 mph, since a standing planter gives no radar speed
  // either.
  v.radar_missing = v.speed_stable && c.live() && !c.simulated() && rows >= 1 && gps_avg >= kMovingMph &&
                    check.radar_seen && pulses_per_foot > 0.0f && radar_avg <= 0.0f;
  // Leaves out a missing radar, which would otherwise show up as a difference too: GPS 5.0 and
  // radar 0 is a missing radar, GPS 5.0 and radar 4.3 a mismatch.
  v.mismatch = !check.mismatch_since_reset && v.both_stable && c.live() && !c.simulated() && c.inputs.planting &&
               rows >= 1 && diff > kMismatchMph && !v.radar_missing;
  v.radar_missing_clear = v.speed_stable && gps_avg >= kMovingMph && block.radar_present == 1 && radar_avg >= kMovingMph;
  v.mismatch_clear = v.both_stable && c.live() && diff <= kMatchMph;
  log_velocity_transition(check, v, gps_avg, radar_avg);

  GpsMonitorOutputs& outputs = c.monitor.outputs;
  // The last argument of the event is 1 for the first raise since a reset and 0 for repeats, as
  // this event may come and go many times.
  if (check.missing_held.update(v.radar_missing, c.now_us) > kRadarMissingRaiseUs && !check.missing_raised) {
    outputs.post_event(SystemLog::EVENT_CODE_GPS_RADAR_MISSING, true, check.missing_popup_shown ? 0 : 1);
    log_velocity_event("EVENT_CODE_INCAB_RADAR_MISSING", true);
    check.missing_raised = true;
    check.missing_popup_shown = true;
  }
  // No test of mismatch_raised is needed: mismatch_since_reset, set here, makes the condition
  // false from the next pass on and so stops the timer.
  if (check.mismatch_held.update(v.mismatch, c.now_us) > kMismatchRaiseUs) {
    outputs.post_event(SystemLog::EVENT_CODE_LINTREL_RADAR_AND_GPS_DIFFER, true, 1);
    log_velocity_event("EVENT_CODE_LINTREL_RADAR_AND_GPS_DIFFER", true);
    check.mismatch_raised = true;
    check.mismatch_since_reset = true;
  }
  // Cannot hold together with the raise condition, which needs a radar average of 0 or less where
  // this needs 1 mph or more.
  if (check.missing_clear_held.update(v.radar_missing_clear, c.now_us) > kRadarMissingClearUs &&
      check.missing_raised) {
    outputs.post_event(SystemLog::EVENT_CODE_GPS_RADAR_MISSING, false, 0);
    log_velocity_event("EVENT_CODE_INCAB_RADAR_MISSING", false);
    check.missing_raised = false;
  }
  if (check.mismatch_clear_held.update(v.mismatch_clear, c.now_us) > kMismatchClearUs && check.mismatch_raised) {
    outputs.post_event(SystemLog::EVENT_CODE_LINTREL_RADAR_AND_GPS_DIFFER, false, 1);
    log_velocity_event("EVENT_CODE_LINTREL_RADAR_AND_GPS_DIFFER", false);
    check.mismatch_raised = false;
  }
  mirror(c, c.block().radar_missing, check.missing_raised);
}

void check_speed_sentences(const CheckContext& c) {
  GpsChecks& checks = c.checks();
  if (checks.speed_sentences_done) return;
  const auto& rates = c.block().sentence_rates;
  // GGA sentences carry position but no ground speed, which RMC and VTG do. The warning matters
  // only if the configuration takes its speed from GPS.
  const bool gga_only = rates[kGpsRateGga] > 0 && rates[kGpsRateRmc] == 0 && rates[kGpsRateVtg] == 0 && c.live() &&
                        !c.simulated() &&
                        c.config.gps().correction_mode() == PlanterConfig::GPS::GPS_CORRECTION_MODE_GPS_SPEED;
  const int64_t held_us = checks.speed_sentences.update(gga_only, c.now_us);
  if (held_us < kSpeedSentencesUs) return;
  c.monitor.outputs.post_popup(c.monitor.popups.speed_sentences);
  if (popups_logged()) {
    debug_printf(DLOG_TS "GPS Popup - Speed data is not available from GPS: %.3lf\n", get_current_time_us(),
                 seconds(held_us));
  }
  // Changes the configured mode away from GPS speed, the setting that the condition above depends
  // on.
  c.monitor.outputs.set_gps_correction_mode(PlanterConfig::GPS::GPS_CORRECTION_MODE_ENABLED);
  checks.speed_sentences_done = true;
}

}  // namespace

// now_us has to be on the same clock as the packet header times, because the averagers are filled
// with those and read at now_us.
void run_gps_checks(GpsMonitor& monitor, const GpsThreadInputs& inputs, const PlanterConfig& config, int64_t now_us) {
  // The sections are counted once here for the calibration and velocity checks.
  const CheckContext c{monitor, inputs, config, now_us, enabled_drive_sections(inputs, config)};
  check_no_gps(c);
  check_comm_quality(c);
  check_utilisation(c);
  check_unstable_gps(c);
  check_swath_rate(c);
  check_mapping(c);
  check_radar_calibration(c);
  check_velocity(c);
  check_speed_sentences(c);
}
