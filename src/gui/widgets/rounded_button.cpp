/*
 * Draws a filled cell, its rounded outline and its text, with draw_default_rounded_button only
 * choosing the colours from the button style. The outline's path is built apart from its stroke,
 * so other painters can reuse it.
 */
#include "gui/widgets/rounded_button.h"

#include <numbers>

#include "gui/widgets/button_painting.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {
namespace {

constexpr double kCornerRadius = 4;
constexpr double kLineWidth = 2;
constexpr int kFontSize = 19;
constexpr int kMinFontSize = 11;

void set_colour(cairo_t* cr, const RgbColor& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

// The outline's path, on the middle of a line inside the rectangle.
void rounded_outline(cairo_t* cr, const Rect& rect) {
  // Keeps the whole stroke inside: with x 10 and w 100 the path runs from 11 to 109 and its
  // 2-pixel line covers 10 to 110.
  const double inset = kLineWidth / 2;
  const double left = rect.x + inset + kCornerRadius;
  const double top = rect.y + inset + kCornerRadius;
  const double right = rect.x + rect.w - inset - kCornerRadius;
  const double bottom = rect.y + rect.h - inset - kCornerRadius;
  constexpr double kPi = std::numbers::pi;
  // Without this, a current point left on the context would be joined to the first arc.
  cairo_new_sub_path(cr);
  // cairo_arc links each arc to the previous one with a straight line, which gives the right,
  // bottom and left edges; closing the path adds the top.
  cairo_arc(cr, right, top, kCornerRadius, -kPi / 2, 0);
  cairo_arc(cr, right, bottom, kCornerRadius, 0, kPi / 2);
  cairo_arc(cr, left, bottom, kCornerRadius, kPi / 2, kPi);
  cairo_arc(cr, left, top, kCornerRadius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

}  // namespace

void draw_default_rounded_button(cairo_t* cr, const TextArg& text, const Rect& rect, int style) {
  const BoxStatus colours = box_status(style);
  draw_rounded_cell(cr, text, rect, Rect{}, colours.fg, colours.bg, colours.fg);
}

void draw_rounded_cell(cairo_t* cr, const TextArg& text, const Rect& rect, const Rect& text_rect, RgbColor border,
                       RgbColor fill, RgbColor text_colour) {
  if (rect.empty()) return;
  cairo_save(cr);
  set_colour(cr, fill);
  // The fill is square, so the fill colour also shows outside the rounded corners.
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  rounded_outline(cr, rect);
  set_colour(cr, border);
  cairo_set_line_width(cr, kLineWidth);
  cairo_stroke(cr);
  cairo_restore(cr);
  const Rect& inner = text_rect.empty() ? rect : text_rect;
  draw_label_plain(cr, &inner, 0, &text, kFontSize, kMinFontSize, fill, text_colour);
}

void rounded_button_outline(cairo_t* cr, const Rect& rect) { rounded_outline(cr, rect); }

}  // namespace Gui
