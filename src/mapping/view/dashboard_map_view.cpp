/*
 * Keeps the position and scale of the map shown on the display and sends the display its image
 * updates. Request packets enter through handle_view_packet and change the transform from
 * map_view_transform(), after which update_views or apply_view must run so that the composer and
 * overlay follow. Changes also collect in dirty_, the output rectangle still to be drawn.
 * send_gui_map_update renders that rectangle, posts it with the view's state and keeps in dirty_
 * the rows a stopped render did not reach.
 */
#include "mapping/view/dashboard_map_view.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "debuglog/debug_log.h"
#include "geo/view/map_transform.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/view/map_conv.h"
#include "mapping/view/map_zoom.h"
#include "options/options.h"
#include "packets/gui_map_packets.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "profiling/profiler.h"
#include "thread_comm/thread_inboxes.h"
#include "util/rounding.h"

namespace veltrin::mapping {
namespace {

// Output pixels added on each side of the dirty rectangle before it is cut to the area.
constexpr int32_t kUpdateMargin = 3;
constexpr int32_t kSidedressLinesPlanting = 1;
constexpr int32_t kSidedressLinesNone = 2;
constexpr int32_t kPlantingLinesNone = 1;

bool gui_log_on() { return opt::d_mapping_gui != 0; }

// The value comes in 64 bits so that a margin added near the int32 limits cannot overflow. If low
// exceeds high the result is high, where std::clamp would be undefined.
int32_t clamp_into(int64_t value, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, low), high));
}

// Reversed bounds give 0 rather than a negative size, and the 64-bit difference cannot overflow.
int32_t extent(int32_t low, int32_t high) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{high} - low, 0, INT32_MAX));
}

}  // namespace

DashboardMapView::DashboardMapView(MappingControlState& state, const FieldMapSet& maps, FieldMapSetServices& services)
    : state_(state), maps_(maps), services_(services) {}

void DashboardMapView::handle_view_packet(void* packet) {
  // The packet's first int32 is its type and decides which struct the pointer is cast to.
  switch (*static_cast<const int32_t*>(packet)) {
    case MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS:
      on_view_request(read_gui_view_request(*static_cast<const MappingControlGuiSettingsPacket*>(packet)));
      break;
    case MAPPING_CONTROL_IN_SET_GUI_MAP_BASE:
      restore_base(*static_cast<const MappingControlGuiMapBasePacket*>(packet));
      break;
    default:
      break;
  }
}

int32_t DashboardMapView::area_width() const { return extent(area_.min.x, area_.max.x); }
int32_t DashboardMapView::area_height() const { return extent(area_.min.y, area_.max.y); }

// An origin of (0, 0) stands for a view that has not been placed yet, so no real view may use it.
bool DashboardMapView::has_base() const {
  const MapPoint base = map_view_transform().origin;
  return base.x != 0 || base.y != 0;
}

void DashboardMapView::update_views() {
  const MapTransform& view = map_view_transform();
  state_.composer.set_view(MapTransform{static_cast<int32_t>(kMapViewZoom), view.origin, view.scale});
  state_.overlay.take_view();
}

// For changes that move or scale the whole picture: everything already drawn is out of place, so
// the full area becomes dirty.
void DashboardMapView::apply_view() {
  update_views();
  dirty_ = area_;
}

void DashboardMapView::log_scale_at(MapPoint point) const {
  if (!gui_log_on()) return;
  const LatLon position = pixel_to_lat_lon(point, kMapViewZoom);
  debug_printf(DLOG_TS "Map: Scale %f (%f ft/px) at [%.08lf,%.08lf]\n", get_current_time_us(),
               static_cast<double>(map_view_transform().scale), static_cast<double>(feet_per_pixel_), position.latitude,
               position.longitude);
}

bool DashboardMapView::area_changed(const GuiViewRequest& request) const {
  return request.request_id != request_id_ || request.visible != visible_ || request.min_x != area_.min.x ||
         request.min_y != area_.min.y || request.max_x != area_.max.x || request.max_y != area_.max.y ||
         (request.area_empty != 0) != area_.empty;
}

// The steps run in a fixed order: the area comes first because zooming and auto-pan compute with
// its size, then the pan, then at most one kind of zoom, with zoom-to-all winning over the others.
void DashboardMapView::on_view_request(const GuiViewRequest& request) {
  if (gui_log_on()) {
    std::string zoom;
    if (request.zoom_step != 0) zoom += 'Z';
    if (request.standard_zoom != 0) zoom += 'S';
    if (request.zoom_to_all != 0) zoom += 'A';
    debug_printf(DLOG_TS
                 "Map: GUI Request: seq=%i, visible=%i, area=[%i,%i],[%i,%i], pan=[%i,%i], zoom=%s, "
                 "scale_adjust=%f\n",
                 get_current_time_us(), request.request_id, request.visible, request.min_x, request.min_y,
                 request.max_x, request.max_y, request.pan_dx, request.pan_dy, zoom.c_str(),
                 static_cast<double>(request.scale_adjust));
  }
  static constexpr char kProfile[] = "mapping_control UPDATE_GUI_SETTINGS";
  const int64_t mark = Profiler::start(kProfile);

  if (area_changed(request)) {
    if (gui_log_on()) debug_printf(DLOG_TS "MAPPING GUI: recreate the GUI map surface\n", get_current_time_us());
    request_id_ = request.request_id;
    visible_ = request.visible;
    area_.min = OutputPoint{request.min_x, request.min_y};
    area_.max = OutputPoint{request.max_x, request.max_y};
    area_.empty = request.area_empty != 0;
    state_.composer.set_size(area_.max.x, area_.max.y);
    recreate_ = 1;
    // This may return without touching the view, so the next line marks the area dirty in either
    // case.
    check_auto_pan();
    dirty_ = area_;
  }
  if (request.pan_dx != 0 || request.pan_dy != 0) {
    if (gui_log_on()) {
      debug_printf(DLOG_TS "GUI map base set by user pan request, %i,%i\n", get_current_time_us(), request.pan_dx,
                   request.pan_dy);
    }
    pan_view(request.pan_dx, request.pan_dy);
    dirty_ = area_;
    // A pan by hand ends auto-pan; otherwise the next check_auto_pan could pull the view back to
    // the position.
    auto_pan_ = 0;
  }
  if (request.zoom_to_all != 0) {
    zoom_to_all();
  } else if (request.zoom_step != 0 || request.standard_zoom == 1) {
    zoom(request);
  }
  // Compared before the new values are stored, since a different choice of lines can alter any
  // part of the picture.
  if (request.sidedress_lines != sidedress_lines_ || request.planting_lines != planting_lines_) dirty_ = area_;
  sidedress_lines_ = request.sidedress_lines;
  planting_lines_ = request.planting_lines;
  // Comes last because the auto-pan check and the zoom above still ask the overlay for its
  // position. recreate_ stays 1 until an update is sent, so later requests reach this too.
  if (recreate_ == 1) state_.overlay.forget_position();
  Profiler::stop(kProfile, "End", mark);
}

void DashboardMapView::pan_view(int32_t dx, int32_t dy) {
  if ((dx == 0 && dy == 0) || !has_base()) return;
  if (gui_log_on()) debug_printf(DLOG_TS "GUI map pan request %i, %i\n", get_current_time_us(), dx, dy);
  MapTransform& view = map_view_transform();
  MapPoint base = view.origin;
  // Screen pixels become map pixels by dividing by the scale: dx = -30 at scale 0.5 gives -60. The
  // cast to unsigned wraps, and the wrapping addition then moves the origin 60 to the left.
  base.x += static_cast<uint32_t>(round_half_away_i32(dx / static_cast<double>(view.scale)));
  base.y += static_cast<uint32_t>(round_half_away_i32(dy / static_cast<double>(view.scale)));
  view.origin = base;
  // The scale is derived again for the new origin, while feet_per_pixel_ stays as it was.
  view.scale = view_scale_at(base, feet_per_pixel_);
  apply_view();
  log_scale_at(base);
}

void DashboardMapView::zoom_to_all() {
  const MapConv& layers = state_.composer;
  const std::optional<ZoomAllArea> area =
      zoom_all_area(layers.plantable_map().get(), layers.index_map().get(), layers.planted_map().get());
  if (!area) {
    if (gui_log_on()) debug_printf(DLOG_TS "Map: Zoom All: No area\n", get_current_time_us());
    return;
  }
  if (gui_log_on()) {
    const LatLon low = pixel_to_lat_lon(area->rect.min, kMapViewZoom);
    const LatLon high = pixel_to_lat_lon(area->rect.max, kMapViewZoom);
    debug_printf(DLOG_TS "Map: Zoom All: %s [%d, %d, %d, %d] => [%.08lf, %.08lf, %.08lf, %.08lf]\n",
                 get_current_time_us(), area->source, area->rect.min.x, area->rect.min.y, area->rect.max.x,
                 area->rect.max.y, low.latitude, low.longitude, high.latitude, high.longitude);
  }
  // The popup does not stop the zoom; the view is still fitted to area->shown.
  if (area->too_large) services_.post_gui_popup(kZoomAllTooLarge, GuiJumpAction{});
  MapTransform& view = map_view_transform();
  view.fit_rect(area->shown.min.x, area->shown.min.y, area->shown.max.x, area->shown.max.y, area_.max.x, area_.max.y);
  apply_view();
  // Here the scale comes first and feet per pixel follows from it, the reverse of the other zooms.
  // At 0.5 ft per map pixel and scale 0.25, a screen pixel covers 2 ft. Later pans and zooms start
  // from this value.
  feet_per_pixel_ = static_cast<float>(feet_per_map_pixel(view.origin) / view.scale);
  auto_pan_ = 0;
  if (gui_log_on()) {
    debug_printf(DLOG_TS "Zoom All: Zoomed to [%u, %u] [%u, %u]\n", get_current_time_us(), area->shown.min.x,
                 area->shown.min.y, area->shown.max.x, area->shown.max.y);
    debug_printf(DLOG_TS "Map: Scale %f (%f ft/px)\n", get_current_time_us(), static_cast<double>(view.scale),
                 static_cast<double>(feet_per_pixel_));
  }
}

// Standard zoom takes its scale from the implement width and switches auto-pan on; a step zoom
// works from the current feet per pixel and leaves auto-pan alone. Both then place the view around
// a centre and derive the origin from it.
void DashboardMapView::zoom(const GuiViewRequest& request) {
  float feet = feet_per_pixel_;
  if (request.standard_zoom == 1) {
    feet = standard_feet_per_pixel(request.scale_adjust, state_.current_width_ft);
    auto_pan_ = 1;
    if (gui_log_on()) {
      debug_printf(DLOG_TS "Map: Zoom Standard (scale: %.2f, adj: %.2f, width: %.2f)\n", get_current_time_us(),
                   static_cast<double>(feet), static_cast<double>(request.scale_adjust),
                   static_cast<double>(state_.current_width_ft));
    }
  } else {
    feet = zoomed_feet_per_pixel(feet_per_pixel_, request.zoom_step);
    if (gui_log_on() && request.zoom_step < 0) {
      debug_printf(DLOG_TS "Map: Zoom Out (scale: %.2f)\n", get_current_time_us(), static_cast<double>(feet));
    } else if (gui_log_on()) {
      debug_printf(DLOG_TS "Map: Zoom In (scale: %.2f)\n", get_current_time_us(), static_cast<double>(feet));
    }
  }

  MapTransform& view = map_view_transform();
  MapPoint centre{};
  // The overlay's position is the centre when auto-pan is on or no view is placed yet. Otherwise
  // the middle of the present view stays put, and with neither the centre remains (0, 0).
  if ((auto_pan_ != 0 || !has_base()) && state_.overlay.has_position()) {
    if (gui_log_on()) debug_printf(DLOG_TS "GUI map base set by autopan\n", get_current_time_us());
    centre = zoom23_to_zoom(state_.overlay.position(), kMapViewZoom);
  } else if (has_base()) {
    // Must be read before the transform changes below, as it needs the old origin and scale.
    centre = view.screen_to_map(OutputPoint{area_width() / 2, area_height() / 2});
  }
  feet_per_pixel_ = feet;
  const float scale = view_scale_at(centre, feet_per_pixel_);
  log_scale_at(centre);
  MapPoint base = centre;
  // An unknown centre leaves the origin at (0, 0), so has_base() stays false; subtracting would
  // wrap to huge coordinates. For a known one, a width of 800 at scale 2 puts the origin 400 / 2 =
  // 200 map pixels to its left.
  if (centre.x != 0 || centre.y != 0) {
    base.x -= static_cast<uint32_t>(round_half_away_i32((area_width() / 2) / static_cast<double>(scale)));
    base.y -= static_cast<uint32_t>(round_half_away_i32((area_height() / 2) / static_cast<double>(scale)));
  }
  view.origin = base;
  view.scale = scale;
  apply_view();
}

void DashboardMapView::restore_base(const MappingControlGuiMapBasePacket& packet) {
  if (gui_log_on()) {
    debug_printf(DLOG_TS "Map: Restore Zoom: base=[%u,%u] scale=%f, autopan=%i\n", get_current_time_us(),
                 static_cast<uint32_t>(packet.base_x), static_cast<uint32_t>(packet.base_y),
                 static_cast<double>(packet.scale), packet.auto_pan);
  }
  MapTransform& view = map_view_transform();
  view.origin = MapPoint{static_cast<uint32_t>(packet.base_x), static_cast<uint32_t>(packet.base_y)};
  view.scale = packet.scale;
  // Uses update_views rather than apply_view, so restoring marks nothing dirty by itself.
  update_views();
  auto_pan_ = packet.auto_pan;
}

void DashboardMapView::check_auto_pan() {
  // Runs when auto-pan is on, or once to place a view that has no base. Without a width or a
  // position there is nothing to centre.
  if ((auto_pan_ == 0 && has_base()) || area_width() < 1 || !state_.overlay.has_position()) return;
  const MapPoint tractor = zoom23_to_zoom(state_.overlay.position(), kMapViewZoom);
  MapTransform& view = map_view_transform();
  MapPoint centre = tractor;
  if (has_base()) {
    const GenericRectangle<MapPoint> shown = view.screen_to_map_rect(area_);
    centre = shown.centre();
    // The margin is an eighth of the shown span. With x from 1000 to 1800 it is 100, so a position
    // at 1750 lies beyond 1700 and becomes the new centre x. Each axis is judged alone, and the
    // other keeps its centre.
    const uint32_t margin_x = (shown.max.x - shown.min.x) >> 3;
    const uint32_t margin_y = (shown.max.y - shown.min.y) >> 3;
    bool moved = false;
    if (tractor.x < shown.min.x + margin_x || tractor.x > shown.max.x - margin_x) {
      centre.x = tractor.x;
      moved = true;
    }
    if (tractor.y < shown.min.y + margin_y || tractor.y > shown.max.y - margin_y) {
      centre.y = tractor.y;
      moved = true;
    }
    // Inside the margins the view stays still, which spares a full redraw for every small
    // movement.
    if (!moved) return;
  }
  const float scale = view_scale_at(centre, feet_per_pixel_);
  // The area's size in map pixels at the new scale, halved, leads from the centre back to the
  // origin.
  const auto half_width = static_cast<uint32_t>(round_half_away_i32(area_width() / static_cast<double>(scale))) / 2;
  const auto half_height = static_cast<uint32_t>(round_half_away_i32(area_height() / static_cast<double>(scale))) / 2;
  view.origin = MapPoint{centre.x - half_width, centre.y - half_height};
  view.scale = scale;
  apply_view();
  log_scale_at(centre);
}

void DashboardMapView::mark_map_rect_dirty(std::string_view name, const GenericRectangle<MapPoint>& area) {
  const GenericRectangle<OutputPoint> on_view = map_rect_to_view(area);
  // Each corner is forced into the area. A rectangle from x = 900 to 950 on an area from 0 to 800
  // ends up with both sides at 800.
  GenericRectangle<OutputPoint> clamped{OutputPoint{std::min(std::max(on_view.min.x, area_.min.x), area_.max.x),
                                                    std::min(std::max(on_view.min.y, area_.min.y), area_.max.y)},
                                        OutputPoint{std::max(std::min(on_view.max.x, area_.max.x), area_.min.x),
                                                    std::max(std::min(on_view.max.y, area_.max.y), area_.min.y)}};
  // Such a collapsed rectangle lies outside the area or has no size; it is emptied so that it
  // cannot stretch dirty_ to the border.
  if (clamped.max.x == clamped.min.x || clamped.max.y == clamped.min.y) clamped.make_empty();
  // The old dirty rectangle is merged by its two corners, so the result is one box around both,
  // including whatever lies between them.
  if (!dirty_.empty) {
    clamped.include(dirty_.min);
    clamped.include(dirty_.max);
  }
  dirty_ = clamped;
  if (gui_log_on()) {
    const std::string text(name);
    debug_printf(DLOG_TS "GUI map dirty region[%s]: [%u, %u, %u, %u] %i,%i %ix%i -> %i,%i %ix%i\n",
                 get_current_time_us(), text.c_str(), area.min.x, area.min.y, area.max.x, area.max.y, on_view.min.x,
                 on_view.min.y, extent(on_view.min.x, on_view.max.x), extent(on_view.min.y, on_view.max.y),
                 dirty_.min.x, dirty_.min.y, extent(dirty_.min.x, dirty_.max.x), extent(dirty_.min.y, dirty_.max.y));
  }
}

// The corners are not cut to the area here; send_gui_map_update does that before it renders.
void DashboardMapView::include_dirty_pixels(const GenericRectangle<MapPoint>& area) {
  dirty_.include(map_view_transform().map_to_screen(area.min));
  dirty_.include(map_view_transform().map_to_screen(area.max));
}

void DashboardMapView::select_lines_layer() {
  VectorMapAccessor* lines = maps_.pass_line_accessor();
  // In sidedress mode sidedress_lines_ picks no lines, the planting lines or, for other values,
  // the pass lines. In other modes only planting_lines_ counts, and it can only hide the pass
  // lines.
  if (maps_.swath_data_mode() == kSwathModeSidedress) {
    if (sidedress_lines_ == kSidedressLinesNone) lines = nullptr;
    if (sidedress_lines_ == kSidedressLinesPlanting) lines = maps_.planting_line_accessor();
  } else if (planting_lines_ == kPlantingLinesNone) {
    lines = nullptr;
  }
  state_.composer.set_lines(lines);
}

// Asked by the composer during a render. Packets popped on the way are handed to hold_pending in
// the order they came, so none is dropped, and popping stops at the first settings request. Unless
// both ports are set it answers false and the render runs to its end.
bool DashboardMapView::newer_request_arrived() {
  if (!ports_.pop_inbox || !ports_.hold_pending) return false;
  while (void* packet = ports_.pop_inbox()) {
    ports_.hold_pending(packet);
    if (*static_cast<const int32_t*>(packet) == MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS) return true;
  }
  return false;
}

void DashboardMapView::send_gui_map_update() {
  // A moved icon or a pending recreate is sent even with nothing to draw; the message then carries
  // no pixels.
  if (visible_ != 1 || (dirty_.empty && !state_.icon_moved && recreate_ == 0)) return;
  auto* message = new (ThreadComm::gui_map_in_alloc(sizeof(GuiMapUpdateMessage))) GuiMapUpdateMessage;
  static constexpr char kProfile[] = "mapping_control UPDATE_MAP";
  const int64_t mark = Profiler::start(kProfile);
  message->request_id = request_id_;
  message->recreate = recreate_;
  // The flag is cleared once copied, so only one message tells the display to recreate its
  // surface.
  recreate_ = 0;
  message->width = area_width();
  message->height = area_height();
  const MapTransform& view = map_view_transform();
  // Feet to map pixels, then to view pixels: 60 ft at 0.5 ft per map pixel is 120 map pixels
  // before scaling.
  const double implement_px = state_.current_width_ft / feet_per_map_pixel(view.origin);
  message->implement_size = map_length_to_view(cut_to_u32(implement_px));

  int32_t painted_to = 0;
  GenericRectangle<OutputPoint> unpainted;
  if (!dirty_.empty && view.scale > 0.0f) {
    if (gui_log_on()) {
      debug_printf(DLOG_TS "GUI map update %ix%i\n", get_current_time_us(), extent(dirty_.min.x, dirty_.max.x),
                   extent(dirty_.min.y, dirty_.max.y));
    }
    // A dirty span from 0 to 100 on an area from 0 to 800 becomes 0 to 103, as the left margin is
    // cut off.
    const GenericRectangle<OutputPoint> update{
        OutputPoint{clamp_into(int64_t{dirty_.min.x} - kUpdateMargin, area_.min.x, area_.max.x),
                    clamp_into(int64_t{dirty_.min.y} - kUpdateMargin, area_.min.y, area_.max.y)},
        OutputPoint{clamp_into(int64_t{dirty_.max.x} + kUpdateMargin, area_.min.x, area_.max.x),
                    clamp_into(int64_t{dirty_.max.y} + kUpdateMargin, area_.min.y, area_.max.y)}};
    message->update_x = update.min.x;
    message->update_y = update.min.y;
    message->update_width = extent(update.min.x, update.max.x);
    message->update_height = extent(update.min.y, update.max.y);
    if (message->update_width > 0 && message->update_height > 0) {
      cairo_surface_t* pixels =
          cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, message->update_width, message->update_height);
      if (cairo_surface_status(pixels) == CAIRO_STATUS_SUCCESS) {
        // Chosen right before rendering, so the picture follows the latest line settings and map
        // mode.
        select_lines_layer();
        // painted_to is an output row like update.max.y, not a row of the new surface.
        painted_to = state_.composer.render(pixels, update, [this] { return newer_request_arrived(); });
        message->pixels = pixels;
      } else {
        cairo_surface_destroy(pixels);
      }
    }
    // A render stopped for a newer request sends the rows it painted; the rest stays to draw.
    if (message->pixels != nullptr && painted_to < update.max.y) {
      // If rows 100 to 300 were asked for and painting stopped at 180, the message announces 80
      // rows and 180 to 300 stay dirty. The surface itself keeps its 200 rows, so readers must go
      // by update_height.
      message->update_height = extent(update.min.y, painted_to);
      unpainted = GenericRectangle<OutputPoint>{OutputPoint{update.min.x, painted_to}, update.max};
      // With no row painted the surface is released here, and the message still goes out with the
      // view and overlay state.
      if (message->update_height == 0) {
        cairo_surface_destroy(message->pixels);
        message->pixels = nullptr;
      }
    }
  }
  state_.overlay.snapshot(message->view);
  message->base_x = static_cast<int32_t>(view.origin.x);
  message->base_y = static_cast<int32_t>(view.origin.y);
  message->base_scale = view.scale;
  message->auto_pan = auto_pan_;
  message->mapping_possible = state_.mapping_possible;
  if (gui_log_on()) {
    debug_printf(DLOG_TS
                 "Map: Display Update: seq=%i, init=%i, width=%i, height=%i, region=[%i,%i],[%ix%i], "
                 "base=[%u,%u], scale=%f, autopan=%i\n",
                 get_current_time_us(), message->request_id, message->recreate, message->width, message->height,
                 message->update_x, message->update_y, message->update_width, message->update_height, view.origin.x,
                 view.origin.y, static_cast<double>(view.scale), message->auto_pan);
  }
  Profiler::stop(kProfile, "End", mark);
  ThreadComm::gui_map_in_post(message);
  // Rows left over keep dirty_ non-empty, so the next call gets past the check at the top and
  // continues with them. message is not touched after the post.
  dirty_ = unpainted;
  state_.icon_moved = false;
}

}  // namespace veltrin::mapping
