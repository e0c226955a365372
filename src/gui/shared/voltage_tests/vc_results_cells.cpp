#include "gui/shared/voltage_tests/vc_results_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/widgets/rounded_button.h"

namespace Gui {

namespace {

constexpr RgbColor kCellWhite{1, 1, 1};
constexpr double kConnectorWidth = 2;

void connector_colour(cairo_t* cr) {
  cairo_set_source_rgb(cr, kCellWhite.red, kCellWhite.green, kCellWhite.blue);
  cairo_set_line_width(cr, kConnectorWidth);
}

}  // namespace

std::string vc_decimals(int decimals, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void draw_result_cell(cairo_t* cr, const Rect& rect, DiagState palette, const TextArg& text, const RgbColor* tank_fill,
                      const RgbColor* tank_text) {
  DiagStateColors colours = get_diag_state_colors(palette);
  if (palette == DiagState::READY && tank_fill != nullptr) {
    colours.fill = *tank_fill;
    if (tank_text != nullptr) colours.text = *tank_text;
  }
  const int inset_x = std::max(1, (3 * rect.w - 12) / 100) + 2;
  const int inset_y = std::max(2, (5 * rect.h - 20) / 100) + 2;
  const Rect inner{rect.x + inset_x, rect.y + inset_y, std::max(0, rect.w - 2 * inset_x),
                   std::max(0, rect.h - 2 * inset_y)};
  draw_rounded_cell(cr, text, rect, inner, colours.border, colours.fill, colours.text);
}

void draw_connector(cairo_t* cr, const Rect& upper, const Rect& lower) {
  const int x = lower.x + lower.w / 2;
  const int top = upper.y + upper.h;
  if (x < upper.x || x > upper.x + upper.w || top >= lower.y) return;
  cairo_save(cr);
  connector_colour(cr);
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x, lower.y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void draw_result_row_connector(cairo_t* cr, const Rect& left, const Rect& right) {
  const int x0 = left.x + left.w;
  const int y0 = left.y + left.h / 2;
  const int x1 = right.x;
  const int y1 = right.y + right.h / 2;
  cairo_save(cr);
  connector_colour(cr);
  cairo_move_to(cr, x0, y0);
  if (y0 != y1) {
    const int middle = (x0 + x1) / 2;
    cairo_line_to(cr, middle, y0);
    cairo_line_to(cr, middle, y1);
  }
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

unsigned duty_percent(uint16_t raw) { return static_cast<unsigned>(raw * 100.0 / 1024.0 + 0.5); }

int stability_percent(uint16_t raw_min, uint16_t raw_max, float wanted) {
  if (!(wanted > 0.0f)) return 0;
  const double low = raw_min / 5.0;
  const double high = raw_max / 5.0;
  const double deviation = std::max(std::fabs(low - wanted), std::fabs(high - wanted));
  const double stability = (1.0 - std::clamp(deviation / wanted, 0.0, 1.0)) * 100.0;
  return static_cast<int>(stability + 0.5);
}

int results_page_start(int offset, int row_count, int step) {
  step = std::max(1, step);
  if (offset < 0) offset = 0;
  if (offset >= row_count) offset = row_count > 0 ? row_count - 1 : 0;
  return offset - offset % step;
}

}  // namespace Gui
