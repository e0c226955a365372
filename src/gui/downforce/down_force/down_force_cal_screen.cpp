/*
 * Runs the load-pin calibration window on top of a scrolling section list. Model updates refresh
 * the list and the reading header, while draw shows either the open editor or the list. A row's
 * factor travels from the live model into the number pad, and from the typed text through
 * load_pin_factor_of_entry into the change set. Zeroing takes another path: Enter posts a
 * question, and the matching answer posts a command to data processing. edited_row_ ties the two
 * halves of a factor edit together, so it is set when the screen is shown, before an editor opens.
 */
#include "gui/downforce/down_force/down_force_cal_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/downforce/down_force/kv_pin_section.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

constexpr uint32_t kCalOneSecondMask = 0x10;
constexpr int32_t kCalBackgroundStyle = 10;
// Factors are shown and typed a thousand times larger than stored, so open_editor multiplies by
// this and load_pin_factor_of_entry divides by it.
constexpr double kCalFactorShown = 1000.0;
constexpr double kCalLowestFactor = 0.01;
constexpr double kCalHighestFactor = 0.5;

}  // namespace

// Typing 150 gives 0.15, 5 gives 0.005 and is raised to 0.01, and 900 is lowered to 0.5. A null or
// unreadable text ends at 0.01, so a factor of zero is never returned.
float load_pin_factor_of_entry(const char* text) {
  double typed = 0.0;
  if (text == nullptr || !veltrin::config::read_typed_number(text, &typed)) typed = 0.0;
  return static_cast<float>(std::clamp(typed / kCalFactorShown, kCalLowestFactor, kCalHighestFactor));
}

DownForceCalScreen::DownForceCalScreen(int32_t window_id)
    : ConfigScreen(window_id), list_(kSectionLinesBetweenRows, 1) {
  auto producer = std::make_unique<KVPinProducer>();
  // The plain pointer is taken before the move because the list owns the producer afterwards;
  // producer_ must not be deleted here.
  producer_ = producer.get();
  list_.add_producer(std::move(producer));
  std::array<TextBoxDescriptor, kDownForceCalHeaderBoxCount> header = kDownForceCalHeaderBoxes;
  set_text_boxes(header.data(), header_.data(), kDownForceCalHeaderBoxCount);
}

DownForceCalScreen::~DownForceCalScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void DownForceCalScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int32_t keep_row = 1;
  show_with_params(data, widget, 0, &keep_row);
  set_title(TextSpec{0, "Down Force Calibration", nullptr});
  list_.set_area(drawing_area(), kDownForceCalRowArea);
  if (data) data->register_subscriber(this, window_id(), kCalOneSecondMask, 0, 0, 0);
  // A side parameter outside the row block falls back to row 0, since edited_row_ later indexes
  // the live rows and the gain edit.
  edited_row_ = side_param1() >= 0 && side_param1() < kDownForceBlockRows ? side_param1() : 0;
  update(data, 0);
}

// Without a model the header falls back to pounds. A redraw is queued when first is 1, so the
// direct call from show_screen, which passes 0, queues none here.
void DownForceCalScreen::update(GuiData data, int first) {
  list_.update(data);
  const bool metric = data && data->display_config().display_units == 1;
  header_[kDownForceCalReadingHeader].set_text(drawing_area(),
                                               TextSpec{0, metric ? "Load Cell\nkg" : "Load Cell\nlbs", nullptr});
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void DownForceCalScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCalBackgroundStyle, 0);
  draw_frame(cr);
  // An open editor replaces the list and the headers, so drawing stops here after the editor is
  // painted.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  list_.draw(cr);
  draw_text_boxes(cr);
}

void DownForceCalScreen::update_enter_label() {
  update_nav_buttons();
  // While an editor is open, the Zero All and scroll labels below must not overwrite the buttons
  // set so far.
  if (selection_window().is_open()) return;
  set_enter_button(1, 0, TextSpec{0, "Zero\nAll", nullptr});
  set_up_button(list_.can_scroll_up() ? TextArg() : TextArg(" "), 0, 0);
  set_down_button(list_.is_overflowing() ? TextArg() : TextArg(" "), 0, 0);
}

// Items other than the factor entry close the editor. For the factor, the pad starts with the live
// value: a stored 0.15 appears as 150.00, and a missing model gives 0.00.
void DownForceCalScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  if (item != kFactorEntry) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  char title[96];
  std::snprintf(title, sizeof title, "Row %d Tessik Pin Calibration Factor", edited_row_ + 1);
  editor.open(item, selection_mode::kNumberPad, title, -1, -1);
  const GuiData model = data();
  const float factor =
      model ? model->live().down_force.rows[static_cast<std::size_t>(edited_row_)].calibration_factor : 0.0f;
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", factor * kCalFactorShown);
  editor.set_edit_text(-1, text);
  update_enter_label();
}

int DownForceCalScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  // Item 0 is what open_editor uses for the closed state, so the press belongs to the rows
  // underneath.
  if (item == 0 && event != nullptr) list_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  return item;
}

// Returns 0 once the change set accepts the factor. On a refusal it returns the same item with the
// error message filled in.
int DownForceCalScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kFactorEntry) return item;
  const cfg::ValidationResult verdict = cfg::set_planter_sensors_load_row_gain(
      setup_change_set(), static_cast<unsigned>(edited_row_), load_pin_factor_of_entry(text));
  if (verdict.ok) return 0;
  result->ok = false;
  result->message = TextSpec{0, "Error saving calibration values", nullptr}.translated();
  return item;
}

void DownForceCalScreen::browse_enter() {
  Popup popup;
  popup.set_text(TextSpec{0,
                          "You are about to calibrate all of the down force sensors to zero.  Raise the planter before "
                          "proceeding.  Continue with zero calibration?",
                          nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(kZeroAllTag);
  popup.post();
}

void DownForceCalScreen::on_popup_answer(int tag, int button) {
  // Nothing is sent before this point; a different tag or button leaves the sensors as they are.
  if (tag != kZeroAllTag || button != 1) return;
  auto* packet = new_data_proc_command_packet<DownForceCommandPacket>();
  packet->command.set_auto_zero_all_load_sensors(true);
  ThreadComm::data_proc_in_post(packet);
}

void DownForceCalScreen::browse_up() {
  if (!list_.can_scroll_up()) return;
  list_.scroll_up();
  update_enter_label();
}

void DownForceCalScreen::browse_down() {
  if (!list_.is_overflowing()) return;
  list_.scroll_down();
  update_enter_label();
}

int DownForceCalScreen::scroll(int, int) { return 0; }

void DownForceCalScreen::back() { back_from_setup_editor(*this); }

}  // namespace Gui
