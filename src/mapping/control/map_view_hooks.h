// What the dashboard map view does for the mapping control thread; the
// map view fills it in, and until then nothing is drawn or sent.
#pragma once

#include <string_view>

#include "geo/map_point.h"

namespace veltrin::mapping {

class MapViewHooks {
 public:
  virtual ~MapViewHooks() = default;
  virtual void handle_view_packet(void* /*packet*/) {}
  virtual void mark_map_rect_dirty(std::string_view /*name*/, const GenericRectangle<MapPoint>& /*area*/) {}
  virtual void include_dirty_pixels(const GenericRectangle<MapPoint>& /*area*/) {}
  virtual void mark_all_dirty() {}
  virtual void auto_pan_check() {}
  virtual void send_gui_map_update() {}
};

}  // namespace veltrin::mapping
