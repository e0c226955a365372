// The row sensor and control-module blocks of the GUI: TessikFirmer soil
// readings with their one-second averages, wPrism row states, Vellox belt
// figures, the CPM's wheel weights and applied forces, its vacuum and
// pressure control status, and the per-row module status.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kSensorBlockRows = 54;
inline constexpr int kSrmStatusBlockRows = 55;

// GUI_DATA_IN_CPM_WHEEL_WEIGHT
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

// GUI_DATA_IN_CPM_VACUUM_CONTROL
struct GuiCpmVacuumControlBlock {
  int32_t present;
  int32_t control_status;
  uint8_t pcs_status[4];     // the control status message's bits 1-4, 5, 6 and 7
  int32_t vacuum_present;    // the vacuum status message's flag 0
  int32_t pressure_present;  // its flag 1
  float measured_vacuum;
  int32_t vacuum_status;  // its flags 2 and 3 as bits 0 and 1
};
static_assert(offsetof(GuiCpmVacuumControlBlock, vacuum_present) == 12);
static_assert(sizeof(GuiCpmVacuumControlBlock) == 28);
