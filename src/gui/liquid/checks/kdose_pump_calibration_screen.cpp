/*
 * Runs the calibration screen as a small state machine over State, driven by key presses, popup
 * answers and data updates. A start packet goes to the data processing thread with a fresh run
 * number, and follow_record() then compares that number with the shared calibration record to move
 * from start sent to in progress and on to a result. update() refreshes the product, follows the
 * record and rebuilds the view, in that order, so handlers change the state first and call
 * update() afterwards. Values are held and checked in US units, and metric factors come in where
 * text is shown or typed. Target rates and speeds go to the configuration as soon as they are
 * entered, while the proposed duty cycles and flows stay in members until save() writes them.
 */
#include "gui/liquid/checks/kdose_pump_calibration_screen.h"

#include <glib-object.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/values/number_parse.h"
#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "dataproc/health_checks/kdose_product_view.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/checks/kdose_pump_calibration_table.h"
#include "gui/liquid/product/kdose_product_editors.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/kdose_view_modes.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_test_records.h"
#include "platform/clock.h"
#include "platform/log_format.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using Calibration = KDosePumpCalibration;
using PumpScreen = KDosePumpCalibrationScreen;
using veltrin::config::ValidationResult;

constexpr uint32_t kPumpMask0 = 0x1400;
constexpr uint32_t kPumpMask3 = 0x200;
constexpr int kPumpStyle = 10;
constexpr int kPumpShownStyle = 11;
constexpr int kPumpSettingsWindow = 149;
constexpr int kPumpFirstDiagWindow = 103;
constexpr int kPumpTextColour = 1;
// What one module can deliver. Calculated module flows are tested against this pair directly,
// while the per-row pair below is first multiplied by the number of rows to bound a flow for the
// whole pump.
constexpr double kPumpModuleLowest = 0.05;  // gal/min
constexpr double kPumpModuleHighest = 3.0;  // gal/min
// With 16 rows update() turns these into 16 * 0.05 = 0.8 and 16 * 3.0 = 48 gal/min for the whole
// pump.
constexpr double kPumpLowerPerRow = 0.05;   // gal/min
constexpr double kPumpUpperPerRow = 3.0;    // gal/min
constexpr double kPumpKphPerMph = 1.609344;
constexpr double kPumpSquareFeetPerAcre = 43560;
// 5280 feet in a mile divided by 3600 seconds in an hour.
constexpr double kPumpFeetPerSecondPerMph = 1.4666667;
constexpr Rect kPumpPanel{1, 51, 538, 428};
constexpr RgbColor kPumpYellow{1, 1, 0};
constexpr RgbColor kPumpGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

// Builds the number format of a value box. The factor converts the held US value for metric
// display, so a percentage passes 1 and reads the same in both systems. A null unit gives an empty
// text, and the unit strings carry their own leading space.
TextBoxFormat pump_format(const char* format, double factor, const char* units, const char* metric_units) {
  return {TextArg(format),
          {},
          0.0f,
          static_cast<float>(factor),
          units != nullptr ? TextArg(TextSpec{0, units, nullptr}) : TextArg(),
          metric_units != nullptr ? TextArg(TextSpec{0, metric_units, nullptr}) : TextArg(),
          {}};
}

// The item is the number that open_editor() and apply_value() switch on. Buttons with item -1 have
// no case there and are told apart by their index in apply_choice().
SettingButtonDescriptor pump_button(int index, Rect rect, int layout, const char* label, int item,
                                    TextBoxFormat format = {}) {
  return {index, kPumpStyle, rect, TextSpec{0, label, nullptr}, TextArg(), layout, format, -1, item, -1, nullptr, 0};
}

// The position in the list must equal the index, because button(i) and the k...Button constants
// address buttons by position. Items 5 to 8 occur twice, on buttons 4 to 7 and again on 8 to 11,
// so two layouts edit the same proposed values: buttons 4 and 8 both open the first duty cycle.
std::array<SettingButtonDescriptor, PumpScreen::kButtons> pump_buttons() {
  const TextBoxFormat rate = pump_format("%.2f", kKDoseLitresHectarePerGallonAcre, " gal/acre", " ltr/hec");
  const TextBoxFormat speed = pump_format("%.1f", kPumpKphPerMph, " mph", " km/h");
  const TextBoxFormat duty = pump_format("%.0f%%", 1, nullptr, nullptr);
  const TextBoxFormat flow = pump_format("%.3f", kKDoseLitresPerGallon, " gal/min", " ltr/min");
  return {{
      pump_button(0, {22, 248, 108, 81}, 1, "Minimum of", 1, rate),
      pump_button(1, {140, 248, 108, 81}, 1, "at speed of", 2, speed),
      pump_button(2, {291, 248, 108, 81}, 1, "Maximum of", 3, rate),
      pump_button(3, {409, 248, 108, 81}, 1, "at speed of", 4, speed),
      pump_button(4, {5, 171, 108, 77}, 1, "Min PWM", 5, duty),
      pump_button(5, {113, 171, 129, 77}, 1, "Min Rate", 6, flow),
      pump_button(6, {291, 171, 108, 77}, 1, "Max PWM", 7, duty),
      pump_button(7, {398, 171, 129, 77}, 1, "Max Rate", 8, flow),
      pump_button(8, {5, 274, 108, 90}, 2, "Min PWM", 5, duty),
      pump_button(9, {113, 274, 108, 90}, 2, "Min Rate", 6, flow),
      pump_button(10, {312, 274, 108, 90}, 2, "Max PWM", 7, duty),
      pump_button(11, {420, 274, 108, 90}, 2, "Max Rate", 8, flow),
      pump_button(12, {22, 338, 108, 81}, 1, "Pump Min", -1, flow),
      pump_button(13, {151, 347, 242, 73}, kLabelOnlyLayout, "Press to Calibrate", -1),
      pump_button(14, {409, 338, 108, 81}, 1, "Pump Max", -1, flow),
      pump_button(15, {54, 300, 430, 77}, kLabelOnlyLayout, "Press to Save Proposed Calibration Values", -1),
      pump_button(16, {54, 372, 430, 51}, kLabelOnlyLayout, "Press to Save Proposed Calibration Values", -1),
  }};
}

// Rows 0 and 3 to 5 are the texts of the prepare view, the same numbers that show_view() leaves
// visible there. The results rows are added last, after the ids have been preset, so that
// presetting cannot wipe them.
std::array<TextBoxDescriptor, PumpScreen::kBoxes> pump_boxes() {
  std::array<TextBoxDescriptor, PumpScreen::kBoxes> rows{};
  // Marks rows that are not filled in below; 0 would not do as a marker because it is the id of
  // the title row.
  for (TextBoxDescriptor& row : rows) row.id = -1;
  rows[0] = {
      0, TextSpec{0, "Prepare to Calibrate", nullptr}, {5, 17, 527, 34}, kAlignCentre, 48, 28, 0, 0, kBlack, kWhite,
      {}};
  rows[3] = {3,
             TextSpec{0,
                      "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- Liquid Pump Enabled\n- "
                      "Master Plant switch ON (up)\n- All Section Plant switches centered or up",
                      nullptr},
             {38, 64, 463, 86},
             kAlignLeft,
             18,
             16,
             0,
             0,
             kBlack,
             kWhite,
             {}};
  rows[4] = {4,
             TextSpec{0,
                      "This test will perform a pump calibration process to\ndetermine the correct PWM percentage "
                      "settings to\nmeet the desired range of application rates.",
                      nullptr},
             {38, 158, 500, 47},
             kAlignLeft,
             18,
             16,
             0,
             0,
             kBlack,
             kWhite,
             {}};
  rows[5] = {5,
             TextSpec{0, "Enter the min and max application rates and speeds:", nullptr},
             {38, 214, 500, 39},
             kAlignLeft,
             18,
             16,
             0,
             0,
             kBlack,
             kWhite,
             {}};
  PumpScreen::add_results_boxes(&rows);
  return rows;
}

// Indexed by State, so the order must follow the enum from kPrepare (0) to kJumpedTo (5).
// kNotShown is -1 and falls outside, which is why pump_state_name() checks both ends and answers
// "?".
constexpr std::array<const char*, 6> kPumpStateNames{"PREPARE_TO_CALIBRATE",  "CALIBRATE_START_SENT",
                                                     "CALIBRATE_IN_PROGRESS", "CALIBRATE_COMPLETE",
                                                     "CALIBRATE_FAILED",      "CALIBRATE_JUMPED_TO"};

const char* pump_state_name(int state) {
  return state >= 0 && state < static_cast<int>(kPumpStateNames.size())
             ? kPumpStateNames[static_cast<std::size_t>(state)]
             : "?";
}

// Flow in gal/min for the whole planter, from the width in feet, the rate in gal/acre and the
// speed in mph: acres covered per second times the rate, times 60. For 40 ft, 10 gal/acre and 5
// mph this is 40 * 10 / 43560 * 1.4666667 * 5 * 60, about 4.04 gal/min.
double planter_flow(const veltrin::config::PlanterConfig& config, float rate, float speed) {
  return config.planter().effective_planter_width() * rate / kPumpSquareFeetPerAcre * kPumpFeetPerSecondPerMph * speed *
         60;
}

void post_pump_popup(const std::string& text) {
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.post();
}

}  // namespace

std::pair<float, float> kdose_module_flow_range(const GuiDataImpl& data, int product, float rate, float speed) {
  const KDoseProductView view(data.live().kdose_flow.products, data.live().system_info);
  return Calibration::row_gpm_range(product, rate, speed, data.config().config.config(), view);
}

ValidationResult save_pump_calibration(const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle,
                                       unsigned product, uint32_t min_duty, float min_flow, uint32_t max_duty,
                                       float max_flow) {
  // One change set: a failing operation drops all five.
  ValidationResult verdict = veltrin::config::set_fertility_product_pump_cal_duty_cycle_0(handle, product, min_duty);
  // Each setter runs only when the one before it was accepted, so the verdict returned is that of
  // the first failure. The status comes last and is reached only after both points have gone in.
  if (verdict.ok) verdict = veltrin::config::set_fertility_product_pump_cal_flow_0(handle, product, min_flow);
  if (verdict.ok) verdict = veltrin::config::set_fertility_product_pump_cal_duty_cycle_1(handle, product, max_duty);
  if (verdict.ok) verdict = veltrin::config::set_fertility_product_pump_cal_flow_1(handle, product, max_flow);
  if (verdict.ok) verdict = veltrin::config::set_fertility_product_pump_cal_status(handle, product);
  return verdict;
}

// The descriptor tables are filled in the initialiser list because the body passes pointers to
// them, together with the widget arrays, to the base class.
KDosePumpCalibrationScreen::KDosePumpCalibrationScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kThird), rows_(pump_buttons()), box_rows_(pump_boxes()) {
  set_setting_buttons(rows_.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), kBoxes);
  button(kStartButton).label_box().set_fonts(28, 20, 0);
  // The view titles shrink to the box height as well as its width.
  for (const int title : {0, kHeadlineBox}) text_box(title).set_fit_height(1);
}

// Takes back the registration made in show_screen(); otherwise the GUI data would keep a pointer
// to a destroyed screen. The data may be null here.
KDosePumpCalibrationScreen::~KDosePumpCalibrationScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Points into the shared test data and is not owned by the screen. It is null as long as there is
// no GUI data, so callers test it before reading.
const KDosePumpCalibrationRecord* KDosePumpCalibrationScreen::record() const {
  return data() ? &data()->tests().kdose_pump_calibration : nullptr;
}

void KDosePumpCalibrationScreen::log_state(const char* where) const {
  if (opt::d_kdose_health_check == 0) return;
  debug_printf(DLOG_TS "KDosePumpCalibrationScreen::%s screen_state=%s active_setting=%d\n", get_current_time_us(),
               where, pump_state_name(state_), static_cast<int>(selection_window().active_item()));
}

void KDosePumpCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  log_state("show");
  show_product_screen(data, widget);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  // A finished, failed or jumped-to view survives leaving the window and coming back. The other
  // states, including kNotShown on the first showing, start again at the prepare view.
  if (state_ != kComplete && state_ != kFailed && state_ != kJumpedTo) state_ = kPrepare;
  if (data) data->register_subscriber(this, window_id(), kPumpMask0, 0, 0, kPumpMask3);
  update(data, 1);
}

// Safe to call with null data, which does nothing. Passing 1 as first additionally queues a redraw
// of the drawing area, which the key and popup handlers rely on after a state change.
void KDosePumpCalibrationScreen::update(GuiData data, int first) {
  if (!data) return;
  refresh(data);
  const veltrin::config::PlanterConfig& current = config();
  flow_lower_limit_ = current.planter().num_rows() * kPumpLowerPerRow;
  flow_upper_limit_ = current.planter().num_rows() * kPumpUpperPerRow;
  // Must come before the state is tested below, so that a transition made here is already shown by
  // this same update.
  follow_record();
  if (state_ == kPrepare) {
    const auto& p = product();
    min_rate_ = p.target_rate_minimum();
    min_speed_ = p.target_speed_minimum();
    max_rate_ = p.target_rate_maximum();
    max_speed_ = p.target_speed_maximum();
    // Each call gives a lowest and highest module flow for one operating point. Combining both
    // points yields the full span the modules must cover during the calibration: ranges of 0.2 to
    // 0.4 and 0.6 to 1.1 give 0.2 to 1.1 gal/min.
    const auto low = kdose_module_flow_range(*data, product_index(), min_rate_, min_speed_);
    const auto high = kdose_module_flow_range(*data, product_index(), max_rate_, max_speed_);
    module_min_flow_ = std::min(low.first, high.first);
    module_max_flow_ = std::max(low.second, high.second);
    const double a = planter_flow(current, min_rate_, min_speed_);
    const double b = planter_flow(current, max_rate_, max_speed_);
    // Sorted by size and not by which point they came from, so the displayed pump range stays in
    // order even if the configured minimum point needs more flow than the maximum point.
    pump_min_flow_ = static_cast<float>(std::min(a, b));
    pump_max_flow_ = static_cast<float>(std::max(a, b));
    // Until a run has delivered results, the proposed points mirror the saved ones. A typed value
    // sets the edited flag of its pair, which stops this copy for both duty cycle and flow of that
    // pair while the other pair keeps following the configuration.
    if (!has_results_) {
      if (!min_edited_) {
        proposed_min_duty_ = p.pump_cal_duty_cycle_0();
        proposed_min_flow_ = p.pump_cal_flow_0();
      }
      if (!max_edited_) {
        proposed_max_duty_ = p.pump_cal_duty_cycle_1();
        proposed_max_flow_ = p.pump_cal_flow_1();
      }
    }
  }
  set_pump_calibration_title();
  show_view();
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Applies visibility from scratch on every call. Outside the prepare view all boxes and buttons
// are hidden first, so show_results() starts from an empty screen, and while a run is starting or
// in progress nothing is left visible.
void KDosePumpCalibrationScreen::show_view() {
  const bool prepare = state_ == kPrepare;
  const bool results = state_ == kComplete || state_ == kFailed || state_ == kJumpedTo;
  // In the prepare view box 0 and boxes 3 to 5 stay visible: box 4 fails the inner condition and
  // is shown, box 2 meets it and is hidden.
  for (int i = 0; i < kBoxes; ++i) text_box(i).set_hidden(!prepare || (i != 0 && (i < 3 || i > 5)));
  for (int i = 0; i < kButtons; ++i) {
    const bool shown = prepare && (i <= 3 || (i >= 12 && i <= 14));
    button(i).set_style(drawing_area(), shown ? kPumpShownStyle : kHiddenButtonStyle, 0);
    button(i).set_validity(shown);
  }
  const int units = metric() ? 1 : 0;
  if (prepare) {
    button(0).value_box().set_float_value(drawing_area(), units, 1, min_rate_);
    button(1).value_box().set_float_value(drawing_area(), units, 1, min_speed_);
    button(2).value_box().set_float_value(drawing_area(), units, 1, max_rate_);
    button(3).value_box().set_float_value(drawing_area(), units, 1, max_speed_);
    button(12).label_box().set_text(drawing_area(), module_view_ ? TextArg(TextSpec{0, "kDose HD Min", nullptr})
                                                                 : TextArg(TextSpec{0, "Pump Min", nullptr}));
    button(14).label_box().set_text(drawing_area(), module_view_ ? TextArg(TextSpec{0, "kDose HD Max", nullptr})
                                                                 : TextArg(TextSpec{0, "Pump Max", nullptr}));
    button(12).value_box().set_float_value(drawing_area(), units, 1, module_view_ ? module_min_flow_ : pump_min_flow_);
    button(14).value_box().set_float_value(drawing_area(), units, 1, module_view_ ? module_max_flow_ : pump_max_flow_);
    // The yellow warning tests the module flow even when the figure shown is the pump total, since
    // the module limits are what press_to_calibrate() refuses on.
    button(12).value_box().set_style_colors(1, module_min_flow_ < kPumpModuleLowest ? kPumpYellow : kPumpGrey, kBlack);
    button(14).value_box().set_style_colors(1, module_max_flow_ > kPumpModuleHighest ? kPumpYellow : kPumpGrey, kBlack);
  } else if (results) {
    show_results();
  }
}

// Advances the state from the record of the data processing thread. It acts only in kStartSent and
// kInProgress, so a record that changes after an abort or in a results view has no effect.
void KDosePumpCalibrationScreen::follow_record() {
  const KDosePumpCalibrationRecord* r = record();
  if (r == nullptr) return;
  const bool matches = r->id == run_number_;
  if (state_ == kStartSent) {
    // The record still belongs to an earlier run, so the start has not been taken up yet and the
    // screen keeps waiting.
    if (!matches) return;
    if (r->state == Calibration::ACTIVE) {
      set_state(kInProgress);
      // Product 0 goes to window 103 and product 1 to window 104, opened in the pump calibration
      // view.
      show_window(kPumpFirstDiagWindow + (product_index() != 0 ? 1 : 0), -1, -1, 1, KDOSE_PUMP_CALIBRATION_VIEW);
    } else {
      set_state(r->state == Calibration::COMPLETE ? kComplete : kFailed);
    }
    return;
  }
  if (state_ != kInProgress) return;
  // Once in progress, a different run number or an idle record means this run can no longer be
  // followed, so it counts as failed. The same mismatch in kStartSent merely means waiting.
  if (!matches || r->state == Calibration::IDLE_STATE) {
    set_state(kFailed);
    return;
  }
  switch (r->state) {
    case Calibration::ACTIVE:
      return;
    case Calibration::COMPLETE:
      // The results are taken before the state changes, and from then on has_results_ keeps
      // update() from copying the saved points over them.
      take_proposed_results();
      set_state(kComplete);
      return;
    case Calibration::ABORTED_HIGH_PRESSURE:
    case Calibration::ABORTED_NO_KDOSE_DATA:
      post_pump_popup(r->state == Calibration::ABORTED_HIGH_PRESSURE
                          ? TextSpec{0, "Calibration aborted due to excessive pressure", nullptr}.translated()
                          : TextSpec{0, "Calibration aborted because no data received", nullptr}.translated());
      // A run that was cut short may still have found one of its points, so the results are taken
      // here too.
      take_proposed_results();
      set_state(kFailed);
      return;
    case Calibration::STOPPED_ERROR:
    case Calibration::STOPPED_UNKNOWN:
      take_proposed_results();
      set_state(kFailed);
      return;
    default:
      set_state(kPrepare);
  }
}

void KDosePumpCalibrationScreen::set_state(State state) { state_ = state; }

void KDosePumpCalibrationScreen::take_proposed_results() {
  const KDosePumpCalibrationRecord* r = record();
  if (r == nullptr) return;
  has_results_ = true;
  min_edited_ = max_edited_ = false;
  const auto& p = product();
  const auto& low = r->point[0];
  const auto& high = r->point[1];
  min_found_ = low.found != 0;
  max_found_ = high.found != 0;
  proposed_min_duty_ = low.found != 0 ? low.found_duty_cycle : p.pump_cal_duty_cycle_0();
  proposed_min_flow_ = low.found != 0 ? low.found_flow : p.pump_cal_flow_0();
  proposed_max_duty_ = high.found != 0 ? high.found_duty_cycle : p.pump_cal_duty_cycle_1();
  proposed_max_flow_ = high.found != 0 ? high.found_flow : p.pump_cal_flow_1();
}

// Before a run this is the plain per-row range. Afterwards each end is widened by the error
// allowed for its point, so that a flow the run accepted can also be saved. With limits of 0.8 and
// 48 and 10 % allowed at both points, the range becomes 0.72 to 52.8 gal/min.
std::pair<double, double> KDosePumpCalibrationScreen::flow_range() const {
  double lower = flow_lower_limit_;
  double upper = flow_upper_limit_;
  const KDosePumpCalibrationRecord* r = record();
  if (has_results_ && r != nullptr) {
    // An allowed error above 100 % would make the lower end negative, hence the floor at zero.
    lower = std::max(0.0, lower * (1 - r->point[0].allowed_error / 100.0));
    upper = upper * (1 + r->point[1].allowed_error / 100.0);
  }
  return {lower, upper};
}

// The comparison is done in gal/min and the factor is applied to the message only. The low limit
// is tested first, so a span that breaks both limits reports the minimum. Without GUI data there
// is nothing to calculate from and the answer is empty.
std::string KDosePumpCalibrationScreen::pump_flow_refusal(float rate, float speed) const {
  if (!data()) return {};
  const auto range = kdose_module_flow_range(*data(), product_index(), rate, speed);
  const double factor = metric() ? kKDoseLitresPerGallon : 1.0;
  const char* unit = metric() ? "ltr/min" : "gal/min";
  // Lists the conversions in the order of the arguments: value, unit, limit, unit. It has to
  // change together with the message formats.
  static const PrintfArgConversions kPumpFlowValues = {{"f"}, {"s"}, {"f"}, {"s"}};
  if (range.first < kPumpModuleLowest) {
    return vc_format(
        "The calculated minimum kDose HD flow rate of %.3f %s is less than the lower limit of %.3f %s "
        "that the kDose HD system can deliver. Please increase the application rate or speed.",
        kPumpFlowValues, range.first * factor, unit, kPumpModuleLowest * factor, unit);
  }
  if (range.second > kPumpModuleHighest) {
    return vc_format(
        "The calculated maximum kDose HD flow rate of %.3f %s is more than the upper limit of %.3f %s "
        "that the kDose HD system can deliver. Please decrease the application rate or speed.",
        kPumpFlowValues, range.second * factor, unit, kPumpModuleHighest * factor, unit);
  }
  return {};
}

// Paints from back to front: the panel, then the table, then the buttons and texts, so the panel
// cannot cover them. With an editor open the table and the text boxes are left out.
void KDosePumpCalibrationScreen::draw(cairo_t* cr) {
  draw_button(cr, kPumpPanel, kPumpStyle, 0);
  const bool results = state_ == kComplete || state_ == kFailed || state_ == kJumpedTo;
  const KDosePumpCalibrationRecord* r = record();
  if (results && !brief_view_ && has_results_ && r != nullptr && selection_window().active_item() == 0) {
    KDosePumpCalibrationTable().draw(cr, *r, metric(), table_area());
  }
  ConfigScreen::draw(cr);
  if (selection_window().active_item() == 0) draw_text_boxes(cr);
}

// The labels have to match what browse_up(), browse_down() and browse_enter() do in the same
// state, so a change to one needs a change to the other. The common buttons are set first and then
// overridden, and an open editor keeps the common ones.
void KDosePumpCalibrationScreen::update_enter_label() {
  update_nav_buttons();
  if (selection_window().active_item() != 0) return;
  SelectionWindow& editor = selection_window();
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
  editor.set_enter_to_screen(1);
  if (state_ == kPrepare) {
    set_up_button(TextSpec{0, "Jump To\nResults", nullptr}, kPumpTextColour, 0);
    // The label appears only once browse_down() has counted enough presses; until then the prepare
    // view gives no hint of the settings window.
    if (settings_presses_ >= kServiceChainDownReleases) {
      set_down_button(TextSpec{0, "Calib\nSettings", nullptr}, kPumpTextColour, 0);
    }
  } else if (state_ == kStartSent || state_ == kInProgress) {
    set_enter_button(kPumpTextColour, 0, TextSpec{0, "Abort", nullptr});
  } else {
    set_up_button(TextSpec{0, "Back To\nNew Calib", nullptr}, kPumpTextColour, 0);
    set_down_button(TextSpec{0, brief_view_ ? "Detailed\nResults" : "Brief\nResults", nullptr}, kPumpTextColour, 0);
  }
}

// Items 1 to 4 start from the configured targets, items 5 to 8 from the proposed points, which may
// not be saved yet. Item 0 and unknown items close the editor.
void KDosePumpCalibrationScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const auto& p = product();
  const bool m = metric();
  std::string value;
  const char* title = nullptr;
  switch (item) {
    case 1:
    case 3:
      title = item == 1 ? "Minimum Application Rate" : "Maximum Application Rate";
      value = kdose_value_with_unit(
          "%.2f %s",
          shown(item == 1 ? p.target_rate_minimum() : p.target_rate_maximum(), kKDoseLitresHectarePerGallonAcre),
          veltrin::config::PlanterConfig_Fertility_CTProduct_target_rate_minimum_limits(), m);
      break;
    case 2:
    case 4:
      title = item == 2 ? "Speed at Minimum Application Rate" : "Speed at Maximum Application Rate";
      value = kdose_value_with_unit(
          "%.1f %s", shown(item == 2 ? p.target_speed_minimum() : p.target_speed_maximum(), kPumpKphPerMph),
          veltrin::config::PlanterConfig_Fertility_CTProduct_target_speed_minimum_limits(), m);
      break;
    case 5:
    case 7:
      title = item == 5 ? "First pump calibration point: duty cycle" : "Second pump calibration point: duty cycle";
      value = std::to_string(item == 5 ? proposed_min_duty_ : proposed_max_duty_) + "%";
      break;
    case 6:
    case 8:
      title = item == 6 ? "First pump calibration point: flow" : "Second pump calibration point: flow";
      value = kdose_value_with_unit("%.2f %s",
                                    shown(item == 6 ? proposed_min_flow_ : proposed_max_flow_, kKDoseLitresPerGallon),
                                    veltrin::config::PlanterConfig_Fertility_CTProduct_pump_cal_flow_0_limits(), m);
      break;
    default:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      update_enter_label();
      // Runs show_view() again, which brings back the text boxes that were hidden when the number
      // pad opened.
      if (item == 0 && gui_data()) update(gui_data(), 1);
      return;
  }
  for (TextBox& box : boxes_) box.set_hidden(true);
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  editor.set_edit_text(-1, value.c_str());
  update_enter_label();
}

// A refusal sets result->ok to false with a message and returns the item itself. An accepted
// proposed value returns 0, the item number that stands for no open editor.
int KDosePumpCalibrationScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  if (!ok || !std::isfinite(typed)) {
    result->ok = false;
    result->message =
        veltrin::config::PlanterConfig_Fertility_CTProduct_target_rate_minimum_limits().not_a_number_text();
    return item;
  }
  const unsigned index = static_cast<unsigned>(product_index());
  if (item >= 1 && item <= 4) {
    const bool is_rate = item == 1 || item == 3;
    // Converted to US units before any check, because the limits and the other stored values are
    // in US units.
    const auto value = static_cast<float>(stored(typed, is_rate ? kKDoseLitresHectarePerGallonAcre : kPumpKphPerMph));
    // Completes the operating point with the half that was not typed: a new minimum rate is tested
    // at min_speed_, a new maximum speed at max_rate_.
    const float rate = is_rate ? value : (item == 2 ? min_rate_ : max_rate_);
    const float speed = is_rate ? (item == 1 ? min_speed_ : max_speed_) : value;
    const std::string refusal = pump_flow_refusal(rate, speed);
    if (!refusal.empty()) {
      result->ok = false;
      result->message = refusal;
      return item;
    }
    // Planter width is common to both points, so rate times speed is enough to compare their
    // flows. With a maximum of 10 gal/acre at 6 mph (60) and a minimum speed of 4 mph, a minimum
    // rate of 14 gives 56 and passes, while 15 gives 60 and is refused, as equal flows are not
    // allowed.
    const double low = item <= 2 ? static_cast<double>(rate) * speed : static_cast<double>(min_rate_) * min_speed_;
    const double high = item <= 2 ? static_cast<double>(max_rate_) * max_speed_ : static_cast<double>(rate) * speed;
    if (low >= high) {
      result->ok = false;
      result->message = TextSpec{0, "The minimum flow must be less than the maximum flow.", nullptr}.translated();
      return item;
    }
    const auto handle = kdose_change_set();
    const ValidationResult verdict =
        item == 1   ? veltrin::config::set_fertility_product_target_rate_minimum(handle, index, value)
        : item == 2 ? veltrin::config::set_fertility_product_target_speed_minimum(handle, index, value)
        : item == 3 ? veltrin::config::set_fertility_product_target_rate_maximum(handle, index, value)
                    : veltrin::config::set_fertility_product_target_speed_maximum(handle, index, value);
    return kdose_edit_outcome(verdict, item, result);
  }
  if (item == 5 || item == 7) {
    // A negative entry is above 100 as an unsigned value.
    const double whole = std::trunc(typed);
    // The fraction has already been cut off, so 100.9 is accepted as 100 and -0.5 as 0, while 101
    // and -1 are refused.
    if (whole < 0 || whole > 100) {
      result->ok = false;
      result->message = format_with_numbers(TextSpec{0, "The duty cycle must be between %u and %u", nullptr}, 0, 100);
      return item;
    }
    (item == 5 ? proposed_min_duty_ : proposed_max_duty_) = static_cast<uint32_t>(whole);
    (item == 5 ? min_edited_ : max_edited_) = true;
    show_view();
    return 0;
  }
  if (item == 6 || item == 8) {
    const double flow = stored(typed, kKDoseLitresPerGallon);
    const auto range = flow_range();
    // Both ends are allowed. The range is compared in gal/min and converted only for the message
    // below.
    if (flow < range.first || flow > range.second) {
      const double factor = metric() ? kKDoseLitresPerGallon : 1.0;
      static const PrintfArgConversions kPumpRangeValues = {{"f"}, {"f"}, {"s"}};
      result->ok = false;
      result->message = vc_format("The flow rate must be between %.3f and %.3f %s", kPumpRangeValues,
                                  range.first * factor, range.second * factor, metric() ? "ltr/min" : "gal/min");
      return item;
    }
    (item == 6 ? proposed_min_flow_ : proposed_max_flow_) = static_cast<float>(flow);
    (item == 6 ? min_edited_ : max_edited_) = true;
    // The value is held in memory only; nothing reaches the configuration until save() is called.
    show_view();
    return 0;
  }
  return item;
}

// Handles presses on the buttons that have no editor, and only while no editor is open. Starting
// and switching between pump and module flows need the prepare state; both save buttons lead to
// the same save().
int KDosePumpCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                             EditResult*) {
  if (item != 0) return item;
  if (button_index == kStartButton && state_ == kPrepare) {
    press_to_calibrate();
  } else if ((button_index == 12 || button_index == 14) && state_ == kPrepare) {
    module_view_ = !module_view_;
    if (gui_data()) update(gui_data(), 1);
  } else if (button_index == kSaveButton || button_index == kDetailedSaveButton) {
    save();
  }
  return item;
}

// Checks what a run needs and shows the first reason that fails, so the order decides which
// message the operator sees. Nothing is sent from here: if all checks pass, the popup asks for
// confirmation and on_popup_answer() does the start.
void KDosePumpCalibrationScreen::press_to_calibrate() {
  const KDosePumpCalibrationRecord* r = record();
  const char* refusal = nullptr;
  if (!veltrin::config::has_kdose_hd_system(config().fertility())) {
    refusal = "The kDose HD Pump Calibration is for kDose HD systems only.";
  } else if (r == nullptr || r->switches_ok == 0) {
    // A missing record is treated like switches in the wrong position, because their state cannot
    // be confirmed without it.
    refusal =
        "The Master Plant switch needs to be ON (up), and the Section Plant switches needs to be centered or held up.";
  } else if (!(min_rate_ > 0)) {
    // Written as a negated comparison so that a NaN rate is refused as well as zero and negative
    // ones.
    refusal = "The Application Rate Minimum must be greater than 0.";
  } else if (!(max_rate_ > 0)) {
    refusal = "The Application Rate Maximum must be greater than 0.";
  } else if (module_min_flow_ < kPumpModuleLowest) {
    refusal = "The Application Rate Minimum for each kDose HD module is too low.";
  } else if (module_max_flow_ > kPumpModuleHighest) {
    refusal = "The Application Rate Maximum for each kDose HD module is too high.";
  } else if (!product().enabled()) {
    refusal = "Product control must be enabled on the product control page.";
  }
  Popup popup;
  if (refusal != nullptr) {
    popup.set_text(TextSpec{0, refusal, nullptr});
  } else {
    popup.set_text(TextSpec{
        0, "Warning: The pump will spin and liquid will dispense. Do you want to start the calibration?", nullptr});
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    popup.set_screen_callback(kConfirmTag);
  }
  popup.post();
}

void KDosePumpCalibrationScreen::on_popup_answer(int tag, int button) {
  // The state is tested again because the screen may have left the prepare view while the popup
  // was open.
  if (tag != kConfirmTag || button != 1 || state_ != kPrepare) return;
  send_start();
  // Set before update(), so that follow_record() already looks for the new run number.
  set_state(kStartSent);
  if (gui_data()) update(gui_data(), 1);
}

void KDosePumpCalibrationScreen::send_start() {
  if (opt::d_kdose_health_check != 0) {
    debug_printf(DLOG_TS
                 "KDosePumpCalibrationScreen::_send_start_kdose_pump_calibration_packet "
                 "PROC_CMD_START_KDOSE_PUMP_CALIBRATION to data_proc\n",
                 get_current_time_us());
  }
  // Raised before the packet is filled, so the record of the previous run stops matching. The
  // first run is sent as 0x87B47F5B, one above kFirstRunNumber. The number is compared for
  // equality only, so wrapping round is harmless.
  ++run_number_;
  // Built in place in memory from the inbox of the data processing thread. It is not freed here
  // and must not be touched after data_proc_in_post(), since the other thread may then be using
  // it.
  auto* packet = new (ThreadComm::data_proc_in_alloc(sizeof(DataProcPumpCalibrationPacket)))
      DataProcPumpCalibrationPacket{PROC_CMD_START_KDOSE_PUMP_CALIBRATION,
                                    run_number_,
                                    static_cast<uint32_t>(product_index()),
                                    min_rate_,
                                    min_speed_,
                                    max_rate_,
                                    max_speed_};
  ThreadComm::data_proc_in_post(packet);
}

void KDosePumpCalibrationScreen::send_stop() const {
  if (opt::d_kdose_health_check != 0) {
    debug_printf(DLOG_TS
                 "KDosePumpCalibrationScreen::_send_stop_kdose_pump_calibration_packet "
                 "PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION to data_proc\n",
                 get_current_time_us());
  }
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<0>>();
  packet->type = PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION;
  ThreadComm::data_proc_in_post(packet);
}

// Does nothing unless a run was requested or is going, so home() can call it in any state.
// Returning to kPrepare also makes follow_record() ignore whatever the stopped run still writes to
// its record.
void KDosePumpCalibrationScreen::abort_test_if_running() {
  log_state("_abort_test_if_running");
  if (state_ != kStartSent && state_ != kInProgress) return;
  set_state(kPrepare);
  send_stop();
}

void KDosePumpCalibrationScreen::abort_and_prepare() {
  abort_test_if_running();
  set_state(kPrepare);
  if (gui_data()) update(gui_data(), 1);
  select_item(0, -1, 0);
}

// Checks both pairs before anything is written and reports the outcome, good or bad, in one popup.
// Unlike the target points, equal values pass: duty cycles of 40 and 40 are accepted, 40 followed
// by 39 is not.
void KDosePumpCalibrationScreen::save() {
  const auto range = flow_range();
  std::string message;
  if (proposed_min_duty_ > 100 || proposed_max_duty_ > 100) {
    message =
        format_with_numbers(TextSpec{0, "The PWM duty cycle constants must be between %u and %u.", nullptr}, 0, 100);
  } else if (proposed_min_flow_ < range.first || proposed_min_flow_ > range.second ||
             proposed_max_flow_ < range.first || proposed_max_flow_ > range.second) {
    message = format_with_numbers(TextSpec{0, "The rate constants must be between %.3f and %.3f.", nullptr},
                                  flow_lower_limit_, flow_upper_limit_);
  } else if (proposed_max_duty_ < proposed_min_duty_) {
    message =
        TextSpec{0, "The PWM duty cycle constant cannot be larger than the second PWM duty cycle constant.", nullptr}
            .translated();
  } else if (proposed_min_flow_ > proposed_max_flow_) {
    message =
        TextSpec{0, "The first rate constant cannot be larger than the second rate constant.", nullptr}.translated();
  } else {
    // Without an existing product a failed verdict stands in for the write, so the operator gets
    // the general message about a problem with saving.
    const ValidationResult verdict =
        product_exists()
            ? save_pump_calibration(kdose_change_set(), static_cast<unsigned>(product_index()), proposed_min_duty_,
                                    proposed_min_flow_, proposed_max_duty_, proposed_max_flow_)
            : ValidationResult::failure("");
    message = verdict.ok
                  ? TextSpec{0, "Pump Calibration constants successfully saved.", nullptr}.translated()
                  : TextSpec{0, "There was a problem saving the Pump Calibration constants.", nullptr}.translated();
  }
  post_pump_popup(message);
}

// Leaves the window from the prepare view, stops a run that is starting or going, and returns from
// a results view to the prepare view.
void KDosePumpCalibrationScreen::browse_enter() {
  if (state_ == kPrepare) {
    show_previous_window(1);
  } else if (state_ == kStartSent || state_ == kInProgress) {
    abort_and_prepare();
    // Replaces the prepare state left by abort_and_prepare(), so that a run stopped with this key
    // ends in the failed results view. back() stops a run too but stays in the prepare view.
    set_state(kFailed);
  } else {
    set_state(kPrepare);
  }
  if (gui_data()) update(gui_data(), 1);
}

// Switches between the prepare view and the results without running anything. During a run the key
// is ignored.
void KDosePumpCalibrationScreen::browse_up() {
  if (state_ == kPrepare) {
    set_state(kJumpedTo);
  } else if (state_ == kComplete || state_ == kFailed || state_ == kJumpedTo) {
    set_state(kPrepare);
  } else {
    return;
  }
  if (gui_data()) update(gui_data(), 1);
}

void KDosePumpCalibrationScreen::browse_down() {
  if (state_ == kComplete || state_ == kFailed || state_ == kJumpedTo) {
    // Switches between brief and detailed results; the key label names the view that the next
    // press would show, so it is refreshed as well.
    brief_view_ = !brief_view_;
    update_enter_label();
    if (gui_data()) update(gui_data(), 1);
    return;
  }
  if (state_ != kPrepare) return;
  // The count stops at the limit. The press that reaches it changes the label and opens the
  // settings at once, through the second test below, and the next press opens them without
  // counting further.
  if (settings_presses_ < kServiceChainDownReleases) {
    ++settings_presses_;
    if (settings_presses_ >= kServiceChainDownReleases) update_enter_label();
  }
  if (settings_presses_ >= kServiceChainDownReleases) {
    show_window(kPumpSettingsWindow, -1, -1, 1, product_index());
  }
}

// Stops a running calibration before leaving, as the data processing thread would otherwise get no
// stop command from this key. The state is reset as well, so the next showing begins at the
// prepare view and not at old results.
void KDosePumpCalibrationScreen::home() {
  abort_test_if_running();
  set_state(kPrepare);
  kdose_home(*this);
}

// Goes back one level at a time: an open editor is closed first, a run is stopped while the window
// stays, a results view returns to the prepare view, and only from there is the window left.
void KDosePumpCalibrationScreen::back() {
  if (selection_window().active_item() != 0) {
    if (kdose_wizard_moved_on(*this)) return;
    select_item(0, -1, 0);
    return;
  }
  if (state_ == kPrepare) {
    show_previous_window(1);
  } else if (state_ == kStartSent || state_ == kInProgress) {
    abort_and_prepare();
    return;
  } else {
    set_state(kPrepare);
  }
  // After show_previous_window() another window may be current, and this screen must then not
  // redraw itself.
  if (gui_data() && get_current_window() == window_id()) update(gui_data(), 1);
}

int KDosePumpCalibrationScreen::scroll(int, int) { return 0; }

}  // namespace Gui
