/*
 * Draws the tile and the value box with cairo, both ending in the shared label and text-box
 * painters. The tile lays down its shape, fill and outline under a saved cairo state and then adds
 * the caption. The value box converts and formats its number before it draws the number and unit
 * together.
 */
#include "gui/sections/core/panel_painters.h"

#include <string>

#include "gui/planter_diagram/diagram_paths.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr double kTileRadius = 5;

// The codes whose fill (red, dark red, near black) takes white text.
bool dark_status(int32_t status) { return (status >= 5 && status <= 9) || status == 11; }

bool empty_format(const TextArg& format) {
  const char* text = format.text();
  return text == nullptr || text[0] == '\0';
}

}  // namespace

void draw_rounded_tile(cairo_t* cr, const Rect& rect, int32_t status, const TextArg* caption, int32_t font_size,
                       int32_t min_font_size) {
  cairo_save(cr);
  diagram::rounded_rectangle(cr, rect.x, rect.y, rect.w, rect.h, kTileRadius);
  if (status == 0) {
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  } else {
    set_status_source_color(cr, status);
  }
  // Keeps the path after filling so that the stroke below can outline the same shape; a plain fill
  // would clear it.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (caption == nullptr) return;
  const bool dark = status != 0 && dark_status(status);
  draw_label(cr, &rect, 0, caption, kAlignCentre, font_size, min_font_size, kBoxGrey, dark ? kWhite : kBlack);
}

void draw_rounded_tile_default(cairo_t* cr, const Rect& rect, int32_t status, const TextArg* caption) {
  draw_rounded_tile(cr, rect, status, caption, 16, 12);
}

void draw_value_box(cairo_t* cr, const Rect* caption_rect, const Rect* value_rect, const ValueBoxRecord& record,
                    int32_t display_units) {
  if (caption_rect != nullptr) {
    draw_label(cr, caption_rect, 0, &record.caption, kAlignLeft, 14, 12, kBoxGrey, kWhite);
  }
  // The caption is already drawn at this point, so an empty format drops the value alone.
  if (value_rect == nullptr || empty_format(record.format)) return;
  const bool metric = display_units == 1;
  // With value 10, scale 2.54 and offset 0 the metric box formats 25.4; any other unit code
  // formats 10 unchanged.
  const double value = metric ? record.value * record.metric_scale + record.metric_offset : record.value;
  // The string stays in scope until the box is drawn, since text is built from its characters.
  const std::string shown = format_with_number(record.format, value);
  const TextArg text(shown.c_str());
  draw_text_box(cr, value_rect, 1, &text, metric ? &record.metric_units : &record.units, kAlignCentre, 14, 12, 4,
                kBoxGrey, kBlack);
}

}  // namespace Gui
