#include "gui/home/level2_base_screen.h"

#include <gtk/gtk.h>

#include "gui/dashboard/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kContentStyle = 9;
constexpr int kLevel2TitleStyle = 13;
constexpr int kWhiteText = 1;
constexpr RgbColor kSeparatorGroove{115 / 255.0, 78 / 255.0, 76 / 255.0};
constexpr RgbColor kSeparatorDarkRed{0.4, 27 / 255.0, 24 / 255.0};

bool holds(const Rect& r, double x, double y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

Level2BaseScreen::Level2BaseScreen(int32_t window_id) : ConfigScreen(window_id) { forget_row_rects(); }

void Level2BaseScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  if (data) data->register_subscriber(this, window_id(), kOneSecondBit, 0, 0, 0);
  set_title_style(kLevel2TitleStyle);
}

void Level2BaseScreen::update(GuiData, int) {
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Level2BaseScreen::draw(cairo_t* cr) {
  draw_button(cr, kLevel2Content, kContentStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  forget_row_rects();
  cairo_save(cr);
  draw_gauges(cr);
  cairo_restore(cr);
  draw_frame(cr);
}

void Level2BaseScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(kWhiteText, 0, TextSpec{0, "Row\nDetails", nullptr});
}

void Level2BaseScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

int Level2BaseScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  for (int row = 0; row < kLevel2RowRects; ++row) {
    if (!holds(row_rects_[static_cast<std::size_t>(row)], event->x, event->y)) continue;
    show_window(kRowDetailsWindow, row, 0, 1, -1);
    break;
  }
  return item;
}

int Level2BaseScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void Level2BaseScreen::browse_enter() { leave(); }
void Level2BaseScreen::browse_up() {}
void Level2BaseScreen::browse_down() {}
int Level2BaseScreen::scroll(int, int) { return 0; }

void Level2BaseScreen::leave() { show_window(kRowSelectionWindow, 0, 0, 1, -1); }

void Level2BaseScreen::forget_row_rects() { row_rects_.fill(kNoRowRect); }

void draw_row_pair_separators(cairo_t* cr, const Rect& rect, int slots) {
  if (slots <= 0) return;
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  for (int pass = 1; pass <= 2; ++pass) {
    const RgbColor& colour = pass == 1 ? kSeparatorGroove : kSeparatorDarkRed;
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
    for (int i = 2; i < slots; i += 2) {
      const int x = rect.x + rect.w * i / slots + pass;
      cairo_move_to(cr, x, rect.y);
      cairo_rel_line_to(cr, 0, rect.h);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace Gui
