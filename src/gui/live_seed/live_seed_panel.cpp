/*
 * Paints the live seed panel with cairo: a long seed strip picture that slides under a fixed
 * window, a planter picture at its right end, and a distance scale or a title.
 * live_seed_panel_layout first divides the panel into rectangles, and paint_live_seed_panel then
 * paints from those and the frame's values. A rectangle with no height switches its part off,
 * which is how the two layouts share one painting routine. The scale's labels are also kept in one
 * list shared by all panels, which each paint refills or clears.
 */
#include "gui/live_seed/live_seed_panel.h"

#include <algorithm>
#include <cmath>

#include "i18n/text_spec.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kLiveSeedStripHeightPx = 70;
constexpr int kLiveSeedScaleWidth = 500;
constexpr int kLiveSeedTickHeight = 25;
constexpr int kLiveSeedTitledTickHeight = 14;
constexpr int kLiveSeedLabelHeight = 15;
constexpr int kLiveSeedTitleHeight = 20;
constexpr int kLiveSeedPlainInset = 14;
constexpr int kLiveSeedTitledInset = 2;
// Strip x 3600 lies on the right edge of the strip area.
constexpr double kLiveSeedStripRightX = 3600.0;
constexpr double kLiveSeedStripRise = 32.0;
constexpr int kLiveSeedPlanterDx = 55;
constexpr int kLiveSeedPlanterDy = 67;
constexpr int kLiveSeedDivisions = 4;
constexpr double kLiveSeedTickLength = 6.0;
constexpr double kLiveSeedLineGrey = 0.9;
constexpr double kLiveSeedLineWidth = 2.0;
constexpr double kLiveSeedLabelFont = 14.0;
constexpr double kLiveSeedTitleFont = 16.0;
// Half of kLiveSeedDivisions; the two have to change together.
constexpr int kLiveSeedHalfwayTick = 2;
constexpr double kLiveSeedMetresPerFoot = 0.3048;

int right_of(const Rect& r) { return r.x + r.w; }
int bottom_of(const Rect& r) { return r.y + r.h; }

// Centred on centre_x, moved in as far as it takes to lie within the panel.
void show_centred(cairo_t* cr, const std::string& text, double centre_x, double baseline_y, double size,
                  const Rect& panel) {
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  // The outer max makes the left edge win: text wider than the panel starts at panel.x and runs
  // over on the right.
  const double left =
      std::max<double>(panel.x, std::min(centre_x - extents.width / 2, right_of(panel) - extents.width));
  // Subtracting the bearing puts the visible ink, not the text origin, at the computed left edge.
  cairo_move_to(cr, left - extents.x_bearing, baseline_y);
  cairo_show_text(cr, text.c_str());
}

void paint_strip(cairo_t* cr, const LiveSeedPanelLayout& layout, const LiveSeedPanelFrame& frame) {
  if (frame.strip == nullptr) return;
  cairo_save(cr);
  // The clip covers the strip and the tick band below it, and hides the rest of the much wider
  // picture.
  cairo_rectangle(cr, layout.strip.x, layout.strip.y, layout.strip.w, bottom_of(layout.ticks) - layout.strip.y);
  cairo_clip(cr);
  const double top = bottom_of(layout.strip) - kLiveSeedStripRise;
  // Rounding to a whole pixel keeps the picture from being resampled and blurred as it slides.
  cairo_set_source_surface(cr, frame.strip, std::round(live_seed_strip_left(layout, frame)), top);
  cairo_paint(cr);
  cairo_restore(cr);
}

void paint_lines(cairo_t* cr, const LiveSeedPanelLayout& layout) {
  cairo_set_source_rgb(cr, kLiveSeedLineGrey, kLiveSeedLineGrey, kLiveSeedLineGrey);
  cairo_set_line_width(cr, kLiveSeedLineWidth);
  const Rect& s = layout.strip;
  cairo_rectangle(cr, s.x, s.y, s.w, bottom_of(layout.ticks) - s.y);
  cairo_move_to(cr, s.x, bottom_of(s));
  cairo_line_to(cr, right_of(s), bottom_of(s));
  cairo_stroke(cr);
}

std::vector<std::string>& painted_labels() {
  static std::vector<std::string> labels;
  return labels;
}

void paint_scale(cairo_t* cr, const LiveSeedPanelLayout& layout, const LiveSeedPanelFrame& frame) {
  const Rect& t = layout.ticks;
  // Raised by half the line width, so that the 2 pixel line lies wholly within the tick band.
  const double line_y = bottom_of(t) - kLiveSeedLineWidth / 2;
  cairo_set_source_rgb(cr, kLiveSeedLineGrey, kLiveSeedLineGrey, kLiveSeedLineGrey);
  cairo_set_line_width(cr, kLiveSeedLineWidth);
  cairo_move_to(cr, t.x, line_y);
  cairo_line_to(cr, right_of(t), line_y);
  for (int tick = 0; tick <= kLiveSeedDivisions; ++tick) {
    // Ticks count from the right edge leftwards. With the 500 pixel scale, tick 1 lies 125 pixels
    // in from the right and tick 4 on the left edge.
    const double x = right_of(t) - static_cast<double>(t.w) * tick / kLiveSeedDivisions;
    cairo_move_to(cr, x, line_y);
    cairo_line_to(cr, x, line_y - kLiveSeedTickLength);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  painted_labels().clear();
  for (int tick = 0; tick <= kLiveSeedDivisions; ++tick) {
    const double x = right_of(t) - static_cast<double>(t.w) * tick / kLiveSeedDivisions;
    const std::string label = live_seed_tick_label(frame.window_ft, frame.offset_ft, tick, frame.metric);
    show_centred(cr, label, x, bottom_of(layout.labels) - 1, kLiveSeedLabelFont, layout.panel);
    // A single space marks a tick without a label, and such ticks are left out of the list.
    if (label != " ") painted_labels().push_back(label);
  }
}

}  // namespace

LiveSeedPanelLayout live_seed_panel_layout(const Rect& rect, int layout) {
  LiveSeedPanelLayout out;
  out.panel = rect;
  if (layout == kLiveSeedTitledLayout) {
    // In this layout the title lies over the top of the strip, and labels keeps its default value.
    // The strip follows the panel's width while the scale stays 500 pixels wide.
    out.strip = {rect.x + kLiveSeedTitledInset, rect.y, rect.w - 2 * kLiveSeedTitledInset, kLiveSeedStripHeightPx};
    out.title = {rect.x, rect.y, rect.w, kLiveSeedTitleHeight};
    out.ticks = {rect.x + kLiveSeedTitledInset, rect.y + kLiveSeedStripHeightPx, kLiveSeedScaleWidth,
                 kLiveSeedTitledTickHeight};
    return out;
  }
  out.strip = {rect.x + kLiveSeedPlainInset, rect.y, kLiveSeedScaleWidth, kLiveSeedStripHeightPx};
  out.ticks = {rect.x + kLiveSeedPlainInset, rect.y + kLiveSeedStripHeightPx, kLiveSeedScaleWidth, kLiveSeedTickHeight};
  out.labels = {rect.x + kLiveSeedPlainInset, rect.y + kLiveSeedStripHeightPx + kLiveSeedTickHeight,
                kLiveSeedScaleWidth, kLiveSeedLabelHeight};
  return out;
}

double live_seed_strip_left(const LiveSeedPanelLayout& layout, const LiveSeedPanelFrame& frame) {
  // With offset and reported distance equal, picture x 3600 sits on the strip's right edge. For a
  // right edge at 514, 10 pixels per foot, offset 5 and reported 2, the left side is 514 - 3600 +
  // 30 = -3056.
  return right_of(layout.strip) - kLiveSeedStripRightX + frame.pixels_per_foot * (frame.offset_ft - frame.reported_ft);
}

const std::vector<std::string>& painted_live_seed_labels() { return painted_labels(); }

std::string live_seed_tick_label(double window_ft, double offset_ft, int tick, bool metric) {
  const double distance = window_ft * tick / kLiveSeedDivisions + offset_ft;
  // Tested in feet even for metric output. A 50 ft window at offset 0 leaves tick 1 (12.5) blank
  // and labels tick 2 "-25 ft"; a 25 ft window still labels its halfway tick, as "-12.5 ft". In
  // metric, 25 ft reads "-7.6 m".
  const bool whole = distance == std::floor(distance);
  if (!whole && tick != kLiveSeedHalfwayTick) return " ";
  if (metric) return format_with_number(TextSpec{0, "-%.1f m", nullptr}, distance * kLiveSeedMetresPerFoot);
  return format_with_number(whole ? TextSpec{0, "-%.0f ft", nullptr} : TextSpec{0, "-%.1f ft", nullptr}, distance);
}

void paint_live_seed_panel(cairo_t* cr, const LiveSeedPanelLayout& layout, const LiveSeedPanelFrame& frame) {
  cairo_save(cr);
  // Within the panel's columns; the labels may hang below a short panel.
  const int bottom = std::max(bottom_of(layout.panel), bottom_of(layout.labels));
  cairo_rectangle(cr, layout.panel.x, layout.panel.y, layout.panel.w, bottom - layout.panel.y);
  cairo_clip(cr);
  // The order sets what lies on top: the strip at the bottom, then the planter, the lines, and the
  // scale or title last.
  paint_strip(cr, layout, frame);
  if (frame.planter != nullptr) {
    cairo_set_source_surface(cr, frame.planter, right_of(layout.strip) - kLiveSeedPlanterDx,
                             bottom_of(layout.strip) - kLiveSeedPlanterDy);
    cairo_paint(cr);
  }
  paint_lines(cr, layout);
  if (layout.labels.h > 0)
    paint_scale(cr, layout, frame);
  else
    painted_labels().clear();
  if (layout.title.h > 0 && !frame.title.empty()) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The baseline is placed by taking letter height as 0.7 of the font size: (20 + 11.2) / 2 puts
    // it 15.6 pixels below the title's top.
    show_centred(cr, frame.title, layout.title.x + layout.title.w / 2.0,
                 layout.title.y + (layout.title.h + kLiveSeedTitleFont * 0.7) / 2.0, kLiveSeedTitleFont, layout.panel);
  }
  cairo_restore(cr);
}

}  // namespace Gui
