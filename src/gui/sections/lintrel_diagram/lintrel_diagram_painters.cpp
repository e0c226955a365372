/*
 * Draws the boxes, labels, wires and markers of the diagram with cairo, and maps each kind of
 * value to a fill and a text colour. Painters working in diagram space add kDiagramTop themselves
 * and then call the text and wire painters, which take screen coordinates, so the offset must be
 * added exactly once. Colour, line width and line cap set here stay on the context, so each
 * painter sets the colour and width it needs before drawing.
 */
#include "gui/sections/lintrel_diagram/lintrel_diagram_painters.h"

#include <algorithm>

#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr RgbColor kPrimaryBlue{0, 0, 0.7843};
constexpr RgbColor kDiagramGrey{0.5, 0.5, 0.5};
constexpr double kDiagramPi = 3.14159265358979;
// The rows' labels and values shrink this far to show whole.
constexpr int kRowLabelMinFontSize = 7;
constexpr int kRowValueMinFontSize = 9;
constexpr int kPanelTitleMinFontSize = 9;

}  // namespace

RgbColor diagram_kind_fill(DiagramKind kind) {
  switch (kind) {
    case DiagramKind::kPanel:
      return {0.2588, 0.5686, 0.2078};
    case DiagramKind::kGood:
      return {0, 1, 0};
    case DiagramKind::kWarning:
      return {1, 1, 0};
    case DiagramKind::kFailed:
      return {1, 0, 0};
    case DiagramKind::kUnexpected:
      return {1, 1, 1};
    case DiagramKind::kDisabled:
      return {0, 0, 0};
  }
  // Reached only by a value outside the enumeration, which is then drawn black.
  return {0, 0, 0};
}

RgbColor diagram_kind_text(DiagramKind kind) {
  return kind == DiagramKind::kFailed || kind == DiagramKind::kDisabled ? kDiagramWhite : kDiagramBlack;
}

void set_diagram_source(cairo_t* cr, const RgbColor& color) {
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
}

void draw_diagram_text(cairo_t* cr, const Rect& rect, const std::string& text, int font, int min_font,
                       const RgbColor& color) {
  const TextArg arg(text.c_str());
  draw_text_box_plain(cr, &rect, 0, &arg, nullptr, font, min_font, kDiagramBlack, color);
}

// The fill starts at x + 1, and the 2-pixel frame runs one pixel further in, so the stroke's outer
// edge meets the fill's edge. The text is centred in a strip at the top of the box: with
// text_height 20, a box 40 high gives it 20 pixels and a box 20 high gives it 17.
void draw_diagram_status_box(cairo_t* cr, const Rect& box, int text_height, const std::string& text, DiagramKind kind) {
  set_diagram_source(cr, diagram_kind_fill(kind));
  cairo_rectangle(cr, box.x + 1, box.y + kDiagramTop, box.w, box.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, box.x + 2, box.y + kDiagramTop + 1, box.w - 2, box.h - 2);
  cairo_stroke(cr);
  draw_diagram_text(cr, {box.x + 4, box.y + kDiagramTop + 2, box.w - 6, std::min(box.h - 3, text_height)}, text, 16, 12,
                    diagram_kind_text(kind));
}

void draw_diagram_wire(cairo_t* cr, double x1, double y1, double x2, double y2) {
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 3);
  // Square caps extend each end by half the line width, 1.5 pixels, so wires meeting at a corner
  // leave no notch.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// The value box is placed from label_width and ends 7 pixels before the row's right edge: a row at
// x 10, 200 wide, with label_width 90 has its box from 109 to 203. Label and box are 20 high
// whatever the row's height; margin narrows only the label.
void draw_label_value_row(cairo_t* cr, const Rect& row, int label_width, const std::string& label,
                          const DiagramValue& value, DiagramKind label_kind, int row_style, int margin) {
  const TextArg label_text(label.c_str());
  const Rect label_rect{row.x + 6, row.y + kDiagramTop, label_width - margin, 20};
  draw_label_plain(cr, &label_rect, 1, &label_text, 10, kRowLabelMinFontSize, kDiagramBlack,
                   diagram_kind_text(label_kind), kAlignLeft);
  DiagramKind kind = value.kind;
  // The kind is replaced before the colours are looked up, so fill and text colour change
  // together.
  if (kind == DiagramKind::kGood && row_style != 3) kind = DiagramKind::kUnexpected;
  RgbColor fill = diagram_kind_fill(kind);
  RgbColor text = diagram_kind_text(kind);
  if (row_style == 1 && kind == DiagramKind::kDisabled) {
    fill = kDiagramGrey;
    text = kDiagramBlack;
  }
  const Rect box{row.x + label_width + 9, row.y + kDiagramTop, row.w - label_width - 16, 20};
  set_diagram_source(cr, fill);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 1);
  // The half-pixel offset puts the 1-pixel stroke on pixel centres, which keeps the frame sharp
  // and inside the box.
  cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
  cairo_stroke(cr);
  draw_diagram_text(cr, box, value.text + value.unit, 16, kRowValueMinFontSize, text);
}

void draw_panel_title(cairo_t* cr, const Rect& rect, const std::string& text) {
  const TextArg title(text.c_str());
  const Rect placed{rect.x + 3, rect.y + kDiagramTop, rect.w - 2, rect.h};
  draw_label_plain(cr, &placed, 0, &title, 16, kPanelTitleMinFontSize, kDiagramBlack, kDiagramBlack, kAlignLeft);
}

void draw_separator(cairo_t* cr, int x1, int y1, int x2, int y2) {
  draw_diagram_wire(cr, x1 + 1, y1 + kDiagramTop, x2 + 1, y2 + kDiagramTop);
}

// A white disc one pixel smaller in radius is painted over a blue one, which leaves the ring: w 20
// gives radii 10 and 9. The order of the two fills matters.
void draw_primary_marker(cairo_t* cr, int x, int y, int w) {
  const double radius = w / 2.0;
  const double cx = x + radius;
  const double cy = y + kDiagramTop + radius;
  set_diagram_source(cr, kPrimaryBlue);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kDiagramPi);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramWhite);
  cairo_arc(cr, cx, cy, radius - 1, 0, 2 * kDiagramPi);
  cairo_fill(cr);
  draw_diagram_text(cr, {x, y + kDiagramTop, w, w}, "P", 16, 6, kDiagramBlack);
}

// Good and unexpected values both stay white here, unlike in diagram_kind_fill. The 53 is
// kDiagramTop plus 2: a cell of 60 x 26 at the origin gives a box of 50 x 20 at (6, 53).
void draw_value_cell(cairo_t* cr, const Rect& cell, const std::string& text, DiagramKind kind) {
  RgbColor fill = kDiagramWhite;
  if (kind == DiagramKind::kWarning) fill = kDiagramYellow;
  if (kind == DiagramKind::kFailed) fill = {1, 0, 0};
  if (kind == DiagramKind::kDisabled) fill = kDiagramGrey;
  const Rect box{cell.x + 6, cell.y + 53, cell.w - 10, cell.h - 6};
  set_diagram_source(cr, fill);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill(cr);
  set_diagram_source(cr, kDiagramBlack);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
  cairo_stroke(cr);
  draw_diagram_text(cr, box, text, 16, 6, kDiagramBlack);
}

std::string diagram_formatted(const char* format, double value) { return format_with_number(TextArg(format), value); }

}  // namespace Gui
