// The kDose quick test: one kDose HD product's pump driven through nine
// stages (closed, default, maximum and minimum rate, closed again), each
// row judged on reaching each rate's window and on its readings there,
// with a pass or fail event and a result record for the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/kdose_product_view.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config

class KDoseQuickTest {
 public:
  enum State : uint32_t {
    IDLE_STATE,  // "IDLE"
    ACTIVE,
    COMPLETE,
    STOPPED_USER,
    STOPPED_MASTER_PLANT_OFF,  // no name of its own
    STOPPED_ERROR,
    STOPPED_UNKNOWN,
  };
  enum Stage : uint32_t {
    START_TEST_CLOSED,
    STEPPED_TO_DEFAULT,
    READING_AT_DEFAULT,
    STEPPED_TO_MAX,
    READING_AT_MAX,
    STEPPED_TO_MIN,
    READING_AT_MIN,
    STEPPED_TO_CLOSED,
    READING_AT_CLOSED,
  };
  static constexpr int32_t kCode = 24;
  static constexpr float kSpeedMid = 5.0f;
  static constexpr float kClosedTolerance = 0.01f;
  static constexpr int64_t kRampGapUs = 200'000;
  static constexpr int64_t kGuiDueUs = 250'000;
  static constexpr int64_t kGuiMinGapUs = 200'000;

  static const char* state_name(uint32_t state);
  static const char* stage_name(uint32_t stage);
  static const char* flow_set_name(int32_t flow_set);

  explicit KDoseQuickTest(ClockSource& clock = system_clock_source(),
                          HealthCheckOutputs& outputs = default_health_check_outputs());
  KDoseQuickTest(const KDoseQuickTest&) = delete;
  KDoseQuickTest& operator=(const KDoseQuickTest&) = delete;

  void update_config(const veltrin::config::ConfigRef& config);
  void start_test(int32_t product, const veltrin::config::ConfigRef& config, const KDoseProductView& view);
  void stop_test();
  // The 50 ms tick.
  void update_state(uint8_t switches, const system_info_data& info);
  // Each kDose diagnostics packet, after the products' records took it.
  void process_kdose_status_data(int64_t now_us, const KDoseProductView& view);

  uint32_t state() const { return record_.state; }
  const KDoseQuickTestRecord& record() const { return record_; }

 private:
  bool logging() const;
  bool forced() const;
  void initialise_record();
  void build_stage_table(const veltrin::config::ConfigRef& config);
  void _update_state();
  void act_on_state_change(int64_t now);
  void finish_stage();
  void enter_stage(uint32_t next);
  void ramp(int64_t now);
  void pace_gui(int64_t now);
  bool _send_data_to_gui();
  void post_stop_event(int32_t code, const char* reason);
  void _process_results();
  void _planter_control_start_or_continue_test(float speed, float ramp_s);
  void _planter_control_start_or_continue_test_with_new_manual_rate(float speed, float rate);
  void _planter_control_start_or_continue_test_with_new_ramped_rate(float speed, float ramp_s, float target);
  void _planter_control_start_or_continue_test_for_new_test_stage(uint32_t stage);
  void _planter_control_stop_test();

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  KDoseQuickTestRecord record_{};
  int32_t product_ = -1;
  KDoseTestRows rows_;
  std::array<float, kKDoseTestRows> row_rates_{};
  std::array<uint8_t, kKDoseTestRows> ramp_flags_{};
  int64_t last_start_packet_us_ = 0;
  int64_t next_stage_change_us_ = 0;
  uint32_t previous_state_ = IDLE_STATE;
  int64_t last_gui_us_ = 0;
  bool all_rows_reached_ = false;
  bool gui_due_ = false;
  bool gui_urgent_ = false;
};
