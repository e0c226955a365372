/*
 * Shows the GPS text log held by the GUI data and covers the wait for it with a popup. Showing the
 * screen subscribes to the change bit, fills the box and posts the popup; a later update that
 * finds text takes the popup down. The waiting_ flag ties these together: it is true while the
 * popup is up, and an answer counts only then.
 */
#include "gui/gps_swath/gps/config_gps_raw_log_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

// Word 1 of the change masks: the last piece of a GPS snapshot arrived.
constexpr uint32_t kRawLogMask = 0x80000;
constexpr int kRawLogBackground = 10;
constexpr int kRawLogWaitTag = 0;

const std::array<TextBoxDescriptor, ConfigGPSRawLogScreen::kTextBoxes> kRawLogBoxes = {{
    {0, TextSpec{0, "1 Second of GPS Input", nullptr}, {10, 1, 518, 32}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite,
     {}},
    {1, TextArg(), {10, 35, 518, 372}, kAlignLeft, 16, 6, 0, 1, kWhite, kBlack, {}},
}};

}  // namespace

ConfigGPSRawLogScreen::ConfigGPSRawLogScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kRawLogBoxes) {
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
  text_box(kSnapshotBox).set_wrap_lines(kSnapshotLines);
}

ConfigGPSRawLogScreen::~ConfigGPSRawLogScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The first update runs before the popup is posted, so on a first showing any text already held
// fills the box but does not dismiss the popup; that takes a later update.
void ConfigGPSRawLogScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "GPS Communication Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), 0, kRawLogMask, 0, 0);
  update(data, 1);
  wait_popup_ = Popup();
  wait_popup_.set_text(TextSpec{0, kWaitText, nullptr});
  wait_popup_.set_buttons(TextSpec{0, "Cancel", nullptr}, TextArg(), TextArg());
  wait_popup_.set_screen_callback(kRawLogWaitTag);
  wait_popup_.post();
  waiting_ = true;
}

// The flag is cleared before the popup goes, so an answer arriving because of the withdrawal would
// be ignored and not leave the screen.
void ConfigGPSRawLogScreen::withdraw_wait_popup() {
  if (!waiting_) return;
  waiting_ = false;
  wait_popup_.withdraw();
}

// Empty text means no snapshot yet: the box is blanked and the popup stays. Each call that finds
// text also writes it to the debug log.
void ConfigGPSRawLogScreen::update(GuiData, int first) {
  const std::string text = data() ? data()->text_log() : std::string();
  if (!text.empty()) {
    withdraw_wait_popup();
    debug_printf(DLOG_TS "GPS Log: %s\n", get_current_time_us(), text.c_str());
  }
  text_box(kSnapshotBox).set_text(drawing_area(), TextArg(text.c_str()));
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// The button number is not checked because Cancel is the only one. Clearing the flag first keeps a
// second answer from going back twice.
void ConfigGPSRawLogScreen::on_popup_answer(int tag, int) {
  if (tag != kRawLogWaitTag || !waiting_) return;
  waiting_ = false;
  show_previous_window(1);
}

void ConfigGPSRawLogScreen::update_enter_label() { update_nav_buttons(); }

// No item here can be edited, so the selection window is given item 0 in its closed mode.
void ConfigGPSRawLogScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

int ConfigGPSRawLogScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

int ConfigGPSRawLogScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigGPSRawLogScreen::browse_enter() { show_previous_window(1); }

int ConfigGPSRawLogScreen::scroll(int, int) { return 0; }

void ConfigGPSRawLogScreen::back() { show_previous_window(1); }

void ConfigGPSRawLogScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kRawLogBackground, 0);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
