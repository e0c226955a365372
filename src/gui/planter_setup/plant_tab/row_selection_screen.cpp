/*
 * Shows the planter's rows as a grid of numbered buttons and opens the details window for the one
 * touched. Showing the screen copies the row count and the planted flags from the GUI data; the
 * grid, the touch handling and the up and down buttons all work from that copy. The copy is
 * therefore filled before the grid is built, and is refreshed only by showing the screen again.
 */
#include "gui/planter_setup/plant_tab/row_selection_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int32_t kRowSelectionStyle = 10;
constexpr int kRowSelectionTab = 4;
// A row that is not planted: its number on grey.
constexpr RgbColor kRowSelectionDisabledButton{0.5, 0.5, 0.5};
constexpr RgbColor kRowSelectionDisabledText{0.25, 0.25, 0.25};

void open_row_details(int row) { show_window(kRowDetailsWindow, row, 0, 1, -1); }

}  // namespace

RowSelectionScreen::RowSelectionScreen(int32_t window_id) : ConfigScreen(window_id) {}

void RowSelectionScreen::show_screen(GuiData data, GtkWidget* widget) {
  row_count_ = 0;
  enabled_.fill(false);
  if (data) {
    const ActiveRows rows = data->active_rows();
    // Keeps the count within the 54 entries of the flag array, which later loops index without a
    // check of their own.
    row_count_ = std::clamp(rows.count, 0, kMostRows);
    // If fewer flags than rows arrive, the remaining rows keep the false set above and appear as
    // not planted.
    for (int r = 0; r < row_count_ && static_cast<std::size_t>(r) < rows.active.size(); ++r) {
      enabled_[static_cast<std::size_t>(r)] = rows.active[static_cast<std::size_t>(r)];
    }
  }
  redraw_on_update_ = true;
  show_with_params(data, widget);
  set_tab_bar(1, kRowSelectionTab);
  set_title(TextSpec{0, "Row Details", nullptr});
  open_editor(kRowList, -1);
}

void RowSelectionScreen::update(GuiData, int) {
  // The first update after a showing asks for one redraw. The request stays pending while there is
  // no drawing area.
  if (redraw_on_update_ && drawing_area() != nullptr) {
    redraw_on_update_ = false;
    gtk_widget_queue_draw(drawing_area());
  }
}

void RowSelectionScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item != kRowList) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  editor.open(kRowList, selection_mode::kGridTiny, nullptr, -1, -1);
  // The item's value is the row index from 0, its label the number from 1: index 0 reads "1".
  for (int r = 0; r < row_count_; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r + 1);
    const bool on = enabled_[static_cast<std::size_t>(r)];
    editor.add_item(r, text, nullptr, 0, on ? kSelectionTextColour : kRowSelectionDisabledText,
                    on ? kSelectionButtonColour : kRowSelectionDisabledButton, nullptr, 0);
  }
  update_enter_label();
}

void RowSelectionScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void RowSelectionScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kRowSelectionStyle, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

int RowSelectionScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult*) {
  if (item != kRowList || row < 0) return item;
  // The touched position is turned back into the row index stored with the item. A row that is not
  // planted opens nothing.
  const int index = selection_window().item_value(row);
  if (row_enabled(index)) open_row_details(index);
  return item;
}

int RowSelectionScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// A result of 0 can also mean that no row is planted; up and down then both open the first row's
// details.
int RowSelectionScreen::first_enabled() const {
  for (int r = 0; r < row_count_; ++r)
    if (enabled_[static_cast<std::size_t>(r)]) return r;
  return 0;
}

int RowSelectionScreen::last_enabled() const {
  for (int r = row_count_ - 1; r >= 0; --r)
    if (enabled_[static_cast<std::size_t>(r)]) return r;
  return 0;
}

void RowSelectionScreen::back() { show_previous_window(1); }
void RowSelectionScreen::browse_enter() { open_row_details(0); }
void RowSelectionScreen::browse_up() { open_row_details(first_enabled()); }
void RowSelectionScreen::browse_down() { open_row_details(last_enabled()); }
int RowSelectionScreen::scroll(int, int) { return 0; }

}  // namespace Gui
