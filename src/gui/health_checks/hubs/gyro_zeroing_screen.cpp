/*
 * Posts a gyro offset request to the data processing thread and follows the answer through the
 * shared record tests().gyro_offset, which update() compares with the last state and change count
 * it saw. A fresh answer goes to act_on_answer(), which stores the value, reports the result and
 * closes the open page. Touches reach apply_choice() and typed text reaches apply_value(); both
 * return the item to show next, and open_editor() sets that page up. The active item of the
 * selection window is the only page state, so handlers that change it read it first.
 */
#include "gui/health_checks/hubs/gyro_zeroing_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/text/enum_names/enum_names.h"
#include "dataproc/commands/gyro_offset.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/diagnostic_model/diagnostic_value_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;
using GyroScreen = GyroZeroingScreen;

// The three masks go to register_subscriber() in show_screen() and belong together as one
// subscription.
constexpr uint32_t kGyroZeroMask0 = 0x40040408;
constexpr uint32_t kGyroZeroMask1 = 0x5;
constexpr uint32_t kGyroZeroMask2 = 0x10000000;
constexpr int kGyroZeroPressStyle = 11;
constexpr int kGyroZeroBackgroundStyle = 10;
constexpr int kGyroZeroArrowColour = 1;
constexpr int kRadarCalibrationWindow = 46;
constexpr int kGpsSetupWindow = 23;
constexpr int32_t kGyroRequest = 1;
constexpr int32_t kGyroAbort = 2;

// Record states.
constexpr int kGyroIdle = 0;
constexpr int kGyroActive = 1;
constexpr int kGyroAborted = 2;
constexpr int kGyroIncomplete = 3;
constexpr int kGyroTimeout = 4;
constexpr int kGyroError = 5;
constexpr int kGyroSuccess = 6;

// Indexed by the record state, so the order must follow the constants above, from kGyroIdle at 0
// to kGyroSuccess at 6. act_on_answer() checks that range before it looks up a name.
constexpr const char* kGyroStateNames[] = {"_IDLE",    "_ACTIVE", "_ABORTED", "_INCOMPLETE",
                                           "_TIMEOUT", "_ERROR",  "_SUCCESS"};

// The button covers y 110 to 189, between the message box, which ends at 99, and the offset label,
// which starts at 195. A touch on it therefore never falls in one of the boxes that apply_choice()
// tests first.
const SettingButtonDescriptor kZeroButtonRow{
    0, kGyroZeroPressStyle, {60, 110, 420, 80}, TextSpec{0, "Press to Zero", nullptr}, TextArg(), kLabelOnlyLayout, {},
    -1, -1, -1, nullptr, 0};

TextBoxDescriptor gyro_label(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kBlack, kWhite, {}};
}

TextBoxDescriptor gyro_value(int32_t id, Rect rect, TextBoxFormat format = {}) {
  return {id, TextArg(), rect, kAlignCentre, 18, 16, 0, 1, kBoxGrey, kBlack, format};
}

// The rows stand in the order of the box constants of the class, kMessageBox to kGpsValue, which
// index this table and text_boxes_ alike. The rectangles also serve as touch areas in
// apply_choice(), so moving a box moves its touch area too. Each live value starts where its label
// ends, at y 360, which leaves no dead strip between them.
const std::array<TextBoxDescriptor, GyroScreen::kTextBoxes> kGyroZeroBoxes = {{
    // 24, not 28, at the least: the idle message fits the box in the display's font.
    gyro_label(0, "", {30, 20, 480, 80}, 48, 24),
    gyro_label(1, "Zero Offset", {205, 195, 125, 50}, 18, 16),
    gyro_value(2, {205, 245, 125, 50}, TextBoxFormat{TextArg("%.2f %%"), {}, 0.0f, 1.0f, {}, {}, {}}),
    gyro_label(3, "Radar Speed", {25, 310, 125, 50}, 18, 16),
    gyro_value(4, {25, 360, 125, 50}),
    gyro_label(5, "Turn Rate", {205, 310, 125, 50}, 18, 16),
    gyro_value(6, {205, 360, 125, 50}),
    gyro_label(7, "GPS Speed", {385, 310, 125, 50}, 18, 16),
    gyro_value(8, {385, 360, 125, 50}),
}};

const TextSpec kIdleMessage{0, "You are about to zero the gyro.\nStop the tractor before proceeding.", nullptr};
const TextSpec kRequestingMessage{0, "Requesting a new zero offset\nvalue from the SRMs ...", nullptr};

// The record carries hundredths of a percent: 1234 gives 1234 * 100 / 10000 = 12.34 percent.
double offset_percent(uint16_t hundredths) { return hundredths * 100.0 / 10000.0; }

// The configured offset in hundredths of a percent, as the request sends it.
int16_t request_value(float offset) {
  // Rounding to float before the division absorbs the error of the stored float. An offset of 0.29
  // is held as 0.28999999, and times 10000 that rounds back to 2900, which gives 29; straight
  // truncation would give 28. The largest offset the entry page names, 100.00, gives 10000 and
  // fits an int16_t.
  const auto scaled = static_cast<float>(offset * 10000.0);
  return static_cast<int16_t>(static_cast<double>(scaled) / 100.0);
}

void post_gyro_command(int32_t request, int16_t value) {
  // The packet comes from the inbox's own allocator, and all three fields are set in one
  // assignment.
  auto* packet =
      static_cast<DataProcGyroOffsetPacket*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcGyroOffsetPacket)));
  *packet = {PROC_CMD_GYRO_OFFSET, request, value};
  // Posting comes last, because the other thread may read the packet as soon as it is queued.
  ThreadComm::data_proc_in_post(packet);
}

// Both the measured and the typed offset, in percent, are stored through here, so both meet the
// same setter and its verdict.
ValidationResult store_offset(float offset) {
  return veltrin::config::set_planter_sensors_gyro_zero_offset(setup_change_set(), offset);
}

void show_ok_popup(const std::string& text) {
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.post();
}

// The right and bottom edges are outside. A box at x 205 with width 125 takes 205 to 329, so boxes
// that touch never both claim a point.
bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Called for the three failure states only; kGyroError has no case of its own and takes the
// default text.
const char* failure_text(int state) {
  switch (state) {
    case kGyroIncomplete:
      return "Setting Gyro Zero Offset failed - the SRM did not complete finding an offset";
    case kGyroTimeout:
      return "Setting Gyro Zero Offset failed - no SRMs responded with a new offset value";
    default:
      return "Setting Gyro Zero Offset failed - there was an internal error";
  }
}

}  // namespace

// The rows are copied into a member, so the descriptors and the boxes passed on here live as long
// as the screen does.
GyroZeroingScreen::GyroZeroingScreen(int32_t window_id) : ConfigScreen(window_id), text_box_rows_(kGyroZeroBoxes) {
  set_setting_buttons(&kZeroButtonRow, &button_, kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
  button_.label_box().set_fonts(48, 28, 0);
}

// The subscription was made with this pointer, so it has to end before the object does. Without
// GUI data there is nothing to unregister from.
GyroZeroingScreen::~GyroZeroingScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int GyroZeroingScreen::state() const { return selection_window().active_item(); }

// The static empty record lets this return a valid reference before the screen has data.
const GyroOffsetStatus& GyroZeroingScreen::record() const {
  static const GyroOffsetStatus kNoRecord{};
  return data() ? data()->tests().gyro_offset : kNoRecord;
}

float GyroZeroingScreen::configured_offset() const {
  return data() ? data()->config().config.config().sensors().gyro().zero_offset() : 0.0f;
}

// The option is tested first, so that a normal run neither reads the record nor formats a line.
void GyroZeroingScreen::trace(const char* handler) const {
  if (opt::d_gyro_offset == 0) return;
  const GyroOffsetStatus& r = record();
  debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::%s active=%d r->state=%d r->g_o=%.2f%% r->usec=%.6fS\n",
               get_current_time_us(), handler, state(), static_cast<int>(r.state), offset_percent(r.value),
               static_cast<double>(r.remaining_us) / 1e6);
}

void GyroZeroingScreen::show_screen(GuiData data, GtkWidget* widget) {
  debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::show\n", get_current_time_us());
  // The boxes and the button take drawing_area() below, so this call, which receives the widget,
  // has to come before them.
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  button_.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kGyroZeroMask0, kGyroZeroMask1, kGyroZeroMask2, 0);
  set_title(TextSpec{0, "Gyro Zero Offset", nullptr});
}

void GyroZeroingScreen::update(GuiData data, int first) {
  if (!data) return;
  // Any display unit other than 1 is treated as 0, so the formatters below see just these two
  // values.
  units_ = data->display_config().display_units == 1 ? 1 : 0;
  // Read once before the answer is handled, since act_on_answer() may return the page to idle.
  const int active = state();
  if (active != kIdle) trace("update_screen");
  const GyroOffsetStatus& answer = data->tests().gyro_offset;
  // The change count catches an answer that ends in the same state as the one before. Two
  // successes in a row both read 6, and only state_changes tells them apart. The saved values
  // start at -1, so the first record seen normally counts as a change.
  if (answer.state != last_state_ || answer.state_changes != last_state_changes_) {
    act_on_answer(active, answer);
    last_state_ = answer.state;
    last_state_changes_ = answer.state_changes;
  }
  // The values are refreshed after the answer is handled, so a newly stored offset can show in the
  // same update.
  _update_values();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void GyroZeroingScreen::act_on_answer(int active, const GyroOffsetStatus& answer) {
  const int new_state = answer.state;
  if (opt::d_gyro_offset != 0) {
    // The range check protects the name table; a state outside 0 to 6 is logged by its number.
    if (new_state >= kGyroIdle && new_state <= kGyroSuccess) {
      debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::update_screen r->state changed to %s\n",
                   get_current_time_us(), kGyroStateNames[new_state]);
    } else {
      debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::update_screen r->state changed to unknown %d\n",
                   get_current_time_us(), new_state);
    }
  }
  // Every answer ends an open editor or request; a request still running
  // leaves the requesting page alone.
  const bool leave = new_state == kGyroActive ? active != kIdle && active != kRequesting : active != kIdle;
  // An answer is stored only while the requesting page is open. A success that arrives after the
  // request was aborted, or one left from an earlier run, changes nothing in the configuration.
  // With the page open, a value of 125 is stored as 1.25 percent, and the popup names that number
  // whether or not the setter took it.
  if (new_state == kGyroSuccess && active == kRequesting) {
    const double percent = offset_percent(answer.value);
    const bool stored = store_offset(static_cast<float>(percent)).ok;
    show_ok_popup(format_with_number(TextSpec{0,
                                              stored ? "Gyro Zero Offset successfully set to %.2f %%"
                                                     : "Setting Gyro Zero Offset failed - SRM returned %.2f %%",
                                              nullptr},
                                     percent));
  }
  // The decision was made from the page that was open on entry, before any popup was posted.
  if (leave) {
    if (opt::d_gyro_offset != 0) {
      debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::update_screen _select_active_setting(_ACTIVE_SETTING_IDLE)\n",
                   get_current_time_us());
    }
    return_to_idle();
  }
  // These popups do not depend on the open page. An aborted request is not among them and ends
  // without a message.
  if (new_state == kGyroIncomplete || new_state == kGyroTimeout || new_state == kGyroError) {
    show_ok_popup(translate(failure_text(new_state)));
  }
  if (opt::d_gyro_offset != 0) {
    debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::update_screen state change finalized\n",
                 get_current_time_us());
  }
}

void GyroZeroingScreen::_update_values() {
  GtkWidget* widget = drawing_area();
  // Written before the data check, so the box shows 0.00 % rather than stale text when there is no
  // data.
  text_boxes_[kZeroOffsetValue].set_float_value(widget, units_, 1, configured_offset());
  if (!data()) return;
  const GuiDisplayData& live = data()->live();
  const veltrin::config::PlanterConfig& config = data()->config().config.config();
  // Holds pointers into the GUI data and is used only within this call.
  const DiagnosticTextSources sources{&live, &config, &diag_.update_diagnostic_info(data())};
  std::string radar;
  format_radar_speed(sources, units_, radar, nullptr, false, false, nullptr, true);
  text_boxes_[kRadarValue].set_text(widget, TextArg(radar.c_str()));
  std::string turn_rate;
  // With compensation switched off, the box says so in place of a rate.
  if (config.srm().turning_rate_comp_mode() == veltrin::config::PlanterConfig_SRM::TURNING_RATE_COMP_OFF) {
    turn_rate = TextSpec{0, "Off", nullptr}.translated();
  } else {
    format_gyro(sources, turn_rate, nullptr, false, true, false);
  }
  text_boxes_[kTurnRateValue].set_text(widget, TextArg(turn_rate.c_str()));
  std::string gps;
  format_gps_speed(live.gps_state, units_, &gps, nullptr, true);
  text_boxes_[kGpsValue].set_text(widget, TextArg(gps.c_str()));
}

void GyroZeroingScreen::send_request() {
  debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::_send_proc_cmd_gyro_offset_request sending GYRO_OFFSET_REQUEST\n",
               get_current_time_us());
  // The request carries the offset now configured, in hundredths of a percent: 1.25 is sent as
  // 125.
  post_gyro_command(kGyroRequest, request_value(configured_offset()));
}

void GyroZeroingScreen::abort_request_if_active() {
  // The page is kept in a local because it decides both whether there is anything to close and
  // whether an abort must be sent.
  const int active = state();
  if (active == kIdle) return;
  trace("_abort_request_if_active");
  // Only a running request needs the other thread to be told. The typed entry and the mode list
  // are simply closed.
  if (active == kRequesting) {
    debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::_abort_request_if_active sending GYRO_OFFSET_ABORT\n",
                 get_current_time_us());
    post_gyro_command(kGyroAbort, 0);
  }
  debug_printf(DLOG_TS "gyro_offset GyroZeroingScreen::_abort_request_if_active _select_active_setting(_ACTIVE_SETTING_IDLE)\n",
               get_current_time_us());
  return_to_idle();
}

void GyroZeroingScreen::return_to_idle() { select_item(kIdle, -1, 0); }

void GyroZeroingScreen::home() {
  trace("home_button_clicked");
  // Has to come before the window changes, or the data processing thread would go on with a
  // request nobody waits for.
  abort_request_if_active();
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void GyroZeroingScreen::back() {
  trace("back_button_clicked");
  // Read before the abort, which itself returns to idle. Read afterwards it would be idle every
  // time, and one press would both close an editor and leave the screen.
  const int active = state();
  abort_request_if_active();
  if (active == kIdle) show_previous_window(1);
}

void GyroZeroingScreen::update_enter_label() {
  // Sets the usual labels first. Only the idle page then replaces Up and Down, to match what
  // browse_up() and browse_down() do there.
  update_nav_buttons();
  if (state() != kIdle) return;
  set_up_button(TextSpec{0, "Advanced\nSetup", nullptr}, kGyroZeroArrowColour, 0);
  set_down_button(TextSpec{0, "Manual\nValue\nEntry", nullptr}, kGyroZeroArrowColour, 0);
}

void GyroZeroingScreen::open_editor(int item, int) {
  GtkWidget* widget = drawing_area();
  button_.set_style(widget, kGyroZeroPressStyle, 0);
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kIdle:
    case kRequesting:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      // Both pages share the message box, so its text is set on each change between them.
      text_boxes_[kMessageBox].set_text(widget, item == kIdle ? kIdleMessage : kRequestingMessage);
      break;
    case kManualEntry: {
      editor.open(item, selection_mode::kNumberPad, translate("Gyro Offset percentage (0.00 to 100.00)"), -1, -1);
      char text[32];
      // The field starts with the configured offset at two decimals, the same precision the
      // request uses. snprintf cuts a longer text to the buffer.
      std::snprintf(text, sizeof text, "%.2f", static_cast<double>(configured_offset()));
      editor.set_edit_text(-1, text);
      break;
    }
    case kCompModeList: {
      editor.open(item, selection_mode::kList, translate("Turning Rate Compensation Mode"), -1, -1);
      // Falls back to mode 0 without data.
      const int configured = data() ? data()->config().config.config().srm().turning_rate_comp_mode() : 0;
      // The choices come from the limits of the configuration field, so the list offers what that
      // table allows. Each item carries its mode as its value, which apply_choice() reads back;
      // the row number is not the mode.
      for (const auto mode : veltrin::config::PlanterConfig_CTSRM_turning_rate_comp_mode_limits().options) {
        editor.add_item(mode, veltrin::config::kTurningRateCompModeNames.name(mode).translated(), nullptr, 0,
                        kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        // Works on the item just added, so it must stay inside the loop.
        if (mode == configured) editor.select_last();
      }
      break;
    }
    default:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Comes after the switch because the labels depend on the page that editor.open() has just set.
  update_enter_label();
}

int GyroZeroingScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index,
                                    EditResult* result) {
  trace("_process_details_button_release");
  // A negative row means no list item was hit, and the list then stays open.
  if (item == kCompModeList && row >= 0) {
    const int32_t mode = selection_window().item_value(row);
    const ValidationResult verdict = veltrin::config::set_srm_turning_rate_comp_mode(
        setup_change_set(), static_cast<veltrin::config::PlanterConfig_SRM_TurningRateCompMode>(mode));
    result->ok = verdict.ok;
    result->message = verdict.message;
    // A refused mode keeps the list open, with the setter's message in the result.
    return verdict.ok ? kIdle : kCompModeList;
  }
  if (item != kIdle || event == nullptr) return item;
  // The event is in widget coordinates, while the box rectangles start at the corner of the
  // content area.
  const int x = static_cast<int>(event->x - kConfigContent.x);
  const int y = static_cast<int>(event->y - kConfigContent.y);
  const auto hit = [&](int box) { return inside(kGyroZeroBoxes[static_cast<std::size_t>(box)].rect, x, y); };
  if (hit(kRadarLabel) || hit(kRadarValue)) {
    show_window(kRadarCalibrationWindow, 0, 0, 1, -1);
    // The item is returned unchanged, so this screen is still on its idle page when the operator
    // comes back.
    return item;
  }
  if (hit(kTurnRateLabel) || hit(kTurnRateValue)) return kCompModeList;
  if (hit(kGpsLabel) || hit(kGpsValue)) {
    show_window(kGpsSetupWindow, 0, 0, 1, -1);
    return item;
  }
  // Only the value opens the entry page; its label, unlike those of the live values, is not a
  // touch area.
  if (hit(kZeroOffsetValue)) return kManualEntry;
  if (button_index == kZeroButton) {
    // The request is sent before the page changes. From then on, update() waits for the record to
    // move.
    send_request();
    return kRequesting;
  }
  return item;
}

int GyroZeroingScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  trace("_process_enter_button_selection");
  // A mode is applied when its row is touched, in apply_choice(), so Enter only closes the list.
  if (item == kCompModeList) return kIdle;
  if (item != kManualEntry) return item;
  const auto typed = veltrin::config::typed_value(veltrin::config::PlanterConfig_PlanterSensors_CTGyro_zero_offset_limits(),
                                                  text != nullptr ? text : "");
  // Two checks stand in a row: the text against the limits of the field, then the setter's own
  // verdict. Nothing is stored if the first fails, and either failure keeps the entry page open
  // with its message.
  const ValidationResult verdict = typed.verdict.ok ? store_offset(typed.stored) : typed.verdict;
  result->ok = verdict.ok;
  result->message = verdict.message;
  return verdict.ok ? kIdle : kManualEntry;
}

void GyroZeroingScreen::browse_enter() {
  trace("_process_enter_button_clicked");
  if (state() == kIdle) {
    show_previous_window(1);
  } else {
    return_to_idle();
  }
}

void GyroZeroingScreen::browse_up() {
  // Ignored on other pages, so that an arrow press cannot replace a running request with the mode
  // list.
  if (state() == kIdle) select_item(kCompModeList, -1, 0);
}

void GyroZeroingScreen::browse_down() {
  trace("_process_down_arrow_button_clicked");
  // Held to the idle page for the same reason as Up.
  if (state() == kIdle) select_item(kManualEntry, -1, 0);
}

int GyroZeroingScreen::scroll(int, int) { return 0; }

void GyroZeroingScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kGyroZeroBackgroundStyle, 0);
  const int current = state();
  // The two editors take the whole content area, so the button and boxes are left out. The frame
  // is drawn last in both cases.
  if (current == kManualEntry || current == kCompModeList) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
