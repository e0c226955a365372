/*
 * Asks for a serial number twice and leaves the screen when both entries agree. open_editor shows
 * a number pad for either entry, and apply_value keeps the first number in first_entry_ and
 * returns the confirmation item. The second number is then compared with it.
 */
#include "gui/planter_setup/systems/config_mfi_screen.h"

#include <gtk/gtk.h>

#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"

namespace Gui {

ConfigMFIScreen::ConfigMFIScreen(int32_t window_id) : ConfigScreen(window_id) {}

void ConfigMFIScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "CLM Settings", nullptr});
}

void ConfigMFIScreen::update(GuiData, int first) {
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigMFIScreen::update_enter_label() { update_nav_buttons(); }

void ConfigMFIScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item == 0) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  } else if (item == kSerialEntry || item == kSerialConfirmation) {
    const char* title = item == kSerialEntry ? "CLM Serial Number" : "Confirm CLM Serial Number";
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.set_edit_text(-1, "");
  } else {
    // An unknown item leaves the editor and the button labels as they are.
    return;
  }
  update_enter_label();
}

// Both editors are number pads, so there are no rows to pick and the item stays.
int ConfigMFIScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

int ConfigMFIScreen::apply_value(int item, const char*, int int_value, double, EditResult* result) {
  if (item == kSerialEntry) {
    first_entry_ = int_value;
    return kSerialConfirmation;
  }
  if (item != kSerialConfirmation) return item;
  // A mismatch goes back to the first entry, not the second, so a slip in either one can be put
  // right; the new first number replaces the old.
  if (int_value != first_entry_) {
    result->ok = false;
    result->message =
        TextSpec{0, "The serial numbers do not match. Please reenter the CLM serial number.", nullptr}.translated();
    return kSerialEntry;
  }
  // The agreed number goes nowhere: nothing in the system takes it.
  show_previous_window(1);
  return 0;
}

void ConfigMFIScreen::back() { show_previous_window(1); }
void ConfigMFIScreen::browse_enter() { show_previous_window(1); }
int ConfigMFIScreen::scroll(int, int) { return 0; }

}  // namespace Gui
