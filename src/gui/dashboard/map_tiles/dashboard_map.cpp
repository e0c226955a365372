// The map tile's exchange with the mapping control thread: its view
// requests, the GUI map queue it drains, the image it composes from the
// pieces and the refresh that paces it all.
#include "gui/dashboard/map_tiles/dashboard_map.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "debuglog/debug_log.h"
#include "gui/dashboard/map_tiles/map_layers.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/widget_helpers.h"
#include "mapping/view/map_redraw_period.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock.h"
#include "profiling/profiler.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

constexpr RgbColor kMapBoxText{0, 0, 0};
constexpr RgbColor kMapBoxYellow{1, 1, 0};
constexpr int32_t kPlanterMovedMargin = 3;
constexpr int32_t kRedrawMargin = 5;
// Pixel coordinates from the mapping thread are kept within this range.
constexpr double kMapPixelLimit = 1 << 20;

// Builds a row that has no number format and no limit text, for boxes that show a fixed label or
// their placeholder.
TileTextBoxFormat map_box_row(int32_t id, int32_t style, RgbColor bg, TextArg placeholder) {
  return {id, style, bg, kMapBoxText, {}, {}, 0.0f, 1.0f, {}, {}, placeholder};
}

std::array<TileTextBoxFormat, DashboardMap::kBoxCount> map_box_rows = {{
    map_box_row(0, 0, kTileBoxGrey, "--"),
    // The good spacing in percent, "100" from 99.95.
    {1, 0, kTileBoxGrey, kMapBoxText, "%.1f", tile_text("100"), 99.95f, 1.0f, tile_text("%"), tile_text("%"), "--"},
    map_box_row(2, 0, kTileBoxGrey, "--"),
    map_box_row(3, 0, kTileBoxGrey, {}),
    map_box_row(4, 1, kMapBoxYellow, {}),
}};

// The small map's figure boxes: shown in class 0 only.
TileTextBoxLayout small_map_box(int32_t id, TextArg label, Rect rect, int font, int min_font, int shrink) {
  // The other three classes get an empty label and an empty rectangle, which leaves the box
  // without any area there.
  return {id,
          {{{kLargeTileClass, label, rect, kTileBoxCentred, font, min_font, shrink},
            {kSixTileClass, {}, {}, kTileBoxCentred, font, min_font, shrink},
            {kFullMapClass, {}, {}, kTileBoxCentred, font, min_font, shrink},
            {kMapTileClass, {}, {}, kTileBoxCentred, font, min_font, shrink}}}};
}

const TextArg kInitializingText = tile_text("Initializing Map...");
const TextArg kPoorGpsText = tile_text("Mapping Disabled - Poor GPS");

std::array<TileTextBoxLayout, DashboardMap::kBoxCount> map_box_layouts = {{
    small_map_box(0, tile_text("Spacing"), {121, 142, 62, 14}, 14, 11, 3),
    small_map_box(1, {}, {121, 156, 62, 24}, 21, 12, 6),
    small_map_box(2, {}, {121, 141, 62, 38}, 21, 12, 6),
    {3,
     {{{kLargeTileClass, kInitializingText, {12, 0, 160, 24}, kTileBoxCentred, 21, 12, 6},
       {kSixTileClass, kInitializingText, {12, 0, 160, 24}, kTileBoxCentred, 21, 12, 6},
       {kFullMapClass, kInitializingText, {193, 0, 160, 24}, kTileBoxCentred, 21, 12, 6},
       {kMapTileClass, kInitializingText, {110, 0, 160, 24}, kTileBoxCentred, 21, 12, 6}}}},
    {4,
     {{{kLargeTileClass, kPoorGpsText, {0, 0, 194, 36}, kTileBoxCentred, 21, 9, 6},
       {kSixTileClass, kPoorGpsText, {0, 0, 194, 36}, kTileBoxCentred, 21, 12, 6},
       {kFullMapClass, kPoorGpsText, {0, 36, 556, 36}, kTileBoxCentred, 21, 12, 6},
       {kMapTileClass, kPoorGpsText, {0, 36, 390, 36}, kTileBoxCentred, 21, 12, 6}}}},
}};

// The classes the map renders in, and the small ones among them.
bool map_class(int size_class) {
  return size_class == kLargeTileClass || size_class == kSixTileClass || size_class == kFullMapClass ||
         size_class == kMapTileClass;
}
bool small_map_class(int size_class) { return size_class == kLargeTileClass || size_class == kSixTileClass; }

// A mapping-thread value rounded as the tile rounds (add 0.5, truncate),
// kept within the pixel range; not a number gives 0.
int32_t round_pixel(double value) {
  // The test is written negated so that not-a-number also enters this branch, where it fails the
  // test against 0 and gives 0. In range, 2.5 gives 3, while -2.7 gives -2 because the cast
  // truncates toward zero.
  if (!(value > -kMapPixelLimit)) return value < 0 ? static_cast<int32_t>(-kMapPixelLimit) : 0;
  if (value > kMapPixelLimit) return static_cast<int32_t>(kMapPixelLimit);
  return static_cast<int32_t>(value + 0.5);
}

int32_t clamp_pixel(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, static_cast<int64_t>(-kMapPixelLimit), static_cast<int64_t>(kMapPixelLimit)));
}

bool same_point(const veltrin::mapping::OutputPoint& a, const veltrin::mapping::OutputPoint& b) {
  return a.x == b.x && a.y == b.y;
}

// Frees a packet taken from the GUI map queue, whose first 32-bit word is its type. A map update
// also carries a cairo surface, which is destroyed first and its pointer cleared, so the packet no
// longer refers to it when it is released.
void free_gui_map_packet(void* packet) {
  if (*static_cast<const int32_t*>(packet) == GUI_MAP_IN_MAP_UPDATE) {
    cairo_surface_t*& pixels = static_cast<GuiMapUpdateMessage*>(packet)->pixels;
    if (pixels != nullptr) {
      const int64_t start = Profiler::start("DashboardMap cairo_surface_destroy");
      cairo_surface_destroy(pixels);
      Profiler::stop("DashboardMap cairo_surface_destroy", "End", start);
      pixels = nullptr;
    }
  }
  release_gui_map_packet(packet);
}

}  // namespace

// Derives the icon sizes in pixels by integer percentages, with 50 added to round to nearest. An
// implement size of 50 gives an arrow length of 30, a half width of 9, a drawbar half width of 4,
// a base offset of 8 and a toolbar line of 3. The arrow length stays at 16 for small implements
// and reaches its limit of 40 from size 66 on.
MapIconSizes map_icon_sizes(int32_t implement_size) {
  const int64_t s = std::clamp<int64_t>(implement_size, -1'000'000, 1'000'000);
  MapIconSizes sizes;
  sizes.arrow_length = static_cast<int32_t>(std::clamp<int64_t>((60 * s + 50) / 100, 16, 40));
  const int32_t length = sizes.arrow_length;
  sizes.arrow_half_width = (30 * length + 50) / 100;
  sizes.drawbar_half_width = (12 * length + 50) / 100;
  sizes.arrow_base_offset = (25 * length + 50) / 100;
  sizes.toolbar_line_width = static_cast<int32_t>(std::clamp<int64_t>((6 * s + 50) / 100, 2, 6));
  return sizes;
}

// Extends the box to take in a point; the first point after a clear makes a box of zero size.
// Points are clamped beforehand, so the later subtraction of corners and the growth by a margin
// stay well within 32 bits.
void MapDirtyRegion::add(int32_t x, int32_t y) {
  x = clamp_pixel(x);
  y = clamp_pixel(y);
  if (empty) {
    x0 = x1 = x;
    y0 = y1 = y;
    empty = false;
    return;
  }
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x);
  y1 = std::max(y1, y);
}

void MapDirtyRegion::grow(int32_t margin) {
  // An empty region has no valid corners, so growing it must not turn it into a box.
  if (empty) return;
  x0 -= margin;
  y0 -= margin;
  x1 += margin;
  y1 += margin;
}

// Without a default display there is no visual to ask, so a plain RGB format stands in.
int32_t DashboardMap::display_surface_format() {
  return gdk_display_get_default() != nullptr ? visual_depth_code() : CAIRO_FORMAT_RGB24;
}

DashboardMap::DashboardMap(ClockSource& clock)
    : BoxedTile(kMapTileId),
      clock_(&clock),
      surface_format_(display_surface_format()),
      redraw_period_us_(veltrin::mapping::kMapRedrawFastUs) {
  set_text_boxes(map_box_rows.data(), map_box_layouts.data(), boxes_, kBoxCount);
  // The initializing box is left out of this list because no map image exists yet.
  for (const int hidden : {kSpacingLabel, kSpacingValue, kDriveWarning, kPoorGps}) boxes_[hidden].set_hidden(true);
  set_status(8);
}

// Packets still queued are freed without being processed, since the surfaces they carry would
// otherwise leak. The images held by the tile itself follow.
DashboardMap::~DashboardMap() {
  while (void* packet = ThreadComm::gui_map_in_pop()) free_gui_map_packet(packet);
  destroy_map_surface();
  if (legend_ != nullptr) cairo_surface_destroy(legend_);
  for (cairo_surface_t* image : zoom_images_) {
    if (image != nullptr) cairo_surface_destroy(image);
  }
}

void DashboardMap::layout(int size_class, const Rect& rect) {
  // The base class layout is not called directly: the function below does so once it finds that
  // something has changed, and tells the mapping thread about the new size at the same time.
  update_mapping_control_settings(1, window(), size_class, rect);
}

void DashboardMap::subscribe(GuiData data, int32_t window) {
  // The handle is kept because layout and hide receive no data of their own but still need it for
  // the overlay boxes.
  data_ = data;
  if (data) data->register_subscriber(this, window, 0x449402, 0x40000, 0, 0);
}

void DashboardMap::update(GuiData data, bool force) { update_drawing(data, force); }

// Sends the request as invisible with an empty rectangle; the change of visibility also drops the
// map image.
void DashboardMap::hide() { update_mapping_control_settings(0, window(), size_class(), Rect{}); }

// The pointer is cleared because a null surface is what makes process_map_update ignore image
// pieces until process_map_init has created a new one.
void DashboardMap::destroy_map_surface() {
  if (map_surface_ != nullptr) cairo_surface_destroy(map_surface_);
  map_surface_ = nullptr;
}

// Compares the wanted view with the last one recorded and, if they differ, raises the request
// counter, records the new view and posts one request. The counter travels as the request id, and
// process_map_update_message uses it to tell current replies from outdated ones.
void DashboardMap::update_mapping_control_settings(int visible, int32_t window, int size_class, const Rect& rect,
                                                   const MapViewChange& requested) {
  static constexpr char kProfile[] = "DashboardMap update_mapping_control_settings";
  const int64_t start = Profiler::start(kProfile, *clock_);
  MapViewChange change = requested;
  // A size class the map cannot render in is handled as hidden.
  if (!map_class(size_class)) visible = 0;
  update_overlay_boxes(data_);
  // On entering the map tile class, the position and scale last reported for that class are posted
  // back, so the operator returns to the same view. A scale of 0 means there is none to restore.
  // Other changes of view into or out of a small class ask for the standard zoom instead.
  if (size_class == kMapTileClass && last_size_class_ != kMapTileClass && map_base_.scale > 0.0f) {
    post_gui_map_base(map_base_.x, map_base_.y, map_base_.scale, map_base_.auto_pan);
  } else if (!(visible == last_visible_ && window == last_window_ && size_class == last_size_class_) &&
             (small_map_class(size_class) || small_map_class(last_size_class_))) {
    change.standard_zoom = 1;
  }
  // The first time a field is shown in the map tile class the view zooms to take in everything, in
  // place of the standard zoom. Remembering the name stops this from overriding the operator's
  // zoom later on the same field.
  if (visible != 0 && size_class == kMapTileClass && field_name_ != zoomed_all_field_name_) {
    change.zoom_to_all = 1;
    change.standard_zoom = 0;
    zoomed_all_field_name_ = field_name_;
  }
  // Pans, zooms and a forced request count as changes even when the geometry is the same, or they
  // would be lost here.
  const bool unchanged = visible == last_visible_ && window == last_window_ && size_class == last_size_class_ &&
                         rect == last_rect_ && change.pan_dx == 0 && change.pan_dy == 0 && change.zoom_step == 0 &&
                         change.standard_zoom != 1 && change.zoom_to_all != 1 && !force_request_;
  if (!unchanged) {
    ++request_counter_;
    const bool class_changed = size_class != last_size_class_;
    last_visible_ = visible;
    last_window_ = window;
    last_size_class_ = size_class;
    last_rect_ = rect;
    force_request_ = false;
    // An image drawn for another class does not fit the new one. A new rectangle within the same
    // class keeps the old image until a reply replaces it.
    if (visible == 0 || class_changed) destroy_map_surface();
    DashboardButton::layout(size_class, rect);
    if (visible != 0) layout_buttons(rect);
  }
  // The counter runs ahead of the last id sent only when there is something new, so repeated
  // layouts with the same values post nothing.
  if (request_counter_ != last_sent_) {
    GuiViewRequest request;
    request.request_id = request_counter_;
    request.visible = visible;
    request.max_x = rect.w;
    request.max_y = rect.h;
    request.area_empty = 0;
    request.pan_dx = change.pan_dx;
    request.pan_dy = change.pan_dy;
    request.zoom_step = change.zoom_step;
    request.standard_zoom = change.standard_zoom;
    request.zoom_to_all = change.zoom_to_all;
    // The settings pointer is null until update_drawing has run with data; until then the request
    // keeps its own defaults for these fields.
    if (display_settings_ != nullptr) {
      if (small_map_class(size_class))
        request.scale_adjust = static_cast<float>(display_settings_->quad_map_zoom_level);
      request.sidedress_lines = display_settings_->sidedress_lbp_display;
      request.planting_lines = display_settings_->planting_lbp_display;
    }
    // Pans add up here until an image piece arrives, at which point process_map_update resets the
    // sum.
    pending_pan_.x += change.pan_dx;
    pending_pan_.y += change.pan_dy;
    Profiler::stop(kProfile, "Push", start, *clock_);
    post_gui_view_request(request);
    last_sent_ = request_counter_;
  }
}

// Empties the queue in one pass and frees each packet after its handler returns, so a handler must
// copy whatever it wants to keep.
void DashboardMap::process_map_messages() {
  while (void* packet = ThreadComm::gui_map_in_pop()) {
    switch (*static_cast<const int32_t*>(packet)) {
      case GUI_MAP_IN_MAP_UPDATE:
        process_map_update_message(*static_cast<const GuiMapUpdateMessage*>(packet));
        break;
      case GUI_MAP_IN_LAYERS_CLEARED:
        clear_legend();
        layers_ = {};
        legend_colors_.clear();
        break;
      case GUI_MAP_IN_LAYERS:
        process_layers_message(*static_cast<const GuiMapLayersMessage*>(packet));
        break;
      default:
        debug_printf(DLOG_TS "Unknown GUI map packet type:  %d\n", get_current_time_us(),
                     *static_cast<const int32_t*>(packet));
        break;
    }
    free_gui_map_packet(packet);
  }
}

// Takes the view position and mapping state from every reply, but the image only from the reply to
// the newest request. With the counter at 7, a reply to request 6 still updates these values while
// its pixels are dropped, as they show an outdated view.
void DashboardMap::process_map_update_message(const GuiMapUpdateMessage& message) {
  last_received_ = message.request_id;
  if (last_size_class_ == kMapTileClass) {
    map_base_ = {message.base_x, message.base_y, message.base_scale, message.auto_pan};
  }
  if (message.request_id == request_counter_ && !(dragging_ && pressed_)) {
    // A new surface has to be in place before the piece is copied, because the piece is placed and
    // checked against the surface's size.
    if (message.recreate == 1) process_map_init(message.width, message.height, message.format);
    process_map_update({message.update_x, message.update_y, message.update_width, message.update_height},
                       message.pixels, message.implement_size, message.view);
  }
  const bool mapping_off = message.mapping_possible == 0;
  // The blink starts with the warning lit when mapping turns off. Testing for the change keeps
  // later messages from restarting the blink.
  if (mapping_off && !mapping_off_) {
    blink_on_ = true;
    blink_us_ = now_us();
  }
  mapping_off_ = mapping_off;
}

void DashboardMap::process_layers_message(const GuiMapLayersMessage& message) {
  // The tables are copied because the packet is freed once this returns; a missing table becomes
  // an empty one.
  layers_ = message.layers != nullptr ? *message.layers : GuiMapLayerTable{};
  legend_colors_ = message.colors != nullptr ? *message.colors : MapColorTable{};
  // Selection steps on from the current layer, so it is set to the last index before a layer is
  // chosen from the new table.
  current_layer_ = kMapLayerCount - 1;
  select_next_layer();
}

// Replaces the map image with a blank one. For a size of zero or less, or if creation fails, no
// image is left: later pieces are ignored and the initializing box stays up.
void DashboardMap::process_map_init(int32_t width, int32_t height, int32_t format) {
  const int64_t start = Profiler::start("DashboardMap process_map_init", *clock_);
  destroy_map_surface();
  if (width > 0 && height > 0) {
    cairo_surface_t* surface = cairo_image_surface_create(static_cast<cairo_format_t>(format), width, height);
    // Cairo reports failure through the status of the surface it returns rather than by a null
    // pointer, so the status decides whether the surface is kept.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      map_surface_ = surface;
      surface_width_ = width;
      surface_height_ = height;
      surface_format_ = format;
    } else {
      cairo_surface_destroy(surface);
    }
  }
  Profiler::stop("DashboardMap process_map_init", "End", start, *clock_);
}

// Brings one piece into the image, scrolling the image first if the piece lies partly outside,
// then marks what has to be redrawn. The planter's old position is needed for that, so the stored
// view is replaced last.
void DashboardMap::process_map_update(Rect update, cairo_surface_t* pixels, int32_t implement_size,
                                      const GuiMapView& view) {
  if (map_surface_ == nullptr) return;
  const int64_t start = Profiler::start("DashboardMap process_map_update", *clock_);
  // Only the size is checked against the surface; a position outside it is legitimate and means a
  // scroll.
  if (update.w > surface_width_ || update.h > surface_height_ || update.w < 0 || update.h < 0) {
    debug_printf(DLOG_TS "Visual map update data too large\n", get_current_time_us());
    Profiler::stop("DashboardMap process_map_update", "End", start, *clock_);
    return;
  }
  // A rect reaching outside the surface: the view scrolled by that much.
  const int64_t right = int64_t{update.x} + update.w - surface_width_;
  const int64_t bottom = int64_t{update.y} + update.h - surface_height_;
  // On a surface 200 wide, a piece at x 180 with width 30 ends 10 pixels past the edge, so dx is
  // 10: the old image moves 10 to the left and the piece lands at 170. A piece at x -10 gives dx
  // -10, moves the image right and lands at 0.
  const int64_t dx = update.x < 0 ? update.x : std::max<int64_t>(right, 0);
  const int64_t dy = update.y < 0 ? update.y : std::max<int64_t>(bottom, 0);
  if (dx != 0 || dy != 0) {
    cairo_surface_t* moved =
        cairo_image_surface_create(static_cast<cairo_format_t>(surface_format_), surface_width_, surface_height_);
    // After a shift by the full width or height nothing of the old image remains in sight, so the
    // new surface stays blank apart from the piece.
    if (std::abs(dx) < surface_width_ && std::abs(dy) < surface_height_) {
      cairo_t* cr = cairo_create(moved);
      cairo_set_source_surface(cr, map_surface_, static_cast<double>(-dx), static_cast<double>(-dy));
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    // The old surface is the source of the copy, so it can be released only after the copy is
    // done.
    destroy_map_surface();
    map_surface_ = moved;
    update.x = static_cast<int32_t>(update.x - dx);
    update.y = static_cast<int32_t>(update.y - dy);
    // Every pixel moved.
    dirty_.add(0, 0);
    dirty_.add(surface_width_, surface_height_);
  }
  // A reply without pixels, or with an empty rectangle, still goes on to update the planter's
  // position below.
  if (pixels != nullptr && !update.empty()) {
    cairo_t* cr = cairo_create(map_surface_);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, update.x, update.y, update.w, update.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, pixels, update.x, update.y);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // The image now reflects the pans that were requested, so none are outstanding.
  pending_pan_ = {};
  if (implement_size != implement_size_) {
    implement_size_ = implement_size;
    icon_sizes_ = map_icon_sizes(implement_size);
  }
  // The anchor lies ahead of the tractor along its heading, and y is subtracted because pixel rows
  // count downward. With an arrow length of 30 and a base offset of 8, a tractor at (100, 100) has
  // its anchor at (138, 100) for heading 0 and at (100, 62) for a quarter turn.
  const double reach = icon_sizes_.arrow_length + icon_sizes_.arrow_base_offset;
  const Point anchor{round_pixel(view.tractor.x + reach * std::cos(view.tractor_heading)),
                     round_pixel(view.tractor.y - reach * std::sin(view.tractor_heading))};
  if (!update.empty()) {
    dirty_.add(update.x, update.y);
    dirty_.add(update.x + update.w, update.y + update.h);
  }
  const bool moved = anchor != arrow_anchor_ || !same_point(view.tractor, view_.tractor) ||
                     !same_point(view.joint, view_.joint) || view.drawbar_heading != view_.drawbar_heading ||
                     !same_point(view.second_joint, view_.second_joint) || view.tongue_heading != view_.tongue_heading;
  if (moved) {
    if (opt::d_mapping_gui != 0) {
      debug_printf(DLOG_TS "Planter moved: [%d, %d]\n", get_current_time_us(), view.tractor.x, view.tractor.y);
    }
    // Both the old and the new position are marked: the old one so that the previous icons are
    // wiped, the new one so that they are drawn again.
    for (const GuiMapView* shown : {static_cast<const GuiMapView*>(&view_), &view}) {
      dirty_.add(shown->tractor.x, shown->tractor.y);
      dirty_.add(shown->joint.x, shown->joint.y);
      dirty_.add(shown->second_joint.x, shown->second_joint.y);
      for (const auto& toolbar : {shown->toolbar1, shown->toolbar2}) {
        dirty_.add(toolbar[0].x, toolbar[0].y);
        dirty_.add(toolbar[2].x, toolbar[2].y);
      }
    }
    dirty_.add(arrow_anchor_.x, arrow_anchor_.y);
    dirty_.add(anchor.x, anchor.y);
    // The arrow's sides reach its half width beyond the points.
    dirty_.grow(std::max(kPlanterMovedMargin, icon_sizes_.arrow_half_width + 1));
  }
  // From here on the previous position is gone, so the comparison and the marking above must come
  // first.
  arrow_anchor_ = anchor;
  view_ = view;
  steadier_.steady(view_);
  Profiler::stop("DashboardMap process_map_update", "End", start, *clock_);
}

// Runs the periodic refresh: it adapts the period to the system load, handles a drag, drains the
// queue, queues the changed region and updates the overlay boxes. An unforced call within the
// period returns early, and the packets wait in the queue until the next refresh.
void DashboardMap::update_drawing(GuiData data, bool force) {
  if (data) data_ = data;
  const int64_t now = now_us();
  const double load = data_ ? data_->system_stats().load[0] : 0.0;
  const int64_t period = veltrin::mapping::next_map_redraw_period_us(redraw_period_us_, load);
  if (period != redraw_period_us_) {
    debug_printf(DLOG_TS "Map update period -> %" PRId64 "us, load = %.2f\n", get_current_time_us(), period, load);
    redraw_period_us_ = period;
  }
  if (!force && now - last_refresh_us_ < redraw_period_us_) return;
  last_refresh_us_ = now;
  static constexpr char kProfile[] = "DashboardMap update_drawing";
  const int64_t start = Profiler::start(kProfile, *clock_);
  if (data_) {
    field_name_ = data_->cff_selection().field().name();
    display_settings_ = &data_->display_config();
  }
  const bool large = last_size_class_ == kFullMapClass || last_size_class_ == kMapTileClass;
  // The zoom buttons disappear some time after the last touch, or at once when the map is no
  // longer in one of its two large classes.
  if (buttons_shown_ && (now - last_touch_us_ > kZoomButtonsShownUs || !large)) {
    buttons_shown_ = false;
    invalidate_zoom_buttons();
  }
  handle_drag();
  process_map_messages();
  int64_t mark = Profiler::stop(kProfile, "Messages processed", start, *clock_);
  // During a drag the region is kept and goes on collecting, so the changes are queued in one
  // redraw afterwards.
  if (!dragging_ && !dirty_.empty) {
    mark = Profiler::stop(kProfile, "Updated region", mark, *clock_);
    const Rect region{dirty_.x0, dirty_.y0, dirty_.x1 - dirty_.x0, dirty_.y1 - dirty_.y0};
    if (region.w > 0 && region.h > 0 && opt::d_mapping_gui != 0) {
      debug_printf(DLOG_TS "Redraw Map GUI:  %d %d %d %d\n", get_current_time_us(), region.x, region.y, region.w,
                   region.h);
    }
    queue_redraw_rect(region, kRedrawMargin);
    dirty_.clear();
  }
  // The text shows as long as there is no image, except when mapping is switched off by option and
  // no image is to be expected.
  boxes_[kInitializing].set_hidden(map_surface_ != nullptr || opt::disable_mapping != 0);
  update_overlay_boxes(data_);
  update_poor_gps_warning(data_);
  // The messages just processed may have removed the layer being shown.
  if (!layer_available(current_layer_)) select_next_layer();
  if (force) queue_redraw();
  Profiler::stop(kProfile, "End", mark, *clock_);
}

// The warning needs three things together: mapping is off, the blink is in its lit phase, and the
// planter is planting at a speed of at least 0.1. The phase flips once more than a second has
// passed, checked at each refresh, so the refresh period sets how exact the blink is.
void DashboardMap::update_poor_gps_warning(GuiData data) {
  const int64_t now = now_us();
  if (mapping_off_ && now - blink_us_ > 1'000'000) {
    blink_on_ = !blink_on_;
    blink_us_ = now;
  }
  const bool moving_and_planting =
      data && data->live().gps_state.current_speed >= 0.1f && data->live().system_info.planting == 1;
  boxes_[kPoorGps].set_hidden(!(mapping_off_ && blink_on_ && moving_and_planting));
}

// The result points into the shared data and is null until the tile has been given some.
const veltrin::config::PlanterConfig* DashboardMap::planter_config() const {
  return data_ ? &data_->config().config.config() : nullptr;
}

DashboardMap* dashboard_map_tile() {
  // The cast also gives null when the slot is empty or holds a tile of another class, so callers
  // have to test the result.
  return dynamic_cast<DashboardMap*>(DashboardButtonCollection::button(kMapTileId));
}

// The gauge tiles ask this before an unforced redraw and hold back while it is true.
bool dashboard_map_dragging() {
  const DashboardMap* map = dashboard_map_tile();
  return map != nullptr && map->dragging() && map->pan_armed();
}

}  // namespace Gui
