// The planter control thread's record of one GPS fix: where the planter is
// and, per swath section and row, what the planting modules read and write
// at that fix. The planter control thread fills it for every fix.
#pragma once

#include <array>
#include <cstdint>

#include "planter_model/planter_element_state.h"

inline constexpr int kPlanterLocationSections = 54;
inline constexpr int kPlanterLocationRows = 54;
// flags: the fix is valid.
inline constexpr uint8_t kLocationFixValid = 1u << 1;

struct SwathSectionLocation {
  veltrin::planting::planter_model::PlanterElementState state;
  int32_t processed = 0;
  float dte = 0.0f;           // ft to the next edge
  float adte = 0.0f;          // dte with the start and stop compensation, ft
  int32_t control_value = 0;  // set by the planter control thread
  int32_t plt = 0;            // 1 on, 0 off
  float delay_ft = 0.0f;      // travel during the section's start or stop delay
  float population = 0.0f;    // seeds per acre
};

struct RowLocation {
  double meter_rate[2] = {};  // per meter, meter 1 first
};

struct PlanterLocationRecord {
  // The element whose speed is the reference of the turn compensation.
  veltrin::planting::planter_model::PlanterElementState reference;
  uint8_t flags = 0;
  float feet_per_pixel = 0.0f;
  uint32_t map_x = 0;
  uint32_t map_y = 0;
  float heading = 0.0f;      // compass degrees
  float distance_ft = 0.0f;  // since the previous fix
  float speed_mph = 0.0f;
  int32_t section_count = 0;
  std::array<SwathSectionLocation, kPlanterLocationSections> sections{};
  int32_t test_states_applied = 0;
  int32_t row_count = 0;
  std::array<RowLocation, kPlanterLocationRows> rows{};
};
