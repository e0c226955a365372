// The live-data records of GUI data packets whose producers are not built
// yet, with the fields the GUI reads of them; each producer grows its own.
// Each packet is its type, then the record at offset 4 (read with memcpy).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kGuiRecordRows = 54;

// The seed-meter test stand's blocks. Packed: each is the packet's payload
// as it is, and the test log stores the record's fields.
inline constexpr int kCxFingerCells = 24;
inline constexpr int kCxHistogramBinCount = 50;

enum CalvexUltraTestState : int32_t {
  CXULTRA_TEST_IDLE = 0,      // no test; the record shows the current settings
  CXULTRA_TEST_START = 1,     // start requested
  CXULTRA_TEST_RUNNING = 2,   // collecting seeds
  CXULTRA_TEST_ENDING = 3,    // finished, results to be stored
  CXULTRA_TEST_COMPLETE = 4,  // a completed run is shown
};

#pragma pack(push, 1)
// GUI_DATA_IN_CXULTRA_TEST_STATE.
struct CalvexUltraTestStatus {
  int32_t test_state;
  int32_t motor_type;  // 0, 1 or 2
  int32_t tank;
  int32_t completed_test_selected;
  int32_t loaded_from_log;
  int32_t live_settings;
  int32_t meter_motor_enabled;
  int32_t counter_clockwise;
  int32_t meter_motor_running;
  int32_t stand_bit_3;
  int32_t speed_alarm;
  float meter_speed_target;   // rpm
  float ground_speed_target;  // mph
  int32_t blower_enabled;
  int32_t blower_running;
  int32_t stand_bit_6;
  int32_t vacuum_alarm;
  float vacuum_target;  // -1: manual blower control
  int32_t blower_manual_output;  // percent
  int32_t meter_type;            // 0 Finger, 1 Vacuum, 2 White
  int32_t pulse_data_mode;       // 1 normal data, 2 pulse data
  int32_t pulse_packets_left;
  bool operator==(const CalvexUltraTestStatus&) const = default;
};

// GUI_DATA_IN_CXULTRA_TEST_DATA: one test run. Texts end with a zero byte
// within their arrays unless damaged; readers stop at the array's end.
// What each of the stand's three pulse totals counts.
inline constexpr std::size_t kCxFingerRevolutionsTotal = 0;  // the finger position sensor
inline constexpr std::size_t kCxMiddleSeedTotal = 1;         // the middle (optical, Glimora) seed sensor
inline constexpr std::size_t kCxBottomSeedTotal = 2;         // the bottom (reference, Tallivo) seed sensor

struct CalvexUltraTestRecord {
  uint32_t test_number;
  int32_t test_end_time;  // seconds since 1970
  int32_t motor_type;
  std::array<char, 31> customer_name;
  std::array<char, 31> planter_name;
  std::array<char, 31> memo;
  std::array<char, 4> row;
  std::array<char, 33> crop_name;
  std::array<char, 31> seed_name;
  std::array<char, 25> seed_description;
  int32_t seeds_per_test;
  int32_t meter_type;
  int32_t cells_per_revolution;
  int32_t seeds_per_drop;
  float row_spacing;              // inches
  double population_set_point;    // seeds per acre
  float set_nominal_spacing_distance;  // feet
  float loss_good_threshold;
  std::array<char, 11> brush_setting;
  std::array<char, 11> singulator_setting;
  std::array<char, 11> disk_setting;
  std::array<char, 11> plate_setting;
  float meter_motor_torque;
  float rotational_speed;         // rpm
  float rotational_speed_target;  // rpm
  float ground_speed;             // mph
  float ground_speed_target;      // mph
  float vacuum_output_pct;
  float vacuum_level;
  float vacuum_target;
  // Per sensor (A, B); below 0: none.
  float seed_release_index_0;
  float seed_release_index_1;
  float good_spacing_0;
  float good_spacing_1;
  float coefficient_of_precision_0;
  float coefficient_of_precision_1;
  int32_t skips_per_finger[kCxFingerCells];  // C arrays: the fields may lie unaligned
  int32_t doubles_per_finger[kCxFingerCells];
  int32_t opportunity_count;
  int32_t seed_count;
  double population;  // seeds per acre
  float singulation;  // percent
  int32_t skips_count;
  float skips_pct;
  int32_t doubles_count;
  float doubles_pct;
  int32_t misplaced_moderate_count;
  float misplaced_moderate_pct;
  int32_t misplaced_severe_count;
  float misplaced_severe_pct;
  int32_t dust_count;
  float dust_pct;
  float loss_per_acre;  // dollars per acre
  int32_t pulse_code;
  int32_t pulse_totals[3];  // by kCx...Total
  float pulse_level;
  int32_t kprism_select_tank;
  bool operator==(const CalvexUltraTestRecord&) const = default;
};

// GUI_DATA_IN_CXULTRA_LOG_ROW: one entry of the list of stored runs. The
// spacing figures are sensor A's, or B's when A has none.
struct CalvexUltraTestSummary {
  int32_t test_number;
  int32_t test_end_time;
  std::array<char, 31> customer_name;
  float rotational_speed;
  int32_t seed_count;
  float singulation;
  int32_t skips_count;
  int32_t doubles_count;
  float seed_release_index;
  float good_spacing;
  float coefficient_of_precision;
  bool operator==(const CalvexUltraTestSummary&) const = default;
};

// GUI_DATA_IN_CXULTRA_HISTOGRAM: the spacing of a test's seeds in 50 bins
// of 0 to 2.5 times the nominal spacing.
struct CalvexUltraHistogram {
  int32_t test_number;
  uint16_t bins[kCxHistogramBinCount];
  bool operator==(const CalvexUltraHistogram&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(CalvexUltraTestStatus) == 88);
static_assert(sizeof(CalvexUltraTestRecord) == 614);
static_assert(sizeof(CalvexUltraTestSummary) == 71);
static_assert(sizeof(CalvexUltraHistogram) == 104);

// The live seeds are held while a test runs and after it, until a stored
// run is loaded.
inline bool cx_live_seed_available(const CalvexUltraTestStatus& status) {
  const int32_t state = status.test_state;
  return state == CXULTRA_TEST_RUNNING || state == CXULTRA_TEST_ENDING ||
         (state == CXULTRA_TEST_COMPLETE && status.loaded_from_log == 0);
}

// A run's results are in once it has ended.
inline bool cx_results_ready(const CalvexUltraTestRecord& record) { return record.test_end_time != 0; }

// The stand measures no torque of an electric drive's motor.
inline bool cx_torque_hidden(const CalvexUltraTestRecord& record) { return record.motor_type != 0; }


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
  float lintrel_liquid_dispensed;
  double insecticide_acres;
  double insecticide_pounds;
};
static_assert(sizeof(GuiSummaryFiguresRecord) == 1912);

// GUI_DATA_IN_FIELD_COUNTERS: counter A, then counter B, 24 packed bytes each.
#pragma pack(push, 1)
struct GuiFieldCounterRecord {
  double acres;
  int32_t seeds;
  double units;        // seed units; gallons for sidedress
  int32_t date_reset;  // wall-clock seconds of the last reset, 0 = never
};
#pragma pack(pop)
static_assert(sizeof(GuiFieldCounterRecord) == 24);
struct GuiFieldCountersRecord {
  std::array<GuiFieldCounterRecord, 2> counters;
};

// GUI_DATA_IN_VR_CALIBRATION
struct GuiVrCalibrationRecord {
  int32_t state;
  int32_t value;
};

// Per row of the swath clutch calibration: start delays over the last 10 and
// 50 samples, stop delays alike (seconds, -1 without samples), and the stop
// delay against the planter's.
struct SwathClutchCalRowStatus {
  float start_delay_10;
  float start_delay_50;
  float stop_delay_10;
  float stop_delay_50;
  float stop_ratio;
};

// GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION: the swath clutch calibration state,
// its progress and the field-calibration delays.
struct SwathClutchCalStatus {
  int32_t state;
  float progress_percent;
  int32_t seeding_drives;
  float field_start_delay;
  float field_stop_delay;
  std::array<SwathClutchCalRowStatus, 54> rows;
};

// GUI_DATA_IN_LIQUID_STATUS and _SIDEDRESS_STATUS: a liquid rate
// controller's state, rates (gallons per acre), flow and pressure (PSI),
// each reading with its status code (1 normal, 4 alarm). The VR mode is
// 0 not present, 1 switched off, 2 variable rate, 3 manual, 4 default
// rate, 5 none yet.
inline constexpr uint8_t kLintrelLiquidSwitchedOff = 1;
inline constexpr uint8_t kLintrelLiquidVariableRate = 2;
inline constexpr uint8_t kLintrelLiquidManualRate = 3;
inline constexpr uint8_t kLintrelLiquidDefaultRate = 4;
inline constexpr uint8_t kLintrelLiquidNoMode = 5;

// The rate and pressure statuses of a liquid status record.
inline constexpr int32_t kLiquidStatusNormal = 1;
inline constexpr int32_t kLiquidStatusAlarm = 4;

struct GuiLiquidStatusRecord {
  uint8_t vr_mode;
  uint8_t second_vr_mode;
  int32_t drive_value;
  double target_rate;
  double second_rate;
  double manual_rate;
  double default_rate;
  int32_t drive_configured;
  int32_t drive_flag_bit0;
  int32_t drive_flag_bit4;
  int32_t no_flow;
  int32_t flow_present;
  int32_t pressure_present;
  float flow;
  float applied_rate;
  float pressure;
  float applied_volume;
  int32_t averaging;
  int32_t rate_status;
  float smoothed_rate;
  int32_t pressure_status;
  float smoothed_pressure;
  int32_t alarm;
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

// GUI_DATA_IN_SEED_COUNTERS: the row count and two per-row seed counts.
inline constexpr int kSeedCounterRows = 54;
struct GuiSeedCountersRecord {
  int32_t row_count;
  std::array<int32_t, kSeedCounterRows> first;
  std::array<int32_t, kSeedCounterRows> second;
};
static_assert(sizeof(GuiSeedCountersRecord) == 436);

// GUI_DATA_IN_SEED_SENSOR_COUNTS: the seeds the Glimora sensor and the
// Tallivo reference counter counted.
struct GuiSeedSensorCounts {
  int32_t glimora;
  int32_t tallivo;
};

// GUI_DATA_IN_SNAPSHOT_STATUS: the snapshots being acquired and their
// progress in percent.
struct GuiSnapshotStatusRecord {
  int32_t active;
  int32_t percent;
};

// The kDose liquid products.
inline constexpr int kKDoseProducts = 2;

// GUI_DATA_IN_TANK_LEVELS: the measured remaining volume of each liquid
// product's tank, gallons.
struct GuiTankLevelsRecord {
  std::array<double, kKDoseProducts> remaining_gallons;
};

