// GUI_DATA_IN_GPS_GYRO_DATA: the cab control module's status record (its
// supply voltage, the five cab switches and how often each changed) as the
// data processing thread keeps it. The GUI reads the master plant switch
// from its first word.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kCabSwitchCount = 5;  // master plant, swath, left, centre, right
inline constexpr int kCabSwitchStates = 3;
inline constexpr int kCabEventCodes = 9;  // 800 to 808
inline constexpr int kCabEventIndicators = 4;

// A switch state: the inverted input bit, or 2 while the input's second bit is set.
inline constexpr uint32_t kCabSwitchOff = 0;
inline constexpr uint32_t kCabSwitchOn = 1;
inline constexpr uint32_t kCabSwitchSecond = 2;

inline constexpr int kMasterPlantSwitch = 0;

struct incab_status_t {
  std::array<uint32_t, kCabSwitchCount> switch_state{};
  // The module's input values for the device status screens: the supply
  // voltage of the in-cab data (volts); the second value and the code, which
  // no packet field names, stay 0.
  float input_value_1 = 0.0f;
  float input_value_2 = 0.0f;
  int32_t input_code = 0;
  // The module's events, codes 800 to 808: 1 while active; per indicator
  // the highest severity, 1 when none.
  std::array<uint8_t, kCabEventCodes> event_active{};
  std::array<uint8_t, kCabEventIndicators> event_severity{1, 1, 1, 1};
  // transitions[switch][old state][new state]: changes counted.
  std::array<std::array<std::array<uint32_t, kCabSwitchStates>, kCabSwitchStates>, kCabSwitchCount> transitions{};
};
static_assert(offsetof(incab_status_t, input_value_1) == 20);
static_assert(offsetof(incab_status_t, event_active) == 32);
static_assert(offsetof(incab_status_t, transitions) == 48);
static_assert(sizeof(incab_status_t) == 228);
