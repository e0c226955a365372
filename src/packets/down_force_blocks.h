// The two down-force blocks the data processing thread keeps and posts to
// the GUI: the load-sensor status of every row with the planter figures
// (GUI_DATA_IN_DOWN_FORCE) and the control block with the module's figures
// (GUI_DATA_IN_DOWN_FORCE_CONTROL). Packed, little-endian; each packet is
// its type word, then the block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

inline constexpr int kDownForceBlockRows = 54;

// Row and planter statuses.
inline constexpr uint8_t kDownForceStatusNone = 0;
inline constexpr uint8_t kDownForceStatusNormal = 1;
inline constexpr uint8_t kDownForceStatusNormalOtherWarns = 3;
inline constexpr uint8_t kDownForceStatusWarning = 4;
inline constexpr uint8_t kDownForceStatusOutOfRange = 6;

// A row's low margin above this (lb) counts as high while control does not
// set its own margin target.
inline constexpr float kDownForceHighMarginLimit = 100.0f;

// Sensor flags (DownForceRowStatus::sensor_flags).
inline constexpr uint8_t kLoadSensorPresent = 0x01;
inline constexpr uint8_t kLoadSensorDisabled = 0x02;
inline constexpr uint8_t kLoadSensorFaulted = 0x04;
inline constexpr uint8_t kLoadSensorAttention = 0x08;

// An event flag with its clear counter.
struct DownForceEventPair {
  uint8_t flag;
  uint8_t clear_count;
};

#pragma pack(push, 1)

struct DownForceRowStatus {
  uint8_t row_status;
  uint8_t margin_status;
  uint8_t ground_contact_status;
  uint8_t sensor_flags;
  uint16_t reserved;
  uint8_t out_of_range_count;  // saturates at 10
  uint8_t high_margin_count;   // saturates at 10
  int32_t high_variation_count;
  int32_t raw_reading;  // counts
  float average_load;   // lb, ±999
  float average_margin;
  float average_variation;
  float low_margin;                  // lb, 0..999
  float average_ground_contact;      // %
  uint8_t low_ground_contact_count;  // saturates at 6
  DownForceEventPair negative_load;
  DownForceEventPair high_load;
  DownForceEventPair excessive_variation;
  DownForceEventPair low_variation;
  DownForceEventPair unique_load;
  uint8_t range_flags;  // low nibble: outside ±950 lb; bit 4: the out-of-range event
  float calibration_factor;
  int32_t zero_offset;
  uint8_t intermittent_state;  // low nibble: present once; bit 4: the intermittent event
  uint8_t intermittent_count;
  uint8_t module_state;  // the row module's down-force state, 0..4
  uint8_t selected;
};

struct DownForceStatus {
  int32_t overall_status;
  int32_t margin_status;
  int32_t ground_contact_status;
  float average_load;
  float average_margin;
  float average_variation;
  float average_low_margin;
  float average_ground_contact;
  float pass_low_margin;
  float pass_ground_contact;
  int32_t lowest_high_variation_count;
  int32_t low_variation_updates;
  float ground_contact_scale;
  float ground_contact_alert_limit;
  uint8_t active_sensors;
  uint8_t row_count;
  uint8_t direct_reading;
  uint8_t reserved;
  std::array<DownForceRowStatus, kDownForceBlockRows> rows;
};

struct DownForceRowControl {
  float net_applied_force;    // lb, the row module's own figure
  uint32_t command_pressure;  // psi
  float applied_force;        // lb
  uint8_t circuit_state;      // 0 unknown, 1..3
};

inline constexpr std::size_t kDownForceEventCodes = 90;  // 500..589
inline constexpr std::size_t kDownForceEventGroups = 17;
inline constexpr std::size_t kDownForceHealthResults = 14;

// Health-check results, in block order.
enum DownForceHealthResult : std::size_t {
  kHealthBuildTime,
  kHealthStartTemperature,
  kHealthEndTemperature,
  kHealthStartVoltage,
  kHealthEndVoltage,
  kHealthTankHoldTime,
  kHealthTankDecay,
  kHealthDownHoldTime,
  kHealthDownDecay,
  kHealthLiftHoldTime,
  kHealthLiftDecay,
  kHealthDrainHoldTime,
  kHealthManifoldValue,
  kHealthManifoldChange,
};

struct DownForceControlState {
  int32_t module_state;  // 0 not expected, 1 present, 3 missing
  int32_t enabled;
  int32_t active;
  int32_t auto_hold;
  int32_t auto_hold_released;
  int32_t operator_hold;
  int32_t boundary_hold;
  float hold_time_remaining;  // s
  int32_t air_spring_type;
  int32_t down_airbag_count;
  int32_t row_count;
  int32_t control_mode;
  float margin_target;
  float tank_pressure;  // psi
  float tank_usage_rate;
  float tank_leak_rate;
  float down_pressure_target;
  float down_pressure;
  float module_value_56;
  float down_force;
  float lift_pressure_target;
  float lift_pressure;
  float module_value_58;
  float lift_force;
  float lift_override_force;
  float force_target;
  float net_applied_force;
  float control_min_force;
  float control_max_force;
  float applied_force_min;
  float applied_force_max;
  uint8_t response_mode;
  uint8_t compressor_running;
  uint8_t valve_a;
  uint8_t valve_b;
  float compressor_duty_cycle;
  float compressor_temperature;
  float tank_fill_rate;
  int32_t down_duty_cycle_sum;
  float down_increase_duty_cycle;
  float down_vent_duty_cycle;
  int32_t valve_c;
  int32_t valve_d;
  int32_t lift_duty_cycle_sum;
  float lift_increase_duty_cycle;
  float lift_vent_duty_cycle;
  float module_value_17;
  float module_voltage;
  float compressor_voltage;
  uint8_t solenoid_states;
  std::array<uint8_t, 3> status_bytes;
  uint8_t lift_override_mode;
  std::array<uint8_t, kDownForceEventCodes> event_flags;
  std::array<uint8_t, kDownForceEventGroups> group_levels;
  int32_t health_state;
  int32_t health_type;
  int32_t health_step;
  int32_t health_counter;
  int32_t reserved;
  float health_results[kDownForceHealthResults];
  float supply_pressure;
  float cpm_status_2;
  uint8_t cpm_status_byte;
  // 1 once a module reported the supply pressure; until then it means nothing.
  uint8_t supply_pressure_reported;
  uint8_t row_modules_blocking;
  uint8_t option_byte;
  std::array<DownForceRowControl, kDownForceBlockRows> rows;
};

#pragma pack(pop)

// The status code of a Nimbrel component: the block's level of its group
// (1..13 the module's components, 14 the supply voltage, 15 the water
// filter); 0 outside the block.
inline int nimbrel_group_status(const DownForceControlState& block, int group) {
  if (group < 0 || group >= static_cast<int>(kDownForceEventGroups)) return 0;
  return block.group_levels[static_cast<std::size_t>(group)];
}

// The hydraulic supply pressure (psi) a module reported; none before the first report.
inline std::optional<float> reported_supply_pressure(const DownForceControlState& block) {
  if (block.supply_pressure_reported == 0) return std::nullopt;
  return block.supply_pressure;
}

static_assert(sizeof(DownForceEventPair) == 2);
static_assert(offsetof(DownForceRowStatus, row_status) == 0);
static_assert(offsetof(DownForceRowStatus, margin_status) == 1);
static_assert(offsetof(DownForceRowStatus, ground_contact_status) == 2);
static_assert(offsetof(DownForceRowStatus, sensor_flags) == 3);
static_assert(offsetof(DownForceRowStatus, reserved) == 4);
static_assert(offsetof(DownForceRowStatus, out_of_range_count) == 6);
static_assert(offsetof(DownForceRowStatus, high_margin_count) == 7);
static_assert(offsetof(DownForceRowStatus, high_variation_count) == 8);
static_assert(offsetof(DownForceRowStatus, raw_reading) == 12);
static_assert(offsetof(DownForceRowStatus, average_load) == 16);
static_assert(offsetof(DownForceRowStatus, average_margin) == 20);
static_assert(offsetof(DownForceRowStatus, average_variation) == 24);
static_assert(offsetof(DownForceRowStatus, low_margin) == 28);
static_assert(offsetof(DownForceRowStatus, average_ground_contact) == 32);
static_assert(offsetof(DownForceRowStatus, low_ground_contact_count) == 36);
static_assert(offsetof(DownForceRowStatus, negative_load) == 37);
static_assert(offsetof(DownForceRowStatus, high_load) == 39);
static_assert(offsetof(DownForceRowStatus, excessive_variation) == 41);
static_assert(offsetof(DownForceRowStatus, low_variation) == 43);
static_assert(offsetof(DownForceRowStatus, unique_load) == 45);
static_assert(offsetof(DownForceRowStatus, range_flags) == 47);
static_assert(offsetof(DownForceRowStatus, calibration_factor) == 48);
static_assert(offsetof(DownForceRowStatus, zero_offset) == 52);
static_assert(offsetof(DownForceRowStatus, intermittent_state) == 56);
static_assert(offsetof(DownForceRowStatus, intermittent_count) == 57);
static_assert(offsetof(DownForceRowStatus, module_state) == 58);
static_assert(offsetof(DownForceRowStatus, selected) == 59);
static_assert(sizeof(DownForceRowStatus) == 60);

static_assert(offsetof(DownForceStatus, overall_status) == 0);
static_assert(offsetof(DownForceStatus, margin_status) == 4);
static_assert(offsetof(DownForceStatus, ground_contact_status) == 8);
static_assert(offsetof(DownForceStatus, average_load) == 12);
static_assert(offsetof(DownForceStatus, average_margin) == 16);
static_assert(offsetof(DownForceStatus, average_variation) == 20);
static_assert(offsetof(DownForceStatus, average_low_margin) == 24);
static_assert(offsetof(DownForceStatus, average_ground_contact) == 28);
static_assert(offsetof(DownForceStatus, pass_low_margin) == 32);
static_assert(offsetof(DownForceStatus, pass_ground_contact) == 36);
static_assert(offsetof(DownForceStatus, lowest_high_variation_count) == 40);
static_assert(offsetof(DownForceStatus, low_variation_updates) == 44);
static_assert(offsetof(DownForceStatus, ground_contact_scale) == 48);
static_assert(offsetof(DownForceStatus, ground_contact_alert_limit) == 52);
static_assert(offsetof(DownForceStatus, active_sensors) == 56);
static_assert(offsetof(DownForceStatus, row_count) == 57);
static_assert(offsetof(DownForceStatus, direct_reading) == 58);
static_assert(offsetof(DownForceStatus, reserved) == 59);
static_assert(offsetof(DownForceStatus, rows) == 60);
static_assert(sizeof(DownForceStatus) == 3300);

static_assert(offsetof(DownForceRowControl, net_applied_force) == 0);
static_assert(offsetof(DownForceRowControl, command_pressure) == 4);
static_assert(offsetof(DownForceRowControl, applied_force) == 8);
static_assert(offsetof(DownForceRowControl, circuit_state) == 12);
static_assert(sizeof(DownForceRowControl) == 13);

static_assert(offsetof(DownForceControlState, module_state) == 0);
static_assert(offsetof(DownForceControlState, enabled) == 4);
static_assert(offsetof(DownForceControlState, active) == 8);
static_assert(offsetof(DownForceControlState, auto_hold) == 12);
static_assert(offsetof(DownForceControlState, auto_hold_released) == 16);
static_assert(offsetof(DownForceControlState, operator_hold) == 20);
static_assert(offsetof(DownForceControlState, boundary_hold) == 24);
static_assert(offsetof(DownForceControlState, hold_time_remaining) == 28);
static_assert(offsetof(DownForceControlState, air_spring_type) == 32);
static_assert(offsetof(DownForceControlState, down_airbag_count) == 36);
static_assert(offsetof(DownForceControlState, row_count) == 40);
static_assert(offsetof(DownForceControlState, control_mode) == 44);
static_assert(offsetof(DownForceControlState, margin_target) == 48);
static_assert(offsetof(DownForceControlState, tank_pressure) == 52);
static_assert(offsetof(DownForceControlState, tank_usage_rate) == 56);
static_assert(offsetof(DownForceControlState, tank_leak_rate) == 60);
static_assert(offsetof(DownForceControlState, down_pressure_target) == 64);
static_assert(offsetof(DownForceControlState, down_pressure) == 68);
static_assert(offsetof(DownForceControlState, module_value_56) == 72);
static_assert(offsetof(DownForceControlState, down_force) == 76);
static_assert(offsetof(DownForceControlState, lift_pressure_target) == 80);
static_assert(offsetof(DownForceControlState, lift_pressure) == 84);
static_assert(offsetof(DownForceControlState, module_value_58) == 88);
static_assert(offsetof(DownForceControlState, lift_force) == 92);
static_assert(offsetof(DownForceControlState, lift_override_force) == 96);
static_assert(offsetof(DownForceControlState, force_target) == 100);
static_assert(offsetof(DownForceControlState, net_applied_force) == 104);
static_assert(offsetof(DownForceControlState, control_min_force) == 108);
static_assert(offsetof(DownForceControlState, control_max_force) == 112);
static_assert(offsetof(DownForceControlState, applied_force_min) == 116);
static_assert(offsetof(DownForceControlState, applied_force_max) == 120);
static_assert(offsetof(DownForceControlState, response_mode) == 124);
static_assert(offsetof(DownForceControlState, compressor_running) == 125);
static_assert(offsetof(DownForceControlState, valve_a) == 126);
static_assert(offsetof(DownForceControlState, valve_b) == 127);
static_assert(offsetof(DownForceControlState, compressor_duty_cycle) == 128);
static_assert(offsetof(DownForceControlState, compressor_temperature) == 132);
static_assert(offsetof(DownForceControlState, tank_fill_rate) == 136);
static_assert(offsetof(DownForceControlState, down_duty_cycle_sum) == 140);
static_assert(offsetof(DownForceControlState, down_increase_duty_cycle) == 144);
static_assert(offsetof(DownForceControlState, down_vent_duty_cycle) == 148);
static_assert(offsetof(DownForceControlState, valve_c) == 152);
static_assert(offsetof(DownForceControlState, valve_d) == 156);
static_assert(offsetof(DownForceControlState, lift_duty_cycle_sum) == 160);
static_assert(offsetof(DownForceControlState, lift_increase_duty_cycle) == 164);
static_assert(offsetof(DownForceControlState, lift_vent_duty_cycle) == 168);
static_assert(offsetof(DownForceControlState, module_value_17) == 172);
static_assert(offsetof(DownForceControlState, module_voltage) == 176);
static_assert(offsetof(DownForceControlState, compressor_voltage) == 180);
static_assert(offsetof(DownForceControlState, solenoid_states) == 184);
static_assert(offsetof(DownForceControlState, status_bytes) == 185);
static_assert(offsetof(DownForceControlState, lift_override_mode) == 188);
static_assert(offsetof(DownForceControlState, event_flags) == 189);
static_assert(offsetof(DownForceControlState, group_levels) == 279);
static_assert(offsetof(DownForceControlState, health_state) == 296);
static_assert(offsetof(DownForceControlState, health_type) == 300);
static_assert(offsetof(DownForceControlState, health_step) == 304);
static_assert(offsetof(DownForceControlState, health_counter) == 308);
static_assert(offsetof(DownForceControlState, reserved) == 312);
static_assert(offsetof(DownForceControlState, health_results) == 316);
static_assert(offsetof(DownForceControlState, supply_pressure) == 372);
static_assert(offsetof(DownForceControlState, cpm_status_2) == 376);
static_assert(offsetof(DownForceControlState, cpm_status_byte) == 380);
static_assert(offsetof(DownForceControlState, supply_pressure_reported) == 381);
static_assert(offsetof(DownForceControlState, row_modules_blocking) == 382);
static_assert(offsetof(DownForceControlState, option_byte) == 383);
static_assert(offsetof(DownForceControlState, rows) == 384);
static_assert(sizeof(DownForceControlState) == 1086);
