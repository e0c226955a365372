/*
 * Draws the parts of a check screen around a module diagram owned by the caller: two swath grids,
 * two harness strips and a column of legend squares. The functions keep no state of their own;
 * they steer the diagram through its setters and leave the cairo state as they found it.
 */
#include "gui/lintrel/health_check_base/lintrel_check_diagram.h"

#include <array>

#include "gui/widgets/rect.h"

namespace Gui {

namespace {

// The second module's grid sits one grid width (and its margin) further right.
constexpr double kSecondGridShift = 164;
// Indexed by harness number. The first strip ends at y 350 and the second starts at 353, leaving a
// gap of 3.
constexpr std::array<Rect, 2> kRowStrips = {{{24, 250, 504, 100}, {24, 353, 504, 100}}};
constexpr double kStripJoinX = 49;
constexpr double kStripJoinTop = 360;
constexpr double kStripJoinBottom = 393;
constexpr int kLegendX = 345;
constexpr int kLegendTop = 71;
constexpr int kLegendStep = 52;
constexpr int kLegendSide = 24;

}  // namespace

void prepare_check_diagram(LintrelModuleDiagram& diagram) { diagram.set_show_harness_sensor_cells(false); }

void draw_check_swath_grids(cairo_t* cr, LintrelModuleDiagram& diagram) {
  // The selection is borrowed to choose which module's grid is drawn, then put back for the
  // caller.
  const int selected = diagram.selected_module();
  diagram.set_selected_module(0);
  diagram.draw_swath_grid(cr);
  cairo_save(cr);
  cairo_translate(cr, kSecondGridShift, 0);
  diagram.set_selected_module(1);
  diagram.draw_swath_grid(cr);
  cairo_restore(cr);
  diagram.set_selected_module(selected);
}

// The joining line goes down first, so whatever the strips paint there covers it.
void draw_check_row_strips(cairo_t* cr, LintrelModuleDiagram& diagram) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, kStripJoinX, kStripJoinTop);
  cairo_line_to(cr, kStripJoinX, kStripJoinBottom);
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int harness = 0; harness < static_cast<int>(kRowStrips.size()); ++harness) {
    diagram.draw_harness(cr, kRowStrips[static_cast<std::size_t>(harness)], harness);
  }
}

void draw_check_legend_squares(cairo_t* cr, std::span<const RgbColor> outlines) {
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  // Squares start at y 71, 123, 175 and so on, in the order of the span; an empty span draws none.
  int y = kLegendTop;
  for (const RgbColor& outline : outlines) {
    cairo_set_source_rgb(cr, outline.red, outline.green, outline.blue);
    cairo_rectangle(cr, kLegendX, y, kLegendSide, kLegendSide);
    cairo_stroke(cr);
    y += kLegendStep;
  }
  cairo_restore(cr);
}

void set_check_row_mark(LintrelModuleDiagram& diagram, int row, CheckRowMark mark) {
  // The enum's numeric values are passed straight on, so they must agree with what
  // set_row_highlight expects.
  diagram.set_row_highlight(row, static_cast<int>(mark));
}

}  // namespace Gui
