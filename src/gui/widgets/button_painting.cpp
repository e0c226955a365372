/*
 * Paints bevelled buttons by turning a style and blink flag into a colour scheme and handing it to
 * one of two painters, which stroke the edges first and fill the face last. Callers with a scheme
 * of their own can enter at draw_bevel_box and skip the lookup. The painters leave their last
 * colour and line width set on the cairo context. Text boxes take their colours from a separate
 * table, so a box and a button of one style can differ: style 0 is a green button but a grey box.
 */
#include "gui/widgets/button_painting.h"

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"

namespace Gui {

namespace {

constexpr RgbColor kGreen{0, 1, 0};
constexpr RgbColor kYellow{1, 1, 0};
constexpr RgbColor kRed{1, 0, 0};
constexpr RgbColor kDarkGrey{20 / 255.0, 20 / 255.0, 20 / 255.0};
constexpr RgbColor kDarkRed{0.4, 27 / 255.0, 24 / 255.0};
constexpr RgbColor kDarkGreen{9 / 255.0, 100 / 255.0, 33 / 255.0};

constexpr ColorScheme kGreenScheme{kGreen, kWhite, {0, 0.5, 0}, kBlack, kGreen};
// Differs from kYellowScheme only in the centre. Green is not the face colour, so draw_plain_bevel
// adds an inner square; the steady scheme repeats its face colour there and gets none.
constexpr ColorScheme kYellowBlinkScheme{kYellow, {1, 1, 0.3}, {0.6, 0.6, 0.1}, kBlack, kGreen};
constexpr ColorScheme kYellowScheme{kYellow, {1, 1, 0.3}, {0.6, 0.6, 0.1}, kBlack, kYellow};
constexpr ColorScheme kRedBlinkScheme{kRed, {0.9, 0, 0}, {0.5, 0, 0}, kBlack, kGreen};
constexpr ColorScheme kRedScheme{kRed, {0.9, 0, 0}, {0.5, 0, 0}, kBlack, kRed};
constexpr ColorScheme kDarkGreyScheme{kDarkGrey,
                                      {120 / 255.0, 120 / 255.0, 120 / 255.0},
                                      {72 / 255.0, 72 / 255.0, 68 / 255.0},
                                      {11 / 255.0, 8 / 255.0, 8 / 255.0},
                                      kDarkGrey};
constexpr ColorScheme kDarkRedScheme{
    kDarkRed, {147 / 255.0, 21 / 255.0, 15 / 255.0}, kBlack, {63 / 255.0, 27 / 255.0, 24 / 255.0}, kDarkRed};
constexpr ColorScheme kDarkGreenScheme{
    kDarkGreen, {0, 142 / 255.0, 33 / 255.0}, kBlack, {9 / 255.0, 60 / 255.0, 24 / 255.0}, kDarkGreen};

// The scheme of a style and blink flag; null when nothing is painted.
const ColorScheme* button_scheme(int style, int blink) {
  switch (style) {
    case 0:
    case 1:
      return &kGreenScheme;
    case 3:
      return blink == 0 ? &kGreenScheme : blink == 1 ? &kYellowBlinkScheme : nullptr;
    case 4:
      return &kYellowScheme;
    case 5:
      return blink == 0 ? &kGreenScheme : blink == 1 ? &kRedBlinkScheme : nullptr;
    case 6:
    case 7:
      return &kRedScheme;
    case 8:
    case 11:
      return &kDarkGreyScheme;
    case 9:
      return &kDarkRedScheme;
    case 10:
      return &kDarkGreenScheme;
    default:
      return nullptr;
  }
}

void set_bevel_color(cairo_t* cr, const RgbColor& color) {
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
}

// A line from (x, y) by (dx, dy).
void bevel_line(cairo_t* cr, double x, double y, double dx, double dy) {
  // Each move starts a new sub-path, so several lines can be gathered and painted by one
  // cairo_stroke in one colour.
  cairo_move_to(cr, x, y);
  cairo_rel_line_to(cr, dx, dy);
}

// A line from (x, y) by (dx1, dy1), then by (dx2, dy2).
void bevel_corner(cairo_t* cr, double x, double y, double dx1, double dy1, double dx2, double dy2) {
  bevel_line(cr, x, y, dx1, dy1);
  cairo_rel_line_to(cr, dx2, dy2);
}

// Expects line width 2 from draw_bevel_box. A line centred on y + 1 covers y to y + 2 and the
// next, on y + 3, covers y + 2 to y + 4, so two lines make a 4-pixel edge; the face fill then
// takes back the innermost pixel.
void draw_deep_bevel(cairo_t* cr, double x, double y, double w, double h, const ColorScheme& scheme) {
  set_bevel_color(cr, scheme.light);
  bevel_line(cr, x, y + 1, w, 0);
  bevel_line(cr, x + 1, y + 3, w - 1, 0);
  cairo_stroke(cr);
  set_bevel_color(cr, scheme.deep_left);
  bevel_line(cr, x + 1, y + 1, 0, h - 1);
  bevel_line(cr, x + 3, y + 3, 0, h - 3);
  cairo_stroke(cr);
  // Thin ticks carry the left edge's colour into the top left corner, where its lines start a
  // pixel below the middle of the light ones.
  cairo_set_line_width(cr, 1);
  bevel_line(cr, x, y, 1, 0);
  bevel_line(cr, x + 2, y + 2, 1, 0);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  set_bevel_color(cr, scheme.dark);
  // With x and y 0, w 100 and h 40 this runs from (99, 1) down to (99, 39), then left to (1, 39).
  bevel_corner(cr, x + w - 1, y + 1, 0, h - 2, 2 - w, 0);
  bevel_corner(cr, x + w - 3, y + 3, 0, h - 6, 6 - w, 0);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  bevel_line(cr, x + w, y, -1, 0);
  bevel_line(cr, x + w - 2, y + 2, -1, 0);
  bevel_line(cr, x, y + h - 1, 1, 0);
  bevel_line(cr, x + 2, y + h - 3, 1, 0);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2);
  set_bevel_color(cr, scheme.face);
  cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
  cairo_fill(cr);
}

// The order sets the edge widths. Each 2-pixel line loses its inner half to a later step: dark
// covers half of black, and the face covers half of light and of dark. One pixel of each colour
// remains.
void draw_plain_bevel(cairo_t* cr, double x, double y, double w, double h, int style, const ColorScheme& scheme) {
  // The frame is stroked along the rectangle's edge, so half of its line falls outside and stays
  // visible as a one-pixel ring around the button.
  if (style != 1) {
    cairo_set_source_rgb(cr, 231 / 255.0, 231 / 255.0, 231 / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
  }
  set_bevel_color(cr, kBlack);
  bevel_corner(cr, x + w - 1, y, 0, h - 1, 1 - w, 0);
  cairo_stroke(cr);
  set_bevel_color(cr, scheme.light);
  bevel_corner(cr, x + 1, y + h - 1, 0, 2 - h, w - 2, 0);
  cairo_stroke(cr);
  set_bevel_color(cr, scheme.dark);
  bevel_corner(cr, x + w - 2, y + 1, 0, h - 3, 3 - w, 0);
  cairo_stroke(cr);
  set_bevel_color(cr, scheme.face);
  cairo_rectangle(cr, x + 1, y + 1, w - 3, h - 3);
  cairo_fill(cr);
  if (scheme.centre != scheme.face) {
    set_bevel_color(cr, scheme.centre);
    // Inset 4 pixels from the face on all sides: for w 60 the face spans x + 1 to x + 58 and the
    // square x + 5 to x + 54.
    cairo_rectangle(cr, x + 5, y + 5, w - 11, h - 11);
    cairo_fill(cr);
  }
}

}  // namespace

void draw_button(cairo_t* cr, const Rect& rect, int style, int blink) {
  const ColorScheme* scheme = button_scheme(style, blink);
  if (scheme != nullptr) draw_bevel_box(cr, rect, style, *scheme);
}

void draw_button_at(cairo_t* cr, const Point& origin, const Rect& rect, int style) {
  draw_button(cr, {rect.x + origin.x, rect.y + origin.y, rect.w, rect.h}, style, 0);
}

void draw_bevel_box(cairo_t* cr, const Rect& rect, int style, const ColorScheme& scheme) {
  const double x = rect.x;
  const double y = rect.y;
  const double w = rect.w;
  const double h = rect.h;
  // Both painters rely on this width; draw_plain_bevel never sets one itself.
  cairo_set_line_width(cr, 2);
  if (style == 11) {
    draw_deep_bevel(cr, x, y, w, h, scheme);
  } else {
    draw_plain_bevel(cr, x, y, w, h, style, scheme);
  }
}

BoxStatus box_status(int style) {
  switch (style) {
    case 0:
      return {kBoxGrey, kBlack};
    case 3:
    case 4:
      return {kYellow, kBlack};
    case 5:
      return {kRed, kBlack};
    case 6:
    case 7:
      return {kRed, kWhite};
    case 8:
    case 11:
      return {kBlack, kWhite};
    case 9:
      return {kDarkRed, kWhite};
    // Takes in each style not listed, so style 10 gives the bright green here, not the dark green
    // of its button.
    default:
      return {kGreen, kBlack};
  }
}

void set_text_box_status(TextBox& box, int style) {
  // Any other style also shows a box that was hidden before.
  box.set_hidden(style == 13);
  const BoxStatus status = box_status(style);
  // The style number only selects colours; the box keeps its own style and border, while its
  // strike flag is cleared.
  box.set_appearance(box.style(), box.border(), 0, status.bg, status.fg);
}

}  // namespace Gui
