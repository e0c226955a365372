// The five row quality blocks of the GUI (GUI_DATA_IN_ROW_SINGULATION,
// _ROW_SPACING, _RIDE_QUALITY, _VACUUM and _ECONOMIC_LOSS): the data
// processing thread posts each block whole, its type in the word before it.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kQualityRows = 54;
inline constexpr uint8_t kNoQualityRow = 255;

// Per-row and overall status values of every block.
enum RowQualityStatus : uint8_t {
  kQualityNoData = 0,
  kQualityNormal = 1,
  kQualityNormalOthersFlagged = 3,
  kQualityAlert = 4,
  kQualityAlarm = 6,
};

struct SingulationRow {
  uint8_t status;
  uint8_t excluded;
  uint8_t alarm_run;  // consecutive updates below the alarm limit, 0..120
  uint8_t alert_run;  // consecutive updates below the alert limit, 0..120
  float singulation;
  float skips;
  float doubles;
  float sri;
};

struct SingulationBlock {
  uint8_t status;
  uint8_t sri_suppressed;
  uint8_t paused;
  uint8_t spare;
  float average_singulation;
  float average_skips;
  float average_doubles;
  float average_sri;
  float alert_limit;
  float alarm_limit;
  uint8_t row_count;
  uint8_t lowest_row;
  uint8_t highest_row;
  uint8_t spare2;
  SingulationRow rows[kQualityRows];
};
static_assert(offsetof(SingulationBlock, average_singulation) == 4);
static_assert(offsetof(SingulationBlock, alert_limit) == 20);
static_assert(offsetof(SingulationBlock, row_count) == 28);
static_assert(offsetof(SingulationBlock, rows) == 32);
static_assert(sizeof(SingulationRow) == 20);
static_assert(sizeof(SingulationBlock) == 1112);

struct SpacingRow {
  uint8_t status;
  uint8_t excluded;
  uint8_t spare[2];
  float good_spacing;
  float moderate;
  float severe;
};

struct SpacingBlock {
  uint8_t status;
  uint8_t spare[3];
  float average_good_spacing;
  float average_moderate;
  float average_severe;
  float alert_limit;
  uint8_t row_count;
  uint8_t lowest_row;
  uint8_t highest_row;
  uint8_t spare2;
  SpacingRow rows[kQualityRows + 1];  // the last entry is never filled
  int32_t drive_unstable[4];          // 1: seed drive 1..4 is unstable
};
static_assert(offsetof(SpacingBlock, alert_limit) == 16);
static_assert(offsetof(SpacingBlock, row_count) == 20);
static_assert(offsetof(SpacingBlock, rows) == 24);
static_assert(sizeof(SpacingRow) == 16);
static_assert(offsetof(SpacingBlock, drive_unstable) == 904);
static_assert(sizeof(SpacingBlock) == 920);

struct RideQualityRow {
  int32_t status;
  float ride_quality;
};

struct RideQualityBlock {
  int32_t status;
  float average;  // -1 when no row reports
  float alert_limit;
  int32_t row_count;
  RideQualityRow rows[kQualityRows];
};
static_assert(offsetof(RideQualityBlock, rows) == 16);
static_assert(sizeof(RideQualityBlock) == 448);

struct VacuumRow {
  uint8_t status;
  uint8_t first_sensor;
  uint8_t second_sensor;
  uint8_t out_of_band_run;  // 0..120
  float vacuum;
};

struct VacuumBlock {
  int32_t status;
  float average;  // -1 when no row has a sensor
  float lowest;   // -1 when no row has a sensor
  int32_t low_limit;
  int32_t high_limit;
  int32_t meter_type;
  int32_t row_count;
  int32_t spare[2];
  VacuumRow rows[kQualityRows];
};
static_assert(offsetof(VacuumBlock, meter_type) == 20);
static_assert(offsetof(VacuumBlock, row_count) == 24);
static_assert(offsetof(VacuumBlock, rows) == 36);
static_assert(sizeof(VacuumBlock) == 468);

struct YieldLossRow {
  int32_t status;
  float total;
  float skip_and_double;
  float misplacement;
};

struct YieldLossBlock {
  int32_t status;
  float average;
  float good_threshold;
  float alert_threshold;
  float alarm_threshold;
  int32_t row_count;
  YieldLossRow rows[kQualityRows];
};
static_assert(offsetof(YieldLossBlock, rows) == 24);
static_assert(sizeof(YieldLossBlock) == 888);
