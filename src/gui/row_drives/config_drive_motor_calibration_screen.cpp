/*
 * Runs the motor calibration screen, a set of pages that share one drawing area: the motors,
 * keypads for gear ratio and stop delay, a preparation page and the run itself. The selection
 * window's active item is the page number, and show_page_parts hides or shows the fixed buttons
 * and boxes to match it. Choices and typed values come in through apply_choice and apply_value,
 * which return the page to show next. A run is started and cancelled by packets to the data
 * process, and update follows its progress in the live data until it goes idle. Values are written
 * through the setup change set.
 */
#include "gui/row_drives/config_drive_motor_calibration_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/drives/drive_sections.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using Cal = ConfigDriveMotorCalibrationScreen;

constexpr uint32_t kCalConfigMask = 0x400;
constexpr uint32_t kCalLiveMask = 128;
constexpr int kCalBackground = 10;
constexpr int kCalButtonStyle = 11;
constexpr int kCalArrowLit = 8;
constexpr int kCalArrowDim = 0;
constexpr int kCalLabelColour = 1;
constexpr int kCalSidedressMode = 2;
// Six motors on two pages of three, so motor_page_ is 0 or 1.
constexpr int kCalMotors = 6;
constexpr int kCalMotorsPerPage = 3;
constexpr int kCalMinimumRows = 4;
// Upper bound on the rows looked at when the rows of a motor are counted.
constexpr int kCalRowLimit = 54;
constexpr int32_t kGearRatioCalibration = 1;
constexpr int kLiquidMotorCalWindow = 44;
constexpr int kBumpHoldWizardWindow = 178;
constexpr int kGearRatioWarningTag = 0;
constexpr int kCalProceed = 1;
constexpr double kCalTestSpeedMph = 3.0;
constexpr double kCalMaxSeedsPerSecond = 40.0;
constexpr double kCalSquareFeetPerAcre = 43560.0;
constexpr double kCalFeetPerMile = 5280.0;
constexpr double kCalSecondsPerHour = 3600.0;
constexpr double kCalMillilitresPerOunce = 29.57353;
constexpr double kCalGramsPerOunce = 28.35;
constexpr int kCalStateIdle = 0;
constexpr int kCalProgressComplete = 100;
// Columns are 178 apart and the buttons 158 wide, which leaves a gap of 20.
constexpr int32_t kCalColumnX[kCalMotorsPerPage] = {10, 188, 366};
constexpr RgbColor kCalYellow{1, 1, 0};
constexpr RgbColor kCalLightGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr const char* kCalBlank = " ";
constexpr const char* kCalPicturePath = "./images/DriveMotorCalibration.png";

SettingButtonDescriptor cal_button(int32_t index, Rect rect, const char* label, int32_t layout) {
  const TextBoxFormat format{TextArg("%s"), {}, 0.0f, 1.0f, {}, {}, TextArg("--")};
  return {index, kCalButtonStyle, rect, TextSpec{0, label, nullptr}, TextArg(), layout, format, -1, -1, -1, nullptr,
          0};
}

// The order matters: buttons 0 to 2 are the gear ratios and 3 to 5 the second value of the same
// three motors, and apply_choice gets the motor from the position. The "Stop Delay" labels are
// replaced for liquid and granular motors in show_motors.
const std::array<SettingButtonDescriptor, Cal::kButtons> kCalButtons = {{
    cal_button(0, {kCalColumnX[0], 117, 158, 98}, "Gear Ratio", 1),
    cal_button(1, {kCalColumnX[1], 117, 158, 98}, "Gear Ratio", 1),
    cal_button(2, {kCalColumnX[2], 117, 158, 98}, "Gear Ratio", 1),
    cal_button(3, {kCalColumnX[0], 245, 158, 98}, "Stop Delay", 1),
    cal_button(4, {kCalColumnX[1], 245, 158, 98}, "Stop Delay", 1),
    cal_button(5, {kCalColumnX[2], 245, 158, 98}, "Stop Delay", 1),
    cal_button(6, {454, 352, 70, 40}, "More", kLabelOnlyLayout),
    cal_button(7, {280, 170, 220, 72}, "Use Recommendation", kLabelOnlyLayout),
    cal_button(8, {50, 200, 440, 92}, "Press to Continue", kLabelOnlyLayout),
}};

// A null text leaves the box empty, for boxes whose text is set while the screen runs.
TextBoxDescriptor cal_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font,
                          RgbColor fg = kWhite, int32_t halign = kAlignCentre) {
  const TextArg shown = text == nullptr ? TextArg() : TextArg(TextSpec{0, text, nullptr}, TextArg::translate_now);
  return {id, shown, rect, halign, font, min_font, 0, 0, kBlack, fg, TextBoxFormat{}};
}

// Built on the first call, not during static initialisation, and shared from then on. Ids equal
// positions, and other methods address boxes by these numbers. Several rectangles overlap, such as
// 4 and 7, so the boxes depend on show_page_parts to hide one while the other is visible.
std::array<TextBoxDescriptor, Cal::kBoxes>& cal_boxes() {
  static std::array<TextBoxDescriptor, Cal::kBoxes> boxes = {{
      cal_box(0, nullptr, {kCalColumnX[0], 51, 158, 56}, 28, 20),
      cal_box(1, nullptr, {kCalColumnX[1], 51, 158, 56}, 28, 20),
      cal_box(2, nullptr, {kCalColumnX[2], 51, 158, 56}, 28, 20),
      cal_box(3, "Calibration Complete", {0, 366, 538, 56}, 28, 20, kCalYellow),
      cal_box(4, "Trelix\nRecommendation", {280, 20, 220, 72}, 18, 16),
      {5, TextArg(), {280, 94, 220, 36}, kAlignCentre, 18, 16, 0, 1, kCalLightGrey, kBlack, TextBoxFormat{}},
      cal_box(6, nullptr, {250, 272, 280, 128}, 18, 16),
      cal_box(7, "The Gear Ratio is the\nnumber of motor\nrevolutions that it\ntakes to spin the\npump once.",
              {250, 20, 280, 128}, 18, 16),
      cal_box(8, "# of Pump Teeth\n\n# of Motor Teeth", {250, 170, 280, 128}, 18, 16),
      cal_box(9, "Prepare to Plant", {0, 0, 540, 70}, 48, 28),
      cal_box(10,
              "- Hydraulic Pressure to Motor\n- Seed (200 seeds) in at least four (4) rows of each motor\n- Vacuum On "
              "(if applicable)",
              {40, 70, 500, 130}, 18, 16, kWhite, kAlignLeft),
      cal_box(11, "NOTE:", {50, 332, 440, 18}, 28, 20),
      cal_box(12,
              "Calibration MUST be done with a Singulated crop (Corn)\nResults will be inaccurate with a "
              "non-Singulated crop (Soybeans)",
              {10, 348, 520, 60}, 18, 16),
      cal_box(13, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, 48, 28,
              kCalYellow),
      cal_box(14, "Lift and Hold\nAuto-Load Switches\nto Start Process", {220, 230, 320, 130}, 28, 20),
  }};
  return boxes;
}

void post_cal_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

std::string three_decimals(double value) { return format_with_number(TextArg("%.3f"), value); }

// Null for an index outside the six motors or beyond the sections configured; callers take that as
// a motor that does not exist.
const DriveSection* cal_section(const PlanterConfig& config, int m) {
  const auto& sections = veltrin::config::active_drive_sections(config);
  return m >= 0 && m < kCalMotors && m < sections.size() ? &sections.Get(m) : nullptr;
}

// These motors show a pump ratio where seeding motors show a stop delay.
bool is_liquid_or_granular(const DriveSection& section) {
  return section.state() == DriveSection::VR_DRIVE_STATE_FLUID ||
         section.state() == DriveSection::VR_DRIVE_STATE_GRANULAR;
}

// Seeds per second of each seeding motor at the test speed; above 40 the
// run is refused.
bool seeding_rate_too_high(const PlanterConfig& config) {
  const bool electric = ThreadComm::has_electric_drives(config);
  // Electric drives are judged at the configured autoload speed, others at the fixed test speed.
  const double speed = electric ? config.variable_rate().autoload_speed() : kCalTestSpeedMph;
  const double feet_per_second = speed * kCalFeetPerMile / kCalSecondsPerHour;
  const double row_feet = config.planter().effective_row_spacing() / 12.0;
  for (int m = 0; m < kCalMotors; ++m) {
    const DriveSection* section = cal_section(config, m);
    if (section == nullptr || section->state() != DriveSection::VR_DRIVE_STATE_SEEDING || section->tank_size() == 0) {
      continue;
    }
    // Seeds per row: a spacing of 30 inches is 2.5 feet and 3 mph is 4.4 feet per second, so a
    // population of 34,000 per acre gives 2.5 * 34000 / 43560 * 4.4, about 8.6 seeds per second.
    // With these figures the limit of 40 is passed above 158,400 per acre. Only the first tank
    // counts, and a motor without one is skipped.
    const double seeds = row_feet * section->tank(0).default_population() / kCalSquareFeetPerAcre * feet_per_second;
    if (seeds > kCalMaxSeedsPerSecond) return true;
  }
  return false;
}

// The seeding motors the run can measure (four active rows or more) and
// those it leaves out.
void count_calibratable(const PlanterConfig& config, int* measured, int* short_of_rows) {
  *measured = *short_of_rows = 0;
  const auto& planter = config.planter();
  const auto& row_section = config.variable_rate().row_section();
  // Bounded by the row assignments as well, because row_section is indexed with every row below.
  const int rows = std::min({static_cast<int>(planter.num_rows()), kCalRowLimit, row_section.size()});
  for (int m = 0; m < kCalMotors; ++m) {
    const DriveSection* section = cal_section(config, m);
    if (section == nullptr || section->state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    int assigned = 0;
    for (int r = 0; r < rows; ++r) {
      // A row without an entry in row_active counts as active.
      const bool active = r >= planter.row_active_size() || planter.row_active(r);
      if (active && row_section.Get(r) == m) ++assigned;
    }
    // The conditional picks which counter is incremented. Seeding motors with six and three active
    // rows give one measured and one short; a seeding motor with no rows is short too.
    ++(assigned >= kCalMinimumRows ? *measured : *short_of_rows);
  }
}

}  // namespace

ConfigDriveMotorCalibrationScreen::ConfigDriveMotorCalibrationScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kCalButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(cal_boxes().data(), boxes_.data(), kBoxes);
}

// The subscription holds a pointer to this screen, so it has to end before the screen does. The
// picture stays null if it was never loaded.
ConfigDriveMotorCalibrationScreen::~ConfigDriveMotorCalibrationScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
}

// Without data the default instance is returned, so readers can use the reference without a check.
const PlanterConfig& Cal::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int Cal::page() const { return selection_window().active_item(); }

// Every showing starts afresh: first three motors, no completed message and no run being followed.
// The final update fills the page and queues the redraw.
void Cal::show_screen(GuiData data, GtkWidget* widget) {
  const int32_t param1_aside = 1;
  show_with_params(data, widget, 0, &param1_aside);
  // end_page reads this: 1 leaves the screen when a page ends, instead of going back to the motors
  // page.
  return_after_page_ = side_param1();
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "Motor Calibration", nullptr});
  if (data) data->register_subscriber(this, window_id(), kCalConfigMask, 0, kCalLiveMask, 0);
  calibration_complete_ = false;
  run_was_active_ = false;
  motor_page_ = 0;
  update(data, 1);
}

// Recomputes the flags that the labels and refusals depend on, follows a run in progress, then
// refreshes the parts. The flags come first because update_enter_label reads them.
void Cal::update(GuiData data, int first) {
  const PlanterConfig& shown = config();
  high_rate_ = seeding_rate_too_high(shown);
  const bool electric = ThreadComm::has_electric_drives(shown);
  lintrel_motors_ = !electric && data && (data->live().system_info.lnm1_active != 0 ||
                                          data->live().system_info.lnm[1].periph_state == PERIPH_ACTIVE);
  sidedress_mode_ = data && data->live().system_info.system_mode == kCalSidedressMode;
  units_ = data ? data->display_config().display_units : 0;
  if (data && page() == kRunPage) {
    const GuiVrCalibrationRecord& run = data->live().vr_calibration;
    // A run has ended only when an idle record follows a busy one. States 0, 3, 0 end the page at
    // the last record; the first 0 does not, as the start command may not have been taken up yet.
    // The run counts as complete only if the final value is 100.
    if (run_was_active_ && run.state == kCalStateIdle) {
      run_was_active_ = false;
      calibration_complete_ = run.value == kCalProgressComplete;
      end_page();
      return;
    }
    run_was_active_ = run.state != kCalStateIdle;
    // This text stays for any state other than 2, 3 and 4. Only the text of state 3 has a place
    // for the number: 40 reads as 40% Complete.
    const char* format = "Lift and Hold\nAuto-Load Switches\nto Start Process";
    if (run.state == 2) format = "Continue Holding\nAuto-Load Switches\nPreparing\nGlimora's";
    if (run.state == 3) format = "Continue Holding\nAuto-Load Switches\n%d%% Complete";
    if (run.state == 4) format = "Continue Holding\nAuto-Load Switches\nFinalizing\nCalibration";
    const std::string text = format_with_number(TextArg(TextSpec{0, format, nullptr}), static_cast<int>(run.value));
    boxes_[kProgressBox].set_text(drawing_area(), TextArg(text.c_str()));
  }
  show_motors();
  show_page_parts();
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Fills the three columns from the motor page: page 1, column 2 is index 5, titled Motor 6. Motors
// that are absent or disabled keep their buttons, but invalid and without a value.
void Cal::show_motors() {
  const PlanterConfig& shown = config();
  const bool liquid_uncalibrated =
      shown.variable_rate().liquid_cal_status() == PlanterConfig::CAL_STATUS_UNCALIBRATED;
  for (int column = 0; column < kCalMotorsPerPage; ++column) {
    const int m = motor_page_ * kCalMotorsPerPage + column;
    const DriveSection* section = cal_section(shown, m);
    SettingButton& gear = buttons_[static_cast<std::size_t>(column)];
    SettingButton& second = buttons_[static_cast<std::size_t>(kCalMotorsPerPage + column)];
    const std::string label = format_with_number(TextArg(TextSpec{0, "Motor %d", nullptr}), m + 1);
    boxes_[static_cast<std::size_t>(column)].set_text(drawing_area(), TextArg(section ? label.c_str() : ""));
    const bool active = section != nullptr && section->state() != DriveSection::VR_DRIVE_STATE_DISABLED;
    gear.set_validity(active);
    second.set_validity(active);
    gear.value_box().set_text(drawing_area(), TextArg(active ? three_decimals(section->gear_ratio()).c_str() : ""));
    // Reset on every pass, because the same box may have been turned yellow earlier, for this
    // motor or for one on the other page.
    second.value_box().set_style_colors(1, kCalLightGrey, kBlack);
    if (!active) {
      second.value_box().set_text(drawing_area(), TextArg(""));
      continue;
    }
    if (!is_liquid_or_granular(*section)) {
      second.label_box().set_text(drawing_area(), TextArg(TextSpec{0, "Stop Delay", nullptr}));
      second.value_box().set_text(drawing_area(), TextArg(three_decimals(section->stop_delay()).c_str()));
      continue;
    }
    const bool liquid = section->state() == DriveSection::VR_DRIVE_STATE_FLUID;
    second.label_box().set_text(drawing_area(),
                                TextArg(TextSpec{0, liquid ? "Liquid Ratio" : "Granular Ratio", nullptr}));
    // A ratio of 0 or less has no reciprocal to show.
    const double ratio = section->pump_liquid_ratio();
    // The stored ratio is shown as its reciprocal, scaled for display units 1: a ratio of 0.5
    // shows 2.000, or in those units 59.147 for liquid and 56.700 for granular.
    const double scale = units_ == 1 ? (liquid ? kCalMillilitresPerOunce : kCalGramsPerOunce) : 1.0;
    second.value_box().set_text(drawing_area(), TextArg(ratio > 0 ? three_decimals(scale / ratio).c_str() : "--"));
    if (liquid_uncalibrated) second.value_box().set_style_colors(1, kCalYellow, kBlack);
  }
}

// Sets the visibility of every part from the page and the chosen motor, so it has to run after
// each page change. It also runs on each update, as the recommendation can change under an open
// page.
void Cal::show_page_parts() {
  const int shown_page = page();
  const PlanterConfig& shown = config();
  const DriveSection* motor = cal_section(shown, cal_motor_);
  const bool motors = shown_page == kMotorsPage;
  const bool entry = shown_page == kGearRatioPage || shown_page == kStopDelayPage;
  // A missing motor is treated as a seeding one.
  const bool seeding_gear = shown_page == kGearRatioPage && (motor == nullptr || !is_liquid_or_granular(*motor));
  const bool product_gear = shown_page == kGearRatioPage && !seeding_gear;
  for (int i = 0; i < 2 * kCalMotorsPerPage; ++i) {
    buttons_[static_cast<std::size_t>(i)].set_style(drawing_area(), motors ? kCalButtonStyle : kHiddenButtonStyle, 0);
  }
  // Hidden in sidedress mode, so the operator cannot change to the other three motors there.
  buttons_[kMoreButton].set_style(drawing_area(), motors && !sidedress_mode_ ? kCalButtonStyle : kHiddenButtonStyle,
                                  0);
  for (int i = 0; i < kCalMotorsPerPage; ++i) boxes_[static_cast<std::size_t>(i)].set_hidden(!motors);
  boxes_[kCompleteBox].set_hidden(!(motors && calibration_complete_));
  const bool recommendation = seeding_gear || shown_page == kStopDelayPage;
  boxes_[4].set_hidden(!recommendation);
  boxes_[kRecommendationBox].set_hidden(!recommendation);
  boxes_[kExplanationBox].set_hidden(!entry);
  boxes_[7].set_hidden(!product_gear);
  boxes_[8].set_hidden(!product_gear);
  for (int i = 9; i <= 12; ++i) boxes_[static_cast<std::size_t>(i)].set_hidden(shown_page != kPreparePage);
  boxes_[13].set_hidden(shown_page != kRunPage);
  boxes_[kProgressBox].set_hidden(shown_page != kRunPage);
  buttons_[kContinueButton].set_style(drawing_area(), shown_page == kPreparePage ? kCalButtonStyle : kHiddenButtonStyle,
                                      0);
  // Below zero means no recommendation: the box shows dashes and the button to use it is hidden.
  // Zero is a valid recommendation and shows as 0.000.
  double held = -1.0;
  if (motor != nullptr) {
    held = shown_page == kStopDelayPage ? motor->stop_delay_recommendation() : motor->gear_ratio_recommendation();
  }
  buttons_[kRecommendationButton].set_style(
      drawing_area(), recommendation && held >= 0.0 ? kCalButtonStyle : kHiddenButtonStyle, 0);
  boxes_[kRecommendationBox].set_text(drawing_area(), TextArg(held >= 0.0 ? three_decimals(held).c_str() : "--"));
  const char* explanation = "# of Motor Revolutions\n\n# of Meter Revolutions";
  if (product_gear) explanation = "# of Motor Revolutions\n\n# of Pump Revolutions";
  if (shown_page == kStopDelayPage) {
    explanation = "Stop Delay of\nHydraulic Drive\n\nUsed for Stopping Mid-Field\nNot for Swath Control";
  }
  boxes_[kExplanationBox].set_text(drawing_area(), TextArg(TextSpec{0, explanation, nullptr}));
}

// Sets the up and down labels as well as Enter. They must agree with browse_up, browse_down and
// browse_enter, which act by the same page and sidedress mode.
void Cal::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int shown_page = page();
  if (shown_page == kGearRatioPage || shown_page == kStopDelayPage) {
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
    return;
  }
  const TextArg blank(kCalBlank);
  set_enter_button(1, 0, shown_page == kMotorsPage ? TextArg(TextSpec{0, "Enter", nullptr}) : blank);
  if (shown_page == kMotorsPage && !sidedress_mode_) {
    // The dim arrow only hints at a refusal; pressing it still reaches refuse_or_prepare, which
    // explains the reason in a popup.
    set_up_button(TextArg(TextSpec{0, "Seed\nRun Cal", nullptr}),
                  high_rate_ || lintrel_motors_ ? kCalArrowDim : kCalArrowLit, 0);
    set_down_button(TextArg(TextSpec{0, "Motor\nStart\nValue", nullptr}), kCalLabelColour, 0);
  } else if (shown_page == kRunPage) {
    set_up_button(TextArg(TextSpec{0, "Cancel", nullptr}), kCalLabelColour, 0);
    set_down_button(blank, 0, 0);
  } else {
    set_up_button(blank, 0, 0);
    set_down_button(blank, 0, 0);
  }
}

void Cal::open_page(int target) { select_item(target, -1, 1); }

// The way out of a page, first match wins: a running wizard moves to its next step, a screen
// opened for one page returns to the previous window, and otherwise the motors page comes back.
void Cal::end_page() {
  if (WizardHook* wizard = current_wizard()) {
    wizard->next_step(0);
    return;
  }
  if (return_after_page_ == 1) {
    show_previous_window(1);
    return;
  }
  open_page(kMotorsPage);
}

// The two value pages open the number pad, preset with the chosen motor's present value to three
// decimals, or 0.000 without a motor. Any item that is not a known page falls back to the motors
// page.
void Cal::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const DriveSection* motor = cal_section(config(), cal_motor_);
  if (item == kGearRatioPage || item == kStopDelayPage) {
    const bool gear = item == kGearRatioPage;
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, gear ? "Gear Ratio" : "Stop Delay", nullptr}.translated(),
                -1, -1);
    const double value = motor == nullptr ? 0.0 : (gear ? motor->gear_ratio() : motor->stop_delay());
    editor.set_edit_text(-1, three_decimals(value).c_str());
  } else {
    editor.open(item == kPreparePage || item == kRunPage ? item : kMotorsPage, selection_mode::kClosed, nullptr, -1,
                -1);
  }
  // Both read the page from the selection window, so they follow the open above.
  show_page_parts();
  update_enter_label();
}

// The packet is taken from the data process's inbox allocator and is not touched again once
// posted.
void Cal::post_calibration(int32_t command) const {
  auto* packet =
      static_cast<DataProcCalibrationPacket*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket)));
  *packet = {command, kGearRatioCalibration, 0};
  ThreadComm::data_proc_in_post(packet);
}

// Checks from the broadest refusal to the narrowest, and the first that applies posts its reason
// and stays on the page.
void Cal::refuse_or_prepare() {
  const PlanterConfig& shown = config();
  if (lintrel_motors_) {
    post_cal_popup(
        "When motors are controlled through a Lintrel module, Run Calibration is only supported if the seed sensors "
        "are connected to Tessik Connectors.");
    return;
  }
  if (high_rate_) {
    post_cal_popup(
        "One or more motors are configured for high seeding rates.  Run Calibration is not supported with this "
        "configuration.");
    return;
  }
  int measured = 0;
  int short_of_rows = 0;
  count_calibratable(shown, &measured, &short_of_rows);
  if (measured == 0) {
    post_cal_popup(
        "There are no motors that have enough rows for calibration.  Only motors with at least four rows can be "
        "calibrated.");
    return;
  }
  // Only a notice: with one motor of six rows and one of three, the popup appears and the
  // preparation page opens all the same.
  if (short_of_rows > 0) {
    post_cal_popup(
        "Only the motors with four or more assigned rows will be calibrated.  Motors with less than four rows will "
        "need to be calibrated manually.");
  }
  open_page(kPreparePage);
}

// Up has two meanings: it starts the preparation on the motors page and cancels on the run page.
void Cal::browse_up() {
  const int shown_page = page();
  if (shown_page == kMotorsPage && !sidedress_mode_) {
    refuse_or_prepare();
  } else if (shown_page == kRunPage) {
    post_calibration(PROC_CMD_CANCEL_CALIBRATION);
    end_page();
  }
}

void Cal::browse_down() {
  if (page() == kMotorsPage && !sidedress_mode_) show_window(kBumpHoldWizardWindow, -1, -1, 1, -1);
}

void Cal::browse_enter() {
  if (page() == kMotorsPage) show_previous_window(1);
}

int Cal::scroll(int, int) { return 0; }

// Leaving the run page must also stop the run, since the motors would otherwise go on turning
// without a page to follow them.
void Cal::back() {
  switch (page()) {
    case kMotorsPage:
      show_previous_window(1);
      return;
    case kRunPage:
      post_calibration(PROC_CMD_CANCEL_CALIBRATION);
      end_page();
      return;
    default:
      end_page();
  }
}

void Cal::on_popup_answer(int tag, int button) {
  // The answer arrives later, when another page may be open, so the page is checked again.
  // cal_motor_ was set before the popup was posted and names the motor to edit.
  if (tag == kGearRatioWarningTag && button == kCalProceed && page() == kMotorsPage) open_page(kGearRatioPage);
}

// Returns the page to show next; returning the item itself stays on the page.
int Cal::apply_choice(GdkEventButton* event, int item, int, const char*, int button_index, EditResult* result) {
  if (item == kRunPage) {
    const ValidationResult verdict =
        veltrin::config::set_variable_rate_gear_ratio_cal_status(setup_change_set(), PlanterConfig::CAL_STATUS_CALIBRATED);
    if (!verdict.message.empty()) post_cal_popup(verdict.message.c_str());
    calibration_complete_ = true;
    return kMotorsPage;
  }
  if (item == kPreparePage) {
    if (button_index != kContinueButton) return item;
    post_calibration(PROC_CMD_START_CALIBRATION);
    // A cancelled run can leave this flag set; without the reset, the first idle record would end
    // the new run at once.
    run_was_active_ = false;
    return kRunPage;
  }
  if (item == kGearRatioPage || item == kStopDelayPage) {
    // The keypad covers the content area: the button is hit-tested here.
    SettingTarget target;
    if (event == nullptr || buttons_[kRecommendationButton].hit(event, &target) == 0) return item;
    const DriveSection* motor = cal_section(config(), cal_motor_);
    if (motor == nullptr) return item;
    const double held =
        item == kStopDelayPage ? motor->stop_delay_recommendation() : motor->gear_ratio_recommendation();
    // Takes the same path as a typed value, so the recommendation is validated and marked in the
    // same way.
    return write_entry(item, held, result);
  }
  if (item != kMotorsPage || button_index < 0) return item;
  if (button_index == kMoreButton) {
    // Flips between 0 and 1.
    motor_page_ = 1 - motor_page_;
    update(data(), 1);
    return item;
  }
  // The buttons beyond the six motor buttons have no action on this page.
  if (button_index >= 2 * kCalMotorsPerPage) return item;
  // Button 4 on motor page 1 gives 3 + 4 % 3 = 4, which is Motor 5.
  const int m = motor_page_ * kCalMotorsPerPage + button_index % kCalMotorsPerPage;
  cal_motor_ = m;
  // The gear ratio page is not opened here but from on_popup_answer, once Proceed is pressed.
  if (button_index < kCalMotorsPerPage) {
    Popup popup;
    popup.set_text(TextSpec{0,
                            "The motor gear ratio should ONLY be changed based on physical sprocket gearing on the "
                            "planter. Make sure you have calculated the correct gear ratio before changing this value!",
                            nullptr});
    popup.set_buttons(TextSpec{0, "Proceed", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
    popup.set_screen_callback(kGearRatioWarningTag);
    popup.post();
    return item;
  }
  // Liquid and granular motors are handled in their own window, which gets the motor index;
  // seeding motors go on to the stop delay page.
  if (veltrin::config::is_liquid_or_granular_drive(config(), m)) {
    show_window(kLiquidMotorCalWindow, m, 0, 1, -1);
    return item;
  }
  return kStopDelayPage;
}

int Cal::apply_value(int item, const char*, int, double double_value, EditResult* result) {
  if (item != kGearRatioPage && item != kStopDelayPage) return item;
  return write_entry(item, double_value, result);
}

// Marks the calibration as custom, then writes the value for the motor last chosen on the motors
// page. The value is written only if the first edit was accepted. A refusal fills the result with
// its message and returns the same page, so the operator can correct the entry.
int Cal::write_entry(int entry_page, double value, EditResult* result) {
  ValidationResult verdict =
      veltrin::config::set_variable_rate_gear_ratio_cal_status(setup_change_set(), PlanterConfig::CAL_STATUS_CUSTOM);
  if (verdict.ok) {
    const auto motor = static_cast<unsigned>(cal_motor_);
    const auto typed = static_cast<float>(value);
    verdict = entry_page == kGearRatioPage
                  ? veltrin::config::set_variable_rate_drive_section_gear_ratio(setup_change_set(), motor, typed)
                  : veltrin::config::set_variable_rate_drive_section_stop_delay(setup_change_set(), motor, typed);
  }
  if (verdict.ok) return kMotorsPage;
  result->ok = false;
  result->message = verdict.message;
  return entry_page;
}

// Adds the motor buttons' labels and values to the base class's texts, leaving out buttons that
// are hidden or invalid.
void Cal::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  for (int i = 0; i < 2 * kCalMotorsPerPage; ++i) {
    SettingButton& motor = buttons_[static_cast<std::size_t>(i)];
    if (motor.style() == kHiddenButtonStyle || !motor.is_valid()) continue;
    append_shown_text(motor.label_box(), texts);
    append_shown_text(motor.value_box(), texts);
  }
}

// Paints back to front: background, keypad, buttons, texts, the line or picture of the page, and
// the frame last, over whatever reaches the edge.
void Cal::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCalBackground, 0);
  const int shown_page = page();
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (shown_page == kGearRatioPage || shown_page == kStopDelayPage) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    // Box 7 is visible only for a liquid or granular gear ratio, so it tells which layout the line
    // belongs to.
    const bool product = boxes_[7].is_visible();
    const double y = product ? 286 : 388;
    cairo_move_to(cr, 280, y);
    cairo_line_to(cr, 498, y);
    cairo_stroke(cr);
  }
  if (shown_page == kRunPage) {
    if (!picture_tried_) {
      // Set before loading, so a missing or unreadable file is tried once and not on every draw.
      picture_tried_ = true;
      cairo_surface_t* loaded = cairo_image_surface_create_from_png(kCalPicturePath);
      if (cairo_surface_status(loaded) == CAIRO_STATUS_SUCCESS) {
        picture_ = loaded;
      } else {
        // Cairo returns a surface object even on failure, and it has to be released too.
        cairo_surface_destroy(loaded);
      }
    }
    if (picture_ != nullptr) {
      cairo_set_source_surface(cr, picture_, 31, 271);
      cairo_paint(cr);
    }
  }
  draw_frame(cr);
}

}  // namespace Gui
