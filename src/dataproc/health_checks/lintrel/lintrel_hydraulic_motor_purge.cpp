/*
 * Steps the purge through its states, with one pass of _update_state for each start, cancel or
 * tick. A start waits for the auto-load switches; once they are held, the motors go on with the
 * clutch bytes at 0, and the purge ends when its time is up, the switches are released or the user
 * cancels. The entry time kept by the base class times the purge, and stop_sent_ keeps an exit
 * from sending its stop twice. The record goes to the GUI when the state changes.
 */
#include "dataproc/health_checks/lintrel/lintrel_hydraulic_motor_purge.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "packets/gui_packets.h"

void LintrelHydraulicMotorPurge::start_calibration(const veltrin::config::ConfigRef& config) {
  LINTREL_LOG("LintrelHydraulicMotorPurge::start_calibration");
  if (lnm_present(0) && !active(state_)) {
    config_ = config;
    state_ = kWaitingForSwitches;
    // A reading from before the start is not taken: the next tick reads the switches.
    switches_ok_ = false;
    stop_sent_ = false;
  }
  _update_state();
}

void LintrelHydraulicMotorPurge::cancel_calibration() {
  LINTREL_LOG("LintrelHydraulicMotorPurge::cancel_calibration");
  if (active(state_)) {
    // The state leaves the active ones before _stop_purge runs, because _stop_purge turns a still
    // active state into kNoModule.
    state_ = kStoppedUser;
    LINTREL_LOG("LintrelHydraulicMotorPurge::cancel_calibration _state -> %d calling _stop_purge", state_);
    _stop_purge();
  }
  _update_state();
}

void LintrelHydraulicMotorPurge::update_state(uint8_t switches, const system_info_data& info) {
  switches_ok_ = autoload_switches_held(switches, info);
  _update_state();
}

void LintrelHydraulicMotorPurge::_update_state() {
  const int64_t now = now_us();
  if (state_ == kWaitingForSwitches) {
    if (switches_ok_) {
      state_ = kPurging;
      LINTREL_LOG("LintrelHydraulicMotorPurge::update_state autoload set _state -> %d calling _start_purge", state_);
      _start_purge();
    }
  } else if (state_ == kPurging) {
    const int64_t elapsed = now - entry_us_;
    // Held between 0 and kPurgeUs, while duration_us below takes the raw time: a tick at 1,020,000
    // µs gives elapsed_us 1,000,000 and duration_us 1,020,000.
    record_.elapsed_us = static_cast<int32_t>(std::clamp<int64_t>(elapsed, 0, kPurgeUs));
    if (!switches_ok_) {
      state_ = kSwitchesReleased;
      LINTREL_LOG("LintrelHydraulicMotorPurge::_update_state autoload released _state -> %d calling _stop_purge",
                  state_);
      _stop_purge();
    } else if (elapsed >= kPurgeUs) {
      record_.duration_us = static_cast<int32_t>(elapsed);
      state_ = kFinished;
      LINTREL_LOG(
          "LintrelHydraulicMotorPurge::update_state purge finished duration=%.2f _state -> %d calling _stop_purge",
          static_cast<double>(elapsed) / 1e6, state_);
      _stop_purge();
    }
  }
  if (state_ != acted_state_) {
    LINTREL_LOG("LintrelHydraulicMotorPurge::update_state _state %d -> %d", acted_state_, state_);
    if (state_ == kFinished) record_completion();
    // Catches an exit that has sent no stop: when _start_purge finds no module, the state goes
    // from waiting straight to kNoModule. The other exits have called _stop_purge already, which
    // set stop_sent_.
    if (active(acted_state_) && !active(state_) && !stop_sent_) {
      LINTREL_LOG(
          "LintrelHydraulicMotorPurge::_update_state state changed from active no not active calling _stop_purge");
      _stop_purge();
    }
    // Comes last because the tests above need the old acted_state_. It also sets the entry time
    // the purge is timed from, so elapsed is first computed on a later pass.
    take_state_change(now);
    send_now_ = true;
  }
  _send_data_to_gui();
}

void LintrelHydraulicMotorPurge::_start_purge() {
  record_.elapsed_us = 0;
  record_.duration_us = 0;
  record_.start_date = wall_s();
  if (lnm_present(0)) {
    LINTREL_LOG(
        "LintrelHydraulicMotorPurge::_start_purge sending _START_CAL_OR_TEST _LINTREL_HYDRAULIC_MOTOR_PURGE to "
        "planter control");
    post_start(kCode);
    _set_lintrel_purge(1);
  } else {
    LINTREL_LOG("LintrelHydraulicMotorPurge:  no LNMs are present");
    state_ = kNoModule;
  }
}

void LintrelHydraulicMotorPurge::_stop_purge() {
  _set_lintrel_purge(0);
  LINTREL_LOG(
      "LintrelHydraulicMotorPurge::_stop_purge sending _STOP_CAL_OR_TEST _LINTREL_HYDRAULIC_MOTOR_PURGE to "
      "planter control");
  post_stop(kCode);
  if (active(state_)) {
    state_ = kNoModule;
    record_.elapsed_us = 0;
  }
  post_result_event("Hydraulic Motor Purge: Stopped");
  stop_sent_ = true;
}

void LintrelHydraulicMotorPurge::_set_lintrel_purge(int on) {
  using PurgeSwath = veltrin::config::PlanterConfig_SwathControl;
  LINTREL_LOG("LintrelHydraulicMotorPurge::_set_lintrel_purge(%d)", on);
  const PurgeSwath& swath = planter_config().swath_control();
  const bool harness = swath.control_style() == PurgeSwath::CONTROL_DRIVELINE_DISCONNECTS &&
                       swath.clutch_type() == PurgeSwath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
  LintrelOutputBytes clutches{};
  // Clutch and motor bytes are opposites: on sends clutches 0 and motors 1, off sends clutches 1
  // and motors 0.
  clutches.fill(on != 0 ? 0 : 1);
  post_clutches(harness ? 0 : 1, clutches);
  LINTREL_LOG("LintrelHydraulicMotorPurge::_set_lintrel_purge Clutches: %s", lintrel_bytes_text(clutches).c_str());
  LintrelOutputBytes motors{};
  motors.fill(on != 0 ? 1 : 0);
  post_motors(motors, motors);
  LINTREL_LOG("LintrelHydraulicMotorPurge::_set_lintrel_purge Motors: %s   0000", lintrel_bytes_text(motors).c_str());
}

void LintrelHydraulicMotorPurge::_send_data_to_gui() {
  if (state_ == sent_state_ && !send_now_) return;
  record_.purge_state = state_;
  post_gui(GUI_DATA_IN_LINTREL_MOTOR_PURGE, &record_, sizeof record_);
  LINTREL_LOG("LintrelHydraulicMotorPurge::_send_data_to_gui purge_state=%d", state_);
  send_now_ = false;
}
