// The map tile's touches: taps show the zoom buttons, zoom, switch layers
// or open the map layout; drags pan the map or move the legend.
#include <gtk/gtk.h>

#include <algorithm>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"

namespace Gui {

namespace {

// A tap is released within this long of its press.
constexpr uint32_t kTapMs = 1000;
// A pan starts once the finger moved more than 10 pixels.
constexpr int64_t kPanStartSquared = 100;

// Clamping to a million either way keeps the cast inside int32_t whatever the event reports. The
// cast cuts toward zero after the half is added, so 12.6 becomes 13 while -3.2 becomes -2.
Point touch_point(double x, double y) {
  const auto round = [](double value) { return static_cast<int32_t>(std::clamp(value, -1e6, 1e6) + 0.5); };
  return {round(x), round(y)};
}

// The right and bottom edges lie outside, so two rectangles that share an edge do not both claim a
// point, and a rectangle of zero width or height holds none.
bool within(const Rect& rect, const Point& point) {
  return point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
}

bool large_map_class(int size_class) { return size_class == kFullMapClass || size_class == kMapTileClass; }

}  // namespace

// The button values double as indexes into zoom_rects_, so they must stay consecutive from kZoomIn
// to kZoomAll. Where rectangles overlap, the lower button wins.
int DashboardMap::zoom_button_at(const Point& point) const {
  for (int button = kZoomIn; button <= kZoomAll; ++button) {
    if (within(zoom_rects_[static_cast<std::size_t>(button)], point)) return button;
  }
  return -1;
}

bool DashboardMap::on_buttons(const Point& point) const {
  return zoom_button_at(point) >= 0 || within(next_map_rect_, point) || within(layer_label_rect_, point);
}

// Decides what the touch may become: a press on a shown button arms nothing, one on the legend
// grabs it, and one elsewhere on a large map arms a pan. Whether it was a tap is settled in
// release.
void DashboardMap::press(int32_t, GtkWidget*, GdkEventButton* event) {
  last_touch_us_ = now_us();
  press_time_ms_ = event->time;
  pressed_ = true;
  const Point point = touch_point(event->x, event->y);
  if (!(buttons_shown_ && on_buttons(point)) && large_map_class(last_size_class_)) {
    const Rect legend{legend_position_.x, legend_position_.y, legend_width_, legend_height_};
    if (legend_ != nullptr && within(legend, point)) {
      legend_grabbed_ = true;
      // Keeps the touched spot of the legend under the finger: a press at (50, 40) on a legend at
      // (30, 30) stores (20, 10), and a move to (60, 45) then puts the legend at (40, 35).
      grab_offset_ = {point.x - legend_position_.x, point.y - legend_position_.y};
    } else {
      pan_armed_ = true;
    }
  }
  // All three points start equal, so handle_drag measures no movement until motion or release
  // stores a new point.
  drag_start_ = drag_last_shown_ = drag_current_ = point;
}

void DashboardMap::motion(int32_t, GtkWidget*, GdkEventMotion* event) {
  last_touch_us_ = now_us();
  const Point point = touch_point(event->x, event->y);
  // A pan is just recorded here; handle_drag turns the stored point into redraws at its own pace.
  if (pan_armed_) drag_current_ = point;
  if (legend_grabbed_) {
    legend_position_ = {point.x - grab_offset_.x, point.y - grab_offset_.y};
    queue_redraw();
  }
}

void DashboardMap::release(int32_t, GtkWidget*, GdkEventButton* event) {
  last_touch_us_ = now_us();
  const Point point = touch_point(event->x, event->y);
  // Must be worked out before legend_grabbed_ is cleared below, or a short touch on the legend
  // would count as a tap.
  const bool tap = pressed_ && event->time - press_time_ms_ <= kTapMs && !dragging_ && !legend_grabbed_;
  if (tap) {
    // The first tap on a large map just brings up the buttons, even where a button will appear;
    // zooming or switching layers takes a further tap.
    if (!buttons_shown_ && large_map_class(last_size_class_)) {
      buttons_shown_ = true;
      invalidate_zoom_buttons();
    } else if (buttons_shown_) {
      if (!requests_blocked()) {
        MapViewChange change;
        switch (zoom_button_at(point)) {
          case kZoomIn:
            change.zoom_step = 1;
            break;
          case kZoomOut:
            change.zoom_step = -1;
            break;
          case kZoomStandard:
            change.standard_zoom = 1;
            break;
          case kZoomAll:
            change.zoom_to_all = 1;
            break;
          default:
            if (layers_.columns.size() > 1 && within(next_map_rect_, point)) select_next_layer();
            break;
        }
        // A tap beside the buttons or on the layer switch leaves all three fields at zero and
        // sends no settings change.
        if (change.zoom_step != 0 || change.standard_zoom != 0 || change.zoom_to_all != 0) {
          update_mapping_control_settings(last_visible_, window(), last_size_class_, rect(), change);
        }
      }
    } else {
      toggle_map_layout();
    }
    pan_armed_ = false;
  }
  if (pan_armed_) drag_current_ = point;
  if (legend_grabbed_) {
    legend_position_ = {point.x - grab_offset_.x, point.y - grab_offset_.y};
    legend_grabbed_ = false;
    queue_redraw();
  }
  // After a drag pan_armed_ stays set, and together with the cleared pressed_ it tells handle_drag
  // to finish the pan.
  pressed_ = false;
}

void DashboardMap::handle_drag() {
  if (!large_map_class(last_size_class_) || !pan_armed_) return;
  const int64_t dx = int64_t{drag_current_.x} - drag_last_shown_.x;
  const int64_t dy = int64_t{drag_current_.y} - drag_last_shown_.y;
  // Comparing squares needs no root, and 64-bit differences keep them from overflowing. A move of
  // (8, 6) gives 100 and does not start a pan; (8, 7) gives 113 and does.
  const bool moved = dx * dx + dy * dy > kPanStartSquared;
  if (moved && !dragging_ && !requests_blocked()) {
    // Images still in flight belong to the view before the drag.
    dragging_ = true;
    ++request_counter_;
    last_sent_ = request_counter_;
  }
  // While the finger is down, each further step of more than 10 pixels is shown. Once it is lifted
  // the rest is taken however small, so the pan ends where the finger did.
  if (!dragging_ || !(moved || !pressed_)) return;
  drag_last_shown_ = drag_current_;
  queue_redraw();
  dirty_.clear();
  if (!pressed_) {
    MapViewChange pan;
    // The pan covers the whole drag, not the last step, and is start minus end: a finger moving
    // from (100, 100) to (140, 90) gives (-40, 10).
    pan.pan_dx = drag_start_.x - drag_last_shown_.x;
    pan.pan_dy = drag_start_.y - drag_last_shown_.y;
    update_mapping_control_settings(last_visible_, window(), last_size_class_, rect(), pan);
    pan_armed_ = false;
  }
}

}  // namespace Gui
