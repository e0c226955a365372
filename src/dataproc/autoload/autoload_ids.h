// What the auto-load does for each calibration or test id: where its load
// speed comes from and how its drives and load state behave. Ids outside
// the table behave like id 3 (default speed, nothing more).
#pragma once

#include <cstdint>

enum class CalibrationSpeed : uint8_t {
  kDefault,
  kClutchCalibration,  // swath_control.clutch_cal_speed
  kPowerTest,          // 7.0 mph
  kGivenAboveZero,     // the start's speed when above 0, else default
  kGivenAtLeastZero,   // the start's speed when 0 or more, else default
  kGiven,
  kZero,
};

enum CalibrationIdFlag : uint8_t {
  kLoadsByItself = 1u << 0,
  kInsecticideCalibration = 1u << 1,  // load state 7 with electric drives
  kNoDriveLoads = 1u << 2,
  kEveryDriveLoads = 1u << 3,
  kLoadStateFromQuickStart = 1u << 4,
  kKdoseTest = 1u << 5,
  kLiquidLoad = 1u << 6,  // a liquid load without electric drives
};

struct CalibrationIdTraits {
  CalibrationSpeed speed = CalibrationSpeed::kDefault;
  uint8_t flags = 0;

  bool has(uint8_t flag) const { return (flags & flag) != 0; }
};

inline CalibrationIdTraits calibration_id_traits(int id) {
  using enum CalibrationSpeed;
  constexpr uint8_t kInsecticide = kLoadsByItself | kInsecticideCalibration | kNoDriveLoads;
  constexpr uint8_t kKdose = kKdoseTest | kNoDriveLoads;
  static constexpr CalibrationIdTraits kTable[] = {
      {kDefault, 0},                                       // 0: none
      {kDefault, 0},                                       // 1: gear-ratio calibration
      {kDefault, 0},                                       // 2: start-up PWM calibration
      {kDefault, 0},                                       // 3
      {kClutchCalibration, 0},                             // 4: swath clutch calibration
      {kPowerTest, kEveryDriveLoads},                      // 5: Lintrel power test
      {kDefault, 0},                                       // 6: Lintrel wiring test
      {kDefault, 0},                                       // 7: Lintrel manual swath test
      {kGivenAboveZero, kEveryDriveLoads},                 // 8: Lintrel stability test
      {kDefault, 0},                                       // 9: Lintrel orientation test
      {kDefault, 0},                                       // 10: Lintrel hydraulic motor purge
      {kDefault, kLiquidLoad},                             // 11
      {kDefault, kLiquidLoad},                             // 12: liquid motor calibration
      {kDefault, kLoadStateFromQuickStart},                // 13: Kalvorn air purge
      {kDefault, kLoadStateFromQuickStart},                // 14: Kalvorn voltage and current
      {kDefault, kLoadStateFromQuickStart},                // 15: Kalvorn applied force
      {kDefault, kLoadStateFromQuickStart},                // 16: Kalvorn advanced applied force
      {kDefault, kLoadsByItself},                          // 17: kRotor voltage and current
      {kGivenAtLeastZero, kLoadsByItself},                 // 18: Vellox voltage and current
      {kDefault, 0},                                       // 19: system voltage and current
      {kZero, kLoadsByItself | kLoadStateFromQuickStart},  // 20: gyro and accelerometer
      {kGiven, kInsecticide},                              // 21: kRotor insecticide calibration
      {kGiven, kInsecticide},                              // 22: kRotor insecticide voltage and current
      {kGivenAtLeastZero, kKdose},                         // 23
      {kGivenAtLeastZero, kKdose | kLoadsByItself},        // 24: kDose quick test
      {kGivenAtLeastZero, kKdose | kLoadsByItself},        // 25: manual liquid application test
      {kGivenAtLeastZero, kKdose | kLoadsByItself},        // 26: kDose pump calibration
  };
  constexpr int kIds = static_cast<int>(sizeof kTable / sizeof kTable[0]);
  return id >= 0 && id < kIds ? kTable[id] : kTable[3];
}
