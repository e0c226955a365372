// The recorder's drawing: the map area around the boundary, the surface the
// rings are rasterized on, the segments added while driving, the tractor
// marker, and the redraws of the recording screen.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "debuglog/debug_log.h"
#include "geo/geometry/point_geometry.h"
#include "geo/prescription/shape_file.h"
#include "geo/view/scaled_rasterizer.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/sections/core/boundary_file.h"
#include "mapping/view/cairo_rasterizer.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

using veltrin::mapping::MapPoint;
using veltrin::mapping::OutputPoint;

constexpr int64_t kNoExtentMargin = 500;
// An eighth is added on each side: an extent of 1000 by 800 map pixels becomes 1250 by 1000.
constexpr int64_t kExtentMarginDivisor = 8;
// Rings are painted 0xFFFFFF7F, the recorder's value -129.
constexpr uint32_t kRingValue = static_cast<uint32_t>(-129);
constexpr float kFollowMarginPixels = 25.0f;
constexpr int32_t kMarkerHalfBox = 11;
constexpr int32_t kMarkerBox = 22;
constexpr int32_t kSegmentMargin = 2;
constexpr double kMarkerLength = 20.0;
// The bounds are cast to uint32_t for the transform. They are computed in 64 bits and clamped to
// this range first, because a margin that goes below 0 would otherwise wrap to a huge coordinate.
constexpr int64_t kLargestMapCoordinate = std::numeric_limits<uint32_t>::max();

void show_map_popup(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

int64_t clamp_map_coordinate(int64_t value) { return std::clamp<int64_t>(value, 0, kLargestMapCoordinate); }

void clamp_bounds(BoundaryMapBounds& bounds) {
  bounds.x0 = clamp_map_coordinate(bounds.x0);
  bounds.y0 = clamp_map_coordinate(bounds.y0);
  bounds.x1 = clamp_map_coordinate(bounds.x1);
  bounds.y1 = clamp_map_coordinate(bounds.y1);
}

}  // namespace

// Setting the pointer to null allows repeated calls and makes the drawing methods skip their work
// until a new surface exists.
void BoundaryRecorder::free_surface() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

// Needs both files open. The checks run before any map member other than the surface is changed,
// so a failed build leaves rings_, bounds_ and transform_ as they were and surface_ null.
bool BoundaryRecorder::build_map() {
  free_surface();
  if (!shape_file_ || !boundary_file_) return false;
  veltrin::mapping::LatLon lowest;
  veltrin::mapping::LatLon highest;
  shape_file_->extents(lowest, highest);
  const MapPoint a = veltrin::mapping::geo_to_map_point(format_, lowest);
  const MapPoint b = veltrin::mapping::geo_to_map_point(format_, highest);
  // Map y need not grow with latitude, so the corner of the lowest latitude can have the larger y;
  // each axis is sorted on its own.
  BoundaryMapBounds bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // One axis with some length is enough to use the file's extent. Without any, the map is a square
  // of 1000 pixels around the position, cut off at the coordinate limits.
  if (bounds.x1 > bounds.x0 || bounds.y1 > bounds.y0) {
    const int64_t dx = (bounds.x1 - bounds.x0) / kExtentMarginDivisor;
    const int64_t dy = (bounds.y1 - bounds.y0) / kExtentMarginDivisor;
    bounds = {bounds.x0 - dx, bounds.y0 - dy, bounds.x1 + dx, bounds.y1 + dy};
  } else {
    bounds = {int64_t{position_.x} - kNoExtentMargin, int64_t{position_.y} - kNoExtentMargin,
              int64_t{position_.x} + kNoExtentMargin, int64_t{position_.y} + kNoExtentMargin};
  }
  clamp_bounds(bounds);
  const int64_t width = bounds.x1 - bounds.x0;
  const int64_t height = bounds.y1 - bounds.y0;
  // The size is tested with the margins included, so away from the coordinate limits the longest
  // extent that passes is 413950 pixels: 413950 + 2 * 51743 = 517436.
  if (width > kMaxBoundaryMapSize || height > kMaxBoundaryMapSize) {
    debug_printf(DLOG_TS "Boundary exceeds the maximum map size - %d x %d\n", get_current_time_us(),
                 static_cast<int>(width), static_cast<int>(height));
    show_map_popup("The boundary exceeds the allowable map size.");
    return false;
  }
  cairo_surface_t* surface = rect_.empty() ? nullptr : cairo_image_surface_create(CAIRO_FORMAT_RGB24, rect_.w, rect_.h);
  // Cairo reports a failed creation through the status of a non-null surface, which still has to
  // be destroyed; null here means that the rect was empty.
  if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    if (surface != nullptr) cairo_surface_destroy(surface);
    debug_printf(DLOG_TS "Error creating boundary map surface %d x %d\n", get_current_time_us(), rect_.w, rect_.h);
    show_map_popup("Error creating boundary map.");
    return false;
  }
  surface_ = surface;
  boundary_file_->map_polygons(format_, rings_);
  for (auto& ring : rings_) ring.value = kRingValue;
  bounds_ = bounds;
  bounds_set_ = true;
  // The transform has to fit the new bounds before rebuild_surface, which copies it for drawing
  // the rings.
  transform_.fit_rect(static_cast<uint32_t>(bounds_.x0), static_cast<uint32_t>(bounds_.y0),
                      static_cast<uint32_t>(bounds_.x1), static_cast<uint32_t>(bounds_.y1), rect_.w, rect_.h);
  rebuild_surface();
  return true;
}

// Paints everything anew, because a changed transform moves every pixel of the rings. The white
// ground wipes the old drawing, including segments added by draw_segment.
void BoundaryRecorder::rebuild_surface() {
  if (surface_ == nullptr) return;
  cairo_t* cr = cairo_create(surface_);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  veltrin::mapping::CairoRasterizer target(surface_);
  veltrin::mapping::ScaledRasterizer scaled(&target);
  scaled.transform = transform_;
  for (const auto& ring : rings_) scaled.draw_multipart_polygon_xy(ring, true, true);
  cairo_surface_flush(surface_);
  // The surface is kept current on every window, but a redraw is queued only where the drawing is
  // on the screen.
  if (window_ == kRecordBoundaryWindow) queue_rect_redraw();
}

// The scale is surface pixels per map pixel, so 25 surface pixels at a scale of 0.05 are 500 map
// pixels. A scale that is not positive gives 0 rather than a division by zero.
float BoundaryRecorder::map_length(float surface_pixels) const {
  return transform_.scale > 0.0f ? surface_pixels / transform_.scale : 0.0f;
}

// The margin is added on all four sides at each call, also for a point already inside the bounds,
// and the rings are painted again at the new scale.
void BoundaryRecorder::follow_tractor(MapPoint point) {
  bounds_.x0 = std::min<int64_t>(bounds_.x0, point.x);
  bounds_.y0 = std::min<int64_t>(bounds_.y0, point.y);
  // The upper bounds are exclusive, so a point at x 700 needs x1 to be at least 701.
  bounds_.x1 = std::max<int64_t>(bounds_.x1, int64_t{point.x} + 1);
  bounds_.y1 = std::max<int64_t>(bounds_.y1, int64_t{point.y} + 1);
  // Uses the scale of the old transform, so it has to come before fit_rect.
  const auto margin = static_cast<int64_t>(map_length(kFollowMarginPixels));
  bounds_ = {bounds_.x0 - margin, bounds_.y0 - margin, bounds_.x1 + margin, bounds_.y1 + margin};
  clamp_bounds(bounds_);
  transform_.fit_rect(static_cast<uint32_t>(bounds_.x0), static_cast<uint32_t>(bounds_.y0),
                      static_cast<uint32_t>(bounds_.x1), static_cast<uint32_t>(bounds_.y1), rect_.w, rect_.h);
  rebuild_surface();
}

// Draws on the kept surface, so a new stretch of the ring costs one line and not a full repaint.
// The line is added on other windows too; only the redraw depends on the window.
void BoundaryRecorder::draw_segment(MapPoint from, MapPoint to) {
  if (surface_ == nullptr) return;
  const OutputPoint a = transform_.map_to_screen(from);
  const OutputPoint b = transform_.map_to_screen(to);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_stroke(cr);
  cairo_destroy(cr);
  if (window_ != kRecordBoundaryWindow) return;
  // 64-bit differences keep two points far apart from overflowing.
  const int64_t left = std::min(a.x, b.x);
  const int64_t top = std::min(a.y, b.y);
  const int64_t width = int64_t{std::max(a.x, b.x)} - left;
  const int64_t height = int64_t{std::max(a.y, b.y)} - top;
  if (width > rect_.w || height > rect_.h) {
    queue_rect_redraw();
    return;
  }
  // The margin makes room for half the line width and the smoothed edge, and keeps a level line
  // from giving an empty area. From (100, 50) to (110, 50) the area is 14 by 4 pixels.
  queue_redraw(rect_.x + static_cast<int32_t>(left) - kSegmentMargin,
               rect_.y + static_cast<int32_t>(top) - kSegmentMargin, static_cast<int32_t>(width) + 2 * kSegmentMargin,
               static_cast<int32_t>(height) + 2 * kSegmentMargin);
}

// Works on position_ as it is at the call, so clearing the old marker takes a call before the
// position changes and showing the new one a call after.
void BoundaryRecorder::queue_marker_redraw() {
  if (!bounds_set_) return;
  const OutputPoint p = transform_.map_to_screen(position_);
  const int64_t x = int64_t{rect_.x} + p.x - kMarkerHalfBox;
  const int64_t y = int64_t{rect_.y} + p.y - kMarkerHalfBox;
  // A position far off the map can give a pixel outside the 32-bit range GTK takes; such a marker
  // is not visible, so nothing is queued.
  if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max() ||
      y < std::numeric_limits<int32_t>::min() || y > std::numeric_limits<int32_t>::max()) {
    return;
  }
  queue_redraw(static_cast<int32_t>(x), static_cast<int32_t>(y), kMarkerBox, kMarkerBox);
}

void BoundaryRecorder::queue_rect_redraw() { queue_redraw(rect_.x, rect_.y, rect_.w, rect_.h); }

void BoundaryRecorder::queue_redraw(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (widget_ != nullptr && w > 0 && h > 0) gtk_widget_queue_draw_area(widget_, x, y, w, h);
}

// The marker is painted over the copied surface and never into it, so it can move without the
// rings being painted again.
void BoundaryRecorder::draw(cairo_t* cr) {
  if (cr == nullptr || surface_ == nullptr || rect_.empty()) return;
  cairo_save(cr);
  cairo_translate(cr, rect_.x, rect_.y);
  cairo_rectangle(cr, 0, 0, rect_.w, rect_.h);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  // Keeps the rectangle as the current path, so that the same path becomes the clip and a marker
  // near the edge cannot paint outside the rect.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  cairo_set_source_surface(cr, surface_, 0, 0);
  cairo_paint(cr);
  const OutputPoint p = transform_.map_to_screen(position_);
  // The heading is in degrees clockwise from the top of the map. One that is not finite is drawn
  // as 0, because sin and cos of it would spoil the whole path.
  const double heading = std::isfinite(heading_) ? static_cast<double>(heading_) * M_PI / 180.0 : 0.0;
  const double dx = kMarkerLength * std::sin(heading);
  // Screen y grows downwards, hence the minus: heading 0 gives (0, -20), pointing up, and 90 gives
  // (20, 0), pointing right.
  const double dy = -kMarkerLength * std::cos(heading);
  const double nx = -dy;
  const double ny = dx;
  // An arrowhead in the order notch, rear corner, tip, other rear corner. At (100, 100) with
  // heading 0 these are (100, 106), (108, 110), (100, 90) and (92, 110).
  const double corners[4][2] = {{p.x - 0.3 * dx, p.y - 0.3 * dy},
                                {p.x - 0.5 * dx + 0.4 * nx, p.y - 0.5 * dy + 0.4 * ny},
                                {p.x + 0.5 * dx, p.y + 0.5 * dy},
                                {p.x - 0.5 * dx - 0.4 * nx, p.y - 0.5 * dy - 0.4 * ny}};
  cairo_move_to(cr, std::round(corners[0][0]), std::round(corners[0][1]));
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, std::round(corners[i][0]), std::round(corners[i][1]));
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace Gui
