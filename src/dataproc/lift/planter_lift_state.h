// The planter lift state from up to four inputs (CPM, lift sensor, row
// modules' planter height, row lift sensors), each expiring 5 s after its
// latest message, and the end-of-pass count. The planter control thread owns
// the master instance, feeds it and publishes its changes; the data
// processing thread keeps a copy of the first 24 bytes from the lift packets
// or fills it from recorded field-map records.
//
// End of pass: LOWERED -> LIFTED on lift; LIFTED -> LOWERED on lowering;
// LIFTED -> LIFTED_PASS_COMPLETE when, lifted after at least 500 ft of
// planting, the heading has turned by 120 degrees or more;
// LIFTED_PASS_COMPLETE -> LOWERED_PASS_COMPLETE on lowering;
// LOWERED_PASS_COMPLETE -> LIFTED_PASS_COMPLETE on lift, -> LOWERED when
// planting starts; any state -> LIFTED_PASS_COMPLETE on a field change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ClockSource;
class LiftOutputs;
struct planting_log_data_t;
namespace ThreadComm {
struct PlanterControlPlanterHeightPacket;
struct RowLiftSensor;
}  // namespace ThreadComm
namespace veltrin::config {
class PlanterConfig;
}

struct PlanterLiftState {
  enum PassState : int32_t { LOWERED = 0, LIFTED = 1, LIFTED_PASS_COMPLETE = 2, LOWERED_PASS_COMPLETE = 3 };

  static constexpr std::size_t kInputBytes = 24;
  static constexpr int64_t kInputLifetimeUs = 5'000'000;
  static constexpr int64_t kRepublishAfterUs = 1'000'000;
  static constexpr float kPassDistanceFt = 500.0f;

  // Publishes through the posting outputs, reads now from the system clock.
  PlanterLiftState();
  PlanterLiftState(LiftOutputs& outputs, ClockSource& clock);

  // The inputs: the first 24 bytes, as the lift packet carries them.
  uint8_t known = 0;
  uint8_t lift_sensor_calibrated = 0;
  uint8_t cpm_present = 0;
  uint8_t cpm_lifted = 0;
  uint8_t lift_sensor_present = 0;
  uint8_t lift_sensor_lifted = 0;
  uint8_t srm_present = 0;
  uint8_t srm_state = 0;  // 0 lowered, 1 lifted, 2 transport
  uint8_t row_count = 0;
  uint8_t row_lifted = 0;
  uint8_t spare[2] = {};
  float lift_sensor_height = 0.0f;  // percent
  float srm_height = 0.0f;
  int32_t pass_count = 0;
  int64_t time_us = 0;

  uint8_t last_published[kInputBytes] = {};
  uint8_t last_commanded[kInputBytes] = {};
  int32_t row_total = 0;
  int32_t drives_configured = 0;
  int32_t drives_configured_commanded = 0;
  std::string field_identity;
  int32_t pass_state = LIFTED_PASS_COMPLETE;
  float heading_at_lift = 0.0f;
  float pass_distance_ft = 0.0f;
  int32_t pass_heading_threshold = 120;
  int64_t last_publish_time_us = 0;
  int32_t simulated_lowering = 0;
  int64_t cpm_time_us = 0;
  int64_t lift_sensor_time_us = 0;
  int64_t srm_time_us = 0;
  int64_t row_time_us = 0;

  // Where publications go and where now is read.
  LiftOutputs* outputs;
  ClockSource* clock;

  bool rows_lifted() const { return row_count > 0 && row_lifted != 0; }
  bool is_known() const {
    return cpm_present != 0 || (lift_sensor_present != 0 ? lift_sensor_calibrated != 0 : srm_present != 0) ||
           row_count > 0;
  }
  bool is_lifted() const {
    if (cpm_present != 0) return cpm_lifted != 0;
    if (lift_sensor_present != 0) return lift_sensor_calibrated != 0 ? lift_sensor_lifted != 0 : rows_lifted();
    if (srm_present != 0) return srm_state != 0;
    return rows_lifted();
  }
  // "Lifted", "Lowered", "Transport" or "--", translated.
  const char* text() const;
  void update_known() { known = is_known() ? 1 : 0; }

  // Row total, drives configured and calibration from a new configuration;
  // then publishes.
  void configure(const veltrin::config::PlanterConfig& config);
  void set_cpm_lift(int64_t time, int lift_value);
  void set_lift_sensor(float height_percent, int lifted_flag);
  void process_srm_planter_height(const ThreadComm::PlanterControlPlanterHeightPacket& message);
  // Counts the rows below the row total that the entries carry.
  void set_row_status(std::span<const ThreadComm::RowLiftSensor> rows);
  // Sends the lift data when the inputs changed or 1 s passed since the
  // last one, and the planter height command when what it carries changed.
  // time 0 reads now.
  void publish(int64_t time = 0);

  // Expires stale inputs and steps the pass state; on every loop pass of the
  // planter control thread. planting: planting and no auto-load running.
  void end_of_pass_check(float heading, int64_t now, bool planting, std::string_view field);
  void add_pass_distance(float distance_ft) { pass_distance_ft += distance_ft; }

  // The lift inputs a recorded field-map record gives (replay).
  void fill_from_module_data(const planting_log_data_t& record, const veltrin::config::PlanterConfig& config);

 private:
  bool expire_inputs(int64_t now, bool planting);
  void step_pass_state(float heading, int64_t now, bool planting);
};
static_assert(offsetof(PlanterLiftState, lift_sensor_height) == 12);
static_assert(offsetof(PlanterLiftState, pass_count) == 20);
static_assert(offsetof(PlanterLiftState, time_us) == PlanterLiftState::kInputBytes);
