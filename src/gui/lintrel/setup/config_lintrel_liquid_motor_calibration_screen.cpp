/*
 * Guides the operator through measuring how much one pump or motor revolution delivers, and stores
 * the result for one drive section. The ratio page leads to the prepare page, whose button posts
 * the calibration start and moves to the run page. From then on update follows the live result
 * code, showing progress and returning to the ratio page through run_over when the run ends. The
 * ratio is typed as an amount per revolution but stored as its reciprocal, revolutions per ounce,
 * so shown_ratio and apply_value must remain exact inverses. The current page is the selection
 * window's active item.
 */
#include "gui/lintrel/setup/config_lintrel_liquid_motor_calibration_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/setup/lintrel_calibration_commands.h"
#include "gui/lintrel/setup/liquid_motor_calibration_buttons.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using MotorCal = ConfigLintrelLiquidMotorCalibrationScreen;

constexpr uint32_t kMotorCalMask0 = 0x400;
constexpr uint32_t kMotorCalMask1 = 0x10;
constexpr int kMotorCalPanelStyle = 10;
constexpr int kMotorCalButtonStyle = 11;
// White: the frame's cells are dark.
constexpr int kMotorCalTextColour = 1;
constexpr int kMotorCalActiveColour = 8;
constexpr int kMotorCalMaxDrive = 6;
constexpr int kMotorCalGranular = 3;
// The stored ratio is per ounce in either unit system. shown_ratio multiplies by these factors and
// apply_value divides by them, so both must use the same pair or a value would drift each time it
// is shown and entered again.
constexpr double kMillilitresPerOunce = 29.57353;
constexpr double kGramsPerOunce = 28.35;
// Values of the live calibration result that update tells apart. Codes 3 and 4 are handled alike,
// and a value outside 1 to 6 brings back the prompt to lift the switches.
constexpr int32_t kCalRunning = 1;
constexpr int32_t kCalWaitingForStop = 2;
constexpr int32_t kCalFinished = 3;
constexpr int32_t kCalFinishedToo = 4;
constexpr int32_t kCalFailed = 5;
constexpr int32_t kCalSwitchesDropped = 6;
// Ends at x = 271, clear of the ratio page's text boxes, which begin at x = 280.
constexpr Rect kMotorCalKeypadRect{1, 51, 270, 428};
constexpr double kMotorCalPictureX = 31;
constexpr double kMotorCalPictureY = 271;
constexpr RgbColor kMotorCalYellow{1, 1, 0};
constexpr const char* kMotorCalPicture = "./images/DriveMotorCalibration.png";

TextBoxDescriptor motor_cal_box(int32_t id, Rect rect, int32_t font, RgbColor fg, int32_t style = 0,
                                RgbColor bg = kBlack) {
  return {id, TextArg(), rect, kAlignCentre, font, 12, 0, style, bg, fg, {}};
}

// A box's position here is the index used by text_box() and by motor_cal_box_on_page, and it
// matches the id. Inserting a row in the middle would shift texts and visibility alike, so all
// three places have to change together.
const std::array<TextBoxDescriptor, MotorCal::kBoxes> kMotorCalBoxes = {{
    motor_cal_box(0, {280, 20, 240, 100}, 16, kWhite),
    motor_cal_box(1, {280, 160, 240, 100}, 16, kWhite),
    motor_cal_box(2, {280, 280, 240, 70}, 16, kWhite),
    motor_cal_box(3, {340, 350, 120, 36}, 18, kBlack, 1, kBoxGrey),
    motor_cal_box(4, {550, 194, 80, 32}, 18, kBlack, 1, kBoxGrey),
    motor_cal_box(5, {550, 289, 80, 32}, 18, kBlack, 1, kBoxGrey),
    motor_cal_box(6, {0, 366, 538, 56}, 20, kMotorCalYellow),
    motor_cal_box(7, {0, 0, 540, 70}, 28, kWhite),
    motor_cal_box(8, {40, 70, 500, 130}, 18, kWhite),
    motor_cal_box(9, {50, 332, 440, 18}, 14, kWhite),
    motor_cal_box(10, {10, 348, 520, 60}, 16, kWhite),
    motor_cal_box(11, {20, 0, 500, 200}, 28, kMotorCalYellow),
    motor_cal_box(12, {220, 230, 320, 130}, 18, kWhite),
}};

// The boxes each page shows.
bool motor_cal_box_on_page(int box, int page) {
  switch (page) {
    case MotorCal::kRatioPage:
      return box <= 3;
    case MotorCal::kPreparePage:
      return box == 4 || box == 5 || (box >= 7 && box <= 10);
    case MotorCal::kRunPage:
      return box == 11 || box == 12;
    // The revolutions and RPM pages show their pad with no boxes around it.
    default:
      return false;
  }
}

void motor_cal_popup(const char* message_id) {
  Popup popup;
  popup.set_text(TextSpec{0, message_id, nullptr});
  popup.post();
}

TextArg motor_cal_text(const char* message_id) { return TextArg(TextSpec{0, message_id, nullptr}); }

}  // namespace

// Turns stored revolutions per ounce into the amount per revolution. A stored 0.5 reads "2.000" in
// ounces, "59.147" in millilitres and "56.700" in grams.
std::string ConfigLintrelLiquidMotorCalibrationScreen::shown_ratio(double stored, bool metric, bool granular) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  // These show dashes, and the division below never sees a zero.
  if (!(stored > 0.0)) return "--";
  double per_revolution = 1.0 / stored;
  if (metric) per_revolution *= granular ? kGramsPerOunce : kMillilitresPerOunce;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", per_revolution);
  return text;
}

// A target of zero or less gives 0 and avoids the division. Truncation keeps an unfinished run
// below 100: 9.99 of 10 revolutions is 99.9, shown as 99. Overshoot is clamped, so 12 of 10 shows
// 100.
int ConfigLintrelLiquidMotorCalibrationScreen::progress_percent(double revolutions, int target) {
  if (target <= 0) return 0;
  const double percent = std::trunc(revolutions * 100.0 / target);
  // Clamping before the cast keeps a large quotient inside the range of int.
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

ConfigLintrelLiquidMotorCalibrationScreen::ConfigLintrelLiquidMotorCalibrationScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_(kMotorCalBoxes) {
  set_setting_buttons(kLiquidMotorCalibrationButtons.data(), button_.data(), kLiquidMotorCalibrationButtonCount);
  set_text_boxes(box_rows_.data(), boxes_.data(), kBoxes);
  // These texts depend on neither the unit nor the product, so they are set once. There is no
  // widget yet, hence the null; show_screen hands it to the boxes later.
  text_box(6).set_text(nullptr, motor_cal_text("Calibration Complete"));
  text_box(7).set_text(nullptr, motor_cal_text("Prepare to Plant"));
  text_box(9).set_text(nullptr, motor_cal_text("NOTE:"));
  text_box(11).set_text(nullptr, motor_cal_text("WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear"));
  // Boxes stay hidden until open_editor reveals those of the page it opens.
  for (TextBox& box : boxes_) box.set_hidden(true);
}

// Releases the picture if a run page ever loaded it, and unsubscribes while the GUI data is still
// there to do so.
ConfigLintrelLiquidMotorCalibrationScreen::~ConfigLintrelLiquidMotorCalibrationScreen() {
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Without data the protobuf default instance stands in, so readers get default values instead of
// needing a null check.
const PlanterConfig& ConfigLintrelLiquidMotorCalibrationScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int ConfigLintrelLiquidMotorCalibrationScreen::page() const { return selection_window().active_item(); }

// An index outside the active drive sections gives 0, which shown_ratio turns into dashes.
double ConfigLintrelLiquidMotorCalibrationScreen::stored_ratio() const {
  const auto& sections = veltrin::config::active_drive_sections(config());
  if (drive_index_ < 0 || drive_index_ >= sections.size()) return 0.0;
  return sections.Get(drive_index_).pump_liquid_ratio();
}

void ConfigLintrelLiquidMotorCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  int32_t drive = 0;
  for (TextBox& box : boxes_) box.set_widget(widget);
  show_with_params(data, widget, 0, &drive);
  // The drive to calibrate comes in as a window parameter. It selects the section for the product
  // kind, the ratio shown and the ratio stored, so it has to be set before update runs.
  drive_index_ = side_param1();
  set_title(TextSpec{0, "Lintrel Liquid Motor Calibration", nullptr});
  if (data) {
    data->register_subscriber(this, window_id(), kMotorCalMask0, kMotorCalMask1, 0, 0);
    // Seeded with the present result so that the outcome of an earlier run is not taken for a new
    // one: a leftover 5 would otherwise raise the failure popup as soon as the window opened.
    last_cal_state_ = data->live().liquid_motor_cal.result;
  }
  // Comes before the ratio page is opened, because update sets the unit in which open_editor shows
  // the ratio.
  update(data, 0);
  if (page() < kRatioPage) go_to(kRatioPage);
}

// Called on each update, since the wording follows the product and, for the first box, the unit
// system. The line breaks are placed by hand, so a changed sentence needs its breaks redone to
// suit the box.
void ConfigLintrelLiquidMotorCalibrationScreen::set_texts() {
  GtkWidget* widget = drawing_area();
  const bool grain = granular();
  if (grain) {
    text_box(0).set_text(widget,
                         motor_cal_text(metric_ ? "The Granular Ratio is the number\nof grams delivered (across "
                                                  "the\nentire planter) by one complete\nrevolution of the system."
                                                : "The Granular Ratio is the number\nof ounces delivered (across "
                                                  "the\nentire planter) by one complete\nrevolution of the system."));
    text_box(1).set_text(
        widget, motor_cal_text("To calculate the Granular Ratio,\nuse the Run Cal button on the\nright. Capture the "
                               "delivered\namount on each row and measure\nit. Account for the entire planter\nwidth. "
                               "Divide the total amount\ndelivered by the number of\nrevolutions."));
  } else {
    text_box(0).set_text(
        widget,
        motor_cal_text(
            metric_ ? "The Liquid Ratio is the number\nof milliliters pumped by one\ncomplete revolution of the\npump."
                    : "The Liquid Ratio is the number\nof ounces pumped by one\ncomplete revolution of the\npump."));
    text_box(1).set_text(
        widget, motor_cal_text(
                    "To calculate the Liquid Ratio,\nuse the Run Cal button on the\nright. Capture the liquid\npumped "
                    "and measure it. Divide\nthe amount pumped by the \nnumber of pump revolutions."));
  }
  text_box(2).set_text(widget, motor_cal_text(grain ? "Actual number of motor\nrevolutions of last calibration"
                                                    : "Actual number of pump\nrevolutions of last calibration"));
  text_box(8).set_text(
      widget,
      motor_cal_text(grain ? "- Hydraulic Pressure to Motor\n- Output of system captured in a bucket"
                           : "- Hydraulic Pressure to Motor\n- Liquid to Pump\n- Output of Pump captured in a bucket"));
  text_box(10).set_text(
      widget,
      motor_cal_text(
          grain ? "Adjust the number of revolutions (on the right) if the\namount delivered is too small to be measured"
                : "Adjust the number of revolutions (on the right) if the\namount pumped is too small to be measured"));
}

// Brings unit, product, texts and progress up to date from live data. The unit and product come
// first because set_texts reads them.
void ConfigLintrelLiquidMotorCalibrationScreen::update(GuiData data, int redraw) {
  if (!data) return;
  GtkWidget* widget = drawing_area();
  metric_ = data->display_config().display_units == 1;
  const auto& sections = veltrin::config::active_drive_sections(config());
  // If the index matches no section, the previous product kind is kept.
  if (drive_index_ >= 0 && drive_index_ <= kMotorCalMaxDrive && drive_index_ < sections.size()) {
    product_kind_ = sections.Get(drive_index_).state();
  }
  set_texts();
  const auto& rate = config().variable_rate();
  const GuiLiquidMotorCalResult& cal = data->live().liquid_motor_cal;
  text_box(4).set_text(widget,
                       TextArg(format_with_number(TextArg("%d"), static_cast<int>(rate.liquid_cal_revs())).c_str()));
  text_box(5).set_text(widget,
                       TextArg(format_with_number(TextArg("%d"), static_cast<int>(rate.liquid_cal_rpm())).c_str()));
  text_box(3).set_text(widget,
                       TextArg(format_with_number(TextArg("%.01f"), static_cast<double>(cal.revolutions)).c_str()));
  // Handled apart from the change test below, because the percentage moves while the result stays
  // at 1. That is why the running case in the switch has nothing to do.
  if (cal.result == kCalRunning) {
    const int percent = progress_percent(cal.revolutions, static_cast<int>(rate.liquid_cal_revs()));
    text_box(kProgressBox)
        .set_text(widget,
                  TextArg(format_with_number(
                              TextSpec{0, "Continue Holding\nAuto-Load Switches\n%d%% Complete", nullptr}, percent)
                              .c_str()));
  }
  // Reacts once to each new result, so a failure code that persists over many updates raises one
  // popup and returns to the ratio page once.
  if (cal.result != last_cal_state_) {
    last_cal_state_ = cal.result;
    switch (cal.result) {
      case kCalRunning:
        break;
      case kCalWaitingForStop:
        text_box(kProgressBox)
            .set_text(widget, motor_cal_text("Continue Holding\nAuto-Load Switches\nWaiting for Stop"));
        break;
      case kCalFinished:
      case kCalFinishedToo:
        run_over();
        break;
      // The popup gives the reason for the failure, then the page is left just as after a
      // successful run.
      case kCalFailed:
        motor_cal_popup("Calibration failed to complete due to an unspecified error.");
        run_over();
        break;
      case kCalSwitchesDropped:
        motor_cal_popup("Calibration Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
        run_over();
        break;
      default:
        text_box(kProgressBox).set_text(widget, motor_cal_text("Lift and Hold\nAuto-Load Switches\nto Start Process"));
        break;
    }
  }
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

// Ends a run, whatever its outcome, on the ratio page, where the operator can enter the measured
// amount.
void ConfigLintrelLiquidMotorCalibrationScreen::run_over() {
  // Skipped when the ratio page is already up, because opening it sets the pad's text afresh and
  // would discard a number being typed.
  if (page() != kRatioPage) go_to(kRatioPage);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

void ConfigLintrelLiquidMotorCalibrationScreen::go_to(int next) {
  select_item(next, -1, 1);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Labels the keys for the current page and routes them to this screen. The Up labels mirror
// browse_up: start a run from the ratio page, set the revolutions from the prepare page, cancel
// from the run page.
void ConfigLintrelLiquidMotorCalibrationScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  switch (page()) {
    case kRatioPage:
      set_enter_button(kMotorCalTextColour, 0, TextSpec{0, "Enter", nullptr});
      set_up_button(granular() ? motor_cal_text("Granular\nRun Cal") : motor_cal_text("Liquid\nRun Cal"),
                    kMotorCalActiveColour, 0);
      set_down_button(TextArg(), kMotorCalTextColour, 0);
      editor.set_up_to_screen(1);
      break;
    case kPreparePage:
      set_enter_button(kMotorCalTextColour, 0, TextArg(" "));
      set_up_button(motor_cal_text("Number\n of Revs\n\n"), kMotorCalTextColour, 0);
      set_down_button(granular() ? motor_cal_text("Motor\nRPM\n\n") : motor_cal_text("Pump\nRPM\n\n"),
                      kMotorCalTextColour, 0);
      // Down is routed here as well, since browse_down opens the RPM pad from this page.
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    case kRunPage:
      set_enter_button(kMotorCalTextColour, 0, TextArg(" "));
      set_up_button(motor_cal_text("Cancel"), kMotorCalTextColour, 0);
      set_down_button(TextArg(" "), kMotorCalTextColour, 0);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    default:
      break;
  }
}

// Lays out a page in one pass: the start button belongs to the prepare page alone, and each box is
// shown or hidden by the page table. It does not start the motor; apply_choice posts that command.
void ConfigLintrelLiquidMotorCalibrationScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  GtkWidget* widget = drawing_area();
  button().set_style(widget, item == kPreparePage ? kMotorCalButtonStyle : kHiddenButtonStyle, 0);
  for (int i = 0; i < kBoxes; ++i) text_box(i).set_hidden(!motor_cal_box_on_page(i, item));
  const auto& rate = config().variable_rate();
  char text[32];
  switch (item) {
    case kRatioPage:
      // The ratio pad uses its own narrower rectangle to leave room for the explanation beside it.
      // The window is set up again in each case because the rectangle differs from page to page.
      editor.init(window_id(), widget, kMotorCalKeypadRect);
      editor.open(
          item, selection_mode::kDigitPad,
          (granular() ? TextSpec{0, "Granular Ratio", nullptr} : TextSpec{0, "Liquid Ratio", nullptr}).translated(), -1,
          -1);
      editor.set_edit_text(-1, shown_ratio(stored_ratio(), metric_, granular()).c_str());
      break;
    case kRevolutionsPage:
      editor.init(window_id(), widget, kEditorRect);
      editor.open(item, selection_mode::kNumberPad,
                  TextSpec{0, "Number of Revolutions for Calibration", nullptr}.translated(), -1, -1);
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(rate.liquid_cal_revs()));
      editor.set_edit_text(-1, text);
      break;
    case kRpmPage:
      editor.init(window_id(), widget, kEditorRect);
      editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Pump RPM for Calibration", nullptr}.translated(), -1,
                  -1);
      std::snprintf(text, sizeof text, "%d", static_cast<int>(rate.liquid_cal_rpm()));
      editor.set_edit_text(-1, text);
      break;
    // The prepare and run pages have no pad, but the window is still opened with their item so
    // that page() reports them.
    default:
      editor.init(window_id(), widget, kEditorRect);
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      if (item == kRunPage) {
        // Replaces whatever an earlier run left in the box. Update writes here when the result
        // changes or is running, so old text could otherwise linger until the new run begins.
        text_box(kProgressBox).set_text(widget, motor_cal_text("Lift and Hold\nAuto-Load Switches\nto Start Process"));
      }
      break;
  }
  // Runs after the window has been opened, because it reads page().
  update_enter_label();
}

// Returns the page to show next. The start is posted before the run page is returned, so the motor
// command is tied to pressing the button and not to the page being shown.
int ConfigLintrelLiquidMotorCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*,
                                                            int button_index, EditResult*) {
  if (item == kPreparePage && button_index == 0) {
    post_lintrel_calibration_start(kLintrelMotorCalibration);
    return kRunPage;
  }
  if (item == kRunPage) return kRatioPage;
  return item;
}

// Returns the page to show next, or the item itself to stay. The ratio is read from the text,
// because it needs its own conversion; revolutions and RPM use the whole number already parsed.
int ConfigLintrelLiquidMotorCalibrationScreen::apply_value(int item, const char* text, int int_value, double,
                                                           EditResult* result) {
  if (item == kRatioPage) {
    double typed = 0.0;
    if (text == nullptr || !veltrin::config::read_typed_number(text, &typed)) {
      // Not a number: nothing is stored and the keypad stays with the
      // ratio's sentence.
      result->ok = false;
      result->message =
          veltrin::config::limits_for_config(
              &veltrin::config::PlanterConfig_VariableRate_CTDriveSection_pump_liquid_ratio_limits, config())
              .not_a_number_text();
      return item;
    }
    // Back to ounces per revolution first, since the stored reciprocal is per ounce: 59.147
    // millilitres becomes 2.000 ounces, and 1 / 2 stores 0.5.
    if (metric_) typed /= granular() ? kGramsPerOunce : kMillilitresPerOunce;
    // Entering 0 stores 0: no reciprocal.
    const double ratio = typed != 0.0 ? 1.0 / typed : 0.0;
    ValidationResult verdict = veltrin::config::set_variable_rate_drive_section_pump_liquid_ratio(
        setup_change_set(), static_cast<unsigned>(drive_index_), static_cast<float>(ratio));
    // The calibration status is written only after the ratio has been accepted, so a refused ratio
    // does not touch it. A refusal of either edit is what edit_outcome reports.
    if (verdict.ok) verdict = veltrin::config::set_variable_rate_liquid_cal_status(setup_change_set());
    if (edit_outcome(verdict, item, result) == item) return item;
    show_previous_window(1);
    // The previous window is already being shown, so the unchanged item asks for no page change.
    return item;
  }
  // Checked before the narrowing cast below, which would otherwise let a wrong number through:
  // 65546 cast to 16 bits becomes 10 and could pass as a valid count.
  if (item == kRevolutionsPage &&
      (int_value < std::numeric_limits<int16_t>::min() || int_value > std::numeric_limits<int16_t>::max())) {
    // Beyond the editing operation's 16 bits: the limits' own refusal.
    const ValidationResult verdict = veltrin::config::PlanterConfig_CTVariableRate_liquid_cal_revs_limits().validate(
        static_cast<uint32_t>(std::max(int_value, 0)));
    result->ok = false;
    result->message = verdict.message;
    return item;
  }
  if (item == kRevolutionsPage || item == kRpmPage) {
    const ValidationResult verdict =
        item == kRevolutionsPage
            ? veltrin::config::set_variable_rate_liquid_cal_revs(setup_change_set(), static_cast<int16_t>(int_value))
            : veltrin::config::set_variable_rate_liquid_cal_rpm(setup_change_set(), static_cast<uint32_t>(int_value));
    // A stored value goes back to the prepare page, where its box shows it; a refused one keeps
    // the pad open.
    return edit_outcome(verdict, item, result) == item ? item : kPreparePage;
  }
  return item;
}

// Up means something different on each page, as labelled by update_enter_label. Changing a case
// here requires changing its label there.
void ConfigLintrelLiquidMotorCalibrationScreen::browse_up() {
  switch (page()) {
    case kRatioPage:
      go_to(kPreparePage);
      break;
    case kPreparePage:
      go_to(kRevolutionsPage);
      break;
    case kRunPage:
      // The cancel goes out before the page changes, so leaving the run page by this key also ends
      // the calibration.
      post_lintrel_calibration_cancel(kLintrelMotorCalibration);
      go_to(kRatioPage);
      break;
    default:
      break;
  }
}

void ConfigLintrelLiquidMotorCalibrationScreen::browse_down() {
  if (page() == kPreparePage) go_to(kRpmPage);
}

int ConfigLintrelLiquidMotorCalibrationScreen::scroll(int, int) { return 0; }

// Steps back one level: the two number pads to the prepare page, prepare to the ratio page, and
// the ratio page out of the window.
void ConfigLintrelLiquidMotorCalibrationScreen::back() {
  switch (page()) {
    case kRatioPage:
      show_previous_window(1);
      break;
    case kPreparePage:
      go_to(kRatioPage);
      break;
    case kRunPage:
      // Shares the Cancel key's path, so leaving a run with Back posts the same cancel command.
      browse_up();
      break;
    case kRevolutionsPage:
    case kRpmPage:
      go_to(kPreparePage);
      break;
    default:
      show_previous_window(1);
      break;
  }
}

// Adds the ratio pad's text to what the base class gathers. The open test keeps out text from a
// pad that is not on screen.
void ConfigLintrelLiquidMotorCalibrationScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  if (page() == kRatioPage && selection_window().is_open()) texts->push_back(selection_window().edit_text());
}

// The order is the stacking order. The frame is painted after the pad and the button, and the text
// boxes after the frame, so a box that overlaps the frame stays readable.
void ConfigLintrelLiquidMotorCalibrationScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kMotorCalPanelStyle, 0);
  const int shown = page();
  if (shown == kRatioPage || shown == kRevolutionsPage || shown == kRpmPage) {
    // A true return from the pad's draw calls for the key labels to be set again.
    if (selection_window().draw(cr)) update_enter_label();
  }
  draw_setting_buttons(cr);
  draw_frame(cr);
  draw_text_boxes(cr);
  if (shown != kRunPage) return;
  if (!picture_tried_) {
    // Marked as tried before the load, so a failure is not repeated at each redraw; the page then
    // simply appears without the picture.
    picture_tried_ = true;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(kMotorCalPicture);
    // On failure Cairo hands back an error surface, not null. Keeping it out of picture_ lets the
    // null test below decide whether to paint.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      picture_ = surface;
    } else {
      cairo_surface_destroy(surface);
    }
  }
  if (picture_ == nullptr) return;
  // The source surface is part of the context's state, so it is put back once the picture is
  // painted.
  cairo_save(cr);
  cairo_set_source_surface(cr, picture_, kMotorCalPictureX, kMotorCalPictureY);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace Gui
