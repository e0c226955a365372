// The map tile (id 61): shows the field map that the mapping control thread
// renders for it. The tile tells that thread where and how large the map
// is shown and which pan and zoom the operator asked for (view requests to
// the mapping control inbox), drains the GUI map queue at each GUI tick,
// composes the received pieces into one image surface and paints it with
// the tractor and planter icon, the legend of the shown layer, the zoom
// and layer buttons and its status boxes; touches pan, zoom, move the
// legend and switch layers. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>

#include "gui/dashboard/tile_base/boxed_tile.h"
#include "mapping/view/overlay_steadier.h"
#include "packets/gui_map_packets.h"
#include "platform/clock_source.h"

struct DisplayConfig;
namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// What the tile's view request carries besides its place: the pan in
// pixels (drag start minus drag end), the zoom step (+1 in, -1 out) and
// the two zoom flags.
struct MapViewChange {
  int32_t pan_dx = 0;
  int32_t pan_dy = 0;
  int32_t zoom_step = 0;
  int32_t standard_zoom = 0;
  int32_t zoom_to_all = 0;
};

// The view the mapping thread reported last in the large map cell.
struct MapBase {
  int32_t x = 0;
  int32_t y = 0;
  float scale = 0.0f;
  int32_t auto_pan = 0;
};

// The sizes of the tractor and planter icon, in pixels.
struct MapIconSizes {
  int32_t arrow_length = 16;
  int32_t arrow_half_width = 4;
  int32_t drawbar_half_width = 1;
  int32_t arrow_base_offset = 4;
  int32_t toolbar_line_width = 2;
  bool operator==(const MapIconSizes&) const = default;
};

// The icon sizes for an implement s pixels wide.
MapIconSizes map_icon_sizes(int32_t implement_size);

// A bounding box of tile pixels, empty until a point is added.
struct MapDirtyRegion {
  bool empty = true;
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;

  void add(int32_t x, int32_t y);
  void grow(int32_t margin);
  void clear() { empty = true; }
};

// The images of the four zoom buttons, in the order of the buttons.
inline constexpr std::array<const char*, 4> kZoomButtonImages = {
    "./images/ZoomInButton.png", "./images/ZoomOutButton.png", "./images/ZoomStdButton.png",
    "./images/ZoomAllButton.png"};
enum MapZoomButton { kZoomIn = 0, kZoomOut = 1, kZoomStandard = 2, kZoomAll = 3 };

// At most this many view requests may wait for their image before pans and
// zooms are refused.
inline constexpr int32_t kMaxOutstandingMapRequests = 10;
// The zoom buttons hide this long after the last touch.
inline constexpr int64_t kZoomButtonsShownUs = 4'000'000;
inline constexpr int kMapLegendEntries = 16;

class DashboardMap : public BoxedTile<5> {
 public:
  enum Box { kSpacingLabel = 0, kSpacingValue = 1, kDriveWarning = 2, kInitializing = 3, kPoorGps = 4 };

  // Reads time (refresh, blink, touches) on `clock`.
  explicit DashboardMap(ClockSource& clock = system_clock_source());
  // Destroys its surfaces and frees what still waits in the GUI map queue.
  ~DashboardMap() override;

  // A view request for the new place (visible).
  void layout(int size_class, const Rect& rect) override;
  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr) override;
  void press(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
  void motion(int32_t window, GtkWidget* widget, GdkEventMotion* event) override;

  // Decides whether the view changed and, when it did, posts a view
  // request; visible only in size classes 0, 5, 8 and 9.
  void update_mapping_control_settings(int visible, int32_t window, int size_class, const Rect& rect,
                                       const MapViewChange& change = {});
  // A request that stops the images: the tile's window and class, no area.
  void hide() override;
  // The same, run by the window switch on every switch.
  void deactivate() { hide(); }

  // Drains the GUI map queue.
  void process_map_messages();
  // A new empty surface of that size and format (none for a zero size).
  void process_map_init(int32_t width, int32_t height, int32_t format);
  // Merges an image piece; `update` is in surface pixels.
  void process_map_update(Rect update, cairo_surface_t* pixels, int32_t implement_size, const GuiMapView& view);
  // The refresh at the GUI tick, paced by the display's load.
  void update_drawing(GuiData data, bool force);

  void update_overlay_boxes(GuiData data);
  bool layer_available(int layer) const;
  void select_next_layer();
  void build_legend();
  void clear_legend();
  void invalidate_zoom_buttons();

  // What the tile holds, for its owners and tests.
  cairo_surface_t* map_surface() const { return map_surface_; }
  int32_t request_counter() const { return request_counter_; }
  int32_t last_received() const { return last_received_; }
  const MapBase& map_base() const { return map_base_; }
  const MapIconSizes& icon_sizes() const { return icon_sizes_; }
  const GuiMapView& map_view() const { return view_; }
  const MapDirtyRegion& dirty_region() const { return dirty_; }
  Point pending_pan() const { return pending_pan_; }
  int64_t redraw_period_us() const { return redraw_period_us_; }
  bool buttons_shown() const { return buttons_shown_; }
  const Rect& zoom_button_rect(int button) const { return zoom_rects_[static_cast<std::size_t>(button)]; }
  const Rect& next_map_rect() const { return next_map_rect_; }
  const Rect& layer_label_rect() const { return layer_label_rect_; }
  int current_layer() const { return current_layer_; }
  // The label of the current layer ("M1: Seed", ...); empty without one.
  std::string current_layer_label() const;
  cairo_surface_t* legend_surface() const { return legend_; }
  Point legend_position() const { return legend_position_; }
  bool dragging() const { return dragging_; }
  bool pan_armed() const { return pan_armed_; }
  bool spacing_shown() const { return spacing_shown_; }
  bool warning_shown() const { return warning_shown_; }

 private:
  // RGB 5-6-5 on a 16-bit visual, else 24-bit RGB (also without a display).
  static int32_t display_surface_format();
  // The zoom images, once, and the button rects of the tile rect.
  void layout_buttons(const Rect& rect);
  // Starts, follows and ends a pan drag.
  void handle_drag();
  // The poor-GPS box blinks while mapping is not possible.
  void update_poor_gps_warning(GuiData data);
  void process_map_update_message(const GuiMapUpdateMessage& message);
  void process_layers_message(const GuiMapLayersMessage& message);
  void destroy_map_surface();
  // The icon over the map, the legend and the buttons (draw steps 4 to 6).
  void draw_icon(cairo_t* cr) const;
  void draw_legend(cairo_t* cr);
  void draw_buttons(cairo_t* cr);
  // Whether the touch point lies on a zoom button, the next-map button or
  // the layer label while the buttons are shown.
  int zoom_button_at(const Point& point) const;
  bool on_buttons(const Point& point) const;
  bool requests_blocked() const { return request_counter_ - last_received_ >= kMaxOutstandingMapRequests; }
  const veltrin::config::PlanterConfig* planter_config() const;
  int64_t now_us() const { return clock_->monotonic_us(); }

  ClockSource* clock_;
  GuiData data_;
  const DisplayConfig* display_settings_ = nullptr;
  std::string field_name_;
  std::string zoomed_all_field_name_;

  // The image and the requests.
  cairo_surface_t* map_surface_ = nullptr;
  int32_t surface_format_;
  int32_t surface_width_ = 0;
  int32_t surface_height_ = 0;
  int32_t request_counter_ = 0;
  int32_t last_sent_ = 0;
  int32_t last_received_ = 0;
  int32_t last_visible_ = 0;
  int32_t last_window_ = 0;
  int last_size_class_ = 0;
  Rect last_rect_;
  bool force_request_ = false;
  MapDirtyRegion dirty_;
  Point pending_pan_;
  MapBase map_base_;
  bool mapping_off_ = false;
  bool blink_on_ = false;
  int64_t blink_us_ = 0;
  int64_t redraw_period_us_;
  int64_t last_refresh_us_ = 0;
  MapIconSizes icon_sizes_;
  int32_t implement_size_ = 0;
  Point arrow_anchor_;
  GuiMapView view_;
  // One for the tile's lifetime.
  veltrin::mapping::OverlaySteadier steadier_;

  // Buttons and touch.
  std::array<cairo_surface_t*, 4> zoom_images_{};
  bool zoom_images_loaded_ = false;
  std::array<Rect, 4> zoom_rects_{};
  Rect next_map_rect_;
  Rect layer_label_rect_;
  bool buttons_shown_ = false;
  int64_t last_touch_us_ = 0;
  uint32_t press_time_ms_ = 0;
  bool pressed_ = false;
  bool pan_armed_ = false;
  bool dragging_ = false;
  Point drag_start_;
  Point drag_last_shown_;
  Point drag_current_;

  // Layers and legend.
  cairo_surface_t* legend_ = nullptr;
  Point legend_position_{1000, 1000};
  int32_t legend_width_ = 0;
  int32_t legend_height_ = 0;
  bool legend_grabbed_ = false;
  Point grab_offset_;
  int current_layer_ = 0;
  GuiMapLayerTable layers_;
  MapColorTable legend_colors_;

  // The small map's spacing figure and drive warning.
  int32_t spacing_status_ = 13;
  bool spacing_shown_ = false;
  bool warning_shown_ = false;
  bool sidedress_ = false;
};

// The dashboard's map tile (slot 61), or null while it has none.
DashboardMap* dashboard_map_tile();
// Whether the dashboard's map tile is dragging a pan with the finger down;
// the gauge tiles hold their redraws meanwhile.
bool dashboard_map_dragging();

}  // namespace Gui
