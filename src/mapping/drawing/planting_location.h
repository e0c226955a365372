// One planter position fix as the coverage drawing uses it.
#pragma once

#include <cstdint>

#include "geo/map_point.h"

struct PlanterLocationBlock;

namespace veltrin::mapping {

inline constexpr uint8_t kSwathModeSidedress = 2;
inline constexpr uint8_t kSwathModeTestStand = 4;

struct PlantingLocation {
  int64_t time_us = 0;
  uint8_t mapping_possible = 0;
  uint8_t pass_flags[2] = {0, 0};
  uint8_t reset_request = 0;
  uint8_t planting = 0;
  uint8_t swath_data_mode = 0;
  uint8_t lifted = 0;
  uint8_t testing = 0;
  MapPoint position;  // zoom 23
  float heading_deg = 0.0f;
  float speed_mph = 0.0f;
  // Feet, summed from the gaps of the rows that are planting. It stays 0 while the block's
  // planting byte is 0, even if single rows are flagged.
  float width_ft = 0.0f;
  uint8_t row_count = 0;
  // Only the first row_count entries are filled; the rest stay zero.
  uint8_t row_planting[54] = {};
  MapPoint row_points[54];  // zoom 23
};

PlantingLocation planting_location_from_block(const PlanterLocationBlock& block);

}  // namespace veltrin::mapping
