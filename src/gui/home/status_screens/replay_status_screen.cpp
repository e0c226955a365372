/*
 * Shows the state of a replay as one block of read-only text that fills the content area. Each
 * one-second tick rebuilds the whole text from the model and puts it into the single text box. The
 * editing hooks required by the configuration screen are stubbed out, and both Back and Enter
 * return to the previous window.
 */
#include "gui/home/status_screens/replay_status_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "gui/dashboard_base/tiles/replay_status_text.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kContentPanelStyle = 10;

const TextBoxDescriptor kReplayStatusBox{0, TextArg(), {6, 6, 528, 418}, kAlignLeft, 16, 14, 0, 0, kBlack, kWhite, {}};

}  // namespace

ReplayStatusScreen::ReplayStatusScreen(int32_t window_id) : ConfigScreen(window_id) {
  TextBoxDescriptor row = kReplayStatusBox;
  set_text_boxes(&row, &text_box_, 1);
}

ReplayStatusScreen::~ReplayStatusScreen() {
  // The subscriber list would otherwise keep a pointer to a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ReplayStatusScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // The box was set up in the constructor, before there was a drawing area, so it gets one on each
  // show.
  text_box_.set_widget(drawing_area());
  set_title(TextSpec{0, "Replay Status", nullptr});
  if (data) data->register_subscriber(this, window_id(), kOneSecondBit, 0, 0, 0);
}

void ReplayStatusScreen::update(GuiData data, int first) {
  if (!data) return;
  const std::string text = replay_status_text(*data);
  text_box_.set_text(drawing_area(), TextArg(text.c_str()));
  // Any nonzero first repaints the whole screen; on ordinary ticks only the box is given the new
  // text.
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ReplayStatusScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  // The panel goes under the text, so it must be painted before the text box.
  draw_button(cr, kConfigContent, kContentPanelStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void ReplayStatusScreen::back() { show_previous_window(1); }

void ReplayStatusScreen::update_enter_label() { update_nav_buttons(); }

// Nothing here is edited: the editor stays closed.
void ReplayStatusScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

// Nothing can be chosen or typed here, so both hooks hand the item back unchanged and leave the
// result untouched.
int ReplayStatusScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }
int ReplayStatusScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }
void ReplayStatusScreen::browse_enter() { show_previous_window(1); }
int ReplayStatusScreen::scroll(int, int) { return 0; }

}  // namespace Gui
