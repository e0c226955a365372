// The kDose level-two screen's life: its modes from param3, the GUI data it
// follows, the test tick, the editors of the manual rate test, the taps on
// its headers and title, Enter, and the commands that start and stop the
// manual rate test and stop the pump calibration.
#include "gui/diagnostics/kdose_pages/config_diagnostic_level_two_kdose_screen.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/limits/shown_value.h"
#include "config_manager/config_distribution.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "platform/log_format.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

namespace {

// Runs the screen as a small state machine around test_mode_, which is set when the screen is
// shown and cleared to -1 when a test ends. While a manual rate test is on, update repeats the
// start command with the current speed and rate, so an edited value goes out with the next repeat.
// A test can end through Enter, through leaving the screen or, for the calibration, through its
// own record. Each of these paths clears test_mode_ before it goes on, so a later on_leave finds
// nothing to stop and the stop is not sent twice.
constexpr int64_t kKDoseRepeatUs = 200000;
constexpr int kKDoseTestTitleStyle = 8;
constexpr int kKDoseAbortColour = 8;
// White on the dark Enter cell.
constexpr int kKDoseEnterColour = 1;
constexpr uint32_t kKDoseCalibrationActive = 1;
constexpr float kKDoseStartSpeedMph = 5.0f;
// Both limits apply to the stored units, gallons per acre and miles per hour, whatever units the
// editor shows.
constexpr float kKDoseMaxTestRate = 100.0f;
constexpr float kKDoseMaxTestSpeed = 30.0f;
constexpr double kKDoseLitresPerHectareFactor = 9.353957;
constexpr double kKDoseKphPerMph = 1.609344;

std::string kdose_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

}  // namespace

ConfigDiagnosticLevelTwoKDoseScreen::ConfigDiagnosticLevelTwoKDoseScreen(int32_t window_id, int product_index)
    : ConfigDiagnosticLevelTwoScreen(window_id), product_index_(product_index) {
  for (auto& line : cell_states_) line.fill(DiagState::NONE);
  extra_states_.fill(DiagState::NONE);
}

// Supplies the time that last_start_time_ is set from and compared with. It prefers the clock of
// the GUI data and uses the platform clock only when there is no update data.
int64_t ConfigDiagnosticLevelTwoKDoseScreen::now_us() const {
  const GuiData data = update_data();
  return data ? data->clock().monotonic_us() : get_monotonic_time_us();
}

// Falls back to gui_data() when no update data is held, and counts 0 products when neither is
// there.
int ConfigDiagnosticLevelTwoKDoseScreen::product_count() const {
  const GuiData data = update_data() ? update_data() : gui_data();
  return data ? data->config().config.config().fertility().product_size() : 0;
}

// The index must be 0 or 1 and also lie within the configured products, since update uses it to
// index the product list.
bool ConfigDiagnosticLevelTwoKDoseScreen::product_valid() const {
  return product_index_ >= 0 && product_index_ <= 1 && product_index_ < product_count();
}

void ConfigDiagnosticLevelTwoKDoseScreen::show_screen(GuiData data, GtkWidget* widget) {
  ConfigDiagnosticLevelTwoScreen::show_screen(data, widget);
  encoder_fault_seen_ = 0;
  test_mode_ = param3();
  if (test_mode_ == KDOSE_MANUAL_RATE_TEST) {
    // The default instance stands in when there is no data. It has no products, so the bounds
    // check below gives a rate of 0.
    const auto& fertility = data ? data->config().config.config().fertility()
                                 : veltrin::config::PlanterConfig::default_instance().fertility();
    manual_rate_ = product_index_ >= 0 && product_index_ < fertility.product_size()
                       ? fertility.product(product_index_).default_rate()
                       : 0.0f;
    simulated_speed_ = kKDoseStartSpeedMph;
    // The first update after the show sends the first start.
    last_start_time_ = (data ? data->clock().monotonic_us() : get_monotonic_time_us()) - kKDoseRepeatUs;
  } else if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW) {
    rate_units_ = 2;
    pump_calibration_ = data ? &data->tests().kdose_pump_calibration : nullptr;
    log_pump_calibration("show");
  }
  // Comes after the base class has shown the screen, so that the test's title is the one that
  // remains.
  if (in_test_mode()) apply_test_title();
}

void ConfigDiagnosticLevelTwoKDoseScreen::apply_test_title() {
  set_title(TextSpec{0,
                     test_mode_ == KDOSE_MANUAL_RATE_TEST ? "Manual Rate Test, Exit Page to Stop"
                                                          : "Pump Calibration, Exit Page to Stop",
                     nullptr});
  set_title_style(kKDoseTestTitleStyle);
}

void ConfigDiagnosticLevelTwoKDoseScreen::log_pump_calibration(const char* where) const {
  // Tests the option and the record itself, so callers may call it on every update without checks
  // of their own.
  if (opt::d_kdose_health_check == 0 || pump_calibration_ == nullptr) return;
  const KDosePumpCalibrationRecord& cal = *pump_calibration_;
  debug_printf(DLOG_TS
               "ConfigDiagnosticLevelTwoKDoseScreen::%s in_pump_calibration state=%u=%s rate_stage=%u=%s "
               "cycle=%u/%u duty_cycle_stage=%u=%s\n",
               get_current_time_us(), where, cal.state,
               test_names::name_of(test_names::kKDosePumpCalibrationStates, cal.state), cal.rate_stage,
               test_names::name_of(test_names::kKDosePumpCalibrationRateStages, cal.rate_stage), cal.cycle, cal.steps,
               cal.duty_cycle_stage,
               test_names::name_of(test_names::kKDosePumpCalibrationDutyCycleStages, cal.duty_cycle_stage));
}

void ConfigDiagnosticLevelTwoKDoseScreen::update(GuiData data, int first) {
  ConfigDiagnosticLevelTwoScreen::update(data, first);
  const GuiDisplayData* live = data ? &data->live() : nullptr;
  // These pointers lead into the GUI data and are taken afresh on each update. They become null
  // when there is no data, so their users have to allow for that.
  event_flags_ = live != nullptr ? &live->srm_events : nullptr;
  kdose_status_ = live != nullptr ? &live->kdose_flow : nullptr;
  kdose_system_info_ = live != nullptr ? &live->system_info : nullptr;
  module_power_ = live != nullptr ? &live->diagnostics : nullptr;
  pump_calibration_ = data ? &data->tests().kdose_pump_calibration : nullptr;
  if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW) log_pump_calibration("update_screen");
  // Doubles as a column offset: 1 for custom swath control, 0 otherwise. apply_choice adds it to
  // find the value columns.
  section_mode_ = 0;
  if (product_valid()) {
    const auto style = data->config().config.config().fertility().product(product_index_).swath_control_style();
    section_mode_ = style == veltrin::config::PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_CUSTOM ? 1 : 0;
  }
  if (test_mode_ == KDOSE_MANUAL_RATE_TEST) {
    // Limits the repeats to one per 200 ms however often update runs: after a start at 1,000,000
    // us the next goes out at 1,200,000 us or later.
    if (now_us() - last_start_time_ >= kKDoseRepeatUs) {
      _planter_control_start_or_continue_manual_test(simulated_speed_, manual_rate_);
    }
  } else if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW && pump_calibration_ != nullptr &&
             pump_calibration_->state != kKDoseCalibrationActive) {
    // The calibration has left its active state, so the view closes itself. The mode is cleared
    // before the window changes, and the early return skips the redraw of a screen that is being
    // left. A null record does not end the view.
    test_mode_ = -1;
    _send_stop_kdose_pump_calibration_packet();
    show_previous_window(1);
    return;
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDiagnosticLevelTwoKDoseScreen::draw(cairo_t* cr) {
  // While an editor is open, the level-two drawing is bypassed and ConfigScreen draws directly.
  if (!selection_window().is_open()) {
    ConfigDiagnosticLevelTwoScreen::draw(cr);
    return;
  }
  ConfigScreen::draw(cr);
}

void ConfigDiagnosticLevelTwoKDoseScreen::open_editor(int item, int) {
  // The stored values stay in gallons per acre and miles per hour; only the text is converted. In
  // metric units the starting speed of 5.0 mph is shown as 8.0.
  const bool metric = units() == 1;
  char value[48];
  if (item == kKDoseManualRateSetting) {
    selection_window().open(item, selection_mode::kNumberPad, kdose_tr("Manual Rate").c_str(), -1, -1);
    std::snprintf(value, sizeof value, "%.1f",
                  metric ? manual_rate_ * kKDoseLitresPerHectareFactor : static_cast<double>(manual_rate_));
    selection_window().set_edit_text(-1, value);
  } else if (item == kKDoseSimulatedSpeedSetting) {
    selection_window().open(item, selection_mode::kNumberPad, kdose_tr("Simulated Speed").c_str(), -1, -1);
    std::snprintf(value, sizeof value, "%.1f",
                  metric ? simulated_speed_ * kKDoseKphPerMph : static_cast<double>(simulated_speed_));
    selection_window().set_edit_text(-1, value);
  } else {
    selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

// Returns 0 once a value is stored, and the item itself when the item is not one of the two
// editors or the text is not a number. Bad text sets the error message and leaves the stored value
// as it was.
int ConfigDiagnosticLevelTwoKDoseScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kKDoseManualRateSetting && item != kKDoseSimulatedSpeedSetting) return item;
  double entered = 0.0;
  if (text == nullptr || !veltrin::config::read_typed_number(text, &entered)) {
    result->ok = false;
    result->message = kdose_tr(item == kKDoseManualRateSetting ? "The manual rate must be a number."
                                                               : "The simulated speed must be a number.");
    return item;
  }
  const bool metric = units() == 1;
  if (item == kKDoseManualRateSetting) {
    // Converted first and clamped after, so the limit holds in gallons per acre: 1000 typed in
    // metric units becomes about 106.9 and is stored as 100.
    const double rate = metric ? entered / kKDoseLitresPerHectareFactor : entered;
    manual_rate_ = static_cast<float>(std::clamp(rate, 0.0, static_cast<double>(kKDoseMaxTestRate)));
  } else {
    // Follows the same order as the rate: 50 typed in metric units is about 31.1 mph and is stored
    // as 30.
    const double speed = metric ? entered / kKDoseKphPerMph : entered;
    simulated_speed_ = static_cast<float>(std::clamp(speed, 0.0, static_cast<double>(kKDoseMaxTestSpeed)));
  }
  return 0;
}

bool ConfigDiagnosticLevelTwoKDoseScreen::header_tapped(int x, int y, int column) const {
  // The column is tested before it indexes header_rects, because callers add offsets to the first
  // value column.
  return column >= 0 && column < kLevelTwoMaxColumns &&
         point_in_rect(x, y, layout().header_rects[static_cast<std::size_t>(column)]);
}

int ConfigDiagnosticLevelTwoKDoseScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                      int button_index, EditResult* result) {
  // Only a real tap with no item selected is matched against the headers; everything else goes to
  // the base class.
  if (item != 0 || event == nullptr) {
    return ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
  }
  const int x = static_cast<int>(event->x);
  const int y = static_cast<int>(event->y);
  // With an offset of 0 the rate headers are columns 0 and 1, the encoder 2 and the temperature 4;
  // with an offset of 1 they are 1, 2, 3 and 5.
  const int first_value = section_mode_;
  bool handled = true;
  if (header_tapped(x, y, first_value) || header_tapped(x, y, first_value + 1)) {
    // Steps through 0 to 3 and wraps, so the 2 set for a pump calibration goes to 3 and then to 0.
    rate_units_ = (rate_units_ + 1) % 4;
  } else if (header_tapped(x, y, first_value + 2)) {
    encoder_view_ = (encoder_view_ + 1) % 2;
  } else if (header_tapped(x, y, first_value + 4)) {
    temperature_view_ = (temperature_view_ + 1) % 2;
  } else if (last_title_button() >= 0
                 ? point_in_rect(x, y, layout().title_rects[static_cast<std::size_t>(last_title_button())])
                 : point_in_rect(x, y, layout().location_header_rect)) {
    // During a test the tap still counts as handled but opens nothing, as leaving the page would
    // stop the test.
    if (!in_test_mode()) {
      show_window(product_index_ == 0 ? kKDoseProductOneDetailWindow : kKDoseProductTwoDetailWindow, -1, -1, 1, -1);
    }
  } else {
    handled = false;
  }
  if (!handled) {
    const int next = ConfigDiagnosticLevelTwoScreen::apply_choice(event, item, row, row_text, button_index, result);
    // A change of mode rewrites the title; the test's title stays.
    if (in_test_mode()) apply_test_title();
    return next;
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  return item;
}

// Searches from the highest slot down for a title button with an id. A result of -1 makes
// apply_choice use the location header as the tap area instead.
int ConfigDiagnosticLevelTwoKDoseScreen::last_title_button() const {
  for (int i = kLevelTwoTitleButtons - 1; i >= 0; --i) {
    if (title_id(i) >= 0) return i;
  }
  return -1;
}

void ConfigDiagnosticLevelTwoKDoseScreen::browse_enter() {
  if (test_mode_ == KDOSE_MANUAL_RATE_TEST) {
    // The stop goes out before the window changes, and it clears the mode, so on_leave has nothing
    // left to send.
    stop_manual_rate_test();
    show_previous_window(1);
  } else if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW) {
    test_mode_ = -1;
    _send_stop_kdose_pump_calibration_packet();
    show_previous_window(1);
  } else {
    show_window(kKDoseHealthChecksWindow, product_index_, -1, 1, -1);
  }
}

// Covers the ways out that do not pass through Enter. When the mode is already -1, neither branch
// runs.
void ConfigDiagnosticLevelTwoKDoseScreen::on_leave() {
  if (test_mode_ == KDOSE_MANUAL_RATE_TEST) {
    stop_manual_rate_test();
  } else if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW) {
    test_mode_ = -1;
    _send_stop_kdose_pump_calibration_packet();
  }
}

void ConfigDiagnosticLevelTwoKDoseScreen::update_enter_button() {
  // Tested first because an open editor takes over the button even while a test runs; the abort
  // labels return once it is closed.
  if (selection_window().is_open()) {
    set_enter_button(kKDoseEnterColour, 0, TextSpec{0, "Enter", nullptr});
  } else if (test_mode_ == KDOSE_MANUAL_RATE_TEST) {
    set_enter_button(kKDoseAbortColour, 0, TextSpec{0, "Abort\nTest", nullptr});
  } else if (test_mode_ == KDOSE_PUMP_CALIBRATION_VIEW) {
    set_enter_button(kKDoseAbortColour, 0, TextSpec{0, "Abort\nCal", nullptr});
  } else {
    set_enter_button(kKDoseEnterColour, 0, TextSpec{0, "Health\nChecks", nullptr});
  }
}

bool ConfigDiagnosticLevelTwoKDoseScreen::get_control_window(int& window, int& param1, int& param2) {
  // No control window is offered during a test, and the output arguments are then left untouched.
  if (in_test_mode()) return false;
  window = kKDoseHdControlScreenWindow;
  param1 = product_index_;
  param2 = -1;
  return true;
}

std::string ConfigDiagnosticLevelTwoKDoseScreen::get_location_column_title() {
  return kdose_tr(section_mode_ == 1 ? "Sec" : "Row");
}

void ConfigDiagnosticLevelTwoKDoseScreen::_planter_control_start_or_continue_manual_test(float speed, float rate) {
  if (opt::d_kdose_health_check != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS
                 "ConfigDiagnosticLevelTwoKDoseScreen _planter_control_start_or_continue_manual_test(%.1fmph, "
                 "%.1fgpa)\n",
                 get_current_time_us(), static_cast<double>(speed), static_cast<double>(rate));
  }
  // Set before the allocation, so a failed allocation is tried again after the repeat interval and
  // not on the very next update.
  last_start_time_ = now_us();
  void* memory = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStartCalPacket));
  if (memory == nullptr) return;
  // Built in place in the inbox's memory; the empty braces initialise the fields that are not
  // assigned below.
  auto* packet = new (memory) PlanterControlStartCalPacket{};
  packet->type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet->id = kKDoseManualRateTestId;
  packet->speed = speed;
  packet->tank = 1;  // the override flag
  // Every entry gets the same rate, so the test does not vary it from one entry to the next.
  std::fill(std::begin(packet->rates), std::end(packet->rates), rate);
  ThreadComm::planter_control_in_post(packet);
}

// Sends a start with zero speed and zero rate first and the stop packet after it. Clearing the
// mode at the top keeps update from sending another start afterwards.
void ConfigDiagnosticLevelTwoKDoseScreen::stop_manual_rate_test() {
  test_mode_ = -1;
  _planter_control_start_or_continue_manual_test(0.0f, 0.0f);
  void* memory = ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStopCalPacket));
  if (memory == nullptr) return;
  ThreadComm::planter_control_in_post(
      new (memory) PlanterControlStopCalPacket{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, kKDoseManualRateTestId});
}

// Callers set test_mode_ to -1 before they call this, which is what keeps the command from being
// posted again on leaving.
void ConfigDiagnosticLevelTwoKDoseScreen::_send_stop_kdose_pump_calibration_packet() {
  if (opt::d_kdose_health_check != 0) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoKDoseScreen::_send_stop_kdose_pump_calibration_packet\n",
                 get_current_time_us());
  }
  ThreadComm::post_data_proc_command(PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION);
}

}  // namespace Gui
