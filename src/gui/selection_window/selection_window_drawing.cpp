// How the selection window paints itself: its choice grids and tile
// pickers at the places laid out for their rows, its tables and its
// keyboards, and the title moved above a grid.
#include <algorithm>

#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/selection_window/selection_grid_layout.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/tile_cell_painter.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

// Paints the window in one pass: draw() computes the layout, adopts the page it chose, clips to
// the window, then hands over to the grid, table or keyboard painter by mode and paints the title
// last. The grid and table painters walk places_ and take place i as row first_visible_ + i, which
// holds only after keep_shown_page() has run. Cell contents come through cell_at(), so both
// painters work the same for stored rows and for rows of an external source. The drawn_ fields
// carry the row count and first row over to the next draw for comparison.
constexpr int kDeepBevel = 11;
constexpr RgbColor kSelectedBand{102 / 255.0, 27 / 255.0, 24 / 255.0};
constexpr RgbColor kUncheckedGrey{0.25, 0.25, 0.25};
constexpr int32_t kCrossInset = 7;
constexpr int32_t kImageInset = 8;

void set_colour(cairo_t* cr, const RgbColor& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void fill_rect(cairo_t* cr, const Rect& rect, const RgbColor& colour) {
  set_colour(cr, colour);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
}

// Factors above 1 lighten and stop at full intensity, so 0.8 times 1.5 gives 1.0 and not 1.2.
// There is no lower clamp, so the factor must not be negative.
RgbColor scaled(const RgbColor& c, double factor) {
  return {std::min(1.0, c.red * factor), std::min(1.0, c.green * factor), std::min(1.0, c.blue * factor)};
}

// Paints the picture centred across the button at its position; returns
// the part of the button left for the text.
Rect draw_cell_image(cairo_t* cr, const SelectionCell& cell, const Rect& button) {
  const int32_t w = cairo_image_surface_get_width(cell.image);
  const int32_t h = cairo_image_surface_get_height(cell.image);
  // A negative position puts the picture at the top, a positive one at the bottom and zero in the
  // middle. For a button at y 100, 100 high, and a picture 40 high, y becomes 108, 152 or 130.
  const int32_t y = cell.image_position < 0   ? button.y + kImageInset
                    : cell.image_position > 0 ? button.y + button.h - kImageInset - h
                                              : button.y + (button.h - h) / 2;
  cairo_set_source_surface(cr, cell.image, button.x + (button.w - w) / 2, y);
  cairo_paint(cr);
  // In the same example the text gets y 144 to 196 under a top picture and 104 to 156 above a
  // bottom one. A centred picture leaves the whole button, so the text is painted over it.
  if (cell.image_position < 0) return {button.x, button.y + h + 4, button.w, button.h - h - 8};
  if (cell.image_position > 0) return {button.x, button.y + 4, button.w, button.h - h - 8};
  return button;
}

void cross_out(cairo_t* cr, const Rect& button) {
  const double left = button.x + kCrossInset;
  const double top = button.y + kCrossInset;
  const double right = button.x + button.w - kCrossInset;
  const double bottom = button.y + button.h - kCrossInset;
  set_colour(cr, kUncheckedGrey);
  cairo_set_line_width(cr, 3);
  // Both diagonals go into one path, and the single stroke at the end paints them and clears the
  // path.
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, right, bottom);
  cairo_move_to(cr, right, top);
  cairo_line_to(cr, left, bottom);
  cairo_stroke(cr);
}

// In these modes a zero check mark changes how a button looks. In the others it is ignored,
// whatever the cell holds.
bool shows_check_marks(int32_t mode) {
  return mode == selection_mode::kGridMultiple || mode == selection_mode::kGridTiny ||
         mode == selection_mode::kGridTinyMultiple;
}

bool title_follows_buttons(int32_t mode) {
  return mode == selection_mode::kGrid || mode == selection_mode::kGridSmall ||
         mode == selection_mode::kGridTinyMultiple || mode == selection_mode::kGridSized;
}

}  // namespace

bool SelectionWindow::draw(cairo_t* cr) {
  lay_out();
  // first_visible_ may be negative, asking the layout to choose a page. The painters add to it, so
  // it must hold the real first row before they run.
  keep_shown_page();
  cairo_save(cr);
  // The clip keeps wide texts and buttons inside the window. The matching restore lifts it, so
  // later drawing on the same context is not cut off.
  cairo_rectangle(cr, rect_.x, rect_.y, rect_.w, rect_.h);
  cairo_clip(cr);
  fill_rect(cr, rect_, background_colour_);
  if (is_grid_mode(mode_)) {
    draw_grid(cr);
  } else if (is_table_mode(mode_)) {
    draw_table(cr);
  } else if (is_open()) {
    draw_keyboard(cr);
  }
  // top_y_ stays -1 unless a grid of buttons was laid out, so an empty grid leaves the title where
  // it was.
  if (title_follows_buttons(mode_) && top_y_ >= 0 && title_box_.has_text()) place_title_above_buttons();
  title_box_.draw(cr);
  cairo_restore(cr);
  const int32_t n = row_count();
  // True when the row count or the first row differs from the last draw. A second draw with
  // nothing changed returns false, because both values are stored just below.
  const bool changed = n != drawn_row_count_ || first_visible_ != drawn_first_visible_;
  drawn_row_count_ = n;
  drawn_first_visible_ = first_visible_;
  return changed;
}

void SelectionWindow::draw_grid(cairo_t* cr) {
  const int size_class = tile_size_class(mode_);
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const int32_t row = first_visible_ + static_cast<int32_t>(i);
    const Rect& button = places_[i];
    const SelectionCell& cell = cell_at(row, 0);
    if (size_class >= 0) {
      // Without a registered painter the tile cells stay blank. The painter gets a centre point
      // and a size class, not a rectangle.
      if (TileCellPainter paint_tile = tile_cell_painter()) {
        const Point centre{button.x + button.w / 2, button.y + button.h / 2};
        paint_tile(window_id_, widget_, cr, centre, size_class, cell.value);
      }
    } else {
      draw_grid_button(cr, cell, row == selected_row_, button);
    }
  }
}

void SelectionWindow::draw_grid_button(cairo_t* cr, const SelectionCell& cell, bool selected, const Rect& button) {
  // The default colour acts as a marker for the standard button face. Any other colour gets a
  // bevel in shades of itself: a red of 0.4 gives 0.6, 0.48 and 0.3 beside the plain 0.4.
  if (cell.button_colour == kSelectionButtonColour) {
    draw_button(cr, button, kDeepBevel, 0);
  } else {
    const RgbColor& c = cell.button_colour;
    draw_bevel_box(cr, button, kDeepBevel, {c, scaled(c, 1.5), scaled(c, 1.2), scaled(c, 0.75), c});
  }
  const Rect area = cell.image != nullptr ? draw_cell_image(cr, cell, button) : button;
  const Rect text_rect{area.x + 4, area.y, area.w - 8, area.h};
  const bool unchecked = shows_check_marks(mode_) && cell.check_mark == 0;
  // Unchecked wins over selected, so a selected button without its check mark is still grey.
  const RgbColor colour = unchecked ? kUncheckedGrey : selected ? highlight_colour_ : cell.text_colour;
  const TextArg text(cell.text.c_str());
  const TextArg suffix(cell.suffix.c_str());
  draw_text_box(cr, &text_rect, 0, &text, &suffix, kAlignCentre, 20, 15, cell.suffix_shrink, kBoxGrey, colour);
  // The kGridTiny mode shows an unchecked cell by grey text alone, without the cross.
  if (unchecked && mode_ != selection_mode::kGridTiny) cross_out(cr, button);
}

void SelectionWindow::draw_table(cairo_t* cr) {
  // Widths, fonts and headers are read from the internal source even when the rows come from
  // another one.
  const auto& columns = internal_source_.columns();
  const bool has_header = has_table_header();
  // The source learns which rows are about to be read before cell_at() asks for the first of them.
  source_->prepare(first_visible_, page_size_);
  int32_t top = list_rect_.y;
  if (has_header) {
    int32_t x = list_rect_.x;
    for (const SelectionColumn& column : columns) {
      if (!column.header.empty()) {
        const Rect box{x + 5, top, column.width - 5, kSelectionBandHeight};
        const TextArg header(column.header.c_str());
        draw_label(cr, &box, 0, &header, column.halign, column.header_font, column.header_min_font, kBoxGrey, kWhite);
      }
      // The step is taken for a column without a header too, so later headers stay above their own
      // columns. With x 10 and widths 100 and 80, the boxes start at 15 and 115.
      x += column.width;
    }
    top += kSelectionBandHeight;
  }
  for (std::size_t k = 0; k < places_.size(); ++k) {
    const int32_t row = first_visible_ + static_cast<int32_t>(k);
    const Rect& band = places_[k];
    // The band is filled before the texts of its row, which it would otherwise cover.
    if (row == selected_row_) fill_rect(cr, band, kSelectedBand);
    int32_t x = list_rect_.x;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const SelectionCell& cell = cell_at(row, static_cast<int32_t>(c));
      const Rect box{x + 5, band.y, columns[c].width - 5, kSelectionBandHeight};
      const TextArg text(cell.text.c_str());
      const TextArg suffix(cell.suffix.c_str());
      draw_text_box(cr, &box, 0, &text, &suffix, columns[c].halign, columns[c].font, columns[c].min_font,
                    cell.suffix_shrink, kBoxGrey, cell.text_colour);
      x += columns[c].width;
    }
  }
  set_colour(cr, kWhite);
  cairo_set_line_width(cr, 2);
  // top has moved down by one band if there are headers, so the frame encloses the rows only.
  cairo_rectangle(cr, list_rect_.x, top, list_rect_.w, list_rect_.y + list_rect_.h - top);
  cairo_stroke(cr);
}

void SelectionWindow::draw_keyboard(cairo_t* cr) {
  int32_t cut = 80;
  if (mode_ == selection_mode::kKeyboardTall) cut = 160;
  // cut is the strip at the top kept free of keys. On the digit pad it depends on what stands
  // there: 82 when value_box_ is being edited, 40 for a title alone, and nothing otherwise.
  if (mode_ == selection_mode::kDigitPad) cut = edit_box_ == &value_box_ ? 82 : title_box_.has_text() ? 40 : 0;
  const Rect area{rect_.x, rect_.y + cut, rect_.w, rect_.h - cut};
  switch (mode_) {
    case selection_mode::kKeyboard:
    case selection_mode::kKeyboardTall:
      draw_full_keyboard(widget_, active_item_, cr, &area);
      break;
    case selection_mode::kNumberPad:
      draw_number_pad(widget_, cr, area);
      break;
    case selection_mode::kDigitPad:
      draw_digit_pad(widget_, cr, area);
      break;
    default:
      // Returning here also skips the edit box, which belongs only to the keyboard modes above.
      return;
  }
  edit_box_->draw(cr);
}

void SelectionWindow::place_title_above_buttons() {
  // d is the room between the window's top and the first button, and the title gets at most 40 for
  // each of k lines. With d 100 and one message line, k is 2, s 80 and l 40, so the title starts
  // at 30 and is 40 high.
  const int32_t d = top_y_ - rect_.y;
  const int32_t k = message_lines_ + 1;
  const int32_t s = std::min(d, 40 * k);
  const int32_t l = (s + k / 2) / k;
  const Rect title{0, (d - s) / 2 + l / 2, 528, s - l};
  // The geometry is set only when it differs from the present one, since this runs on every draw.
  if (title_box_.rect() != placed_in(rect_, title)) title_box_.set_geometry(&rect_, &title, kAlignCentre, 22, 10, 3);
}

}  // namespace Gui
