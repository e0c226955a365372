// The liquid motor calibration: turns the liquid (or granular) drive motor
// at liquid_cal_rpm until the encoder pulses reported by the Lintrel module
// make liquid_cal_revs pump revolutions, and reports the revolutions
// measured to the calibration screen.
#pragma once

#include <cstdint>

#include "config/change_set/config_ref.h"
#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "platform/clock_source.h"

class HealthCheckOutputs;

// Result codes shown to the operator.
enum LiquidMotorCalResult : int32_t {
  kLiquidCalRunning = 0,
  kLiquidCalMeasuring = 1,
  kLiquidCalStopping = 2,
  kLiquidCalCompleted = 3,
  kLiquidCalCancelled = 4,
  kLiquidCalNoMotor = 5,
};

class LiquidMotorCal {
 public:
  // The calibration kind of the planter-control commands.
  static constexpr int32_t kCalibrationId = 12;

  LiquidMotorCal();
  LiquidMotorCal(ClockSource& clock, HealthCheckOutputs& outputs);

  // Takes the configuration and starts when a Lintrel module is present and
  // no run is active.
  void start(const veltrin::config::ConfigRef& config, bool lintrel_present);
  void cancel();
  void set_config(const veltrin::config::ConfigRef& config) { config_ = config; }
  // A Lintrel module's drive report (DC_PACKET_TYPE_SV_DATA).
  void add_pulses(const ThreadComm::DcBodyHeader& packet);
  void on_variable_rate_state() { step(); }
  // With the x86 option, pulses as the motor would report them, while no
  // Lintrel module has reported its own in this run.
  void simulate();
  void step();

  int32_t state() const { return state_; }
  int32_t pulses() const { return pulses_; }
  float revs() const { return revs_; }
  int32_t result() const { return result_; }

 private:
  bool idle() const { return state_ == 0 || state_ == 9 || state_ == 10; }
  void start_motor();
  void measure(int64_t now);
  void stop_motor();
  void report(int64_t now);

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  int32_t state_ = 0;
  int32_t prev_state_ = -1;
  int64_t state_time_ = 0;
  veltrin::config::ConfigRef config_;
  bool lintrel_present_ = false;
  int32_t motor_ = -1;
  bool motor_running_ = false;
  int32_t pulses_ = 0;
  bool module_pulses_ = false;  // the module reported pulses in this run
  float revs_ = 0.0f;
  int64_t pulse_time_ = 0;
  int32_t result_ = kLiquidCalRunning;
  int32_t sent_result_ = -1;
  int64_t sent_time_ = 0;
  int64_t log_time_ = 0;
  int64_t sim_time_ = 0;
};
