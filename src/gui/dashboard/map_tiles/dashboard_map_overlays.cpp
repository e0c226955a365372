// What the map tile paints over its image: the tractor and planter icon,
// the legend of the shown layer, the zoom and layer buttons and the small
// map's spacing figure or drive warning; and the layers it can show.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/map_tiles/map_layers.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/text_drawing.h"
#include "profiling/profiler.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;

constexpr RgbColor kMapBlack{0, 0, 0};
constexpr RgbColor kMapWhite{1, 1, 1};
constexpr RgbColor kMapYellow{1, 1, 0};
constexpr RgbColor kLayerLabelRed{0.4, 27.0 / 255, 24.0 / 255};
constexpr RgbColor kLegendGrey{224.0 / 255, 224.0 / 255, 224.0 / 255};
// Relative to the tile's corner, as is the redraw area below. That area adds 2 pixels on each side
// (118 = 120 - 2, 68 = 64 + 4), which covers the half of the 2-pixel border stroke that falls
// outside the frame.
constexpr Rect kSpacingFrame{120, 140, 64, 40};
constexpr Rect kSpacingArea{118, 138, 68, 44};
constexpr int32_t kLegendWidth = 60;
constexpr int32_t kLegendRowHeight = 20;
// Layer table cells at or above this value get no legend row.
constexpr double kNoLegendValue = 5'000'000.0;
constexpr int kPlantingDataMissing = 1;  // planting data state: none for more than 5 s

// The side and forward vectors of a heading.
struct IconVector {
  // A unit vector in screen pixels, with y growing downwards. Heading 0 points right: forward is
  // (1, 0) and side is (0, 1), the right-hand side of travel. A quarter turn (pi/2) points up:
  // forward (0, -1), side (1, 0).
  double x;
  double y;
};
IconVector side_of(double a) { return {std::sin(a), std::cos(a)}; }
IconVector forward_of(double a) { return {std::cos(a), -std::sin(a)}; }

// p + k·v, rounded as the tile rounds (add 0.5, truncate).
Point offset_point(const veltrin::mapping::OutputPoint& p, double k, IconVector v, double k2 = 0.0,
                   IconVector v2 = {0, 0}) {
  // Non-finite coordinates become 0 and large ones are clamped first, because converting an
  // out-of-range double to int is undefined. Truncation goes towards zero, so 2.6 gives 3 but -2.6
  // gives -2.
  const auto round = [](double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -1e7, 1e7) + 0.5);
  };
  return {round(p.x + k * v.x + k2 * v2.x), round(p.y + k * v.y + k2 * v2.y)};
}

// Every frame type other than single counts as two frames. Without a configuration the icon is
// drawn with one toolbar.
bool two_frames(const PlanterConfig* config, bool sidedress) {
  if (config == nullptr) return false;
  const int frame = sidedress ? config->sidedress().frame_type() : config->planter().frame_type();
  return frame != veltrin::config::PlanterConfig_Planter::FRAME_TYPE_SINGLE;
}

// "Unstable\nDrive %c" with the drive's digit.
std::string unstable_drive_text(int drive) {
  // The translated text serves as a printf format at run time, so it must take exactly one %c;
  // otherwise the built-in English text is used. A mismatched translation would make string_printf
  // read arguments that were not passed.
  static const PrintfArgConversions kOneCharacter = {{"c"}};
  const TextSpec format{0, "Unstable\nDrive %c", nullptr};
  const char* chosen = format.translated();
  if (chosen == nullptr || !check_printf_args(nullptr, kOneCharacter, TextArg(chosen))) chosen = format.untranslated();
  std::string text;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Adding to '0' gives a single digit, so the drive number must lie between 0 and 9; the caller
  // passes 1 to 4.
  string_printf(&text, chosen, '0' + drive);
#pragma GCC diagnostic pop
  return text;
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7. The top byte of the
// colour table's argb values is ignored, so swatches are opaque.
void set_rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

}  // namespace

// Paints from bottom to top: background, map image, icon, legend, buttons, spacing frame, text
// boxes. layout() runs first because the steps after it use the tile and button rects. The clip
// keeps a shifted map image inside the tile and lasts until the final cairo_restore.
int DashboardMap::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  static constexpr char kProfile[] = "DashboardMap draw";
  const int64_t start = Profiler::start(kProfile, *clock_);
  layout(size_class, rect);
  const Rect tile = this->rect();
  cairo_save(cr);
  cairo_rectangle(cr, tile.x, tile.y, tile.w, tile.h);
  cairo_clip(cr);
  set_status_source_color(cr, 1);
  cairo_paint(cr);
  // While a drag is armed the image follows the finger without waiting for a new one: a drag from
  // x 100 to 130 shifts it 30 pixels right. pending_pan_ is subtracted since a pan counts start
  // minus end, so a pending pan of -30 gives the same shift. A drag whose pan is no longer armed
  // is ended here.
  Point offset;
  if (dragging_) {
    if (!pan_armed_) {
      dragging_ = false;
    } else {
      offset = {drag_last_shown_.x - drag_start_.x, drag_last_shown_.y - drag_start_.y};
    }
  }
  if (map_surface_ != nullptr) {
    cairo_set_source_surface(cr, map_surface_, tile.x + offset.x - pending_pan_.x, tile.y + offset.y - pending_pan_.y);
    cairo_paint(cr);
  }
  if (view_.valid != 0) draw_icon(cr);
  if (last_size_class_ == kFullMapClass || last_size_class_ == kMapTileClass) draw_legend(cr);
  if (buttons_shown_) draw_buttons(cr);
  const bool figure = spacing_shown_ || warning_shown_;
  if (figure) {
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, tile.x + kSpacingFrame.x, tile.y + kSpacingFrame.y, kSpacingFrame.w, kSpacingFrame.h);
    cairo_stroke(cr);
    draw_tile_frame_at(cr, kSpacingFrame, spacing_status_);
  }
  draw_text_boxes(cr);
  // Darkens the figure by half in sidedress mode. It has to follow draw_text_boxes, or the text
  // would stay at full brightness.
  if (sidedress_ && figure) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_rectangle(cr, tile.x + kSpacingFrame.x, tile.y + kSpacingFrame.y, kSpacingFrame.w, kSpacingFrame.h);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Profiler::stop(kProfile, "End", start, *clock_);
  return status();
}

// Fills one closed outline that runs up the left side from the hitch over the joint to the
// tractor, round the arrow head and back down the right side. With the default sizes, heading 0
// and the tractor at (100, 100), the arrow's base corners are (104, 96) and (104, 104) and its tip
// is (120, 100). The toolbars are stroked as lines afterwards.
void DashboardMap::draw_icon(cairo_t* cr) const {
  const bool second_frame = two_frames(planter_config(), sidedress_);
  const GuiMapView& v = view_;
  // The hitch is the middle of a toolbar's three points; the line itself runs from point 0 to
  // point 2. With two frames the tongue starts at the second toolbar.
  const auto& hitch = second_frame ? v.toolbar2[1] : v.toolbar1[1];
  const double w = icon_sizes_.drawbar_half_width;
  const double m = icon_sizes_.arrow_half_width;
  const double n = icon_sizes_.arrow_base_offset;
  const double l = icon_sizes_.arrow_length;
  const IconVector tongue = side_of(v.tongue_heading);
  const IconVector drawbar = side_of(v.drawbar_heading);
  const IconVector side = side_of(v.tractor_heading);
  const IconVector ahead = forward_of(v.tractor_heading);
  // The joint appears twice on each side, once offset across the tongue and once across the
  // drawbar, so both sections keep their width when they meet at an angle. The tractor point does
  // the same for drawbar and tractor.
  const Point outline[] = {
      offset_point(hitch, 0, tongue),
      offset_point(hitch, -w, tongue),
      offset_point(v.joint, -w, tongue),
      offset_point(v.joint, -w, drawbar),
      offset_point(v.tractor, -w, drawbar),
      offset_point(v.tractor, -w, side),
      offset_point(v.tractor, -w, side, n, ahead),
      offset_point(v.tractor, -m, side, n, ahead),
      offset_point(v.tractor, l + n, ahead),
      offset_point(v.tractor, m, side, n, ahead),
      offset_point(v.tractor, w, side, n, ahead),
      offset_point(v.tractor, w, side),
      offset_point(v.tractor, w, drawbar),
      offset_point(v.joint, w, drawbar),
      offset_point(v.joint, w, tongue),
      offset_point(hitch, w, tongue),
  };
  const Rect& tile = rect();
  cairo_save(cr);
  cairo_translate(cr, tile.x, tile.y);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, outline[0].x, outline[0].y);
  for (const Point& point : outline) cairo_line_to(cr, point.x, point.y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, icon_sizes_.toolbar_line_width);
  cairo_move_to(cr, v.toolbar1[0].x, v.toolbar1[0].y);
  cairo_line_to(cr, v.toolbar1[2].x, v.toolbar1[2].y);
  if (second_frame) {
    cairo_move_to(cr, v.toolbar2[0].x, v.toolbar2[0].y);
    cairo_line_to(cr, v.toolbar2[2].x, v.toolbar2[2].y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DashboardMap::draw_legend(cairo_t* cr) {
  if (legend_ == nullptr) return;
  const Rect& tile = rect();
  Point& at = legend_position_;
  // Clamps the stored position itself, so the starting value (1000, 1000) settles in the bottom
  // right corner of a smaller tile. With a tile of 640 by 480 at the origin and a legend of 60 by
  // 100 it becomes (580, 380). The outer max wins when the legend is larger than the tile.
  at.x = std::max(std::min(at.x, tile.x + tile.w - legend_width_), 0);
  at.y = std::max(std::min(at.y, tile.y + tile.h - legend_height_), 0);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, at.x + 1, at.y + 1, legend_width_ - 2, legend_height_ - 2);
  cairo_stroke(cr);
  // The 2-pixel border fills the outermost 2 pixels; the clip starts inside it so that the legend
  // image does not cover it.
  cairo_rectangle(cr, at.x + 2, at.y + 2, legend_width_ - 4, legend_height_ - 4);
  cairo_clip(cr);
  cairo_set_source_surface(cr, legend_, at.x, at.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DashboardMap::draw_buttons(cairo_t* cr) {
  for (std::size_t i = 0; i < zoom_images_.size(); ++i) {
    if (zoom_images_[i] == nullptr) continue;
    cairo_set_source_surface(cr, zoom_images_[i], zoom_rects_[i].x, zoom_rects_[i].y);
    cairo_paint(cr);
  }
  // With one layer column or none there is nothing to switch to; layout_buttons empties the two
  // rects on the same condition.
  if (layers_.columns.size() <= 1) return;
  const std::string label = current_layer_label();
  const TextArg label_text(label.c_str());
  draw_label(cr, &layer_label_rect_, 1, &label_text, kAlignCentre, 21, 12, kLayerLabelRed, kMapWhite);
  draw_button(cr, next_map_rect_, 11, 0);
  const TextArg next_text(TextSpec{0, "Next\nMap", nullptr});
  draw_label(cr, &next_map_rect_, 0, &next_text, kAlignCentre, 21, 12, kMapBlack, kMapWhite);
}

void DashboardMap::layout_buttons(const Rect& rect) {
  if (!zoom_images_loaded_) {
    // Set before loading, so a missing image file is not read again at each layout. Cairo returns
    // an error surface rather than null on failure; it still has to be destroyed, and its slot
    // stays null, which draw_buttons skips.
    zoom_images_loaded_ = true;
    for (std::size_t i = 0; i < zoom_images_.size(); ++i) {
      cairo_surface_t* image = cairo_image_surface_create_from_png(kZoomButtonImages[i]);
      if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        zoom_images_[i] = image;
      } else {
        cairo_surface_destroy(image);
      }
    }
  }
  int32_t w = 0;
  int32_t h = 0;
  // The standard zoom image sets the size of all four button rects. If it did not load, they have
  // no area.
  if (cairo_surface_t* standard = zoom_images_[kZoomStandard]) {
    w = cairo_image_surface_get_width(standard);
    h = cairo_image_surface_get_height(standard);
  }
  for (int32_t i = 0; i < static_cast<int32_t>(zoom_rects_.size()); ++i) {
    // Centres the row of four at the bottom edge. For a tile 640 wide at x 0 and images 64 wide,
    // the row starts at (640 - 256) / 2 = 192 and the buttons lie at 192, 256, 320 and 384.
    zoom_rects_[static_cast<std::size_t>(i)] = {rect.x + (rect.w - 4 * w) / 2 + i * w, rect.y + rect.h - h, w, h};
  }
  if (layers_.columns.size() > 1) {
    // The button takes the top right 72 pixels and the label leaves 72 free on both sides: in a
    // 640-wide tile at x 0 the label spans 72 to 568 and the button 568 to 640.
    next_map_rect_ = {rect.x + rect.w - 72, rect.y, 72, 72};
    layer_label_rect_ = {rect.x + 72, rect.y, rect.w - 144, 36};
  } else {
    next_map_rect_ = {};
    layer_label_rect_ = {};
  }
}

void DashboardMap::invalidate_zoom_buttons() {
  const Rect& tile = rect();
  const Rect first = zoom_rects_[kZoomIn];
  const Rect last = zoom_rects_[kZoomAll];
  // The zoom row is joined into one area with a 1-pixel margin. Button rects include the tile's
  // position while the dirty region counts from the tile's corner, hence the subtraction below;
  // two opposite corners are enough to extend a bounding box.
  for (const Rect& area : {Rect{first.x - 1, first.y - 1, last.x + last.w - first.x + 2, first.h + 2}, next_map_rect_,
                           layer_label_rect_}) {
    if (area.empty()) continue;
    dirty_.add(area.x - tile.x, area.y - tile.y);
    dirty_.add(area.x + area.w - tile.x, area.y + area.h - tile.y);
  }
}

void DashboardMap::update_overlay_boxes(GuiData data) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const bool sidedress = live.system_info.system_mode == 2;
  GtkWidget* widget = drawing_area();
  bool warning = false;
  if (live.system_info.planting == 1) {
    // Stops at the first unstable drive, so the lowest number is the one shown. Index 0 reads
    // "Drive 1".
    for (int drive = 0; drive < 4 && !warning; ++drive) {
      if (live.spacing.drive_unstable[drive] != 1) continue;
      warning = true;
      boxes_[kDriveWarning].set_appearance(1, 1, 0, kMapYellow, kMapBlack);
      const std::string text = unstable_drive_text(drive + 1);
      const TextArg warning_text(text.c_str());
      boxes_[kDriveWarning].set_text(widget, &warning_text, nullptr);
    }
  }
  const int32_t status = live.spacing.status;
  const bool spacing_off =
      veltrin::config::active_crop(data->config().config.config()).singulation_spacing_display_mode() ==
      veltrin::config::PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF;
  // Status 0 and 13 mean there is no figure to show; 13 is also what spacing_status_ holds before
  // the first update.
  const bool valid = !spacing_off && status != 0 && status != 13;
  boxes_[kSpacingValue].set_float_value(widget, data->display_config().display_units, valid ? 1 : 0,
                                        live.spacing.average_good_spacing);
  bool spacing_on = false;
  bool warning_on = false;
  // The figure and the warning share one place, so a warning suppresses the spacing value. In
  // other size classes, or with planting data missing, both stay hidden.
  if (last_size_class_ == kLargeTileClass && data->planting_data_record().kind != kPlantingDataMissing) {
    warning_on = warning;
    spacing_on = !warning && valid;
  }
  boxes_[kSpacingLabel].set_hidden(!spacing_on);
  boxes_[kSpacingValue].set_hidden(!spacing_on);
  boxes_[kDriveWarning].set_hidden(!warning_on);
  // Compares with the state of the previous update, so the members below may be stored only after
  // this test. draw() reads them for the frame and the sidedress shade.
  if (sidedress != sidedress_ || status != spacing_status_ || warning_on != warning_shown_ ||
      spacing_on != spacing_shown_) {
    queue_redraw_rect(kSpacingArea, 0);
  }
  sidedress_ = sidedress;
  spacing_status_ = status;
  warning_shown_ = warning_on;
  spacing_shown_ = spacing_on;
}

bool DashboardMap::layer_available(int layer) const {
  const PlanterConfig* config = planter_config();
  return config != nullptr && map_layer_usable(*config, layer);
}

// Tries the layers after the current one, wrapping round; the last step is the current layer
// itself. A layer qualifies if the configuration can use it and it maps to an existing, named
// column. If none does, layer and legend stay as they are.
void DashboardMap::select_next_layer() {
  for (int step = 1; step <= kMapLayerCount; ++step) {
    const int layer = (current_layer_ + step) % kMapLayerCount;
    if (!layer_available(layer)) continue;
    const auto entry = layers_.layer_map.find(layer);
    if (entry == layers_.layer_map.end()) continue;
    const int32_t column = entry->second;
    if (column < 0 || static_cast<std::size_t>(column) >= layers_.columns.size() ||
        layers_.columns[static_cast<std::size_t>(column)].name.empty()) {
      continue;
    }
    // Must be set before build_legend, which picks its column by the current layer.
    current_layer_ = layer;
    build_legend();
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    return;
  }
}

std::string DashboardMap::current_layer_label() const {
  const auto entry = layers_.layer_map.find(current_layer_);
  if (entry == layers_.layer_map.end() || entry->second < 0 ||
      static_cast<std::size_t>(entry->second) >= layers_.columns.size()) {
    return {};
  }
  return map_layer_label(current_layer_, layers_.columns[static_cast<std::size_t>(entry->second)].name);
}

// Nulling the pointer keeps draw_legend from using the destroyed surface. The position goes back
// to the far corner, so a legend the operator moved returns to the bottom right after a rebuild.
void DashboardMap::clear_legend() {
  if (legend_ != nullptr) cairo_surface_destroy(legend_);
  legend_ = nullptr;
  legend_position_ = {1000, 1000};
  force_request_ = true;
}

// Collects the current layer's value from each table row after row 0, sorts them from high to low
// and paints one line apiece. For values 30, 5000000 and 20 in rows 1 to 3, row 2 is dropped and
// the legend is 40 pixels high: 30 with row 1's colours, then 20 with row 3's.
void DashboardMap::build_legend() {
  clear_legend();
  const auto entry = layers_.layer_map.find(current_layer_);
  const int32_t column = entry != layers_.layer_map.end() ? entry->second : -1;
  struct LegendEntry {
    double value;
    std::size_t row;
  };
  std::vector<LegendEntry> entries;
  // The limit applies in table order before sorting, so a longer table keeps its first usable
  // rows, not its highest. An empty colour table gives a limit of 0 and the function returns
  // early, which keeps size() - 1 further down from wrapping.
  const std::size_t limit = std::min<std::size_t>(kMapLegendEntries, legend_colors_.size());
  for (std::size_t row = 1; row < layers_.values.size() && entries.size() < limit; ++row) {
    const std::vector<double>& cells = layers_.values[row];
    // A missing column or cell counts as -1, which is kept and sorts below the non-negative
    // values.
    const double value =
        column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : -1.0;
    if (value >= kNoLegendValue) continue;
    entries.push_back({value, row});
  }
  if (entries.empty()) return;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LegendEntry& a, const LegendEntry& b) { return a.value > b.value; });
  legend_width_ = kLegendWidth;
  legend_height_ = kLegendRowHeight * static_cast<int32_t>(entries.size());
  legend_ =
      cairo_image_surface_create(static_cast<cairo_format_t>(display_surface_format()), legend_width_, legend_height_);
  cairo_t* cr = cairo_create(legend_);
  cairo_set_source_rgb(cr, kLegendGrey.red, kLegendGrey.green, kLegendGrey.blue);
  cairo_paint(cr);
  const PlanterConfig* config = planter_config();
  const bool metric = data_ && data_->display_config().display_units == 1;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const int32_t y = kLegendRowHeight * static_cast<int32_t>(k);
    // Colours go by the table row, not the sorted place. Skipped rows can push a row number past
    // the colour table, so it is held at the last entry.
    const MapColorEntry& colors = legend_colors_[std::min(entries[k].row, legend_colors_.size() - 1)];
    for (int swatch = 0; swatch < 3; ++swatch) {
      set_rgb(cr, colors.argb[static_cast<std::size_t>(swatch)]);
      cairo_rectangle(cr, 10 * swatch, y, 10, kLegendRowHeight);
      cairo_fill(cr);
    }
    const std::string text =
        config != nullptr ? map_legend_value_text(*config, current_layer_, entries[k].value, metric) : std::string();
    const TextArg value_text(text.c_str());
    // Three swatches of 10 pixels end at 30; the text runs from 32 to 59 within the 60-pixel
    // width.
    const Rect value_rect{32, y, 27, kLegendRowHeight};
    draw_label(cr, &value_rect, 0, &value_text, kAlignCentre, 11, 8, kLegendGrey, kMapBlack);
  }
  // Releases just the drawing context; the surface stays in legend_ until clear_legend destroys
  // it.
  cairo_destroy(cr);
}

}  // namespace Gui
