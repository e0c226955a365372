// The icon filter keeps an axis-aligned drawbar or toolbar side where it
// was when it moved by a single pixel, and lets every other move through.
#include "mapping/view/view_jitter_filter.h"

#include <gtest/gtest.h>

#include "packets/gui_map_packets.h"

namespace {

using namespace veltrin::mapping;

// A planter heading north: joint below the tractor, toolbar across.
GuiMapView view_at(OutputPoint tractor, int32_t left_dx) {
  // The drawbar is vertical, from the joint at y 120 up to the tractor, and the toolbar is level
  // at y 130, from x 100 + left_dx to 120; left_dx -20 puts the left end at 80.
  GuiMapView view;
  view.valid = 1;
  view.joint = OutputPoint{100, 120};
  view.tractor = tractor;
  view.toolbar1 = {OutputPoint{100 + left_dx, 130}, OutputPoint{100, 130}, OutputPoint{120, 130}};
  view.toolbar2 = view.toolbar1;
  return view;
}

// The outcome depends on length and direction together: tractor {100, 99} is put back to y 100,
// but {101, 99} leaves the joint's column and passes unchanged.
struct JitterCase {
  const char* name;
  OutputPoint tractor;
  int32_t left_dx;
  OutputPoint expected_tractor;
  int32_t expected_left_x;
};

TEST(ViewJitterFilterTest, KeepsOnePixelMovesOfAxisAlignedSegmentsOnly) {
  const JitterCase cases[] = {
      {"unchanged", {100, 100}, -20, {100, 100}, 80},
      {"drawbar one pixel longer", {100, 99}, -20, {100, 100}, 80},
      {"toolbar one pixel wider", {100, 100}, -21, {100, 100}, 80},
      {"drawbar two pixels longer", {100, 98}, -20, {100, 98}, 80},
      {"drawbar turned off the axis", {101, 99}, -20, {101, 99}, 80},
      {"toolbar three pixels wider", {100, 100}, -23, {100, 100}, 77},
  };
  for (const JitterCase& c : cases) {
    ViewJitterFilter filter;
    GuiMapView first = view_at({100, 100}, -20);
    filter_view_jitter(filter, first);
    GuiMapView next = view_at(c.tractor, c.left_dx);
    filter_view_jitter(filter, next);
    EXPECT_EQ(next.tractor, c.expected_tractor) << c.name;
    EXPECT_EQ(next.toolbar1[0].x, c.expected_left_x) << c.name;
    EXPECT_EQ(next.toolbar2[0].x, c.expected_left_x) << c.name;
    EXPECT_EQ(next.toolbar1[2].x, 120) << c.name;
  }
}

TEST(ViewJitterFilterTest, AlternatingPixelStaysPutAndAClearedFilterTakesTheNewView) {
  ViewJitterFilter filter;
  // Frames alternate between y 100 and 99. The comparison must be with the corrected position:
  // held to a raw 99, frame 2 would come out at 99.
  for (int frame = 0; frame < 6; ++frame) {
    GuiMapView view = view_at({100, frame % 2 == 0 ? 100 : 99}, -20);
    filter_view_jitter(filter, view);
    EXPECT_EQ(view.tractor.y, 100) << frame;
  }
  filter = ViewJitterFilter{};
  GuiMapView view = view_at({100, 99}, -20);
  filter_view_jitter(filter, view);
  EXPECT_EQ(view.tractor.y, 99);
  // A view not marked valid makes the filter forget its previous one, so the next valid view is
  // not held to an old position.
  GuiMapView invalid;
  filter_view_jitter(filter, invalid);
  EXPECT_FALSE(filter.has_previous);
}

}  // namespace
