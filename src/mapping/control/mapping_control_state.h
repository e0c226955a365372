// What the mapping control thread keeps between packets, shared by its
// packet handlers.
#pragma once

#include <cstdint>
#include <memory>

#include "geo/map_point.h"
#include "mapping/drawing/location_filter.h"
#include "mapping/drawing/map_position_overlay.h"
#include "mapping/view/map_conv.h"

namespace veltrin::mapping {

class FieldMapSet;
class MapViewHooks;

struct MappingControlState {
  int32_t current_season = 0;
  int64_t flush_deadline_us = 0;  // 0: none
  bool auto_reset_pending = false;
  bool delete_now = false;
  bool mapping_disabled = false;
  bool far_away_notice_shown = false;
  LatLon current_position;
  int32_t mapping_possible = 0;
  float current_width_ft = 0.0f;
  bool icon_moved = false;
  float target_seed_spacing_ft = 0.0f;
  // The planter's row spacing, for the seed samples.
  float row_width_ft = 0.0f;
  int32_t correction_level = 0;
  int64_t last_dirty_merge_us = 0;
  LocationFilter filter;
  MapPositionOverlay overlay;
  // The dashboard map's layers; the map set fills and clears them.
  MapConv composer;
  MapViewHooks* view = nullptr;  // never null while the thread runs
};

}  // namespace veltrin::mapping
