/*
 * Runs the radar calibration from the GUI and stores its result, or stores a typed pulses-per-foot
 * value instead. Start and stop commands go to planter control as packets, and progress comes back
 * through update() as a status, distance, speed and result. The selection window's active item
 * holds the page: idle, calibrating, complete or typed entry. update() acts on changes of status,
 * using last_status_ to handle each ending once, and both the measured and the typed value go
 * through store_radar_calibration().
 */
#include "gui/planter_setup/calibrations/config_radar_calibration_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/dashboard_base/tiles/dashboard_tile_drawing.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig_CalibrationStatus;
using veltrin::config::ValidationResult;
using RadarScreen = ConfigRadarCalibrationScreen;

constexpr uint32_t kRadarCalMask0 = 0x410;
constexpr uint32_t kRadarCalMask2 = 0x40;
// The values carried by the calibration command: 1 begins a run, 0 cancels it or closes a finished
// one.
constexpr int kRadarStartValue = 1;
constexpr int kRadarStopValue = 0;
constexpr int kRadarPressStyle = 11;
constexpr int kRadarValueStyle = 12;
constexpr int kRadarBackgroundStyle = 10;
constexpr int kRadarTextColour = 1;
constexpr int kRadarPlainState = 0;
constexpr int kRadarLabelAndValue = 1;
// Module statuses.
constexpr int kRadarStatusComplete = 3;
// Statuses 4 to 8, both ends included, finish a run without a result. end_message() has text for 5
// to 8, so 4 ends quietly.
constexpr int kRadarStatusFirstEnd = 4;
constexpr int kRadarStatusLastEnd = 8;
// A result must exceed this to be stored.
constexpr float kRadarSmallestResult = 0.1f;
// Below this the speed warning shows during a run. It is the 4 mph of the instructions, which the
// metric text rounds to 6.5 km/h (4 mph is about 6.44 km/h).
constexpr float kRadarSlowSpeedMph = 4.0f;
// The value is the length of a foot in metres. Pulses per foot become pulses per metre by dividing
// by it, a factor of about 3.2808.
constexpr float kRadarFeetPerMetre = 0.3048f;
constexpr int kRadarSpeedTile = 49;
constexpr int kRadarSpeedTileClass = 7;
constexpr Point kRadarSpeedTileCentre{481, 113};
constexpr Rect kRadarSpeedTileArea{441, 66, 81, 94};

// The scale is the imperial to metric factor that goes with the second unit text: 0.3048 turns 300
// ft into 91.4 m.
TextBoxFormat value_format(const char* format, float scale, const char* units, const char* metric_units) {
  return TextBoxFormat{TextArg(format), {}, 0.0f, scale, TextArg(units), TextArg(metric_units), {}};
}

SettingButtonDescriptor radar_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t layout,
                                     TextBoxFormat format) {
  return {index, style, rect, TextSpec{0, label, nullptr}, TextArg(), layout, format, -1, -1, -1, nullptr, 0};
}

// The distance and pulses buttons share one rectangle, so at most one of them may be visible;
// open_editor() hides both and then reveals the one its page needs. The start button has no label
// here because its text depends on the page.
const std::array<SettingButtonDescriptor, RadarScreen::kButtons> kRadarButtons = {{
    radar_button(0, kRadarPressStyle, {30, 190, 480, 94}, "", kLabelOnlyLayout, {}),
    radar_button(1, kRadarValueStyle, {190, 320, 160, 160}, "Distance\nTraveled", kRadarLabelAndValue,
                 value_format("%3.1f", 0.3048f, " ft", " m")),
    radar_button(2, kRadarValueStyle, {190, 320, 160, 160}, "Pulses\n per Foot", kRadarLabelAndValue,
                 value_format("%.2f", 3.28084f, "", "")),
}};

TextBoxDescriptor radar_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kBlack, kWhite, {}};
}

const TextSpec kImperialInstructions{0,
                                     "To calibrate the radar, the\ntractor must be driving straight\nforward at a "
                                     "constant speed of\n4 mph or greater for about 300 ft.\nGood GPS Reception is "
                                     "required!",
                                     nullptr};
const TextSpec kMetricInstructions{0,
                                   "To calibrate the radar, the\ntractor must be driving straight\nforward at a "
                                   "constant speed of\n6.5 km/h or greater for about 100 m.\nGood GPS Reception is "
                                   "required!",
                                   nullptr};

// The first box is empty until open_editor() fills in the instructions for the current units. It
// shares its rectangle with the speed warning, which is safe from overlap because one belongs to
// idle and the other to calibrating.
const std::array<TextBoxDescriptor, RadarScreen::kTextBoxes> kRadarTextBoxes = {{
    radar_box(0, "", {0, 0, 450, 180}, 28, 20),
    radar_box(1, "  Increase Speed", {0, 0, 450, 180}, 28, 20),
    radar_box(2, "Calibration\nComplete", {0, 0, 540, 180}, 48, 28),
}};

// Returns null for a status without a text, and finish_run() then posts no popup.
const char* end_message(int status) {
  switch (status) {
    case 5:
      return "The speed was too slow to accurately calibrate the radar.";
    case 6:
      return "Radar calibration timed out waiting for GPS data.";
    case 7:
      return "Radar calibration timed out waiting for radar data.";
    case 8:
      return "Radar calibration failed due to too much variation in the results.";
    default:
      return nullptr;
  }
}

// An empty message means there is nothing to tell, so a store that gives no message passes without
// a popup.
void show_radar_message(const std::string& message) {
  if (message.empty()) return;
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.post();
}

// The status and the pulses per foot on one change set, so that a refusal
// of either stores neither.
// The typed calibration: pulses per foot, or per metre in metric units, at
// the keypad's two decimals.
veltrin::config::ValueLimits<float> typed_radar_limits() {
  // The limits are held in pulses per foot, and the factor converts for display and entry: 30
  // pulses/ft is shown as 98.43 pulses/m. The keypad's starting text and the check of the typed
  // text both use these limits, so they agree on units and decimals.
  veltrin::config::ValueLimits<float> limits =
      veltrin::config::PlanterConfig_PlanterSensors_CTRadar_pulses_per_foot_limits();
  limits.metric_text.label = translate("radar pulses per meter");
  return limits.set_units(1.0 / kRadarFeetPerMetre, "pulses/ft", "pulses/m").set_decimals(2);
}

ValidationResult store_radar_calibration(PlanterConfig_CalibrationStatus status, float pulses_per_foot) {
  const ChangeSet<CTPlanterConfig> handle;
  // Attached before the edits, so that a refusal at commit is reported as well as one from the
  // setters' own checks.
  handle.on_commit(show_refused_commit());
  ValidationResult result = veltrin::config::set_planter_sensors_radar_cal_status(handle, status);
  // A refused status returns before the pulses are tried, and the caller gets the reason.
  if (!result.ok) return result;
  return veltrin::config::set_planter_sensors_radar_pulses_per_foot(handle, pulses_per_foot);
}

}  // namespace

ConfigRadarCalibrationScreen::ConfigRadarCalibrationScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kRadarTextBoxes) {
  // The tables are constant, while the button and box objects belong to this screen and change
  // with the page.
  set_setting_buttons(kRadarButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
  TextBox& label = buttons_[kStartButton].label_box();
  label.set_fonts(28, 20, 0);
}

ConfigRadarCalibrationScreen::~ConfigRadarCalibrationScreen() {
  // The subscription from show_screen() refers to this object, so it must end with it.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The page is read from the selection window, so it changes when open_editor() opens another item,
// not when a command is sent.
int ConfigRadarCalibrationScreen::state() const { return selection_window().active_item(); }

void ConfigRadarCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  for (SettingButton& button : buttons_) button.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kRadarCalMask0, 0, kRadarCalMask2, 0);
  set_title(TextSpec{0, "Radar Calibration", nullptr});
}

// Always in pulses per foot, whatever the display units; callers convert. Without GUI data the
// result is 0.
float ConfigRadarCalibrationScreen::configured_pulses_per_foot() const {
  const GuiData data = gui_data();
  return data ? data->config().config.config().sensors().radar().pulses_per_foot() : 0.0f;
}

void ConfigRadarCalibrationScreen::send_command(int value) {
  auto* packet =
      static_cast<PlanterControlValuePacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlValuePacket)));
  // With no packet to be had the command is dropped and the caller isn't told.
  if (packet == nullptr) return;
  *packet = {PLANTER_CONTROL_IN_RADAR_CALIBRATION, value};
  // The packet is handed over here, so it must be filled in before this call and left alone after
  // it.
  ThreadComm::planter_control_in_post(packet);
}

// Forgetting the last status lets a new run end the same way as the previous one. If both time out
// with status 6 and no other status is seen between them, the second would otherwise look
// unchanged and go unreported.
void ConfigRadarCalibrationScreen::start() {
  send_command(kRadarStartValue);
  last_status_ = -1;
}

void ConfigRadarCalibrationScreen::update(GuiData data, int first) {
  if (!data) return;
  metric_units_ = data->display_config().display_units == 1 ? 1 : 0;
  const GuiRadarCalibrationPacket& cal = data->live().radar_calibration;
  GtkWidget* widget = drawing_area();
  // Recomputed on each update, so the warning comes and goes with the speed: it shows at 3.9 mph
  // and is hidden at 4.0 or outside a run.
  text_boxes_[kIncreaseSpeedBox].set_hidden(!(state() == kCalibrating && cal.speed_mph < kRadarSlowSpeedMph));
  buttons_[kDistanceButton].value_box().set_float_value(widget, metric_units_, 1, cal.total_distance_ft);
  // Shows the configured value rather than the one being measured, so it changes once a result has
  // been stored.
  buttons_[kPulsesButton].value_box().set_float_value(widget, metric_units_, 1, configured_pulses_per_foot());
  buttons_[kPulsesButton].label_box().set_text(
      widget, TextSpec{0, metric_units_ == 1 ? "Pulses\n per Meter" : "Pulses\n per Foot", nullptr});

  // The status stays at 3 over many updates, and comparing it with last_status_ stores the result
  // on the first of them. Without that test the configuration would be written again on each
  // update.
  if (cal.state == kRadarStatusComplete && last_status_ != kRadarStatusComplete &&
      cal.pulses_per_ft > kRadarSmallestResult) {
    show_radar_message(store_radar_calibration(veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED,
                                               cal.pulses_per_ft)
                           .message);
    // Skipped when the complete page is already open, so it isn't laid out a second time.
    if (state() != kComplete) select_item(kComplete, -1, 0);
  }
  // Again just on a change of status, otherwise the same popup would be posted with each update.
  if (cal.state != last_status_ && cal.state >= kRadarStatusFirstEnd && cal.state <= kRadarStatusLastEnd) {
    finish_run(cal.state);
  }
  // Recorded after both tests, which need the status of the previous update to see a change.
  last_status_ = cal.state;
  // The speed tile is painted directly by draw() and isn't a box that redraws when its value is
  // set, so its area is invalidated on each update.
  queue_redraw(kRadarSpeedTileArea);
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

// Handles the endings that have no result. No stop command is sent, since the status itself says
// that the run is over, and the stored calibration stays as it was.
void ConfigRadarCalibrationScreen::finish_run(int status) {
  if (const char* message = end_message(status)) {
    Popup popup;
    popup.set_text(TextSpec{0, message, nullptr});
    popup.post();
  }
  // Item 0 hands over to a running wizard, or goes back after a param1 of 1.
  select_item(kIdle, -1, 0);
}

void ConfigRadarCalibrationScreen::update_enter_label() {
  const int current = state();
  if (current == kTypedEntry) {
    update_nav_buttons();
    return;
  }
  // All three labels are blank during a run, in step with browse_enter(), browse_up() and
  // browse_down(), which ignore presses then. The way out is the large button or back().
  if (current == kCalibrating) {
    enter_box().set_text(drawing_area(), TextArg(""));
    set_enter_button(kRadarTextColour, kRadarPlainState, TextArg());
    set_up_button(TextArg(""), kRadarTextColour, kRadarPlainState);
    set_down_button(TextArg(""), kRadarTextColour, kRadarPlainState);
  } else {
    // Enter acts on the complete page alone, so idle leaves its label empty.
    if (current == kComplete) {
      set_enter_button(kRadarTextColour, kRadarPlainState, TextSpec{0, "Enter", nullptr});
    } else {
      enter_box().set_text(drawing_area(), TextArg(""));
      set_enter_button(kRadarTextColour, kRadarPlainState, TextArg());
    }
    set_up_button(TextSpec{0, "Run\nCal", nullptr}, kRadarTextColour, kRadarPlainState);
    set_down_button(TextSpec{0, "Manual\nValue\nEntry", nullptr}, kRadarTextColour, kRadarPlainState);
  }
  selection_window().clear_routing_flags();
}

void ConfigRadarCalibrationScreen::open_editor(int item, int) {
  GtkWidget* widget = drawing_area();
  // Start from a common layout, with the start button visible and the value buttons and text boxes
  // hidden, so that a branch has to change just what differs on its page.
  buttons_[kStartButton].set_style(widget, kRadarPressStyle, 0);
  buttons_[kDistanceButton].set_style(widget, kHiddenButtonStyle, 0);
  buttons_[kPulsesButton].set_style(widget, kHiddenButtonStyle, 0);
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  if (item == kTypedEntry) {
    const bool metric = metric_units_ == 1;
    selection_window().open(item, selection_mode::kNumberPad,
                            translate(metric ? "Enter Pulses per Meter" : "Enter Pulses per Foot"), -1, -1);
    // Offers the stored value in the display units and with the keypad's decimals, so 30 pulses/ft
    // starts as 98.43 in metric units.
    selection_window().set_edit_text(
        -1, veltrin::config::shown_value(typed_radar_limits(), configured_pulses_per_foot()).text.c_str());
  } else if (item == kCalibrating) {
    selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
    const TextSpec first{0, "Calibrating\n", nullptr};
    const TextSpec second{0, "Touch to Cancel", nullptr};
    // set_text() takes the two parts by address here, so they need to be named objects that
    // outlive the call.
    const TextArg first_arg(first);
    const TextArg second_arg(second);
    buttons_[kStartButton].label_box().set_text(widget, &first_arg, &second_arg);
    buttons_[kDistanceButton].set_style(widget, kRadarValueStyle, 0);
  } else if (item == kComplete) {
    selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
    // The start button is hidden once a run is complete; another run is started with the Run Cal
    // button instead.
    buttons_[kStartButton].set_style(widget, kHiddenButtonStyle, 0);
    buttons_[kPulsesButton].set_style(widget, kRadarValueStyle, 0);
    text_boxes_[kCompleteBox].set_hidden(false);
  } else {
    // Opens kIdle rather than the item passed in, so an unexpected item also ends on the idle
    // page.
    selection_window().open(kIdle, selection_mode::kClosed, nullptr, -1, -1);
    buttons_[kStartButton].label_box().set_text(widget, TextSpec{0, "Press to Begin Calibration", nullptr});
    buttons_[kPulsesButton].set_style(widget, kRadarValueStyle, 0);
    text_boxes_[kInstructionsBox].set_text(widget, metric_units_ == 1 ? kMetricInstructions : kImperialInstructions);
    text_boxes_[kInstructionsBox].set_hidden(false);
  }
  update_enter_label();
}

// One button both starts and cancels, depending on the page. The command goes out first, and the
// returned item names the page to follow: calibrating after a start, idle after a cancel.
int ConfigRadarCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                               EditResult*) {
  if (button_index != kStartButton) return item;
  if (item == kIdle) {
    start();
    return kCalibrating;
  }
  if (item == kCalibrating) {
    send_command(kRadarStopValue);
    return kIdle;
  }
  return item;
}

int ConfigRadarCalibrationScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kTypedEntry) return item;
  // Works from the text and not from the parsed number, because the limits convert from display
  // units: "98.43" in metric units is stored as about 30.0 pulses per foot. A null text is treated
  // as empty.
  const veltrin::config::TypedValue<float> typed =
      veltrin::config::typed_value(typed_radar_limits(), text != nullptr ? text : "");
  // A verdict that fails is passed on as the result without opening a change set. A typed value is
  // stored as custom, which tells it apart from a measured one.
  const ValidationResult stored =
      typed.verdict.ok
          ? store_radar_calibration(veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM, typed.stored)
          : typed.verdict;
  result->ok = stored.ok;
  result->message = stored.message;
  // A refusal keeps the keypad open on the same item, with the message in the result.
  return stored.ok ? kIdle : item;
}

void ConfigRadarCalibrationScreen::browse_enter() {
  if (state() != kComplete) return;
  // The result was already stored in update(), so Enter has nothing to save: it tells planter
  // control to stop and leaves.
  send_command(kRadarStopValue);
  show_previous_window(1);
}

void ConfigRadarCalibrationScreen::browse_up() {
  const int current = state();
  // A run can be started afresh from the complete page too, but not from the keypad or during a
  // run.
  if (current != kIdle && current != kComplete) return;
  start();
  // Does what the start button does, but has to select the page itself, where apply_choice() can
  // return it.
  select_item(kCalibrating, -1, 0);
  if (drawing_area() != nullptr) {
    gtk_widget_queue_draw(drawing_area());
    gtk_widget_grab_focus(drawing_area());
  }
}

void ConfigRadarCalibrationScreen::browse_down() {
  const int current = state();
  // Ignored during a run, so the keypad can't cover a calibration that is still going on.
  if (current == kIdle || current == kComplete) select_item(kTypedEntry, -1, 0);
}

// Leaving the calibrating or complete page sends the stop command first. A cancelled run and the
// keypad return to idle, while complete and idle leave the window.
void ConfigRadarCalibrationScreen::back() {
  switch (state()) {
    case kCalibrating:
      send_command(kRadarStopValue);
      select_item(kIdle, -1, 0);
      return;
    case kTypedEntry:
      select_item(kIdle, -1, 0);
      return;
    case kComplete:
      send_command(kRadarStopValue);
      show_previous_window(1);
      return;
    default:
      show_previous_window(1);
      return;
  }
}

int ConfigRadarCalibrationScreen::scroll(int, int) { return 0; }

void ConfigRadarCalibrationScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kRadarBackgroundStyle, 0);
  draw_frame(cr);
  const int current = state();
  // The keypad takes the place of the buttons and boxes; when its draw() returns true the
  // navigation labels are set again.
  if (current == kTypedEntry) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  // The speed tile is there before and during the run, when the driver has to reach and hold the
  // speed. The complete page leaves it out.
  if (current == kIdle || current == kCalibrating) {
    draw_dashboard_tile(window_id(), drawing_area(), cr, kRadarSpeedTileCentre, kRadarSpeedTileClass, kRadarSpeedTile);
  }
}

}  // namespace Gui
