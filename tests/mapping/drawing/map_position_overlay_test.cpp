// The position overlay: the sample's headings and marker points, kept at
// zoom 23 and converted to surface pixels of the shared view on demand.
#include "mapping/drawing/map_position_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "geo/view/map_transform.h"
#include "mapping/drawing/seed_sample.h"

namespace veltrin::mapping {
namespace {

constexpr double kPi = std::numbers::pi;

// The shared view's origin at zoom 20.
const MapPoint kViewOrigin{256 * 4000, 256 * 3000};

// Marker point k stands 8k + 4 zoom-23 units east and 16k south of the origin.
SeedSample placed_sample() {
  SeedSample sample;
  sample.fix_x = -93.6;
  sample.fix_y = 41.5;
  sample.heading_a = 300.0f;
  sample.heading_b = 0.0f;
  sample.heading = 90.0f;
  const auto marker = [](uint32_t k) {
    // A zoom step doubles the coordinates, so shifting by 3 turns zoom 20 into zoom 23. The extra
    // 4 units are half a pixel and make the rounding visible: marker 1 lies 12 units east, 1.5
    // pixels, and lands on 2.
    return MapPoint{(kViewOrigin.x << 3) + 8 * k + 4, (kViewOrigin.y << 3) + 16 * k};
  };
  sample.point_0 = marker(0);
  sample.point_1 = marker(1);
  sample.point_2 = marker(2);
  sample.position = marker(3);
  // The outline points continue the numbering after the position, which is marker 3, so that
  // marker k matches overlay point k.
  for (uint32_t i = 0; i < sample.outline_points.size(); ++i) sample.outline_points[i] = marker(4 + i);
  return sample;
}

// The view transform is shared by the whole program, so it is set before each test and put back to
// its default afterwards. The overlay works with its own copy, which is why tests call take_view()
// before they expect pixels.
class MapPositionOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { map_view_transform() = MapTransform{20, kViewOrigin, 1.0f}; }
  void TearDown() override { map_view_transform() = MapTransform{}; }

  GuiMapView snapshot() {
    GuiMapView out;
    overlay_.snapshot(out);
    return out;
  }

  MapPositionOverlay overlay_;
};

struct AngleCase {
  float heading_deg;
  double radians;
};

// The angle is 90 minus the heading, brought into the range from -pi up to but not including pi.
// Heading 300 gives -210, hence 150 degrees or 2.618; 270 gives -180 and stays there, while 271
// gives -181 and wraps to 179.
TEST(MapPositionOverlayAngleTest, CompassHeadingsTurnAnticlockwiseFromEast) {
  const AngleCase cases[] = {
      {300.0f, 2.618}, {0.0f, kPi / 2}, {90.0f, 0.0}, {180.0f, -kPi / 2}, {270.0f, -kPi}, {271.0f, 179 * kPi / 180},
  };
  for (const AngleCase& c : cases) EXPECT_NEAR(overlay_angle(c.heading_deg), c.radians, 1e-3) << c.heading_deg;
}

TEST_F(MapPositionOverlayTest, TheMarkerPointsLandOnTheViewInTheirSlots) {
  overlay_.take_view();
  overlay_.take_position(placed_sample());
  const GuiMapView view = snapshot();
  ASSERT_EQ(view.valid, 1);
  // Eight zoom-23 units are one pixel at scale 1 of zoom 20; the half pixel rounds up.
  for (int k = 1; k < kOverlayPoints; ++k) {
    // The view is const, so the point lookup works on a modifiable copy.
    GuiMapView copy = view;
    EXPECT_EQ(snapshot_point(copy, k), (OutputPoint{k + 1, 2 * k})) << k;
  }
  int32_t reference[2];
  // Point 0 has no slot of its own type and travels as two integers in the reserved bytes, so the
  // loop starts at 1 and this one is copied out. Its 4 units are half a pixel, rounded up to 1.
  std::memcpy(reference, view.reserved.data(), sizeof reference);
  EXPECT_EQ(reference[0], 1);
  EXPECT_EQ(reference[1], 0);
  EXPECT_FLOAT_EQ(view.tractor_heading, overlay_angle(300.0f));
  EXPECT_FLOAT_EQ(view.drawbar_heading, overlay_angle(0.0f));
  EXPECT_FLOAT_EQ(view.tongue_heading, overlay_angle(90.0f));
  EXPECT_EQ(view.toolbar1[1], (OutputPoint{6, 10})) << "point_5: the first toolbar's hitch";
  EXPECT_EQ(overlay_.position(), placed_sample().position);
}

TEST_F(MapPositionOverlayTest, ASampleWithoutAFixLeavesThePositionInPlace) {
  SeedSample no_fix = placed_sample();
  no_fix.fix_x = 0.0;
  no_fix.fix_y = 0.0;
  overlay_.take_position(no_fix);
  EXPECT_FALSE(overlay_.has_position());
  EXPECT_EQ(snapshot().valid, 0);

  overlay_.take_view();
  overlay_.take_position(placed_sample());
  // A position that would be noticed if it were taken: without a fix, even a filled-in position
  // must not replace the old one.
  no_fix.position = MapPoint{1, 1};
  overlay_.take_position(no_fix);
  EXPECT_EQ(overlay_.position(), placed_sample().position);
  EXPECT_EQ(snapshot().second_joint, (OutputPoint{4, 6}));

  // One coordinate of 0 is a fix.
  SeedSample on_the_meridian = placed_sample();
  on_the_meridian.fix_x = 0.0;
  on_the_meridian.position = MapPoint{(kViewOrigin.x << 3) + 80, kViewOrigin.y << 3};
  overlay_.take_position(on_the_meridian);
  // 80 zoom-23 units are 10 pixels at scale 1. Only both fix coordinates being 0 together means no
  // fix.
  EXPECT_EQ(snapshot().second_joint, (OutputPoint{10, 0}));
}

TEST_F(MapPositionOverlayTest, TheSnapshotIsRecomputedAfterANewView) {
  overlay_.take_view();
  overlay_.take_position(placed_sample());
  EXPECT_EQ(snapshot().tractor, (OutputPoint{2, 2}));
  // The shared view moves: the snapshot stays until the overlay takes the view.
  map_view_transform() = MapTransform{20, MapPoint{kViewOrigin.x - 10, kViewOrigin.y}, 2.0f};
  EXPECT_EQ(snapshot().tractor, (OutputPoint{2, 2}));
  overlay_.take_view();
  // The tractor is marker 1, 1.5 pixels east of the old origin. With the origin 10 pixels further
  // west it is 11.5, and scale 2 makes that 23; 2 pixels south become 4.
  EXPECT_EQ(snapshot().tractor, (OutputPoint{23, 4}));
}

TEST_F(MapPositionOverlayTest, AForgottenPositionShowsNothingUntilTheNextSample) {
  overlay_.take_view();
  overlay_.take_position(placed_sample());
  ASSERT_EQ(snapshot().valid, 1);
  overlay_.forget_position();
  EXPECT_FALSE(overlay_.has_position());
  const GuiMapView cleared = snapshot();
  EXPECT_EQ(cleared.valid, 0);
  EXPECT_EQ(cleared.tractor, (OutputPoint{0, 0}));
  overlay_.take_position(placed_sample());
  // No second take_view() is needed: forgetting the position leaves the view in place.
  EXPECT_EQ(snapshot().valid, 1);
  const std::array<MapPoint, 5> row_loc = overlay_.row_loc_points();
  EXPECT_EQ(row_loc[0], placed_sample().point_1);
  EXPECT_EQ(row_loc[1], placed_sample().point_2);
  EXPECT_EQ(row_loc[2], placed_sample().outline_points[0]);
  // The last two outline points come out in swapped order, 2 before 1.
  EXPECT_EQ(row_loc[3], placed_sample().outline_points[2]);
  EXPECT_EQ(row_loc[4], placed_sample().outline_points[1]);
}

}  // namespace
}  // namespace veltrin::mapping
