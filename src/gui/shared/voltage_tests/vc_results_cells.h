// The pieces of the voltage/current tests' results tables: the cells (in
// the colours of their diagnostic state) and their connectors, the shown percentages and the
// page a table starts at. GTK thread only (drawing).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

namespace Gui {

// The cell text of an English text (translated when drawn).
inline TextArg vc_text(const char* text) { return TextSpec{0, text, nullptr}; }
// "%.1f" or "%.2f" (by decimals) of the value.
std::string vc_decimals(int decimals, double value);

// READY when passed, else PROBLEM.
inline DiagState pass_palette(bool passed) { return passed ? DiagState::READY : DiagState::PROBLEM; }

// The cell: its palette's fill, a rounded outline and the text centred in
// the inset rectangle. A tank fill replaces the green of READY only.
void draw_result_cell(cairo_t* cr, const Rect& rect, DiagState palette, const TextArg& text,
                      const RgbColor* tank_fill = nullptr, const RgbColor* tank_text = nullptr);
// A white vertical line from the bottom of `upper` to the top of `lower` at
// the lower cell's centre, when that x lies within the upper cell and the
// upper cell ends above the lower one.
void draw_connector(cairo_t* cr, const Rect& upper, const Rect& lower);
// A white line from the right edge of `left` to the left edge of `right`,
// each at its own half height, stepping at the midpoint when they differ.
void draw_result_row_connector(cairo_t* cr, const Rect& left, const Rect& right);

// trunc(raw x 100 / 1024 + 0.5) of a duty cycle in 1/1024.
unsigned duty_percent(uint16_t raw);
// (1 - clamp01(deviation / wanted)) x 100 rounded, the deviation being the
// larger distance of min / 5 and max / 5 from wanted; 0 when wanted is not
// above 0.
int stability_percent(uint16_t raw_min, uint16_t raw_max, float wanted);
// The first row of the page: a negative offset is 0, an offset at or past
// the row count falls back to the last page that holds a row, and the
// result is rounded down to a multiple of step (at least 1).
int results_page_start(int offset, int row_count, int step);

}  // namespace Gui
