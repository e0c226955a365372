// The records of the health-check tests' GUI data packets, with the fields
// the GUI reads of them; each test grows its own. A value-initialised
// record holds the start contents the dashboard's test tiles read. Each packet is its type,
// then the record at offset 4 (read with memcpy); the kDose tests and the
// insecticide calibration put a zero word first, their record at offset 8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/gui_lintrel_test_records.h"

inline constexpr int kGuiKalvornModules = 55;

// GUI_DATA_IN_KALVORN_AIR_PURGE_TEST
struct GuiKalvornAirPurgeTestRecord {
  int32_t test_state;
  int32_t unused;
  int64_t start_us;
  int32_t percent_complete;
  int32_t srm_results_received[kGuiKalvornModules];
  int32_t status[kGuiKalvornModules];
  int32_t percent[kGuiKalvornModules];
};
static_assert(sizeof(GuiKalvornAirPurgeTestRecord) == 680);
static_assert(offsetof(GuiKalvornAirPurgeTestRecord, start_us) == 8);
static_assert(offsetof(GuiKalvornAirPurgeTestRecord, percent_complete) == 16);
static_assert(offsetof(GuiKalvornAirPurgeTestRecord, percent) == 460);

// GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST and
// GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST
struct GuiKalvornForceTestRecord {
  int32_t test_state;
  int32_t percent_complete;
  int32_t present[kGuiKalvornModules];
  int32_t percent[kGuiKalvornModules];
  int32_t srm_results_received[kGuiKalvornModules];
  int32_t status[kGuiKalvornModules];
  int32_t responded[kGuiKalvornModules];
  int32_t expected_count;
  int32_t present_count;
  int32_t responding_count;
  int32_t pass;
  int32_t start_wall_s;
  int64_t start_us;
  int64_t remaining_us;
};
static_assert(sizeof(GuiKalvornForceTestRecord) == 1144);
static_assert(offsetof(GuiKalvornForceTestRecord, responded) == 888);
static_assert(offsetof(GuiKalvornForceTestRecord, expected_count) == 1108);
static_assert(offsetof(GuiKalvornForceTestRecord, start_us) == 1128);
static_assert(offsetof(GuiKalvornForceTestRecord, remaining_us) == 1136);

// GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST; volts in hundredths, -1 for
// an extreme without a value.
struct GuiKalvornVoltageCurrentTestRecord {
  int32_t test_state;
  int32_t largest_drop = -1;
  int32_t largest_idle = -1;
  int32_t largest_active = -1;
  int32_t smallest_idle = -1;
  int32_t percent_complete;
  int32_t smallest_active = -1;
  int32_t smallest_drop = -1;
  int32_t present[kGuiKalvornModules];
  int32_t percent[kGuiKalvornModules];
  int32_t srm_results_received[kGuiKalvornModules];
  int32_t status[kGuiKalvornModules];
  int32_t module_pass[kGuiKalvornModules];
  int32_t idle[kGuiKalvornModules];
  int32_t active[kGuiKalvornModules];
  int32_t expected_count;
  int32_t present_count;
  int32_t responding_count;
  int32_t pass;
  int32_t start_wall_s;
};
static_assert(sizeof(GuiKalvornVoltageCurrentTestRecord) == 1592);
static_assert(offsetof(GuiKalvornVoltageCurrentTestRecord, percent_complete) == 20);
static_assert(offsetof(GuiKalvornVoltageCurrentTestRecord, present) == 32);
static_assert(offsetof(GuiKalvornVoltageCurrentTestRecord, active) == 1352);
static_assert(offsetof(GuiKalvornVoltageCurrentTestRecord, expected_count) == 1572);

// The kRotor tests' results of one drive at one speed; raw module units.
struct GuiKRotorSpeedRecord {
  uint32_t current_ok = 1;
  uint32_t current_sum;
  uint16_t current_recorded;
  uint16_t current_seen;
  uint32_t duty_min_ok = 1;
  uint16_t duty_min;
  uint16_t duty_seen;
  uint32_t duty_max_ok = 1;
  uint16_t duty_recorded;
  uint16_t duty_max;
  uint32_t speed_ok = 1;
  uint16_t speed_min;
  uint16_t speed_max;
  uint16_t speed_seen;
  uint16_t speed_recorded;
  uint32_t speed_sum;
};
static_assert(sizeof(GuiKRotorSpeedRecord) == 44);

// The kRotor tests' results of one drive: its supply voltage, its two
// speeds and the module packets taken for it.
struct GuiKRotorDriveRecord {
  uint32_t voltage_min_ok = 1;
  uint16_t voltage_min;
  uint16_t voltage_seen;
  uint32_t voltage_avg_ok = 1;
  uint16_t voltage_max;  // the highest average reading
  uint16_t voltage_recorded;
  uint32_t voltage_sum;
  GuiKRotorSpeedRecord speeds[2];
  uint16_t responses;
};
static_assert(sizeof(GuiKRotorDriveRecord) == 112);

// The figures after the rows: overall flags, per speed flags, the stage
// durations (us) and the time the test began waiting (s since 1970).
struct GuiKRotorOverall {
  uint32_t voltage_ok = 1;
  uint32_t response_flag_1 = 1;
  uint32_t voltage_reading_total;
  uint32_t response_flag_2 = 1;
  struct {
    uint32_t ok = 1;
    uint32_t current_ok[2] = {1, 1};
    uint32_t duty_ok = 1;
    uint32_t speed_ok = 1;
  } speeds[2];
  uint32_t pre_speed_us;
  uint32_t settle_us;
  uint32_t data_us;
  uint32_t total_us;
  uint32_t waiting_time_s;
  uint32_t reserved;
};
static_assert(sizeof(GuiKRotorOverall) == 80);

inline constexpr int kGuiKRotorRows = 54;

// GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST
struct GuiKRotorVoltageCurrentTestRecord {
  struct Row {
    struct Tank {
      uint32_t pass = 1;
      GuiKRotorDriveRecord drive;
    } tanks[2];
    uint32_t pass = 1;
  } rows[kGuiKRotorRows];
  GuiKRotorOverall overall;
  int64_t start_us;
  uint32_t remaining_us;
  uint32_t row_count;
  uint32_t reporting_count;
  uint32_t packet_total;
  uint32_t speed_rps[2];
  uint32_t pass = 1;
  uint32_t state;
  uint32_t stage;
  uint32_t tank_index;
  uint32_t tank_count;
  uint32_t reserved;
};
// GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST
struct GuiKRotorInsecticideVoltageCurrentTestRecord {
  struct Row {
    GuiKRotorDriveRecord drive;
    uint32_t pass = 1;
  } rows[kGuiKRotorRows];
  GuiKRotorOverall overall;
  int64_t start_us;
  uint32_t remaining_us;
  uint32_t row_count;
  uint32_t reporting_count;
  uint32_t packet_total;
  float commanded_rpm[2];
  float target_rps[2];
  uint32_t pass = 1;
  uint32_t state;
  uint32_t stage;
  uint32_t reserved;
};
// GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST, after a zero word.
struct KRotorInsecticideCalibrationRecord {
  uint8_t selected[kGuiKRotorRows];
  uint16_t responses[kGuiKRotorRows];
  uint32_t total_responses;
  uint32_t row_span;
  uint32_t rows_reporting;
  uint32_t waiting_time;  // s since 1970
  uint64_t start_time;
  uint32_t duration;
  uint32_t remaining;
  float rpm;
  float rps;
  uint32_t all_passed = 1;
  uint32_t state;
};
static_assert(sizeof(KRotorInsecticideCalibrationRecord) == 216);
static_assert(offsetof(KRotorInsecticideCalibrationRecord, total_responses) == 164);
static_assert(offsetof(KRotorInsecticideCalibrationRecord, start_time) == 184);
static_assert(offsetof(KRotorInsecticideCalibrationRecord, state) == 212);
// The Vellox test's results of one row at one speed; raw module units.
struct GuiVelloxSpeedRecord {
  uint32_t current_sum;  // data stage, of the averages
  uint32_t speed_sum;    // data stage, minimum plus maximum
  uint16_t current_readings;
  uint16_t current_data_readings;
  uint16_t current_ok = 1;
  uint16_t duty_readings;
  uint16_t duty_data_readings;
  uint16_t duty_min;
  uint16_t duty_max;
  uint16_t duty_min_ok = 1;
  uint16_t duty_max_ok = 1;
  uint16_t speed_readings;
  uint16_t speed_data_readings;
  uint16_t speed_min;
  uint16_t speed_max;
  uint16_t speed_min_ok = 1;
  uint16_t speed_max_ok = 1;
};
static_assert(sizeof(GuiVelloxSpeedRecord) == 40);

struct GuiVelloxRowRecord {
  uint32_t voltage_sum;  // data stages, of the averages
  uint16_t voltage_data_readings;
  uint16_t packets;
  uint16_t pass = 1;
  uint16_t voltage_readings;
  uint16_t voltage_avg_max;
  uint16_t voltage_avg_not_low = 1;
  uint16_t voltage_avg_not_high = 1;
  uint16_t voltage_min;
  uint16_t voltage_min_not_low = 1;
  GuiVelloxSpeedRecord speeds[2];
};
static_assert(sizeof(GuiVelloxRowRecord) == 104);
static_assert(offsetof(GuiVelloxRowRecord, speeds) == 24);

struct GuiVelloxSpeedSummary {
  uint16_t current_seen;
  uint16_t current_ok = 1;
  uint16_t current_avg_ok = 1;
  uint16_t duty_seen;
  uint16_t duty_ok = 1;
  uint16_t speed_seen;
  uint16_t speed_ok = 1;
  uint16_t speed_pass = 1;
};
static_assert(sizeof(GuiVelloxSpeedSummary) == 16);

inline constexpr int kGuiVelloxRows = 54;

// GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST
struct GuiVelloxVoltageCurrentTestRecord {
  uint16_t state;
  uint16_t stage;
  uint32_t packets;
  uint32_t warmup_us;
  uint32_t pre_data_us;
  uint32_t data_us;
  uint32_t post_data_us;
  float speed_mph[3];     // warm-up, speed 1, speed 2
  float expected_fps[3];  // the belt speeds expected at them
  uint32_t start_wall_s;
  int64_t total_us;
  int64_t start_us;
  int64_t remaining_us;
  uint32_t rows_reporting;
  uint32_t tested_count;
  uint32_t tested_rows[kGuiVelloxRows];
  GuiVelloxRowRecord rows[kGuiVelloxRows];
  GuiVelloxSpeedSummary speeds[2];
  uint32_t voltage_pairs;
  uint16_t pass = 1;
  uint16_t voltage_pass = 1;
  uint16_t voltage_avg_ok[2] = {1, 1};
  uint16_t voltage_min_ok = 1;
  int32_t ssft;  // the switches-OK flag
};
static_assert(sizeof(GuiVelloxVoltageCurrentTestRecord) == 5976);
static_assert(offsetof(GuiVelloxVoltageCurrentTestRecord, total_us) == 56);
static_assert(offsetof(GuiVelloxVoltageCurrentTestRecord, rows_reporting) == 80);
static_assert(offsetof(GuiVelloxVoltageCurrentTestRecord, rows) == 304);
static_assert(offsetof(GuiVelloxVoltageCurrentTestRecord, speeds) == 5920);
static_assert(offsetof(GuiVelloxVoltageCurrentTestRecord, pass) == 5956);
static_assert(offsetof(GuiVelloxVoltageCurrentTestRecord, ssft) == 5968);
inline constexpr int kKDoseTestRows = 54;
inline constexpr int kKDoseQuickStageCount = 9;
inline constexpr int kKDoseQuickFlowSetCount = 4;
inline constexpr uint32_t kKDoseNotReached = 0xFFFFFFFF;

// GUI_DATA_IN_KDOSE_QUICK_TEST, after a zero word. Rates in gpa, speeds in
// mph, times in us.
struct KDoseQuickTestRecord {
  struct FlowSetRow {
    int16_t status = 1;  // 1 pass, 0 fail
    uint16_t count;      // readings
    float sum;
    float min;
    float average;
    float max;
  };
  struct Row {
    uint16_t responses;
    uint16_t passed = 1;
  };
  struct StageRow {
    uint16_t responses;
    uint32_t reached;
    uint32_t time_to_reach = kKDoseNotReached;  // from the stage's start
    float pump_pressure;                        // psi, when the row reached the window
    float last_reading;
  };
  struct Stage {
    float rate_begin;
    float rate_end;
    float tolerance;
    float speed_begin;
    float speed_end;
    uint32_t duration;
    uint32_t start_offset;
    uint32_t rows_reached;
    StageRow row[kKDoseTestRows];
  };

  uint32_t state;
  uint32_t stage = 0xFFFFFFFF;
  int32_t flow_set;  // -1: none
  float commanded_rate;
  float commanded_speed;
  uint32_t spare;
  uint32_t total_duration;
  uint32_t duration;
  uint32_t remaining;
  float rate_min;
  float rate_default;
  float rate_max;
  float speed_min;
  float speed_mid;
  float speed_max;
  uint64_t start_time;
  uint32_t modules_reporting;
  uint32_t rows_targeted;
  int32_t targeted_row[kKDoseTestRows];
  uint32_t custom_swath;
  FlowSetRow flow_set_row[kKDoseQuickFlowSetCount][kKDoseTestRows];
  Row row[kKDoseTestRows];
  Stage stage_table[kKDoseQuickStageCount];
  uint16_t all_passed = 1;
  uint32_t switches_ok;
};
static_assert(sizeof(KDoseQuickTestRecord::Stage) == 1112);
static_assert(offsetof(KDoseQuickTestRecord, start_time) == 64);
static_assert(offsetof(KDoseQuickTestRecord, flow_set_row) == 300);
static_assert(offsetof(KDoseQuickTestRecord, stage_table) == 4836);
static_assert(offsetof(KDoseQuickTestRecord, all_passed) == 14844);
static_assert(sizeof(KDoseQuickTestRecord) == 14856);

inline constexpr int kKDosePumpCalibrationSteps = 21;

// GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, after a zero word. Duty cycles in
// percent, flows in gpm (row flow in gpa), times in us.
struct KDosePumpCalibrationRecord {
  struct StepRow {
    uint32_t spare;
    uint32_t diagnostics_count;
    uint32_t status_count;
    float flow;
    float flow_gpm;
    float row_pressure;
    float ball_position;
    float flow_stability;
    float pressure_stability;
  };
  struct Step {
    uint32_t start_offset;  // from the run's start
    uint32_t status;
    uint32_t diagnostics_count;
    uint32_t status_count;
    uint32_t duty_cycle;
    float flow;
    float pump_pressure_max;
    float ball_min;
    float ball_max;
    float row_pressure_min;
    float flow_stability;
    float pressure_stability;
    StepRow row[kKDoseTestRows];
  };
  struct Point {
    uint32_t found;
    uint32_t found_duty_cycle;
    float found_flow;
    uint32_t steps_started;
    uint32_t found_step = kKDoseNotReached;
    uint32_t spare;
    float rate;
    float speed;
    float expected_flow;
    float allowed_error;  // percent
    Step step[kKDosePumpCalibrationSteps];
  };

  uint32_t id;
  uint32_t state;
  uint32_t rate_stage;
  uint32_t cycle;  // the step within the rate point
  uint32_t steps = kKDosePumpCalibrationSteps;
  uint32_t duty_cycle_stage;
  uint32_t switches_ok;
  uint32_t dc_begin;
  uint32_t dc_inc = 5;
  uint32_t dc_limit = 100;
  uint32_t spare;
  uint64_t start_time;
  uint64_t next_stage_change;
  uint32_t off_time;
  uint32_t settling_time;
  uint32_t recording_time;
  uint32_t step_time;
  uint32_t duration;
  uint32_t remaining;
  float min_rate;
  float min_speed;
  float min_flow;
  float max_rate;
  float max_speed;
  float max_flow;
  float ball_limit;
  float pressure_maximum;
  float pressure_minimum;
  uint32_t rows_targeted;
  uint32_t modules_reporting;
  float pump_pressure_max;
  Point point[2];  // by rate stage
  uint32_t row_reported[kKDoseTestRows];
};
static_assert(sizeof(KDosePumpCalibrationRecord::Step) == 1992);
static_assert(offsetof(KDosePumpCalibrationRecord, start_time) == 48);
static_assert(offsetof(KDosePumpCalibrationRecord, point) == 136);
static_assert(sizeof(KDosePumpCalibrationRecord) == 84096);

// The system test's supply voltage of one device of one row: the kRotor
// drives of a tank or the Vellox; voltages in raw counts of 1/40 V.
struct GuiSystemDeviceVoltageRecord {
  uint32_t pass = 1;
  uint32_t voltage_min_ok = 1;
  uint16_t voltage_min;
  uint16_t voltage_readings;  // all stages
  uint32_t voltage_avg_ok = 1;
  uint16_t voltage_avg_max;
  uint16_t voltage_data_readings;
  uint32_t voltage_sum;  // data stage, of the averages
  uint16_t packets;
};
static_assert(sizeof(GuiSystemDeviceVoltageRecord) == 28);

struct GuiSystemVelloxVoltageRecord {
  uint32_t row_pass = 1;  // cleared by any failure of the row
  GuiSystemDeviceVoltageRecord voltage;
};
static_assert(sizeof(GuiSystemVelloxVoltageRecord) == 32);

struct GuiSystemRowRecord {
  GuiSystemDeviceVoltageRecord tanks[2];
  GuiSystemVelloxVoltageRecord vellox;
};
static_assert(sizeof(GuiSystemRowRecord) == 88);
static_assert(offsetof(GuiSystemRowRecord, vellox) == 56);

// One Kalvorn module position; voltages in 1/100 V.
struct GuiSystemKalvornRecord {
  uint32_t pass = 1;
  uint32_t pass_shown = 1;  // cleared together with the pass
  uint16_t active_min;
  uint16_t idle_min;
  uint16_t active_updates;  // times the lowest value was set
  uint16_t idle_updates;
};
static_assert(sizeof(GuiSystemKalvornRecord) == 16);

inline constexpr int kGuiSystemRows = 54;

// GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST
struct GuiSystemVoltageCurrentTestRecord {
  GuiSystemRowRecord rows[kGuiSystemRows];
  GuiSystemKalvornRecord kalvorn[kGuiKalvornModules];
  uint32_t kalvorn_pass = 1;
  uint32_t kalvorn_idle_ok = 1;
  uint32_t kalvorn_active_ok = 1;
  uint32_t vellox_pass = 1;
  uint32_t vellox_min_ok = 1;
  uint32_t vellox_avg_ok = 1;
  uint32_t vellox_voltage_pairs;
  uint32_t krotor_pass = 1;
  uint32_t krotor_min_ok = 1;
  uint32_t krotor_avg_ok = 1;
  uint32_t krotor_voltage_pairs;
  uint32_t pre_speed_us;
  uint32_t settle_us;
  uint32_t data_us;
  uint32_t post_data_us;
  uint32_t total_us;  // both tanks
  uint32_t start_wall_s;
  int64_t start_us;
  uint32_t remaining_us;
  uint32_t packets;  // high-speed packets accepted
  uint32_t rows_count;
  uint32_t rows_reporting;
  uint32_t kalvorn_positions;
  uint32_t kalvorn_positions_reporting;
  float vellox_speed_mph;
  uint32_t krotor_speed_rps;
  uint32_t pass = 1;
  uint32_t state;
  uint32_t stage;
  uint32_t tank_index;
  uint32_t tank_count;
  uint32_t krotor_tested;
  uint32_t second_tank;
  uint32_t kalvorn_tested;
  uint32_t vellox_tested;
};
static_assert(sizeof(GuiSystemVoltageCurrentTestRecord) == 5784);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, kalvorn) == 4752);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, kalvorn_pass) == 5632);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, pre_speed_us) == 5676);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, start_us) == 5704);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, rows_count) == 5720);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, state) == 5748);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, stage) == 5752);
static_assert(offsetof(GuiSystemVoltageCurrentTestRecord, vellox_tested) == 5776);
