// The test stand's seed-meter motors: the motor command of the test-stand
// screens, the motor-on flag of the test stand, and every 100 ms one step
// that moves the load speed and the motor distance of the active motor
// toward their targets, changing the revolutions per second by at most the
// limit per step. A change of motor first brings the active one to a stop.
// Each motor command is also sent again once a second. Data communication
// thread only.
#pragma once

#include <cstdint>

#include "comm/periodic_timer.h"

class ClockSource;

namespace ThreadComm {
class comm_in_cx_srm_motor_cmd;
}  // namespace ThreadComm

namespace Comm {

class CxStandConfig;

class CxMotorControl {
 public:
  CxMotorControl(ClockSource& clock, CxStandConfig& config);

  void handle_command(const ThreadComm::comm_in_cx_srm_motor_cmd& command);
  // Bit 1 of the test stand's status byte: the meter motor runs.
  void set_motor_on(int on);
  // The one-second refresh of each motor command and the control step when due.
  void run(int64_t now_us);

  // Tenths of feet per second for a speed in mph, saturated to one byte.
  static uint8_t speed_of_mph(float mph);
  // The revolutions-per-second change allowed per step from the limit option.
  static int step_limit();

  uint8_t requested_load_speed() const { return requested_load_speed_; }
  int active_motor() const { return active_motor_; }

 private:
  void recompute_requested();
  void step();

  ClockSource& clock_;
  CxStandConfig& config_;
  uint16_t target_distance_ = 0;
  int enabled_ = 0;
  int requested_motor_ = 0;
  uint8_t speed_ = 0;
  int motor_on_ = 0;
  uint8_t requested_load_speed_ = 0;
  int active_motor_ = 0;
  PeriodicTimer control_timer_;
  PeriodicTimer refresh_timers_[2];
};

}  // namespace Comm
