// One seed sample: the planter's position fix as the mapping control thread
// and its map layers read it, filled from the planter location block of
// planter control. Positions are zoom-23 map points.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "geo/map_point.h"

struct PlanterLocationBlock;

namespace veltrin::mapping {

inline constexpr uint8_t kSwathModeSidedress = 2;
inline constexpr uint8_t kSwathModeTestStand = 4;
inline constexpr int kSeedSampleRows = 54;

struct SeedSample {
  uint64_t time_us = 0;
  // A second clock of the sample; only differences are used.
  uint64_t elapsed_base_us = 0;
  uint8_t reliable = 0;
  // Non-zero: never plantable.
  uint8_t suspended = 0;
  uint8_t restart = 0;
  uint8_t restart_pass = 0;
  // 0: the block trackers ignore the sample.
  uint8_t mapping_active = 0;
  float heading_a = 0.0f;  // the tractor's heading, compass degrees
  float heading = 0.0f;    // travel heading, compass degrees
  // The fix's longitude and latitude; both 0 without a fix.
  double fix_x = 0.0;
  double fix_y = 0.0;
  // The marker points of the planter's outline: point_0 the articulation
  // joint, point_1 the tractor, point_2 the hitch, position the planter,
  // then the left end, hitch point and right end of each toolbar.
  MapPoint point_0;
  MapPoint point_1;
  MapPoint point_2;
  MapPoint position;
  std::array<MapPoint, 6> outline_points{};
  float heading_b = 0.0f;      // the hitch's heading, compass degrees
  float feet_per_unit = 0.0f;  // per zoom-23 map unit
  float row_width = 0.0f;      // feet
  MapPoint row_point[kSeedSampleRows];
  uint8_t row_seeding[kSeedSampleRows] = {};
  int8_t row_count = 0;
  uint8_t planting = 0;
  // Set by the overplant search: the outer row runs over planted ground.
  uint8_t left_edge_closed = 0;
  uint8_t right_edge_closed = 0;
  float row_spacing[kSeedSampleRows] = {};  // feet from row k to row k + 1
  uint8_t row_on[kSeedSampleRows] = {};
  uint16_t max_row_gap = 0;
  float paint_ahead_distance = 0.0f;  // feet
  float speed_mph = 0.0f;
  // Read by the mapping control thread only: the system mode, and the
  // width of the rows planting now (0 while not planting).
  uint8_t swath_data_mode = 0;
  float width_ft = 0.0f;
};

// The rows of the sample, row_count kept to 0..54.
inline int sample_rows(const SeedSample& sample) {
  return std::clamp(static_cast<int>(sample.row_count), 0, kSeedSampleRows);
}

// Microseconds from one sample time to another, negative when it goes back.
inline int64_t elapsed_us(uint64_t from_us, uint64_t to_us) { return static_cast<int64_t>(to_us - from_us); }

// The sample of a block; row_width_ft is the planter's row spacing, which
// the block does not carry.
SeedSample seed_sample_from_block(const PlanterLocationBlock& block, float row_width_ft);

}  // namespace veltrin::mapping
