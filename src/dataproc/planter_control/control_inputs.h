// What the planter control thread keeps of the news that arrives between
// fixes: the radar, Lintrel and drive speed sources with their times and
// the rules that drop a stale one back to GPS, the in-cab switch, module
// presence, the time of the latest spacing news, the calibration or test in
// progress with its pending stop, and the gyro and accelerometer peaks.
// Times are microseconds on the program clock. Planter control thread only.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/gps_filter/timed_sample_window.h"
#include "dataproc/planter_location/motion_peak_hold.h"

struct PlanterControlSrmGyroPacket;
struct PlanterControlLnmPresencePacket;
namespace ThreadComm {
struct PlanterControlIncabStatusPacket;
}

// Lintrel speed sources.
inline constexpr int32_t kLintrelSpeedGps = 0;
inline constexpr int32_t kLintrelSpeedRadar = 1;
inline constexpr int32_t kLintrelSpeedModule = 2;
// The drive speed-source code that means GPS.
inline constexpr int32_t kDriveSpeedGps = 1;

class ControlInputState {
 public:
  static constexpr int64_t kSourceStaleUs = 4'000'000;
  static constexpr int64_t kSpacingNewsUs = 1'000'000;
  // The calibration id whose stop waits while the auto-load runs.
  static constexpr int32_t kStopWaitsForAutoload = 23;

  // The control module's ground speed in mph.
  static float cpm_speed_mph(uint16_t mm_per_s);

  // PLANTER_CONTROL_IN_INCAB_STATUS: the switch byte and its predecessor,
  // the planting switch, the radar speed when valid, the radar history.
  void take_incab_status(const ThreadComm::PlanterControlIncabStatusPacket& packet);
  // PLANTER_CONTROL_IN_LNM_VR_DATA: the Lintrel speed source; news time now.
  void take_lnm_vr_data(int32_t speed_source, int64_t now_us);
  // The Lintrel module's own speed, hundredths of ft/s, at time.
  void take_lnm_module_speed(uint16_t hundredths_fps, int64_t time_us);
  // PLANTER_CONTROL_IN_SRM_STATUS: the low four bits of its first byte; now.
  void take_srm_status(uint8_t first_byte, int64_t now_us);
  void take_lnm_presence(const PlanterControlLnmPresencePacket& packet);
  // PLANTER_CONTROL_IN_LNM_CONTROL_FLAGS: bit 1 the Lintrel flag; bits 0
  // and 1 the control flag.
  void take_lnm_control_flags(uint8_t flags);
  // PLANTER_CONTROL_IN_SRM_GYRO into the two peak holds.
  void take_gyro(const PlanterControlSrmGyroPacket& packet);
  // PLANTER_CONTROL_IN_CAL_HOLD: the hold is 1 when the flag is 0.
  void take_cal_hold(int32_t flag) { cal_hold = flag == 0 ? 1 : 0; }
  void note_spacing_news(int64_t now_us) { spacing_news_us = now_us; }

  // A start request: taken when no id is active, when it is the active id,
  // or when id 2 comes while id 1 is active; the id becomes the active one.
  bool accept_start(int32_t id);
  // A stop request for the active id becomes the pending stop.
  void request_stop(int32_t id);
  // The pending stop to carry out now (0: none): dropped when its id is no
  // longer active; waits while the auto-load runs for id 23; else the
  // active and pending ids become 0.
  int32_t take_due_stop(bool autoload_active);

  // Periodic bookkeeping, in the thread's order.
  void update_incab_presence() { incab_present = incab_reported || lintrel_control_flag; }
  bool spacing_news_stale(int64_t now_us) const { return is_stale(spacing_news_us, now_us, kSpacingNewsUs); }
  // A Lintrel or drive speed source whose news is more than 4 s old or from
  // the future falls back to GPS, with its debug line.
  void drop_stale_sources(int64_t now_us);
  void expire_motion(int64_t now_us) {
    gyro.expire(now_us);
    accel.expire(now_us);
  }
  // A fix was taken: the peaks start a new interval.
  void restart_motion() {
    gyro.restart();
    accel.restart();
  }

  // The GPS filter's alternate-speed selector: with electric drives radar (1)
  // when the drive speed-source code is 2 or 4, else none (0); otherwise the
  // Lintrel speed source.
  int32_t alternate_speed_selector(bool electric_drives) const;
  bool lintrel_present() const { return lintrel_reported || lintrel_flag; }

  // Radar, mph; the speed and time change only with a valid report.
  float radar_mph = 0.0f;
  int64_t radar_time_us = 0;
  bool radar_valid = false;
  TimedSampleWindow radar_history;
  int32_t lintrel_speed_source = kLintrelSpeedGps;
  int64_t lintrel_vr_data_us = 0;
  float lintrel_module_mph = 0.0f;
  int64_t lintrel_module_us = 0;
  int32_t drive_speed_source = kDriveSpeedGps;
  int64_t srm_status_us = 0;
  uint8_t switch_byte = 0;
  uint8_t previous_switch_byte = 0;
  bool planting_switch = false;
  bool master_off = false;
  bool lintrel_reported = false;  // Lintrel module 1 active
  bool incab_reported = false;    // any Lintrel module active or expected
  bool lintrel_flag = false;
  bool lintrel_control_flag = false;
  bool incab_present = false;
  int64_t spacing_news_us = 0;
  int32_t active_cal = 0;
  int32_t pending_stop = 0;
  int32_t cal_hold = 0;
  MotionPeakHold gyro;
  MotionPeakHold accel;

 private:
  static bool is_stale(int64_t time_us, int64_t now_us, int64_t limit_us) {
    return now_us - time_us > limit_us || time_us > now_us;
  }

  bool switch_seen_ = false;
};
