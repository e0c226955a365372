/*
 * Presents one section list as a whole control panel screen. Showing it attaches the widget,
 * places the list, subscribes to the masked data changes and runs the first update itself; later
 * updates refresh the list and then call the subclass hook.
 */
#include "gui/sections/core/control_panel_screen.h"

#include <gtk/gtk.h>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/screen_registry.h"

namespace Gui {

namespace {

constexpr Rect kControlPanelBackground{1, 51, 538, 428};
constexpr int kControlPanelBackgroundStyle = 9;

}  // namespace

ControlPanelScreen::ControlPanelScreen(int32_t window_id, ControlPanelMasks masks)
    : BaseScreen(window_id), masks_(masks) {}

ControlPanelScreen::~ControlPanelScreen() {
  // Ends the subscription, so the GUI data keeps no pointer to a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ControlPanelScreen::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  set_title(TextArg(screen_title(window_id())));
  sections_.set_area(drawing_area(), kControlPanelArea);
  if (data) data->register_subscriber(this, window_id(), masks_.word0, masks_.word1, masks_.word2, masks_.word3);
  on_show(widget);
  update(data, 1);
}

void ControlPanelScreen::update(GuiData data, int first) {
  sections_.update(data);
  after_refresh();
  // The whole area is redrawn only when first is 1, as in the call from show_screen.
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Painting order is stacking order, so the frame comes last.
void ControlPanelScreen::draw(cairo_t* cr) {
  draw_button(cr, kControlPanelBackground, kControlPanelBackgroundStyle, 0);
  sections_.draw(cr);
  draw_over_sections(cr);
  draw_frame(cr);
}

void ControlPanelScreen::press(GtkWidget*, GdkEventButton*) {}

void ControlPanelScreen::release(GtkWidget*, GdkEventButton* event) {
  sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
}

void ControlPanelScreen::on_show(GtkWidget*) {}

void ControlPanelScreen::after_refresh() {}

void ControlPanelScreen::draw_over_sections(cairo_t*) {}

}  // namespace Gui
