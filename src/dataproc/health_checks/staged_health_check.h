// The shared shape of the staged health checks: the state vocabulary, the
// switch handshake, the update step's order, planter control running from
// the wait for the switches to the end of the run, the module data
// requests every second while active, the GUI pacing and the CSV period
// schedule. Each test gives its stages, packets, records and results.
#pragma once

#include <cstdint>

#include "dataproc/health_check_outputs/health_check_outputs.h"

class ClockSource;
struct system_info_data;

enum class CheckState : uint32_t {
  Idle,
  WaitingForAutoload,
  Active,
  Complete,
  StoppedUser,
  StoppedMasterPlantOff,
  StoppedMiddleSectionOff,
  StoppedAutoloadReleased,
  StoppedError,
  StoppedUnknown,
};

// The names of the states, numbered as the kRotor tests number them.
const char* check_state_name(CheckState state);

// The cab switch bits of the in-cab module's switch byte.
inline constexpr uint8_t kSwitchMasterPlantOff = 0x80;
inline constexpr uint8_t kSwitchMiddleSectionOff = 0x10;
inline constexpr uint8_t kSwitchAutoloadA = 0x02;
inline constexpr uint8_t kSwitchAutoloadB = 0x20;

// The module network has reported and the in-cab module is active.
bool module_network_up(const system_info_data& info);

// The auto-load switches held, 0x08 and the master plant switch clear, on
// an up module network: the Kalvorn tests and the hydraulic motor purge.
inline constexpr uint8_t kSwitchAutoloadRefused = 0x08;
bool autoload_switches_held(uint8_t switches, const system_info_data& info);

struct SwitchEvaluation {
  bool switches_ok = false;
  CheckState stop_reason = CheckState::StoppedError;
};

// The kRotor tests' reading of the switches; forced sets switches-OK.
SwitchEvaluation evaluate_krotor_switches(uint8_t switches, const system_info_data& info, bool forced);

class StagedHealthCheck {
 public:
  static constexpr int64_t kSecondUs = 1'000'000;
  static constexpr int64_t kGuiDueUs = 250'000;
  static constexpr int64_t kGuiMinGapUs = 200'000;

  StagedHealthCheck(const StagedHealthCheck&) = delete;
  StagedHealthCheck& operator=(const StagedHealthCheck&) = delete;

  CheckState state() const { return state_; }
  uint32_t stage() const { return stage_; }

  // A waiting or running test stops at once; otherwise nothing happens.
  void stop_test();
  // The tick: reads the switches, then runs the update step.
  void update_state(uint8_t switches, const system_info_data& info);

 protected:
  // name is the log lines' prefix, ending in a space.
  StagedHealthCheck(const char* name, const int& debug_option, ClockSource& clock, HealthCheckOutputs& outputs);
  virtual ~StagedHealthCheck() = default;

  bool logging() const;
  // The test's option and the forced-finish option are both on.
  bool forced() const;
  int64_t now_us() const;
  int64_t wall_s() const;
  bool waiting_or_active() const {
    return state_ == CheckState::WaitingForAutoload || state_ == CheckState::Active;
  }

  // Changes the state; the update step acts on it once.
  void set_state(CheckState state) { state_ = state; }
  // The state the update step last acted on.
  CheckState acted_state() const { return acted_state_; }
  void mark_gui_due(bool urgent);
  // Moves to stage, due duration_us after the previous stage change.
  void begin_stage(uint32_t stage, int64_t duration_us);
  // The first stage, due duration_us from now.
  void begin_run(uint32_t stage, int64_t duration_us);
  // Traces the stage just set, named stage, lasting duration_us: the time
  // since the run's start and until its change.
  void trace_stage_set(const char* stage, int64_t duration_us) const;
  // The CSV period ends when_us; 0: no period is open.
  void schedule_csv(int64_t when_us) { csv_next_write_us_ = when_us; }
  int64_t csv_next_write_us() const { return csv_next_write_us_; }
  bool csv_period_open() const { return csv_next_write_us_ != 0; }
  int64_t run_start_us() const { return start_us_; }
  int64_t stage_start_us() const { return stage_start_us_; }
  // The GUI's remaining time: the total while waiting, the run's start
  // plus the total less now while active, else 0.
  uint32_t remaining_us(int64_t total_us) const;
  // Planter control runs the test from its going active until the
  // switches are released.
  bool planter_control_engaged() const { return control_running_; }

  // The update step of the shared shape.
  void _update_state();

  // What the test does at the change time of its current stage.
  virtual void finish_stage() = 0;
  // The test's own acts on entering a state (after the shared ones).
  virtual void enter_state(CheckState state) = 0;
  // Writes the period (or only clears the schedule outside "ACTIVE").
  virtual void _csv_period_write() = 0;
  virtual void _send_data_wanted_packet(bool on) = 0;
  virtual void _planter_control_stop_test() = 0;
  // Posts the GUI record; false when its packet could not be had.
  virtual bool post_gui_record() = 0;
  virtual const char* stage_name_of(uint32_t stage) const = 0;
  // Planter control stops when the switches go after the run went
  // active, also when the run is complete.
  virtual bool stop_control_when_complete() const { return false; }
  // The switches' reading of the tick; the kRotor tests' by default.
  virtual SwitchEvaluation evaluate_switches(uint8_t switches, const system_info_data& info) const;
  // The trace of a run stopped by its switches, after "_update_state ".
  virtual const char* switches_lost_trace() const { return "switches not set correctly during test"; }
  // A module data request traces the next request's time before the
  // request and the times of this one after it, or the other way round.
  virtual bool traces_next_request_first() const { return false; }

  const char* const name_;
  HealthCheckOutputs& outputs_;

 private:
  void act_on_state_change();
  void request_module_data();
  void _send_data_to_gui();

  const int& debug_option_;
  ClockSource& clock_;
  CheckState state_ = CheckState::Idle;
  CheckState acted_state_ = CheckState::Idle;
  uint32_t stage_ = 0;
  int64_t start_us_ = 0;
  int64_t stage_start_us_ = 0;
  int64_t next_stage_us_ = 0;
  int64_t next_data_request_us_ = 0;
  int64_t csv_next_write_us_ = 0;
  int64_t last_gui_us_ = 0;
  bool gui_due_ = false;
  bool gui_urgent_ = false;
  bool gui_failure_logged_ = false;
  bool control_running_ = false;
  SwitchEvaluation switches_;
};
