// The kDose pump calibration: for one kDose HD product, the pump PWM duty
// cycles that deliver the expected total flow at a high and then a low
// rate point, found by overriding the pump in steps from the product's
// minimum duty cycle and recording what the modules report after each
// step settled. The result stays in the record the screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "config/change_set/config_ref.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/kdose_product_view.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

namespace veltrin::config {
class PlanterConfig_Fertility_Product;
}  // namespace veltrin::config

class KDosePumpCalibration {
 public:
  enum State : uint32_t {
    IDLE_STATE,  // "IDLE"
    ACTIVE,
    COMPLETE,
    STOPPED_USER,
    STOPPED_SWITCHES,
    ABORTED_HIGH_PRESSURE,
    ABORTED_NO_KDOSE_DATA,
    STOPPED_ERROR,
    STOPPED_UNKNOWN,
  };
  enum RateStage : uint32_t { MINIMUM, MAXIMUM };
  enum DutyCycleStage : uint32_t { STEPPED_TO_OFF, AT_RATE_SETTLING, AT_RATE_RECORDING };
  enum Status : uint32_t {
    OK,
    HIGH_PUMP_PRESSURE,
    LOW_KDOSE_HD_PRESSURE,
    LOW_TOTAL_RATE,
    HIGH_TOTAL_RATE,
    HIGH_BALL_POSITION,
    NO_KDOSE_DATA,
  };
  static constexpr int32_t kCode = 26;
  static constexpr int64_t kOverrideGapUs = 200'000;
  static constexpr int64_t kGuiMinGapUs = 200'000;
  static constexpr int64_t kGuiMaxGapUs = 500'000;

  // The start command's rate points: gpa and mph.
  struct Points {
    float min_rate;
    float min_speed;
    float max_rate;
    float max_speed;
  };

  static const char* state_name(uint32_t state);
  static const char* rate_stage_name(uint32_t stage);
  static const char* duty_cycle_stage_name(uint32_t stage);
  static const char* status_name(uint32_t status);
  // Any thread: the smallest and largest expected flow (gpm) of one row
  // of the product, from the module widths of the products' records.
  static std::pair<float, float> row_gpm_range(int32_t product, float rate, float speed,
                                               const veltrin::config::PlanterConfig& config,
                                               const KDoseProductView& view);

  explicit KDosePumpCalibration(ClockSource& clock = system_clock_source(),
                                HealthCheckOutputs& outputs = default_health_check_outputs());
  KDosePumpCalibration(const KDosePumpCalibration&) = delete;
  KDosePumpCalibration& operator=(const KDosePumpCalibration&) = delete;

  void update_config(const veltrin::config::ConfigRef& config);
  void start_calibration(uint32_t id, uint32_t product, const veltrin::config::ConfigRef& config, const Points& points,
                         const KDoseProductView& view);
  void stop_calibration();
  // The 50 ms tick.
  void update_state(uint8_t switches, const system_info_data& info);
  // Each kDose diagnostics packet, after the products' records took it.
  void process_kdose_status_data(const KDoseProductView& view);
  // Each kDose status packet, after the products' records took it.
  void process_kdose_diagnostics_data(const KDoseProductView& view);

  uint32_t state() const { return record_.state; }
  const KDosePumpCalibrationRecord& record() const { return record_; }

 private:
  using Point = KDosePumpCalibrationRecord::Point;
  using Step = KDosePumpCalibrationRecord::Step;

  // The running sums of the current step, per row and in total.
  struct RowSums {
    double flow = 0.0;
    double flow_gpm = 0.0;
    double row_pressure = 0.0;
    double ball_position = 0.0;
    int64_t flow_stability = 0;
    int64_t pressure_stability = 0;
  };
  struct StepSums {
    std::array<RowSums, kKDoseTestRows> rows{};
    double total_flow = 0.0;
    int64_t flow_stability = 0;
    int64_t pressure_stability = 0;
    uint32_t stability_count = 0;
  };

  bool logging() const;
  bool forced() const;
  bool settings_allowed(const veltrin::config::PlanterConfig& config, const Points& points) const;
  const veltrin::config::PlanterConfig_Fertility_Product* product_settings() const;
  void initialise_record();
  void take_settings();
  Point& point() { return record_.point[record_.rate_stage & 1]; }
  Step& step() { return point().step[record_.cycle % kKDosePumpCalibrationSteps]; }
  bool recording_allowed() const;
  void _update_state();
  void act_on_state_change(int64_t now);
  void post_stop_event(int32_t code, const char* reason);
  void _rate_stage_start();
  void _duty_cycle_step_start();
  void _find_next_stage_change_time();
  void _duty_cycle_step_stage_finish(Status status);
  void _duty_cycle_step_finish(Status status);
  Status judge_step();
  void end_calibration(State state);
  void _send_override_planter_control(float rate, float speed);
  void _send_override_planter_control_for_present_stage();
  void _send_override_kdose_pump_pwm(bool enabled, uint32_t pwm);
  void _send_override_kdose_pump_pwm_for_present_stage();
  void _send_calibration_finished_commands();
  void _send_data_to_gui();

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  KDosePumpCalibrationRecord record_{};
  veltrin::config::ConfigRef config_;
  int32_t product_ = -1;
  KDoseTestRows rows_;
  uint32_t previous_state_ = IDLE_STATE;
  bool gui_due_ = false;
  bool gui_urgent_ = false;
  int64_t last_gui_us_ = 0;
  int64_t last_planter_override_us_ = 0;
  int64_t last_pwm_override_us_ = 0;
  StepSums sums_;
};
