/*
 * Drives a Kalvorn test screen as a small state machine whose state is the selection window's
 * active item. Pressing the start button posts the start command and moves to waiting; update then
 * compares the test record with the last state it handled and advances, leaves for the hub or
 * raises a popup. open_editor makes the visible boxes and start button match the state, and draw
 * paints them with the derived screen's hooks in between. The derived screens supply the record,
 * payload and texts, while the traits supply the commands, layout and redraw rate.
 */
#include "gui/downforce/kalvorn/kalvorn_test_base.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <new>

#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr int kKalvornPanelStyle = 10;
constexpr int kKalvornPressStyle = 11;
constexpr int kKalvornNavColour = 1;
constexpr int kKalvornLabelFont = 28;
constexpr int kKalvornLabelMinFont = 20;
constexpr int kKalvornDashboardWindow = 0;
constexpr Rect kKalvornPanel{1, 51, 538, 428};
constexpr Point kKalvornImageAt{31, 271};
constexpr char kKalvornImage[] = "./images/DriveMotorCalibration.png";
constexpr int kKalvornMaxPayload = 4;

const char* kalvorn_command_name(int command) {
  switch (command) {
    case PROC_CMD_START_KALVORN_AIR_PURGE_TEST:
      return "PROC_CMD_START_KALVORN_AIR_PURGE_TEST";
    case PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST:
      return "PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST";
    case PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST:
      return "PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST";
    case PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST:
      return "PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST";
    case PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST:
      return "PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST";
    case PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST:
      return "PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST";
    default:
      return "?";
  }
}

const char* kalvorn_gui_state_name(int state) {
  static constexpr const char* kNames[kKalvornGuiStates] = {"PREPARE_TO_TEST", "WAITING_FOR_AUTOLOAD",
                                                            "TEST_IN_PROGRESS", "TEST_COMPLETE", "TEST_FAILED"};
  // The range check guards the table lookup, since the active item need not be one of the test
  // states.
  return state >= 0 && state < kKalvornGuiStates ? kNames[state] : "?";
}

SettingButtonDescriptor kalvorn_start_button(const Rect& rect) {
  return {0,  kKalvornPressStyle, rect, TextSpec{0, "Press to Continue", nullptr}, TextArg(), kLabelOnlyLayout, {}, -1,
          -1, -1,                 nullptr, 0};
}

}  // namespace

TextBoxDescriptor kalvorn_test_box(int id, const char* text, Rect rect, int size, RgbColor colour) {
  constexpr int kKalvornMinFont = 12;
  // The minimum font must not exceed the requested size: size 20 may shrink to 12, while size 10
  // keeps 10 as its minimum.
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, size, std::min(size, kKalvornMinFont), 0, 0,
          RgbColor{0, 0, 0}, colour, {}};
}

const char* kalvorn_record_state_name(int state) {
  static constexpr const char* kNames[] = {"IDLE",
                                           "WAITING",
                                           "TEST_RESULT_ACTIVE",
                                           "TEST_RESULT_COMPLETE",
                                           "TEST_RESULT_STOPPED_USER",
                                           "TEST_RESULT_STOPPED_AUTOLOAD_RELEASED",
                                           "TEST_RESULT_STOPPED_ERROR",
                                           "TEST_RESULT_STOPPED_UNKNOWN"};
  return state >= 0 && state < static_cast<int>(std::size(kNames)) ? kNames[state] : "?";
}

// The traits are copied, but the title, class name, refusal and debug option pointers inside them
// are used later and must outlive the screen.
KalvornTestBase::KalvornTestBase(int32_t window_id, const KalvornTestTraits& traits)
    : ConfigScreen(window_id), traits_(traits) {
  const SettingButtonDescriptor row = kalvorn_start_button(traits.start_button_rect);
  set_setting_buttons(&row, &start_button_, 1);
  start_button_.label_box().set_fonts(kKalvornLabelFont, kKalvornLabelMinFont, 0);
  // Bounds the copy below to the fixed arrays: a count of 15 becomes 13 and a negative one becomes
  // 0.
  box_count_ = std::clamp(traits.box_count, 0, kMaxBoxes);
  std::copy_n(traits.boxes, box_count_, box_rows_.begin());
  set_text_boxes(box_rows_.data(), boxes_.data(), box_count_);
  // Everything starts hidden; open_editor reveals what belongs to the state being opened.
  for (TextBox& box : boxes_) box.set_hidden(true);
  start_button_.set_style(nullptr, kHiddenButtonStyle, 0);
}

KalvornTestBase::~KalvornTestBase() {
  // The model holds this screen as a subscriber, so the registration has to end before the object
  // does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  // The picture is loaded on first use and stays null if it was never drawn.
  if (image_ != nullptr) cairo_surface_destroy(image_);
}

int KalvornTestBase::gui_state() const { return selection_window().active_item(); }

bool KalvornTestBase::kalvorn_configured(const GuiDataImpl& data) {
  return (data.live().system_info.feature_status[kFeatureKalvornDownForce] & kFeatureConfigured) != 0;
}

// The option is read through its pointer on every call, so a change takes effect while the screen
// is open.
bool KalvornTestBase::logging() const { return traits_.debug_option != nullptr && *traits_.debug_option != 0; }

void KalvornTestBase::log_line(const std::string& text) const {
  debug_printf(DLOG_TS "%s %s\n", get_current_time_us(), traits_.class_name, text.c_str());
}

void KalvornTestBase::show_screen(GuiData data, GtkWidget* widget) {
  if (traits_.logs_show_and_redraws && logging()) log_line("show");
  show_with_params(data, widget);
  // The button and boxes were built without a widget, so they are given the drawing area once
  // show_with_params has run.
  start_button_.set_widget(drawing_area());
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, traits_.title, nullptr});
  if (data) {
    data->register_subscriber(this, window_id(), traits_.masks[0], traits_.masks[1], traits_.masks[2],
                              traits_.masks[3]);
  }
  update(data, 1);
  // Opening the prepare state after the update makes the screen start there whatever the record
  // says.
  open_editor(kKalvornPrepareToTest, -1);
  update_enter_label();
}

// Follows the test record, refreshes the texts and decides whether to queue a redraw. A first of 1
// forces the redraw but does not bypass the check for a changed record state.
void KalvornTestBase::update(GuiData data, int first) {
  if (!data) return;
  const GuiDataImpl& model = *data;
  const int state = gui_state();
  const int test_state = record_state(model);
  bool changed = false;
  // Acts once per record change and only while a test is waiting or running. A result left by an
  // earlier run is therefore harmless: while waiting, a record of 3 is merely remembered, then 2
  // starts progress and the next 3 completes it.
  if (is_running(state) && test_state != last_test_state_) {
    changed = true;
    if (logging()) log_line(std::string("update_screen results ") + kalvorn_record_state_name(test_state));
    switch (test_state) {
      case kKalvornRecordActive:
        if (state == kKalvornWaitingForAutoload) set_state(kKalvornTestInProgress);
        break;
      case kKalvornRecordComplete:
        if (state == kKalvornTestInProgress) set_state(kKalvornTestComplete);
        break;
      case kKalvornRecordStoppedUser:
        if (state == kKalvornTestInProgress) {
          // The prepare state is restored before leaving, so the screen no longer counts as
          // running.
          select_item(kKalvornPrepareToTest, -1, 0);
          go_to_hub();
        }
        break;
      case kKalvornRecordStoppedAutoloadReleased:
      case kKalvornRecordStoppedError:
      case kKalvornRecordStoppedUnknown:
        // The GUI state stays in progress until the popup is answered; remembering the record
        // state below keeps the next update from posting the popup again.
        if (state == kKalvornTestInProgress) post_popup(failure_text(model, test_state), kStopAndHubTag);
        break;
      default:
        break;
    }
    last_test_state_ = test_state;
  }
  // The texts are refreshed even when no redraw follows, so the next drawing shows current values.
  update_texts(model);
  if (drawing_area() == nullptr) return;
  const int64_t now = get_monotonic_time_us();
  if (!changed && first != 1) {
    // The state is read again because the switch may have changed it. Unforced redraws happen only
    // in progress and once more than the interval has passed: with an interval of 500000, an
    // update 400000 microseconds after the last redraw queues nothing.
    if (gui_state() != kKalvornTestInProgress || now - last_redraw_us_ <= traits_.redraw_interval_us) return;
  }
  if (traits_.logs_show_and_redraws && logging()) log_line("update_screen redraw");
  last_redraw_us_ = now;
  ++update_redraws_;
  gtk_widget_queue_draw(drawing_area());
}

// Makes the given item the active state and rebuilds what is visible from nothing, so no box of
// the previous state lingers. An item outside the test states shows no boxes and hides the start
// button.
void KalvornTestBase::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
  for (TextBox& box : boxes_) box.set_hidden(true);
  start_button_.set_style(drawing_area(), item == kKalvornPrepareToTest ? kKalvornPressStyle : kHiddenButtonStyle, 0);
  if (item >= 0 && item < kKalvornGuiStates) {
    for (int i : traits_.state_boxes[static_cast<std::size_t>(item)]) {
      // The first index out of range ends the list, so {0, 2, -1, -1, -1} shows boxes 0 and 2 and
      // any entry after a -1 is ignored.
      if (i < 0 || i >= box_count_) break;
      boxes_[static_cast<std::size_t>(i)].set_hidden(false);
    }
  }
  // The hook runs after the boxes are revealed, so a derived screen can still adjust them before
  // the redraw.
  state_shown(item);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KalvornTestBase::state_shown(int) {}

// Labels the keys to match their handlers: Enter appears in the result states that browse_enter
// accepts, Cancel in the running states that browse_up accepts.
void KalvornTestBase::update_enter_label() {
  const int state = gui_state();
  const bool results = state == kKalvornTestComplete || state == kKalvornTestFailed;
  enter_box().set_text(drawing_area(), TextArg(results ? translate("Enter") : ""));
  set_enter_button(kKalvornNavColour, 0, TextArg());
  set_up_button(is_running(state) ? TextArg(TextSpec{0, "Cancel", nullptr}) : TextArg(), kKalvornNavColour, 0);
  set_down_button(TextArg(), kKalvornNavColour, 0);
  selection_window().clear_routing_flags();
}

bool KalvornTestBase::start_ready(const GuiDataImpl&) { return true; }

// Handles the start press. The unchanged item is returned when the press does not apply or is
// refused; after the command is posted the waiting state is returned instead.
int KalvornTestBase::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index != 0 || item != kKalvornPrepareToTest || !gui_data()) return item;
  if (!kalvorn_configured(*gui_data())) {
    post_popup(translate(traits_.refusal), -1);
    return item;
  }
  // No popup is added here because start_ready has already posted its own.
  if (!start_ready(*gui_data())) return item;
  send_start();
  return kKalvornWaitingForAutoload;
}

int KalvornTestBase::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void KalvornTestBase::post_popup(const std::string& text, int tag) const {
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  // A negative tag leaves the popup without a screen callback, so its answer does not reach
  // on_popup_answer with a tag to act on.
  if (tag >= 0) popup.set_screen_callback(tag);
  popup.post();
}

void KalvornTestBase::set_box_text(int box, const std::string& text) {
  // Indexes beyond the boxes in use are ignored, so a derived screen may name a box its layout
  // does not have.
  if (box < 0 || box >= box_count_) return;
  text_box(box).set_text(drawing_area(), TextArg(text.c_str()));
}

void KalvornTestBase::send_start() {
  if (!gui_data()) return;
  std::vector<int32_t> values = start_payload(*gui_data());
  // The packet has room for four values, so a longer payload is cut: six values become the first
  // four. A shorter one is not padded here, and the copy writes just the values given.
  values.resize(std::min<std::size_t>(values.size(), kKalvornMaxPayload));
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<kKalvornMaxPayload>>();
  packet->type = traits_.start_command;
  std::copy(values.begin(), values.end(), packet->values.begin());
  if (logging()) {
    std::string line = std::string("_send_start_packet ") + kalvorn_command_name(traits_.start_command) + " values";
    for (int32_t v : values) line += " " + std::to_string(v);
    log_line(line);
  }
  // Posting comes last, after the packet is filled and the line logged, because the packet then
  // belongs to the data processing queue.
  ThreadComm::data_proc_in_post(packet);
}

void KalvornTestBase::send_stop() const {
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<0>>();
  packet->type = traits_.stop_command;
  if (logging()) log_line(std::string("_send_stop_packet ") + kalvorn_command_name(traits_.stop_command));
  ThreadComm::data_proc_in_post(packet);
}

// Shared by Home, Back and Cancel; outside the running states it logs but sends no stop.
void KalvornTestBase::abort_test_if_running() {
  const int state = gui_state();
  if (logging()) log_line(std::string("_abort_test_if_running active_setting=") + kalvorn_gui_state_name(state));
  if (!is_running(state)) return;
  send_stop();
  if (traits_.abort_returns_to_prepare) select_item(kKalvornPrepareToTest, -1, 0);
}

void KalvornTestBase::go_to_hub() const { show_window(kHubWindow, -1, -1, 1, -1); }

void KalvornTestBase::on_popup_answer(int tag, int) {
  // The hub popup's tag is 0, which is why post_popup treats 0 as a real tag and only negative
  // values as none.
  if (tag != kStopAndHubTag) return;
  send_stop();
  go_to_hub();
}

void KalvornTestBase::home() {
  abort_test_if_running();
  show_window(kKalvornDashboardWindow, 0, 0, 1, -1);
}

void KalvornTestBase::back() {
  abort_test_if_running();
  show_previous_window(1);
}

void KalvornTestBase::browse_enter() {
  const int state = gui_state();
  if (state == kKalvornTestComplete || state == kKalvornTestFailed) go_to_hub();
}

void KalvornTestBase::browse_up() {
  if (!is_running(gui_state())) return;
  abort_test_if_running();
  // The abort returns to prepare only where the traits ask for it, so Cancel selects that state
  // itself for the other screens.
  select_item(kKalvornPrepareToTest, -1, 0);
  go_to_hub();
}

int KalvornTestBase::scroll(int, int) { return 0; }

void KalvornTestBase::prepare_draw(const GuiDataImpl&, int) {}

void KalvornTestBase::draw_content(cairo_t*, const GuiDataImpl&, int) {}

void KalvornTestBase::draw_image(cairo_t* cr) {
  // Cairo returns an error surface rather than null when loading fails, so a missing picture is
  // tried once and then skipped by the status check on later draws.
  if (image_ == nullptr) image_ = cairo_image_surface_create_from_png(kKalvornImage);
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) return;
  cairo_set_source_surface(cr, image_, kKalvornImageAt.x, kKalvornImageAt.y);
  cairo_paint(cr);
}

// Paints from back to front, each step covering the ones before. Without GUI data the data hooks
// are skipped, but the frame, panel, button and boxes still appear.
void KalvornTestBase::draw(cairo_t* cr) {
  const GuiData data = gui_data();
  const int state = gui_state();
  if (data) prepare_draw(*data, state);
  draw_frame(cr);
  draw_button(cr, kKalvornPanel, kKalvornPanelStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (data) draw_content(cr, *data, state);
  if (shows_image(state)) draw_image(cr);
}

}  // namespace Gui
