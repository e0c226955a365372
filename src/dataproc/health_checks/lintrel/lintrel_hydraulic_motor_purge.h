// The Lintrel hydraulic motor purge: once the auto-load switches are held
// it runs every hydraulic drive motor with all outputs on for one second to
// purge air from the motors. Ticked with the switch byte; keeps nothing in
// the test log. Calibration id and code 10.
#pragma once

#include <cstdint>

#include "dataproc/health_checks/lintrel/lintrel_check.h"

struct system_info_data;

class LintrelHydraulicMotorPurge : public LintrelCheck {
 public:
  static constexpr int32_t kCode = 10;
  static constexpr int64_t kPurgeUs = 1'000'000;

  enum PurgeState : int {
    kIdle = 0,
    kWaitingForSwitches = 1,
    kPurging = 2,
    kFinished = 3,
    kStoppedUser = 4,
    kSwitchesReleased = 5,
    kNoModule = 6,
  };

  explicit LintrelHydraulicMotorPurge(const LintrelCheckContext& context) : LintrelCheck(context) {}

  // Starts unless waiting or purging, when Lintrel module 1 is present.
  void start_calibration(const veltrin::config::ConfigRef& config);
  void cancel_calibration();
  // The tick: reads the switches, then updates.
  void update_state(uint8_t switches, const system_info_data& info);

  const GuiLintrelMotorPurgeRecord& record() const { return record_; }

 private:
  static bool active(int state) { return state == kWaitingForSwitches || state == kPurging; }
  void _update_state();
  void _start_purge();
  void _stop_purge();
  void _set_lintrel_purge(int on);
  void _send_data_to_gui();

  GuiLintrelMotorPurgeRecord record_;
  bool send_now_ = false;
  bool switches_ok_ = false;
  // The stop of the current exit from waiting or purging has been sent.
  bool stop_sent_ = false;
};
