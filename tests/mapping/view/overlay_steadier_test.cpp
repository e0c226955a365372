// The steadier corrects a watched gap between snapshot points that moved by
// exactly one pixel while it was watched, at the points named for it, and
// remembers any other gap.
#include "mapping/view/overlay_steadier.h"

#include <gtest/gtest.h>

#include <vector>

#include "mapping/drawing/map_position_overlay.h"
#include "packets/gui_map_packets.h"

namespace veltrin::mapping {
namespace {

// Toolbar 1 upright (point_4.x == point_6.x == 100) with point_3 gap pixels
// left of it; every other point off the watched lines.
GuiMapView upright(int32_t gap) {
  GuiMapView view;
  view.valid = 1;
  snapshot_point(view, 1) = OutputPoint{10, 11};
  snapshot_point(view, 2) = OutputPoint{20, 21};
  snapshot_point(view, 3) = OutputPoint{100 - gap, 31};
  snapshot_point(view, 4) = OutputPoint{100, 40};
  snapshot_point(view, 5) = OutputPoint{50, 51};
  snapshot_point(view, 6) = OutputPoint{100, 60};
  snapshot_point(view, 7) = OutputPoint{70, 71};
  snapshot_point(view, 8) = OutputPoint{40, 81};
  snapshot_point(view, 9) = OutputPoint{90, 91};
  return view;
}

struct GapStep {
  int32_t gap;         // point_4.x - point_3.x
  int32_t correction;  // added to point_3.x
};

TEST(OverlaySteadierTest, AnUprightToolbarsGapMovedByOnePixelIsPutBack) {
  // Locked from the second snapshot on: 11 against 10 is corrected (10 stays
  // remembered), 13 is remembered, 14 against 13 corrected, 16 remembered,
  // 15 against 16 corrected the other way. A correction is added to
  // point_3.x as it is, so the gap it leaves differs by two.
  const std::vector<GapStep> steps = {{10, 0}, {11, -1}, {13, 0}, {14, -1}, {16, 0}, {15, 1}};
  OverlaySteadier steadier;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    GuiMapView view = upright(steps[i].gap);
    steadier.steady(view);
    EXPECT_EQ(snapshot_point(view, 3).x, 100 - steps[i].gap + steps[i].correction) << "snapshot " << i;
    EXPECT_EQ(snapshot_point(view, 4).x, 100) << "snapshot " << i;
  }
}

TEST(OverlaySteadierTest, OnlyALockedGapIsCorrected) {
  const auto tilted = [] {
    GuiMapView tilted_view = upright(10);
    snapshot_point(tilted_view, 6).x = 101;  // toolbar 1 neither upright nor level
    return tilted_view;
  };
  OverlaySteadier steadier;
  GuiMapView first = upright(1);  // one pixel from the 0 a new steadier remembers
  steadier.steady(first);
  EXPECT_EQ(snapshot_point(first, 3).x, 99);
  GuiMapView off_the_line = tilted();
  steadier.steady(off_the_line);
  EXPECT_EQ(snapshot_point(off_the_line, 3).x, 90);
  GuiMapView unlocked = upright(2);
  steadier.steady(unlocked);
  EXPECT_EQ(snapshot_point(unlocked, 3).x, 98) << "the lock was cleared in between";
  GuiMapView locked = upright(3);
  steadier.steady(locked);
  EXPECT_EQ(snapshot_point(locked, 3).x, 96);
}

TEST(OverlaySteadierTest, TheSecondOutlineGapCorrectsItsNamedPoints) {
  OverlaySteadier steadier;
  GuiMapView view = upright(10);
  steadier.steady(view);
  // point_5.x - point_8.x goes from 10 to 11.
  GuiMapView moved = upright(10);
  snapshot_point(moved, 5).x = 51;
  steadier.steady(moved);
  EXPECT_EQ(snapshot_point(moved, 7).x, 69);
  EXPECT_EQ(snapshot_point(moved, 5).x, 50);
  EXPECT_EQ(snapshot_point(moved, 9).x, 89);
  EXPECT_EQ(snapshot_point(moved, 8).x, 40);

  // Level toolbar: the same on y, the second correction at point_7, point_8 and point_9.
  const auto level = [](int32_t point_5_y) {
    GuiMapView level_view = upright(10);
    snapshot_point(level_view, 6) = OutputPoint{120, 40};
    snapshot_point(level_view, 3).y = 30;
    snapshot_point(level_view, 5).y = point_5_y;
    return level_view;
  };
  OverlaySteadier on_y;
  GuiMapView first = level(91);
  on_y.steady(first);
  GuiMapView second = level(92);
  snapshot_point(second, 3).y = 29;  // point_4.y - point_3.y from 10 to 11
  on_y.steady(second);
  EXPECT_EQ(snapshot_point(second, 3).y, 28);
  EXPECT_EQ(snapshot_point(second, 7).y, 70);
  EXPECT_EQ(snapshot_point(second, 8).y, 80);
  EXPECT_EQ(snapshot_point(second, 9).y, 90);
  EXPECT_EQ(snapshot_point(second, 5).y, 92);
}

TEST(OverlaySteadierTest, TheReferenceGapCorrectsPointOne) {
  const auto aligned = [](int32_t point_1_x) {
    GuiMapView aligned_view = upright(10);
    snapshot_point(aligned_view, 6).x = 101;
    snapshot_point(aligned_view, 1) = OutputPoint{point_1_x, 31};  // level with point_3
    return aligned_view;
  };
  OverlaySteadier steadier;
  GuiMapView first = aligned(60);
  steadier.steady(first);
  GuiMapView second = aligned(61);  // point_3.x - point_1.x from 30 to 29
  steadier.steady(second);
  EXPECT_EQ(snapshot_point(second, 1).x, 62);
  EXPECT_EQ(snapshot_point(second, 3).x, 90);
}

}  // namespace
}  // namespace veltrin::mapping
