/*
 * Decides what a scheduled coverage delete should do, from the tile extents of the planted map and
 * the current position. It deletes nothing itself; the caller acts on the returned value. Both
 * corners of the extents are converted to latitude and longitude and measured against the
 * position.
 */
#include "mapping/control/field_map_set_delete.h"

#include <cinttypes>

#include "debuglog/debug_log.h"
#include "geo/tiles/tile_source.h"
#include "platform/clock.h"

namespace veltrin::mapping {

ScheduledDelete decide_scheduled_delete(TileMap* planted, MapPoint position) {
  const TileExtents extents = planted != nullptr ? planted->extents() : TileExtents{};
  if (extents.empty) {
    debug_printf(DLOG_TS "No swath maps to delete right now, ignoring scheduled delete\n", get_current_time_us());
    return ScheduledDelete::kNothingToDelete;
  }
  const uint32_t zoom = planted->format.zoom;
  const LatLon first = pixel_to_lat_lon(MapPoint{extents.min.x * 256, extents.min.y * 256}, zoom);
  // A tile is 256 pixels wide and max is inclusive, so one is added to reach the far edge: tiles
  // 10 to 12 span pixels 2560 to 3328.
  const LatLon second = pixel_to_lat_lon(MapPoint{(extents.max.x + 1) * 256, (extents.max.y + 1) * 256}, zoom);
  const LatLon here = pixel_to_lat_lon(position, 23);
  debug_printf(DLOG_TS
               "Checking GPS points for auto reset (Are [%.7lf %.7lf] and [%.7lf %.7lf] within 1 mile of [%.7lf "
               "%.7lf]?)\n",
               get_current_time_us(), first.latitude, first.longitude, second.latitude, second.longitude, here.latitude,
               here.longitude);
  // Both corners must be in reach, so coverage whose corners lie more than two miles apart is too
  // far from every position, even one inside it.
  const bool near = first.distance_ft(here) <= kAutoResetReachFt && second.distance_ft(here) <= kAutoResetReachFt;
  return near ? ScheduledDelete::kAutoReset : ScheduledDelete::kTooFar;
}

}  // namespace veltrin::mapping
