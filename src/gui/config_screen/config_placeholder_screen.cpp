/*
 * Fills in the hooks of ConfigScreen with answers that change no setting, so that a window without
 * its own screen still has the frame, the navigation and the wizard steps.
 */
#include "gui/config_screen/config_placeholder_screen.h"

#include "gui/screen_base/placeholder_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/screen_registry.h"

namespace Gui {

ConfigPlaceholderScreen::ConfigPlaceholderScreen(int32_t window_id) : ConfigScreen(window_id) {
  init_placeholder_label(label_box_, window_id);
}

void ConfigPlaceholderScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // Set after show_with_params, which first attaches the screen to its widget.
  label_box_.set_widget(drawing_area());
  set_title(TextArg(screen_title(window_id())));
}

void ConfigPlaceholderScreen::update(GuiData, int) {}

void ConfigPlaceholderScreen::draw(cairo_t* cr) {
  paint_placeholder_background(cr);
  ConfigScreen::draw(cr);
  if (!selection_window().is_open()) label_box_.draw(cr);
}

void ConfigPlaceholderScreen::update_enter_label() { update_nav_buttons(); }

// The editor of an item has no rows: no list scrolls the arrows away.
void ConfigPlaceholderScreen::open_editor(int item, int) {
  selection_window().open(item, item == 0 ? selection_mode::kClosed : selection_mode::kGridTiny, nullptr, -1, -1);
}

// Returning the same item tells finish_edit that nothing changed, so a touch leaves the editor
// open.
int ConfigPlaceholderScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

// Item 0 ends the edit: finish_edit passes it to select_item, where a wizard can move on.
int ConfigPlaceholderScreen::apply_value(int, const char*, int, double, EditResult*) { return 0; }

// Enter leaves, as on the other placeholders.
void ConfigPlaceholderScreen::browse_enter() { BaseScreen::enter(); }
int ConfigPlaceholderScreen::scroll(int, int) { return 0; }

}  // namespace Gui
