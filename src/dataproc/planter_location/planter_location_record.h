// The planter control thread's record of one GPS fix: where the planter is
// and, per drive slot, serial drive, swath unit, row and product section,
// what the planter model, swath control and rate control read and write at
// that fix. The thread fills it for every fix.
#pragma once

#include <array>
#include <cstdint>

#include "planter_model/planter_element_state.h"

inline constexpr int kPlanterLocationSections = 54;
inline constexpr int kPlanterLocationRows = 54;
inline constexpr int kPlanterLocationDriveSections = 6;
inline constexpr int kPlanterLocationSerialDrives = 4;
inline constexpr int kPlanterLocationProducts = 2;
// flags: a copy of the planter element's state flags.
inline constexpr uint8_t kLocationFixValid = 1u << 1;
inline constexpr uint8_t kLocationUsable = 1u << 2;
inline constexpr uint8_t kLocationTurnRateValid = 1u << 3;

// One swath unit: a section, or a row when per_row_units is 1.
struct SwathSectionLocation {
  veltrin::planting::planter_model::PlanterElementState state;
  int32_t processed = 0;      // flag word of the swath module
  float dte = 0.0f;           // ft to the next edge
  float adte = 0.0f;          // dte with the start and stop compensation, ft
  int32_t control_value = 0;  // the section's further value
  int32_t plt = 0;            // unit state: 1 on, 0 off
  float delay_ft = 0.0f;      // travel during the section's start or stop delay
  float population = 0.0f;    // default rate, seeds per acre
  int32_t planting = 0;       // 1 when the section is controlled and planting
};

// One drive slot: a row on electric-drive planters, a drive section
// otherwise. The state's STATE_VALID bit says the drive is present.
struct RowLocation {
  veltrin::planting::planter_model::PlanterElementState state;
  double meter_rate[2] = {};  // commanded rate per tank, tank A first
  double manual_rate[2] = {};
  double next_rate[2] = {};  // cleared to 0 at every fix
  float commanded_speed[2] = {};
  // The row's swath view at this fix, from its swath unit.
  int32_t plant_state = 0;
  int32_t swath_state = 0;
  float edge_distance_ft = 0.0f;
};

struct SerialDriveLocation {
  veltrin::planting::planter_model::PlanterElementState state;  // STATE_VALID: present
  double manual_rate = 0.0;
  double commanded_rate = 0.0;
  double next_rate = 0.0;
};

struct ProductRowLocation {
  veltrin::planting::planter_model::PlanterElementState state;  // STATE_VALID: present
  uint32_t value_a = 0;
  uint32_t value_b = 0;
};

struct ProductLocation {
  std::array<ProductRowLocation, kPlanterLocationRows> rows{};
  int32_t row_count = 0;
};

struct PlanterLocationRecord {
  // The planter element's state: clock_us is the fix time, gps_time_us the
  // second time value, travelled, interval_us and speed the fix's motion.
  veltrin::planting::planter_model::PlanterElementState reference;
  uint8_t flags = 0;
  float feet_per_pixel = 0.0f;
  uint32_t map_x = 0;
  uint32_t map_y = 0;
  float heading = 0.0f;        // compass degrees
  float distance_ft = 0.0f;    // since the previous fix
  float speed_mph = 0.0f;      // ground speed
  int64_t elapsed_us = 0;      // since the previous fix
  float turn_rate_dps = 0.0f;  // valid with kLocationTurnRateValid
  int32_t section_count = 0;   // swath units in use
  int32_t per_row_units = 0;
  std::array<SwathSectionLocation, kPlanterLocationSections> sections{};
  int32_t test_states_applied = 0;
  int32_t row_count = 0;  // drive slots in use (highest present + 1)
  std::array<RowLocation, kPlanterLocationRows> rows{};
  int32_t section_based = 0;
  std::array<veltrin::planting::planter_model::PlanterElementState, kPlanterLocationDriveSections> drive_sections{};
  std::array<SerialDriveLocation, kPlanterLocationSerialDrives> serials{};
  std::array<ProductLocation, kPlanterLocationProducts> products{};
  int32_t product_count = 0;
  int32_t planter_rows = 0;  // the planter's rows, at most 54
};
