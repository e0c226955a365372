// Keeps the planter icon from flickering between two pixel positions: where
// the drawbar or a toolbar side lies exactly horizontal or vertical and its
// offset from its anchor point moved by exactly one pixel since the
// previous view, the previous offset is kept.
#pragma once

#include <array>

#include "geo/map_point.h"

struct GuiMapView;

namespace veltrin::mapping {

// Cleared (assign {}) when the map surface is recreated.
struct ViewJitterFilter {
  bool has_previous = false;
  OutputPoint drawbar{};                      // tractor minus joint
  std::array<OutputPoint, 4> toolbar_ends{};  // left and right ends minus the hitch, both toolbars
};

// Run on every view the map tile takes from a map update; a view whose
// valid byte is 0 passes unchanged and clears the state.
void filter_view_jitter(ViewJitterFilter& filter, GuiMapView& view);

}  // namespace veltrin::mapping
