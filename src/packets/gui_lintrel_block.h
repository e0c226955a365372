// The GUI's Lintrel block (GUI_DATA_IN_MOTION_DATA): per module the scaled
// values of its latest data, the states of its events 700 to 795 and the
// status of each of its components, then the module presence, the drive
// counts and the active-row markers.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr int kLintrelModules = 2;
inline constexpr int kLintrelValuePositions = 27;
inline constexpr int32_t kLintrelFirstEventCode = 700;
inline constexpr int kLintrelEventCodes = 96;  // 700 to 795
inline constexpr int kLintrelComponents = 12;   // component ids 0 to 11

// The value positions of a module record. Each is a float unless marked
// int; kLnmHardwareIds holds two bytes.
enum LintrelPosition : int {
  kLnmController12v = 0,
  kLnmProtected12v = 1,
  kLnmBatteryAVolts = 2,
  kLnmBatteryAVoltsCopy = 3,
  kLnmBatteryAAmps = 4,
  kLnmBatteryBVolts = 5,
  kLnmBatteryBAmps = 6,
  kLnmAuxHarnessGnd = 7,
  kLnmHeightPercent = 8,
  kLnmHeight = 9,
  kLnmLifted = 10,  // int: 1 when the lift switch shows the planter lifted
  kLnmOilTemp = 11,
  kLnmLnmVelocity = 12,
  kLnmGpsVelocity = 13,
  kLnmRadarVelocity = 14,
  kLnmGpsStable = 15,        // int
  kLnmRadarStable = 16,      // int
  kLnmAllowEarlyStart = 17,  // int
  kLnmGyroZ = 18,
  kLnmGyroX = 19,
  kLnmXAccel = 20,
  kLnmYAccel = 21,
  kLnmZAccel = 22,
  kLnmForwardAccel = 23,
  kLnmAccelerating = 24,  // int
  kLnmBaselineAccel = 25,
  kLnmHardwareIds = 26,  // harness id, hardware id
};

struct GuiLintrelModule {
  std::array<uint32_t, kLintrelValuePositions> values;   // float bits, int or bytes
  std::array<uint8_t, kLintrelEventCodes> event_states;  // code 700 + n; 1 = active
  // By component id: the highest status level of the component's active
  // events (1: none active; 0: not evaluated yet).
  std::array<uint8_t, kLintrelComponents> component_states;
};

struct GuiLintrelBlock {
  std::array<GuiLintrelModule, kLintrelModules> modules;
  int32_t module_present;
  int32_t active_drive_sections;
  int32_t enabled_serial_drives;
  uint8_t first_active_row;
  uint8_t middle_active_row;
  uint8_t last_active_row;
  uint8_t spare;
};
static_assert(sizeof(GuiLintrelModule) == 216);
static_assert(offsetof(GuiLintrelModule, event_states) == 108);
static_assert(offsetof(GuiLintrelBlock, module_present) == 432);
static_assert(offsetof(GuiLintrelBlock, first_active_row) == 444);
static_assert(sizeof(GuiLintrelBlock) == 448);

inline float lintrel_float(const GuiLintrelModule& module, LintrelPosition position) {
  return std::bit_cast<float>(module.values[position]);
}
inline void set_lintrel_float(GuiLintrelModule& module, LintrelPosition position, float value) {
  module.values[position] = std::bit_cast<uint32_t>(value);
}
inline int32_t lintrel_int(const GuiLintrelModule& module, LintrelPosition position) {
  return static_cast<int32_t>(module.values[position]);
}
inline void set_lintrel_int(GuiLintrelModule& module, LintrelPosition position, int32_t value) {
  module.values[position] = static_cast<uint32_t>(value);
}
