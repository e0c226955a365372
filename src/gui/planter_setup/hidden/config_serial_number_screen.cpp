#include "gui/planter_setup/hidden/config_serial_number_screen.h"

#include <gtk/gtk.h>

#include <cmath>

#include "config/limits/shown_value.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/planter_setup/hidden/serial_number_command.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using SerialScreen = ConfigSerialNumberScreen;

constexpr int kSerialLeaveYes = 1;

// One of the two serial numbers: its pair of items, texts, command and range.
struct SerialKind {
  int entry;
  int confirmation;
  const char* entry_title;
  const char* confirmation_title;
  const char* invalid_text;
  const char* mismatch_text;
  int32_t command;
  bool display_unit;  // the display's first serial depends on the option omap
  uint32_t last;
};

const SerialKind kDisplaySerial{
    SerialScreen::kDisplayEntry,
    SerialScreen::kDisplayConfirmation,
    "Display Unit Serial Number",
    "Display Unit Serial Number Confirmation",
    "The serial number that was entered is invalid.  Please enter the serial number from the label on the back of "
    "the Display Unit.",
    "The two serial numbers that were entered do not match.  Please enter the serial number from the label on the "
    "back of the Display Unit.",
    PROC_CMD_SET_SERIAL_NUMBER,
    true,
    kDisplaySerialLast};

const SerialKind kNimbrelSerial{
    SerialScreen::kNimbrelEntry,
    SerialScreen::kNimbrelConfirmation,
    "Nimbrel Module Serial Number",
    "Nimbrel Module Serial Number Confirmation",
    "The serial number that was entered is invalid.  Please enter the serial number that is located on the Nimbrel "
    "Module inside the Nimbrel enclosure.",
    "The two serial numbers that were entered do not match.  Please enter the serial number that is located on the "
    "Nimbrel Module inside the Nimbrel enclosure.",
    PROC_CMD_SET_KV_SERIAL_NUMBER,
    false,
    kKvSerialLast};

const SerialKind* serial_kind(int item) {
  if (item == SerialScreen::kDisplayEntry || item == SerialScreen::kDisplayConfirmation) return &kDisplaySerial;
  if (item == SerialScreen::kNimbrelEntry || item == SerialScreen::kNimbrelConfirmation) return &kNimbrelSerial;
  return nullptr;
}

uint32_t first_serial(const SerialKind& kind) {
  return kind.display_unit ? first_display_serial(opt::omap != 0) : kKvSerialFirst;
}

// The whole text as a whole number in the kind's range.
bool serial_in_range(const SerialKind& kind, const char* text, uint32_t* serial) {
  double typed = 0.0;
  if (text == nullptr || !veltrin::config::read_typed_number(text, &typed) || typed != std::floor(typed)) return false;
  if (typed < first_serial(kind) || typed > kind.last) return false;
  *serial = static_cast<uint32_t>(typed);
  return true;
}

void post_serial_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

}  // namespace

ConfigSerialNumberScreen::ConfigSerialNumberScreen(int32_t window_id) : ConfigScreen(window_id) {}

void ConfigSerialNumberScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
}

void ConfigSerialNumberScreen::update(GuiData, int first) {
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigSerialNumberScreen::update_enter_label() { update_nav_buttons(); }

void ConfigSerialNumberScreen::open_editor(int item, int) {
  const int opened = item == 0 ? kDisplayEntry : item;
  const SerialKind* kind = serial_kind(opened);
  if (kind == nullptr) return;
  const char* title = opened == kind->entry ? kind->entry_title : kind->confirmation_title;
  SelectionWindow& editor = selection_window();
  editor.open(opened, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  editor.set_edit_text(-1, "");
  if (opened == kDisplayEntry)
    post_serial_popup("Please enter the serial number that is located on the back of the Display Unit.");
  update_enter_label();
}

int ConfigSerialNumberScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) {
  return item;
}

int ConfigSerialNumberScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  const SerialKind* kind = serial_kind(item);
  if (kind == nullptr) return item;
  uint32_t serial = 0;
  if (!serial_in_range(*kind, text, &serial)) {
    result->ok = false;
    result->message = TextSpec{0, kind->invalid_text, nullptr}.translated();
    return item;
  }
  if (item == kind->entry) {
    first_entry_ = serial;
    return kind->confirmation;
  }
  if (serial != first_entry_) {
    result->ok = false;
    result->message = TextSpec{0, kind->mismatch_text, nullptr}.translated();
    return kind->entry;
  }
  post_serial_number(kind->command, serial);
  show_previous_window(1);
  return 0;
}

void ConfigSerialNumberScreen::confirm_leave(std::function<void(int)> proceed) {
  Popup popup;
  popup.set_text(TextSpec{0, "Are you sure that you want to abort setting the serial number?", nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.callback = std::move(proceed);
  popup.post();
}

void ConfigSerialNumberScreen::back() {
  const int item = selection_window().active_item();
  if (item == kDisplayConfirmation || item == kNimbrelConfirmation) {
    select_item(serial_kind(item)->entry, -1, 0);
    return;
  }
  confirm_leave([](int answer) {
    if (answer == kSerialLeaveYes) show_previous_window(1);
  });
}

void ConfigSerialNumberScreen::browse_enter() { show_previous_window(1); }
int ConfigSerialNumberScreen::scroll(int, int) { return 0; }

}  // namespace Gui
