/*
 * Holds back one-pixel changes in the icon's drawbar and toolbar ends by comparing their offsets
 * with those of the previous view. Offsets are measured from the joint and from each toolbar's
 * middle point, which stay where they are, and the end points are rebuilt from them. The offsets
 * finally used become the state for the next call, so views must arrive in order.
 */
#include "mapping/view/view_jitter_filter.h"

#include <cstdlib>

#include "packets/gui_map_packets.h"

namespace veltrin::mapping {
namespace {

OutputPoint minus(OutputPoint a, OutputPoint b) { return OutputPoint{a.x - b.x, a.y - b.y}; }
OutputPoint plus(OutputPoint a, OutputPoint b) { return OutputPoint{a.x + b.x, a.y + b.y}; }

bool on_an_axis(OutputPoint offset) { return offset.x == 0 || offset.y == 0; }

// The previous offset when both lie on an axis and are one pixel apart.
OutputPoint steady(OutputPoint previous, OutputPoint current) {
  // An offset going from (10, 0) to (11, 0) is held at (10, 0). A following (12, 0) is two pixels
  // from the held value and passes. A change from (10, 0) to (10, 1) also passes, because the new
  // offset is off both axes.
  const int64_t apart = std::llabs(int64_t{previous.x} - current.x) + std::llabs(int64_t{previous.y} - current.y);
  return on_an_axis(previous) && on_an_axis(current) && apart == 1 ? previous : current;
}

}  // namespace

void filter_view_jitter(ViewJitterFilter& filter, GuiMapView& view) {
  if (view.valid == 0) {
    filter = ViewJitterFilter{};
    return;
  }
  std::array<OutputPoint, 3>* toolbars[2] = {&view.toolbar1, &view.toolbar2};
  OutputPoint drawbar = minus(view.tractor, view.joint);
  std::array<OutputPoint, 4> ends{};
  for (std::size_t bar = 0; bar < 2; ++bar) {
    const std::array<OutputPoint, 3>& toolbar = *toolbars[bar];
    ends[bar * 2] = minus(toolbar[0], toolbar[1]);
    ends[bar * 2 + 1] = minus(toolbar[2], toolbar[1]);
  }
  // The first view after a reset has nothing to compare with, so it passes unchanged and only its
  // offsets are recorded.
  if (filter.has_previous) {
    drawbar = steady(filter.drawbar, drawbar);
    view.tractor = plus(view.joint, drawbar);
    for (std::size_t bar = 0; bar < 2; ++bar) {
      std::array<OutputPoint, 3>& toolbar = *toolbars[bar];
      ends[bar * 2] = steady(filter.toolbar_ends[bar * 2], ends[bar * 2]);
      ends[bar * 2 + 1] = steady(filter.toolbar_ends[bar * 2 + 1], ends[bar * 2 + 1]);
      toolbar[0] = plus(toolbar[1], ends[bar * 2]);
      toolbar[2] = plus(toolbar[1], ends[bar * 2 + 1]);
    }
  }
  filter = ViewJitterFilter{true, drawbar, ends};
}

}  // namespace veltrin::mapping
