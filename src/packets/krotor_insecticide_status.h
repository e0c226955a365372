// The kRotor insecticide meters' status record of the data processing
// thread, sent whole to the GUI as GUI_DATA_IN_KROTOR_INSECTICIDE_STATUS.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kKRotorInsecticideRows = 54;

// Meter motor states as the kRotor modules report them (low 4 bits).
enum KRotorMeterState : uint8_t {
  NOT_PLANTING = 0,
  LOADING = 1,
  LOADED = 2,
  LOAD_FAILED = 3,
  CREEP_FORWARD = 4,
  CREEP_REVERSE = 5,
  PLANTING_STABLE = 6,
  PLANTING_UNSTABLE = 7,
  MOTOR_FAILED = 8,
  LOST = 14,
  NOT_DETECTED = 15,
};

// Bits of KRotorInsecticideRow::flags.
inline constexpr uint8_t kInsecticideMeterPresent = 0x01;
inline constexpr uint8_t kInsecticideMeterActive = 0x02;

struct KRotorInsecticideRow {
  uint8_t flags;
  uint8_t meter_state;        // NOT_DETECTED without a module
  uint8_t insecticide_state;  // low 4 bits of the row's insecticide status
  uint8_t module_state;       // low 4 bits of the row module's status
  // The row's entry in the variable-rate state: the current and next
  // insecticide rate targets (pounds per acre) and its zone.
  float vr_target;
  float vr_next_target;
  uint32_t vr_zone;
  float insecticide_value;  // the status value / 100
  float commanded_speed;    // rpm
  float actual_speed;       // rpm
  float duty_cycle;         // percent
  float stability;
};

struct KRotorInsecticideStatus {
  uint8_t enabled;
  uint8_t vr_flag;
  uint8_t vr_mode;  // VR_MODE_ value of the planter control thread
  uint8_t vr_state_byte;
  int8_t vr_manual_mode;
  uint8_t data_valid;  // 1 once a kRotor status packet was processed
  std::array<KRotorInsecticideRow, kKRotorInsecticideRows> rows;
};
