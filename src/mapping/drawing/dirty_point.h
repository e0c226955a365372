// Grows the map view's dirty rectangle by one drawn point, traced with
// d_planted_map.
#pragma once

#include "debuglog/debug_log.h"
#include "geo/map_point.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {

// Nothing when dirty is null.
inline void add_dirty_point(GenericRectangle<MapPoint>* dirty, MapPoint point) {
  if (dirty == nullptr) return;
  if (opt::d_planted_map != 0) {
    debug_printf(DLOG_TS "Added dirty point [%u, %u]\n", get_current_time_us(), point.x, point.y);
  }
  dirty->include(point);
}

}  // namespace veltrin::mapping
