// The swath distances over the recorded pass of a 54-row planter with one
// row per section: the second pass enters a planted block whose edge
// slants across it, and no section plants over planted ground on the way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "dataproc/swath/swath_distance_state.h"
#include "dataproc/swath/swath_test_field.h"
#include "geo/geometry/point_geometry.h"
#include "support/recorded_pass.h"

namespace swath_recorded_pass_test {
namespace {

using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using veltrin::planting::planter_model::STATE_FORWARD;
using veltrin::planting::planter_model::STATE_VALID;

constexpr double kPassSectionSpacingFt = 2.5;
// A section's meter starts or stops this long after its command.
constexpr double kPassMeterDelayS = 0.3;

// Section i lies (i - 26.5) x 2.5 ft right of the antenna, which is the
// planter's centre.
double pass_lateral_ft(int section) { return (section - 26.5) * kPassSectionSpacingFt; }

// East and north ft of a map point from the fixture's origin.
void pass_offset_ft(MapPoint point, double& east, double& north) {
  veltrin::mapping::pixel_to_lat_lon(point, 23).offset_ft(recorded_pass::origin(), &east, &north);
}

// Planted ground that stays planted 4 ft around the point: a section there
// is well inside coverage, beyond what its start and stop leads explain.
bool pass_deep_in_coverage(double east, double north) {
  for (const double de : {-4.0, 0.0, 4.0}) {
    for (const double dn : {-4.0, 0.0, 4.0}) {
      if (!recorded_pass::is_planted(east + de, north + dn)) return false;
    }
  }
  return true;
}

class SwathRecordedPassTest : public testing::Test {
 protected:
  SwathRecordedPassTest() : pass_(recorded_pass::make_recorded_pass()) {
    swath_.set_config(swath_test::swath_config_ref(swath_test::swath_config(recorded_pass::kRows)));
    swath_.set_swath_map(recorded_pass::make_swath_map());
    swath_.set_plantable_map(recorded_pass::make_plantable_map(), false);
    record_.section_count = recorded_pass::kRows;
  }

  // Places every section for the fix as the planter model would, with the
  // thread's delay distances: the stop lead for sections on, the start
  // lead (negative) for sections off.
  void place_sections(std::size_t fix_index) {
    const Comm::GpsFix& fix = pass_.fixes[fix_index];
    const bool backing_up = fix_index >= pass_.reverse_begin && fix_index < pass_.second_stop_begin;
    const LatLon antenna{fix.latitude, fix.longitude};
    const float scale = static_cast<float>(veltrin::mapping::ground_resolution(fix.latitude, 23));
    const MapPoint centre = antenna.to_map_point();
    record_.reference.speed = fix.speed;
    for (int i = 0; i < recorded_pass::kRows; ++i) {
      auto& state = record_.sections[static_cast<std::size_t>(i)].state;
      const MapPoint previous{state.map_x, state.map_y};
      const auto across = static_cast<int32_t>(std::lround(pass_lateral_ft(i) / scale));
      const MapPoint point = veltrin::mapping::rotate_offset(centre, 0, across, fix.heading);
      state.travelled = fix_index == 0 ? 0.0f : veltrin::mapping::distance_to(point, previous) * scale;
      state.speed = state.travelled / 0.1f * 3600.0f / 5280.0f;
      state.map_x = point.x;
      state.map_y = point.y;
      state.scale = scale;
      state.heading = fix.heading;
      state.y = static_cast<float>(pass_lateral_ft(i));
      state.flags = backing_up ? STATE_VALID : (STATE_VALID | STATE_FORWARD);
      const float lead_ft = static_cast<float>(state.travelled / 0.1 * kPassMeterDelayS);
      SwathSectionLocation& entry = record_.sections[static_cast<std::size_t>(i)];
      entry.delay_ft = entry.plt == 1 ? lead_ft : -lead_ft;
    }
  }

  recorded_pass::RecordedPass pass_;
  SwathDistanceState swath_;
  PlanterLocationRecord record_;
};

TEST_F(SwathRecordedPassTest, SectionsStopInTheOrderTheSlantedEdgeMeetsThemAndNeverPlantOverCoverage) {
  std::array<std::size_t, recorded_pass::kRows> stopped_at{};
  std::array<bool, recorded_pass::kRows> planted_second_pass{};
  int on_over_coverage = 0;
  for (std::size_t f = 0; f < pass_.fixes.size(); ++f) {
    place_sections(f);
    std::array<int, recorded_pass::kRows> was_on{};
    for (int i = 0; i < recorded_pass::kRows; ++i) was_on[i] = record_.sections[static_cast<std::size_t>(i)].plt;
    swath_.update(record_, 2, 0, 0);
    for (int i = 0; i < recorded_pass::kRows; ++i) {
      const SwathSectionLocation& entry = record_.sections[static_cast<std::size_t>(i)];
      ASSERT_EQ(entry.processed, 1);
      double east = 0.0;
      double north = 0.0;
      pass_offset_ft(MapPoint{entry.state.map_x, entry.state.map_y}, east, north);
      // Backing up out of the block turns sections on by their start lead
      // still over it; driving back in, their distance stays 0 and they
      // do not flip: the coverage is checked up to the stop.
      if (f < pass_.reverse_begin && entry.plt == 1 && pass_deep_in_coverage(east, north)) {
        ++on_over_coverage;
        ADD_FAILURE() << "section " << i << " on at fix " << f << " (" << east << " E, " << north << " N)";
      }
      if (f < pass_.south_begin || f >= pass_.stop_begin) continue;
      if (entry.plt == 1) planted_second_pass[static_cast<std::size_t>(i)] = true;
      if (was_on[i] == 1 && entry.plt == 0 && stopped_at[static_cast<std::size_t>(i)] == 0) {
        stopped_at[static_cast<std::size_t>(i)] = f;
        // Stopped ahead of the block's edge, by less than a lead and a step.
        const double edge_north = 120.0 + 0.3 * (east + 135.0);
        EXPECT_GT(north, edge_north - 0.5) << "section " << i;
        EXPECT_LT(north, edge_north + 4.0) << "section " << i;
      }
      if (on_over_coverage > 5) return;
    }
  }
  for (int i = 0; i < recorded_pass::kRows; ++i) {
    SCOPED_TRACE(testing::Message() << "section " << i);
    EXPECT_TRUE(planted_second_pass[static_cast<std::size_t>(i)]);
    EXPECT_NE(stopped_at[static_cast<std::size_t>(i)], 0u);
    // The left end (east) meets the edge first.
    if (i > 0) {
      EXPECT_GE(stopped_at[static_cast<std::size_t>(i)], stopped_at[static_cast<std::size_t>(i - 1)]);
    }
  }
  EXPECT_GT(stopped_at[recorded_pass::kRows - 1], stopped_at[0]);
}

}  // namespace
}  // namespace swath_recorded_pass_test
