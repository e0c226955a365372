// The mapping control thread's side of the dashboard map: answers the map
// tile's view requests (area, pan, zoom, standard zoom, zoom to all, a
// restored base), follows the tractor while auto-pan is on, collects the
// part of the image to draw again, and after every packet renders just
// that part and posts it to the GUI map queue with the position overlay's
// snapshot and the view. A render stopped for a newer request posts the
// rows it painted; the rest stays to draw.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "geo/map_point.h"
#include "mapping/control/map_view_hooks.h"

struct GuiViewRequest;
struct MappingControlGuiMapBasePacket;

namespace veltrin::mapping {

class FieldMapSet;
class FieldMapSetServices;
struct MappingControlState;

// A render watches the mapping control inbox: packets taken from it go to
// the loop's pending list, and a newer view request stops the render after
// its current row of pixels or zones. Without them a render runs to its end.
struct MapViewPorts {
  std::function<void*()> pop_inbox;
  std::function<void(void*)> hold_pending;
};

class DashboardMapView final : public MapViewHooks {
 public:
  // maps gives the swath data mode and the pass-line layers; services the popups.
  DashboardMapView(MappingControlState& state, const FieldMapSet& maps, FieldMapSetServices& services);

  void set_ports(MapViewPorts ports) { ports_ = std::move(ports); }

  void handle_view_packet(void* packet) override;
  void mark_map_rect_dirty(std::string_view name, const GenericRectangle<MapPoint>& area) override;
  void include_dirty_pixels(const GenericRectangle<MapPoint>& area) override;
  void mark_all_dirty() override { dirty_ = area_; }
  void auto_pan_check() override { check_auto_pan(); }
  void send_gui_map_update() override;

  void on_view_request(const GuiViewRequest& request);
  void restore_base(const MappingControlGuiMapBasePacket& packet);
  void pan_view(int32_t dx, int32_t dy);
  void check_auto_pan();

  float feet_per_pixel() const { return feet_per_pixel_; }
  bool auto_pan() const { return auto_pan_ != 0; }
  const GenericRectangle<OutputPoint>& area() const { return area_; }
  const GenericRectangle<OutputPoint>& dirty_region() const { return dirty_; }

 private:
  bool has_base() const;
  // Max minus min, 0 when max lies below min.
  int32_t area_width() const;
  int32_t area_height() const;
  // The composer's and the icon's views become the shared view's; the
  // whole area becomes dirty.
  void apply_view();
  void update_views();
  bool area_changed(const GuiViewRequest& request) const;
  void zoom_to_all();
  void zoom(const GuiViewRequest& request);
  void select_lines_layer();
  // Moves inbox packets to the pending list; true once a view request moved.
  bool newer_request_arrived();
  void log_scale_at(MapPoint point) const;

  MappingControlState& state_;
  const FieldMapSet& maps_;
  FieldMapSetServices& services_;
  MapViewPorts ports_;

  int32_t request_id_ = -1;
  int32_t visible_ = 0;
  GenericRectangle<OutputPoint> area_;
  GenericRectangle<OutputPoint> dirty_;
  int32_t recreate_ = 0;
  int32_t auto_pan_ = 1;
  float feet_per_pixel_ = 1.0f;
  int32_t sidedress_lines_ = 0;
  int32_t planting_lines_ = 0;
};

}  // namespace veltrin::mapping
