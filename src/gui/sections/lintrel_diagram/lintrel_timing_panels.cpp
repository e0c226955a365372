// The Lintrel module diagram's timing calibration panel and its stability
// help.
#include <array>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/lintrel_diagram/lintrel_diagram_painters.h"
#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr RgbColor kTimingPanelGreen{0.2588, 0.5686, 0.2078};
// Twelve rows of 21 pixels from y = 224 put the last one at 455 to 475, exactly the bottom of the
// panel.
constexpr int kTimingRowsShown = 12;

// Screen coordinates: the title bar offset is already in the numbers.
void draw_timing_cell(cairo_t* cr, int x, int y, int w, const std::string& text) {
  draw_diagram_text(cr, {x, y, w, 20}, text, 16, 10, kDiagramWhite);
}

// A negative value shows dashes, while zero counts as a real figure and prints "0.000".
std::string timing_text(double value) { return value < 0 ? "--" : diagram_formatted("%.3f", value); }

void draw_framed_panel(cairo_t* cr, const Rect& rect) {
  set_diagram_source(cr, kTimingPanelGreen);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 2);
  // cairo centres a stroke on its path, so the one-pixel inset keeps the two-pixel frame inside
  // the filled area.
  cairo_rectangle(cr, rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2);
  cairo_stroke(cr);
}

}  // namespace

// Labels and headings are drawn even without data; only the figures are left out.
void LintrelModuleDiagram::draw_timing_panel(cairo_t* cr) {
  draw_framed_panel(cr, {173, 55, 364, 420});
  draw_timing_cell(cr, 267, 56, 84, "Start");
  draw_timing_cell(cr, 356, 56, 84, "Stop");
  draw_timing_cell(cr, 445, 56, 84, "Variation");
  draw_timing_cell(cr, 178, 77, 84, "Run-Cal");
  draw_timing_cell(cr, 178, 98, 84, "Auto-Cal");
  if (data_) {
    const auto& swath = data_->config().config.config().swath_control();
    draw_timing_cell(cr, 267, 77, 84, timing_text(swath.start_delay_recommendation()));
    draw_timing_cell(cr, 356, 77, 84, timing_text(swath.stop_delay_recommendation()));
    draw_timing_cell(cr, 445, 77, 84, timing_text(swath.stop_delay_variation_recommendation()));
    const SwathClutchCalStatus& cal = data_->live().swath_clutch_calibration;
    // Live delays skip timing_text(), so a negative one prints as a number.
    draw_timing_cell(cr, 267, 98, 84, diagram_formatted("%.3f", cal.field_start_delay));
    draw_timing_cell(cr, 356, 98, 84, diagram_formatted("%.3f", cal.field_stop_delay));
  }
  draw_timing_cell(cr, 445, 98, 84, "--");
  draw_timing_cell(cr, 249, 140, 279, "Measured Timings");
  draw_timing_cell(cr, 249, 161, 137, "10 Cycle");
  draw_timing_cell(cr, 391, 161, 137, "50 Cycle");
  draw_timing_cell(cr, 178, 182, 66, "Row");
  const std::array<const char*, 4> heads = {"Start", "Stop", "Start", "Stop"};
  // Shared by the headings and the row values, which keeps each figure under its heading: the
  // first two under "10 Cycle", the last two under "50 Cycle".
  const std::array<int, 4> xs = {249, 320, 391, 462};
  for (std::size_t c = 0; c < heads.size(); ++c) draw_timing_cell(cr, xs[c], 182, 66, heads[c]);
  if (!data_) return;
  // These lists are filled by update(), so they are empty until it has run with data.
  const std::vector<int>& rows = rows_of_module(selected_module_);
  const auto& cal_rows = data_->live().swath_clutch_calibration.rows;
  int y = 224;
  for (int n = 0; n < kTimingRowsShown; ++n) {
    // A negative offset wraps to a very large index, so the next test ends the loop instead of
    // reading before the list.
    const std::size_t at = static_cast<std::size_t>(timing_row_offset_ + n);
    if (at >= rows.size()) break;
    const int row = rows[at];
    // An unusable row uses up one of the twelve passes but leaves no gap, because y moves on only
    // after a row is drawn.
    if (row < 0 || row >= static_cast<int>(cal_rows.size())) continue;
    const SwathClutchCalRowStatus& timing = cal_rows[static_cast<std::size_t>(row)];
    draw_timing_cell(cr, 178, y, 66, std::to_string(row + 1));
    const std::array<float, 4> values = {timing.start_delay_10, timing.stop_delay_10, timing.start_delay_50,
                                         timing.stop_delay_50};
    for (std::size_t c = 0; c < values.size(); ++c)
      draw_timing_cell(cr, xs[c], y, 66, diagram_formatted("%.3f", values[c]));
    y += 21;
  }
}

// Covers the area from (9, 183) to (303, 473), so draw() calls it after the panels beneath.
void LintrelModuleDiagram::draw_stability_help(cairo_t* cr) {
  draw_framed_panel(cr, {9, 183, 294, 290});
  const TextArg text(
      "Stability  : Stability of Motor Speed\n                :   0 to   10  Good\n                : 10 to   50  "
      "Moderate\n                : 50 to 260  Poor\n\nAvg. Err. : Average Error of Motor Speed\n                : "
      "-130 to  -60  Poor\n                :   -60 to  -15  Moderate\n                :   -15 to   15  Good\n     "
      "           :    15 to   60  Moderate\n                :    60 to 130  Poor\n\nAbs. Err. : Absolute Error of "
      "Motor Speed\n                :     0 to     70  Good\n                :   70 to   500  Moderate\n          "
      "      : 500 to 2600  Poor");
  const Rect rect{12, 183, 289, 290};
  draw_label_plain(cr, &rect, 0, &text, 14, 8, kDiagramBlack, kDiagramWhite);
}

}  // namespace Gui
