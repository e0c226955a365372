// The live-data records of GUI data packets whose producers are not built
// yet, with the fields the GUI reads of them; each producer grows its own.
// Each packet is its type, then the record at offset 4 (read with memcpy).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kGuiRecordRows = 54;

// GUI_DATA_IN_ROW_POPULATION
struct GuiPopulationRow {
  int32_t status;
  uint8_t flags;  // bit 6: see the population tile
  double population;
  double population_copy;
  float set_point;
};

struct GuiRowPopulationRecord {
  double population;
  double seeds_per_acre;
  float seed_spacing;  // inches
  double set_point;
  double deviation;
  double deviation_copy;
  uint8_t status;
  double deviation_limit;
  double low_population_percent;
  int32_t last_usable_row;
  std::array<GuiPopulationRow, kGuiRecordRows> rows;
};

// GUI_DATA_IN_HEX_SHAFT
struct GuiHexShaftRecord {
  int32_t usable;
  std::array<float, 3> errors;  // 1000: no reading
  int32_t count;
};

// GUI_DATA_IN_DOWN_FORCE
struct GuiDownForceRow {
  uint8_t status;
  uint8_t margin_status;
  uint8_t ground_contact_status;
  float down_force;
  float margin;
  float ground_contact;
};

struct GuiDownForceRecord {
  float down_force;
  float margin;
  float ground_contact;
  int32_t down_force_status;
  int32_t margin_status;
  int32_t ground_contact_status;
  float margin_threshold;
  float ground_contact_threshold;
  int32_t last_usable_row;
  std::array<GuiDownForceRow, kGuiRecordRows> rows;
};

// GUI_DATA_IN_DOWN_FORCE_CONTROL
struct GuiDownForceControlRecord {};

// GUI_DATA_IN_CXULTRA_TEST_STATE
struct GuiCxUltraTestState {};

// GUI_DATA_IN_CXULTRA_TEST_DATA: the test print preview keeps one per test.
struct GuiCxUltraTestRecord {
  int32_t test_number;
  bool operator==(const GuiCxUltraTestRecord&) const = default;
};

// GUI_DATA_IN_GPS_STATE
struct GuiGpsStateRecord {
  uint8_t speed_usable;
  uint8_t spare[3];
  float speed;  // mph
  std::array<uint32_t, 7> reserved;
  float unset_value;  // the tenth word: -1.0 until the producer sets it
};

// GUI_DATA_IN_GPS_GYRO_DATA
struct GuiGpsGyroRecord {};

// GUI_DATA_IN_MANUAL_RATE
struct GuiManualRateRecord {};

// GUI_DATA_IN_DRIVE_CONTROL_STATUS
struct GuiDriveControlStatusRecord {};

// GUI_DATA_IN_SUMMARY_FIGURES: the field's summary totals.
inline constexpr int kSummarySeedHybrids = 16;
inline constexpr int kSummaryLiquidProducts = 8;
inline constexpr int kSummaryNameLength = 31;  // characters before the zero
inline constexpr int kSummaryLotLength = 23;

struct GuiSummarySeedHybrid {
  std::array<char, kSummaryNameLength + 1> seed_name;
  std::array<char, kSummaryLotLength + 1> lot_number;
  double acres;
  double seeds;
  double units;
  double pounds;
};

struct GuiSummaryNoSeedHybrid {
  int32_t seeds_per_unit;
  double seeds_per_pound;
  double acres;
  double seeds;
  double units;
  double pounds;
};

struct GuiSummaryLiquidProduct {
  std::array<char, kSummaryNameLength + 1> name;
  double acres;
  double gallons;
};

struct GuiSummaryFiguresRecord {
  std::array<GuiSummarySeedHybrid, kSummarySeedHybrids> seed_hybrids;
  GuiSummaryNoSeedHybrid no_seed_hybrid;
  std::array<GuiSummaryLiquidProduct, kSummaryLiquidProducts> liquid_products;
  double distance_planted;  // feet
  double acres;
  double seeds;
  double units;
  double pounds;
  int32_t start_time;
  int32_t end_time;
  int32_t planting_time;
};

// GUI_DATA_IN_FIELD_COUNTERS: counter A, then counter B.
struct GuiFieldCounterRecord {};
struct GuiFieldCountersRecord {
  std::array<GuiFieldCounterRecord, 2> counters;
};

// GUI_DATA_IN_VR_CALIBRATION
struct GuiVrCalibrationRecord {
  int32_t state;
  int32_t value;
};

// GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION
struct GuiSwathClutchCalibrationRecord {};

// GUI_DATA_IN_CXULTRA_LOG_ROW: one row of the test log.
struct GuiCxUltraLogRow {
  int32_t test_number;
};

// GUI_DATA_IN_CXULTRA_HISTOGRAM
struct GuiCxUltraHistogramRecord {};

// GUI_DATA_IN_LIQUID_STATUS and _SIDEDRESS_STATUS
struct GuiLiquidStatusRecord {
  float flow;
  float pressure;
  float rate;
};

// GUI_DATA_IN_LIQUID_MOTOR_CAL_RESULT
struct GuiLiquidMotorCalResult {
  int32_t result;
  float revolutions;
};

// GUI_DATA_IN_SYSTEM_STATS: the display's own figures.
struct GuiSystemStatsRecord {
  std::array<float, 3> cpu;
  std::array<float, 3> idle;
  std::array<float, 3> load;
  float memory_mb;
};

// GUI_DATA_IN_SEED_COUNTERS
struct GuiSeedCountersRecord {};

// GUI_DATA_IN_TANK_LEVELS
struct GuiTankLevelsRecord {};

// GUI_DATA_IN_SNAPSHOT_STATUS
struct GuiSnapshotStatusRecord {
  std::array<int32_t, 2> words;
};

// GUI_DATA_IN_KDOSE_FLOW_DATA
struct GuiKDoseFlowRecord {};

// GUI_DATA_IN_INSECTICIDE_STATUS
struct GuiInsecticideStatusRecord {};
