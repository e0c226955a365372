// Keeps the planter outline of the map tile from flickering between two
// pixel positions. Four gaps between snapshot points are watched: while a
// gap was watched in the previous snapshot too (locked) and now differs by
// exactly one pixel from the gap remembered, named points are shifted by
// that pixel and the gap remembered stays; any other gap is remembered.
//
// Outline (toolbar 1 upright, point_4.x == point_6.x): point_4.x - point_3.x
// corrects point_3.x; point_5.x - point_8.x corrects point_7.x, point_5.x
// and point_9.x. Outline (toolbar 1 level, point_4.y == point_6.y): the same
// on y, the second gap correcting point_7.y, point_8.y and point_9.y.
// Reference (point_3 level with point_1): point_3.x - point_1.x corrects
// point_1.x; (upright): point_3.y - point_1.y corrects point_1.y.
#pragma once

#include <cstdint>

struct GuiMapView;

namespace veltrin::mapping {

class OverlaySteadier {
 public:
  // Adjusts a snapshot of the position overlay in place.
  void steady(GuiMapView& block);

 private:
  bool locked_outline_ = false;
  bool locked_reference_ = false;
  int64_t reference_gap_ = 0;
  int64_t outline_gap_1_ = 0;
  int64_t outline_gap_2_ = 0;
};

}  // namespace veltrin::mapping
