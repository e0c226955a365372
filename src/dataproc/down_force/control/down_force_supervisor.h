// Downforce control supervision (the DownForceControlState block): whether
// automatic control is enabled and active, the refusals, holds and
// fallbacks, the module's event bits and what the Nimbrel module, the
// control module, the Tessik Connectors and the row modules are told. Runs
// on the data processing thread, which owns the one object.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dataproc/down_force/down_force_outputs.h"
#include "packets/down_force_blocks.h"
#include "syslog/event_status_range.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

inline constexpr int32_t kDownForceRowModules = 55;

// What the tick reads of the data processing thread's state.
struct DownForceTickInputs {
  int64_t now_us = 0;
  int32_t system_mode = 0;
  int32_t run_state = 0;
  bool planter_control_reported = false;
  int32_t nimbrel_module_state = 0;  // 1 present, 3 missing
  int32_t nimbrel_reset_count = 0;
  bool nimbrel_present = false;
  uint8_t incab_down_force_flags = 0;  // bit 0 expected, bit 1 present
  std::array<uint8_t, kDownForceRowModules> row_module_states{};  // 1 present, 3 missing
  int32_t failed_rows = 0;
  bool lifted = false;
  int32_t lift_counter = 0;
  int32_t planting_state = 0;
  bool row_modules_blocking = false;
  uint8_t active_sensors = 0;  // of DownForceStatus
};

// The settings compared at every tick; a change sends the control packets.
struct DownForceSentSettings {
  int32_t control_mode = -1;
  float margin_target = 0.0f;
  float down_pressure_target = 0.0f;
  float lift_pressure_target = 0.0f;
  float lift_override_force = 0.0f;
  float control_min_force = 0.0f;
  float control_max_force = 0.0f;
  float applied_force_min = 0.0f;
  float applied_force_max = 0.0f;
  uint8_t response_mode = 0;
  int32_t health_step = 0;
  int32_t row_count = 0;
  bool operator==(const DownForceSentSettings&) const = default;
};

inline constexpr int64_t kModuleLostUs = 10'000'000;
inline constexpr int64_t kFewSensorsUs = 15'000'000;
inline constexpr int64_t kLiftSwitchUs = 30'000'000;
inline constexpr int64_t kControlPostUs = 500'000;

class DownForceSupervisor {
 public:
  explicit DownForceSupervisor(DownForceOutputs& outputs = default_down_force_outputs());
  DownForceSupervisor(const DownForceSupervisor&) = delete;
  DownForceSupervisor& operator=(const DownForceSupervisor&) = delete;

  void load_settings(const veltrin::config::PlanterConfig& config);
  void init(const veltrin::config::PlanterConfig& config);
  void reset_outputs(bool full, const veltrin::config::PlanterConfig& config, int32_t system_mode);
  // Posts when the block differs from the last posted copy.
  void post();
  void share_enabled(bool force);
  void set_enabled(bool on);
  // Returns 0 when refused or the packets could not be sent.
  int enable(bool on, const veltrin::config::PlanterConfig& config, int32_t system_mode);
  // 1 when enabling is allowed, else 0 with text set.
  int refusal_check(const char* action, std::string& text, bool kalvorn) const;
  void hold_request(const veltrin::config::PlanterConfig& config, int32_t system_mode);
  int send_control_packets(const veltrin::config::PlanterConfig& config, int32_t system_mode);
  void send_row_packets(const DownForceStatus& status);
  // For the rows whose Tessik Connector is present.
  void send_low_thresholds(const veltrin::config::PlanterConfig& config, bool force);
  void set_connector_present(const std::array<bool, kDownForceBlockRows>& present) { connector_present_ = present; }
  void set_boundary_hold(int32_t hold) { block_.boundary_hold = hold; }
  void set_option(uint8_t option, const veltrin::config::PlanterConfig& config, int32_t system_mode);
  // DC_PACKET_TYPE_CPM_ADF_STATUS_DATA: lift force, supply pressure (psi), status value, status byte.
  void on_control_module_status(float lift_force, float supply_pressure, float value_2, uint8_t status_byte,
                                const veltrin::config::PlanterConfig& config);
  // DC_PACKET_TYPE_ADF_DATA: per-row applied forces in thousandths.
  void on_row_forces(const uint16_t (&forces)[kDownForceBlockRows]);
  void tick(const veltrin::config::PlanterConfig& config, const DownForceTickInputs& in);

  DownForceControlState& block() { return block_; }
  const DownForceControlState& block() const { return block_; }
  // The lift switch reports lifted while planting (its event is active).
  bool lift_switch_event_active() const { return lift_switch_event_; }
  bool enabled_and_active() const { return block_.enabled != 0 && block_.active != 0; }
  // The module's event bits 503..568 (nine bytes, least significant first).
  void store_error_bits(const uint8_t (&bits)[9]);

 private:
  void clear_holds();
  void commit_disabled();
  bool settings_changed(const veltrin::config::PlanterConfig& config);
  void supervise_sensors(const veltrin::config::PlanterConfig& config, const DownForceTickInputs& in, bool kalvorn,
                         bool& fallback);
  void run_event_tracker(const DownForceTickInputs& in, const std::array<uint8_t, kDownForceEventGroups>& base);
  void set_event_flag(int32_t code, bool on);

  DownForceOutputs& outputs_;
  DownForceControlState block_{};
  std::array<uint8_t, kDownForceEventGroups> tracker_levels_{};
  EventStatusRange tracker_;
  DownForceControlState last_posted_{};
  bool posted_once_ = false;
  DownForceSentSettings sent_{};
  std::array<int32_t, kDownForceBlockRows> sent_thresholds_{};
  std::array<bool, kDownForceBlockRows> connector_present_{};
  int64_t last_present_us_ = 0;
  int64_t last_tick_us_ = 0;
  int64_t last_post_us_ = 0;
  int64_t few_sensors_since_us_ = 0;
  bool lift_switch_event_ = false;
  int64_t lift_switch_since_us_ = 0;
  bool first_tick_done_ = false;
  bool ticked_ = false;
  bool kalvorn_before_ = false;
  int32_t last_reset_count_ = 0;
  int32_t last_shared_ = -1;
};
