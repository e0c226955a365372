// The row sensor and control-module blocks of the GUI: TessikFirmer soil
// readings with their one-second averages, wPrism row states, Vellox belt
// figures, the CPM's wheel weights and applied forces, its vacuum and
// pressure control status, and the per-row module status.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kSensorBlockRows = 54;
inline constexpr int kSrmStatusBlockRows = 55;

// GUI_DATA_IN_WEIGHT_MANAGEMENT
struct GuiCpmWheelWeightBlock {
  int32_t present;
  float wheel_weights[8];  // in the module's order, actual and target
  int32_t applied_force[3];
};
static_assert(sizeof(GuiCpmWheelWeightBlock) == 48);

// Control status values of the vacuum control block.
inline constexpr int32_t kCpmNoData = 0;
inline constexpr int32_t kCpmNormal = 1;
inline constexpr int32_t kCpmAlert = 4;
inline constexpr int32_t kCpmAlarm = 6;

// GUI_DATA_IN_CCS_PRESSURE. The first word is also the CCS state's status
// code (0 no data, 1 normal); the first two status bytes are the CCS's.
struct GuiCpmVacuumControlBlock {
  int32_t present;
  int32_t control_status;
  uint8_t pcs_status[4];     // the control status message's bits 1-4, 5, 6 and 7
  int32_t vacuum_present;    // the vacuum status message's flag 0
  int32_t pressure_present;  // its flag 1
  float measured_vacuum;
  int32_t vacuum_status;  // its flags 2 and 3 as bits 0 and 1
  float ccs_pressure;     // inches of water
};
static_assert(offsetof(GuiCpmVacuumControlBlock, vacuum_present) == 12);
static_assert(sizeof(GuiCpmVacuumControlBlock) == 32);

// GUI_DATA_IN_ROW_MODULE_DATA: per row the four message groups, each with its
// present flag and values; then per group whether any row reported and the
// planter average of each of the 22 values.
inline constexpr int kFirmerGroupCount = 4;
inline constexpr int kFirmerValueCount = 22;

struct TessikFirmerRow {
  int32_t data_present;
  float data[7];
  int32_t normalized_present;
  float normalized[4];
  int32_t raw_present;
  float raw[5];
  int32_t volts_present;
  float volts[6];
};

// GUI_DATA_IN_AUX_SENSORS: per position (0 the planter module, 1..53 the
// rows) eight one-byte readings; byte 1 is the Aux 3 raw reading, byte 2
// Aux 1 and byte 7 Aux 2.
inline constexpr int kAuxSensorReadings = 8;
inline constexpr int kAux3RawByte = 1;
inline constexpr int kAux1RawByte = 2;
inline constexpr int kAux2RawByte = 7;

struct GuiAuxSensorBlock {
  uint8_t readings[kSensorBlockRows][kAuxSensorReadings];
};
static_assert(sizeof(GuiAuxSensorBlock) == 432);

struct GuiTessikFirmerBlock {
  TessikFirmerRow rows[kSensorBlockRows];
  int32_t group_present[kFirmerGroupCount];
  float averages[kFirmerValueCount];  // the groups' values in row order
};
static_assert(sizeof(TessikFirmerRow) == 104);
static_assert(offsetof(GuiTessikFirmerBlock, group_present) == 5616);
static_assert(sizeof(GuiTessikFirmerBlock) == 5720);

// GUI_DATA_IN_ROW_STATUS_DATA: per row the fields of the module's record.
struct WPrismRow {
  int32_t present;
  int32_t tank_active;     // byte 0 bits 6-7
  int32_t level_sensor;    // byte 1 bit 0
  int32_t control_state;   // byte 1 bits 1-3
  int32_t commanded_tank;  // byte 1 bits 4-5
  int32_t supply_voltage;  // byte 2
  int32_t event_flags;     // byte 3
  int32_t orange_seed_pool;  // byte 4
  int32_t blue_seed_pool;    // byte 5
};

struct GuiWPrismBlock {
  WPrismRow rows[kSensorBlockRows];
};
static_assert(sizeof(GuiWPrismBlock) == 1944);

// GUI_DATA_IN_VELLOX_STATUS: per row the belt speeds and diagnostics.
struct VelloxRow {
  float commanded_speed;  // flights per second
  float actual_speed;     // flights per second
  float actual_ground_speed;
  float duty_cycle_pct;
  float stability;
};

struct GuiVelloxBlock {
  VelloxRow rows[kSensorBlockRows];
};
static_assert(sizeof(GuiVelloxBlock) == 1080);

// GUI_DATA_IN_SRM_STATUS: per module slot the supply, the two bus figures
// and the high nibble of the fourth status byte (stale when not 0), and
// the low nibble of that byte apart: the module's speed source.
struct GuiSrmStatusBlock {
  uint8_t rows[kSrmStatusBlockRows][4];
  uint8_t speed_source[kSrmStatusBlockRows];  // 0 none, 1 gps, 2 radar, ...
  int32_t reserved;
};
static_assert(sizeof(GuiSrmStatusBlock) == 280);
