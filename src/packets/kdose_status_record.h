// The status record of each kDose liquid product (two at most) that the
// data processing thread keeps for the kDose screens: its rate sections
// with their manual rates, its rows and its row control modules. Both
// products' records travel whole to the GUI as GUI_DATA_IN_KDOSE_FLOW_DATA.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Lays out plain data with no behavior: for each product, a block of totals and pump values
// followed by fixed arrays of sections, rows and modules. Rows and modules refer to their section,
// and sections to their first row and modules, by int32_t numbers in place of pointers, so a
// copied record needs no fixing up. Default values describe a product about which nothing is known
// yet. The assertions at the end pin the byte layout, so a changed field or array length stops the
// build until the offsets are updated.
inline constexpr int kKDoseStatusProducts = 2;
inline constexpr int kKDoseStatusSections = 54;
inline constexpr int kKDoseStatusRows = 54;
inline constexpr int kKDoseStatusModules = 55;
inline constexpr float kKDoseMaxManualRate = 500.0f;

// A module status (bits 0 to 2 of the module's diagnostics word 0).
inline constexpr int32_t kKDoseModuleNotDetected = 7;

// The three numbers start at -1 because 0 is a usable array index; test for a negative value
// before indexing with them.
struct KDoseSection {
  int32_t first_row = -1;
  int32_t module = -1;
  int32_t first_running_module = -1;
  int32_t row_count = 0;
  float width_fraction = 0.0f;
  float manual_rate = 0.0f;  // 0 to 500
};

struct KDoseRowStatus {
  uint8_t state_rate = 0;
  uint8_t state_monitor = 0;
  uint8_t baseline_valid = 0;
  uint8_t active = 0;
  float module_rate = 0.0f;
  float module_flow = 0.0f;
  float module_gpm = 0.0f;
  float vr_target = 0.0f;
  float target_flow = 0.0f;
  float target_gpm = 0.0f;
  float monitor_value = 0.0f;
  float monitor_per_minute = 0.0f;
  float average_target = 0.0f;
  float average_monitor = 0.0f;
  // -1 until the row belongs to a section, so check it before using it as an index.
  int32_t section = -1;
  double volume = 0.0;
  int32_t commanded = 0;
  // The row's flow sensor of the product's sensor slot: its kind (6 low
  // flow, 9 high flow, 0 none) and its pulses per 200 ms.
  uint16_t meridox_sensor_kind = 0;
  uint16_t meridox_sensor_pulses = 0;
};

struct KDoseModuleStatus {
  int32_t section = -1;
  int32_t spare = 0;
  int32_t present = 0;
  // Starts as not detected, since a zero-filled state would be a different status from 7.
  int32_t state = kKDoseModuleNotDetected;
  float width = 0.0f;
  uint8_t row_fail = 0;
  // Two padding bytes follow, at 22 and 23, because volume needs an offset divisible by 8. Padding
  // has no defined value, so compare records field by field, not as raw bytes.
  uint8_t second_flag = 0;
  double volume = 0.0;
  float speed = 0.0f;
  float rate = 0.0f;
  float flow = 0.0f;
  float gpm = 0.0f;
  float vr_target_value = 0.0f;
  float vr_target_aux = 0.0f;
  float target_rate = 0.0f;
  float target_flow = 0.0f;
  float target_gpm = 0.0f;
  int32_t flow_stability = 0;
  float pressure = 0.0f;
  int32_t pressure_stability = 0;
  int32_t low_flow_count = 0;
  int32_t total_flow_count = 0;
  float ball_position_actual = 0.0f;
  float ball_position_commanded = 0.0f;
  float temperature = 0.0f;
};

struct KDoseProductStatus {
  uint8_t flow_state_rate = 0;
  uint8_t flow_state_monitor = 0;
  uint8_t tank_state = 0;
  uint8_t vr_mode = 0;
  uint8_t vr_state_byte = 0;
  int8_t vr_manual_mode = 0;
  uint8_t diagnostics_valid = 0;
  uint8_t pump_test_active = 0;
  float pump_pressure = 0.0f;
  int32_t pump_flow_stability = 0;
  int32_t pump_pressure_stability = 0;
  int32_t pump_flow_turbine_count = 0;
  int32_t pump_motor_encoder_count = 0;
  uint8_t configured = 0;
  uint8_t enabled = 0;
  uint8_t diagnostics_flag = 0;
  uint8_t baseline_valid = 0;
  // Fifth single byte from offset 28, so it sits at 32 and three padding bytes precede target at
  // 36.
  uint8_t kdose_test_active = 0;
  float target = 0.0f;
  float first_section_target = 0.0f;
  float target_gpm_total = 0.0f;
  float pump_rate = 0.0f;
  float module_gpm_total = 0.0f;
  float average_target = 0.0f;
  float average_measured = 0.0f;
  // Both group arrays start at -1, so an entry not yet filled differs from a real 0; zeroing the
  // memory would lose that.
  std::array<float, 4> group_average{-1.0f, -1.0f, -1.0f, -1.0f};
  std::array<float, 4> group_target{-1.0f, -1.0f, -1.0f, -1.0f};
  double total_volume = 0.0;
  float pump_motor_rpm = 0.0f;
  int32_t section_count = 0;
  int32_t running_modules = 0;
  int32_t mapped_rows = 0;
  float pump_pwm_duty_cycle = 0.0f;
  float tank_level = 0.0f;
  std::array<KDoseSection, kKDoseStatusSections> sections{};
  std::array<KDoseRowStatus, kKDoseStatusRows> rows{};
  std::array<KDoseModuleStatus, kKDoseStatusModules> modules{};
};

// The payload of GUI_DATA_IN_KDOSE_FLOW_DATA.
struct KDoseStatusRecord {
  std::array<KDoseProductStatus, kKDoseStatusProducts> products{};
};

static_assert(sizeof(KDoseSection) == 24);
static_assert(offsetof(KDoseSection, manual_rate) == 20);
static_assert(sizeof(KDoseRowStatus) == 64);
static_assert(offsetof(KDoseRowStatus, module_rate) == 4);
static_assert(offsetof(KDoseRowStatus, section) == 44);
static_assert(offsetof(KDoseRowStatus, volume) == 48);
static_assert(offsetof(KDoseRowStatus, commanded) == 56);
static_assert(offsetof(KDoseRowStatus, meridox_sensor_pulses) == 62);
// The fields end at 100; the double raises the size to 104 so that volume stays aligned in every
// array element.
static_assert(sizeof(KDoseModuleStatus) == 104);
static_assert(offsetof(KDoseModuleStatus, row_fail) == 20);
static_assert(offsetof(KDoseModuleStatus, volume) == 24);
static_assert(offsetof(KDoseModuleStatus, target_gpm) == 64);
static_assert(offsetof(KDoseModuleStatus, temperature) == 96);
static_assert(offsetof(KDoseProductStatus, pump_pressure) == 8);
static_assert(offsetof(KDoseProductStatus, configured) == 28);
static_assert(offsetof(KDoseProductStatus, target) == 36);
static_assert(offsetof(KDoseProductStatus, group_average) == 64);
static_assert(offsetof(KDoseProductStatus, total_volume) == 96);
static_assert(offsetof(KDoseProductStatus, tank_level) == 124);
static_assert(offsetof(KDoseProductStatus, sections) == 128);
static_assert(offsetof(KDoseProductStatus, rows) == 1424);
static_assert(offsetof(KDoseProductStatus, modules) == 4880);
// 128 bytes of leading fields, then 54 * 24 = 1296 for sections, 54 * 64 = 3456 for rows and 55 *
// 104 = 5720 for modules give 10600.
static_assert(sizeof(KDoseProductStatus) == 10600);
static_assert(sizeof(KDoseStatusRecord) == 21200);
