/*
 * Walks the operator through the setup of one drive section, one page of the selection window at a
 * time, with shorter routes for electric drives, sidedress mode and liquid or granular motors.
 * open_editor() fills a page from the stored section; apply_choice() and apply_value() write the
 * answer through setup_change_set() and return the page to go to, or the current one when the
 * write is refused or the screen is left. The picked state waits in chosen_state_, and a state
 * other than disabled is stored only by finish_chain(), so a motor whose state changes stays off
 * until its last page is accepted. update() refreshes the units and drive flags that choose the
 * texts and the route.
 */
#include "gui/row_drives/config_drive_motor_edit_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/display/dashboard_layouts.h"
#include "config/drives/drive_sections.h"
#include "config/drives/two_tank_drive.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config/rates/manual_rate_change.h"
#include "config/values/value_range_text.h"
#include "config_manager/change_classes.h"
#include "config_manager/dashboard_settings.h"
#include "gui/config_screen/active_rows_options.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/row_drives/drive_section_edit_names.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using Edit = ConfigDriveMotorEditScreen;

constexpr uint32_t kDriveEditConfigMask = 0x400;
constexpr uint32_t kDriveEditLiveMask = 4;
constexpr int kDriveEditBackground = 10;
constexpr int kDriveEditLabelColour = 1;
constexpr int32_t kBrandRowWidth = 258;
constexpr int32_t kBrandRowHeight = 66;
constexpr int kDriveEditSidedressMode = 2;
constexpr int kDriveEditSections = 6;
constexpr int kDriveEditLastDrive = 9;
// Bounds both the tick grid and the flags that write_row_ticks() stores, so the grid cannot offer
// a row that the write has no place for.
constexpr int kDriveEditRowLimit = 54;
// Values of the section's rows setting that steer the flow: 5 makes an electric section disabled,
// and 6 leads on to the page where single rows are ticked.
constexpr int kRowsDisabledChoice = 5;
constexpr int kRowsListChoice = 6;
// Factors from the stored per-acre units to the metric ones shown when units_ is 1: 10 gallons per
// acre show as 93.5 liters per hectare, and 10 pounds per acre as 11.2 kilograms per hectare.
// default_rate_shown() multiplies by the factor that write_default_rate() divides by, so the two
// must stay in step.
constexpr double kDriveEditLitresPerHectare = 9.353957176208496;
constexpr double kDriveEditKilogramsPerHectare = 1.1208699941635132;
constexpr double kDriveEditAcresPerHectare = 0.404685642;
constexpr double kDriveEditSetPointFactor = 2.471053816137119;
// The fallbacks and limits are in stored units, before any metric conversion; the liquid pair also
// serves granular motors.
constexpr double kDriveEditLiquidFallback = 5.0;
constexpr double kDriveEditSeedingFallback = 32000.0;
constexpr double kDriveEditLiquidLimit = 500.0;
constexpr double kDriveEditSeedingLimit = 1000000.0;
constexpr Rect kSwathStateBox{550, 244, 80, 32};
constexpr RgbColor kSwathOnColour{1, 1, 0};
constexpr RgbColor kSwathOffColour{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr RgbColor kSwathTextColour{0, 0, 0};
// Doubles as a marker: update_enter_label() compares pointers with it, not text, so a blank label
// has to be assigned from this constant and not from another " " literal.
constexpr const char* kDriveEditBlank = " ";
constexpr const char* kOneLiquidMotorText =
    "Lintrel only supports one Liquid Motor. Please ensure that no other motors are setup as Liquid Motors.";

// The verdict into the result; true when it is good.
bool report_drive_verdict(EditResult* result, const ValidationResult& verdict) {
  // A good verdict leaves the result as it came in, so success does not clear an earlier failure
  // in the same result.
  if (!verdict.ok) {
    result->ok = false;
    result->message = verdict.message;
  }
  return verdict.ok;
}

// Returns an owning string, so a caller may pass c_str() straight into a call: the temporary lives
// until that full expression ends, but a pointer kept beyond it would dangle.
std::string drive_edit_text(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

}  // namespace

ConfigDriveMotorEditScreen::ConfigDriveMotorEditScreen(int32_t window_id) : ConfigScreen(window_id) {}

ConfigDriveMotorEditScreen::~ConfigDriveMotorEditScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default configuration while there is no data, which lets the other methods
// read settings without a null test.
const PlanterConfig& Edit::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

const DriveSection& Edit::drive() const {
  const auto& sections = veltrin::config::active_drive_sections(config());
  // The index is checked against the fixed six and against the list itself, which may be shorter.
  // With three stored sections, index 4 yields an empty default section instead of an out-of-range
  // read.
  if (section_ < 0 || section_ >= kDriveEditSections || section_ >= sections.size()) {
    return DriveSection::default_instance();
  }
  return sections.Get(section_);
}

// These two states share a route: they skip the rows pages, take a default rate after the brand,
// and may be held by only one motor at a time.
bool Edit::liquid_or_granular(int state) const {
  return state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR;
}

void Edit::show_screen(GuiData data, GtkWidget* widget) {
  // Dropped on each showing, so that a custom brand picked on an earlier visit cannot make
  // update() jump to the pulses page.
  pending_custom_brand_ = false;
  const int32_t param1_aside = 1;
  show_with_params(data, widget, 0, &param1_aside);
  // Narrowing to eight signed bits turns a parameter of 255 into -1, for which drive() returns the
  // default section.
  section_ = static_cast<int8_t>(side_param1());
  std::string title;
  if (kprism_select_) {
    title = drive_edit_text("kPrism Select Section Setup");
  } else {
    const char* format = electric_drives_ ? "kRotor Section %d Setup" : "Drive Motor %d Setup";
    // Sections count from 0 inside and from 1 on screen, so section_ 2 is titled as motor 3.
    title = format_with_number(TextArg(TextSpec{0, format, nullptr}), section_ + 1);
  }
  set_title(TextArg(title.c_str()));
  if (data) data->register_subscriber(this, window_id(), kDriveEditConfigMask, kDriveEditLiveMask, 0, 0);
}

void Edit::update(GuiData data, int first) {
  const PlanterConfig& shown = data ? data->config().config.config() : PlanterConfig::default_instance();
  // The units and flags are refreshed before update_enter_label(), which picks its texts by
  // electric_drives_; the other order would label the buttons from the previous configuration.
  units_ = data ? data->display_config().display_units : 0;
  sidedress_mode_ = data && data->live().system_info.system_mode == kDriveEditSidedressMode;
  electric_drives_ = ThreadComm::has_electric_drives(shown);
  kprism_select_ = veltrin::config::is_kprism_or_wprism_drive(shown);
  update_enter_label();
  // Second half of the custom brand choice. The brand page only raises the flag, and the pulses
  // page opens here once the configuration really reads custom. Until then the flag stays up and
  // later updates try again; afterwards it is cleared so that an unrelated update does not pull
  // the operator back to the pulses page.
  if (pending_custom_brand_ && drive().brand() == DriveSection::VR_DRIVE_BRAND_CUSTOM) {
    if (selection_window().active_item() != kPulsesEntry) select_item(kPulsesEntry, -1, 0);
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    pending_custom_brand_ = false;
  }
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Edit::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kDriveEditBackground, 0);
  // The labels are refreshed when the selection window's draw returns true, since they depend on
  // the active page.
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_frame(cr);
  // The swath state box belongs to the default rate page alone and is drawn last, over the window
  // and the frame.
  if (selection_window().active_item() != kDefaultRateEntry) return;
  const bool on = config().swath_control().liquid_swath_control_enabled();
  const TextArg text(TextSpec{0, on ? "ON" : "OFF", nullptr});
  draw_label(cr, &kSwathStateBox, 1, &text, kAlignCentre, 16, 14, on ? kSwathOnColour : kSwathOffColour,
             kSwathTextColour);
}

void Edit::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int item = editor.active_item();
  const char* up = kDriveEditBlank;
  if (item == kDefaultRateEntry) {
    // Only the wording follows the chosen state: browse_up() switches the same liquid swath
    // setting for granular motors too.
    up = chosen_state_ == DriveSection::VR_DRIVE_STATE_GRANULAR ? "Granular\nSwath\n\n" : "Liquid\nSwath\n\n";
  }
  const char* down = electric_drives_ ? "Return to\nSection\nSetup" : "Return to\nMotor\nSetup";
  // The label is blank over the same range of pages in which browse_down() does nothing; change
  // the two ranges together.
  if (item >= kPopulationEntry && item <= kSetPointList) down = kDriveEditBlank;
  // The blank goes in as plain text, while real labels pass through TextSpec to be translated.
  set_up_button(up == kDriveEditBlank ? TextArg(up) : TextArg(TextSpec{0, up, nullptr}), kDriveEditLabelColour, 0);
  set_down_button(down == kDriveEditBlank ? TextArg(down) : TextArg(TextSpec{0, down, nullptr}), kDriveEditLabelColour,
                  0);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void Edit::browse_up() {
  if (selection_window().active_item() != kDefaultRateEntry) return;
  // The new value is the opposite of the stored one, so each press toggles the setting and no
  // separate copy of it is kept here.
  const bool on = config().swath_control().liquid_swath_control_enabled();
  const ValidationResult verdict =
      veltrin::config::set_swath_control_liquid_swath_control_enabled(setup_change_set(), !on);
  // Tests the message and not the ok flag, so any text that comes with the verdict is shown,
  // whether or not the change was accepted.
  if (!verdict.message.empty()) {
    Popup popup;
    popup.set_text(TextArg(verdict.message.c_str()));
    popup.post();
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Edit::browse_down() {
  const int item = selection_window().active_item();
  if (item >= kPopulationEntry && item <= kSetPointList) return;
  leave();
}

int Edit::scroll(int, int) { return 0; }

void Edit::leave() { show_previous_window(1); }

// Retraces the route by page and chosen state, not by a history. It moves only between pages:
// values already written stay written, and a motor that choose_state() switched off stays off when
// the operator backs out.
void Edit::back() {
  switch (selection_window().active_item()) {
    case kRowsList:
      // The rows page is the first step for electric drives, so going back from it leaves the
      // screen.
      if (electric_drives_) {
        leave();
      } else {
        select_item(kStateList, -1, 0);
      }
      return;
    case kRowTicks:
      select_item(kRowsList, -1, 0);
      return;
    case kBrandList:
      // Sidedress setup has no state or rows page before the brand, so there is nothing to step
      // back to.
      if (sidedress_mode_) {
        leave();
      } else {
        // Mirrors choose_state(): liquid and granular motors came straight from the state page,
        // the others by way of the rows.
        select_item(liquid_or_granular(chosen_state_) ? kStateList : kRowsList, -1, 0);
      }
      return;
    case kPulsesEntry:
    // The rate page goes back to the brand even after a custom brand, whose forward route passes
    // through pulses and frequency.
    case kDefaultRateEntry:
      select_item(kBrandList, -1, 0);
      return;
    case kFrequencyEntry:
      select_item(kPulsesEntry, -1, 0);
      return;
    case kMaxRpmEntry:
      select_item(kDefaultRateEntry, -1, 0);
      return;
    case kTankList:
      select_item(kPopulationEntry, -1, 0);
      return;
    default:
      leave();
  }
}

// Translates the title itself, unlike open_number(), which expects a title already translated.
void Edit::open_list(int item, const char* title) {
  selection_window().open(item, selection_mode::kList, drive_edit_text(title).c_str(), -1, -1);
}

void Edit::open_number(int item, const char* title, const char* value) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kNumberPad, title, -1, -1);
  editor.set_edit_text(-1, value);
}

double Edit::default_rate_shown() const {
  const DriveSection& section = drive();
  const bool liquid = liquid_or_granular(chosen_state_);
  const double fallback = liquid ? kDriveEditLiquidFallback : kDriveEditSeedingFallback;
  const double limit = liquid ? kDriveEditLiquidLimit : kDriveEditSeedingLimit;
  // The stored rate counts only if it was entered for the chosen state. After a switch from
  // seeding to liquid, the 32000 of the old state would make no sense as gallons, so the page
  // starts at 5.0.
  double rate =
      section.state() == chosen_state_ ? veltrin::config::drive_section_tank_population_sum(section) : fallback;
  // Applied to the stored unit before conversion: a liquid sum of 600 exceeds 500 and becomes 5.0,
  // which a metric display shows as 46.8.
  if (rate < 0.0 || rate > limit) rate = fallback;
  if (units_ != 1) return rate;
  switch (chosen_state_) {
    case DriveSection::VR_DRIVE_STATE_DISABLED:
      return 0.0;
    case DriveSection::VR_DRIVE_STATE_FLUID:
      return rate * kDriveEditLitresPerHectare;
    case DriveSection::VR_DRIVE_STATE_GRANULAR:
      return rate * kDriveEditKilogramsPerHectare;
    default:
      // A count per acre grows when expressed per hectare, as a hectare is about 2.47 acres: 32000
      // per acre shows as about 79074.
      return rate / kDriveEditAcresPerHectare;
  }
}

void Edit::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const DriveSection& section = drive();
  char text[32];
  switch (item) {
    case kStateList:
      open_list(item, "Control State");
      for (const auto& entry : kDriveEditStateNames.entries()) {
        // Electric drives cannot be liquid or granular, so those states are not offered. The
        // entry's value, not its position, travels with the row, so leaving entries out does not
        // shift what apply_choice() reads.
        if (electric_drives_ && liquid_or_granular(entry.value)) continue;
        editor.add_item(entry.value, drive_edit_text(entry.text).c_str(), nullptr, 0, kSelectionTextColour,
                        kSelectionButtonColour, nullptr, 0);
        if (entry.value == section.state()) editor.select_last();
      }
      break;
    case kRowsList:
      open_list(item, electric_drives_ ? "Select Rows in Rate Section" : "Select Rows Driven by Motor");
      add_active_rows_options(editor, electric_drives_ ? kDriveEditElectricRowsNames : kDriveEditRowsNames,
                              section.rows());
      break;
    case kRowTicks: {
      const char* title = electric_drives_ ? "Select Rows in Rate Section" : "Select Rows Driven by Motor";
      editor.open(item, selection_mode::kGridTinyMultiple, drive_edit_text(title).c_str(), -1, -1);
      const VariableRate& rate = config().variable_rate();
      // A planter of 60 rows lists only the first 54.
      const int rows = std::min(static_cast<int>(config().planter().num_rows()), kDriveEditRowLimit);
      for (int row = 0; row < rows; ++row) {
        const std::string label = std::to_string(row + 1);
        editor.add_item(row, label.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        // A row belongs to the one section whose index row_section holds, so only this section's
        // rows are ticked. The size test covers a list shorter than the planter; rows beyond its
        // end show unticked.
        editor.set_check_mark(row, row < rate.row_section_size() && rate.row_section(row) == section_ ? 1 : 0);
      }
      break;
    }
    case kBrandList:
      // Sidedress setup has no state page to set this, and the pages after the brand need it to
      // take the liquid route.
      if (sidedress_mode_) chosen_state_ = DriveSection::VR_DRIVE_STATE_FLUID;
      // A brand's row holds its pulses and frequency below its name.
      editor.open(item, selection_mode::kGridSized, drive_edit_text("Select Motor Brand").c_str(), kBrandRowWidth,
                  kBrandRowHeight);
      for (const auto& entry : kDriveEditBrandNames.entries()) {
        if (entry.value == DriveSection::VR_DRIVE_BRAND_KROTOR && !electric_drives_) continue;
        std::string label = drive_edit_text(entry.text);
        if (entry.value != DriveSection::VR_DRIVE_BRAND_CUSTOM) {
          // Adds a line break only where the translated name lacks one; otherwise a blank line
          // would separate the name from its pulses.
          if (label.empty() || label.back() != '\n') label += '\n';
          label += drive_brand_pulses_line(entry.value);
        }
        editor.add_item(entry.value, label.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                        nullptr, 0);
        if (entry.value == section.brand()) editor.select_last();
      }
      break;
    case kPulsesEntry:
      std::snprintf(text, sizeof text, "%d", static_cast<int>(section.encoder_pulses_per_rev()));
      open_number(item, drive_edit_text("Pulses per Revolution").c_str(), text);
      break;
    case kFrequencyEntry:
      std::snprintf(text, sizeof text, "%d", static_cast<int>(section.pwm_frequency()));
      open_number(item, drive_edit_text("PWM Frequency (Hz)").c_str(), text);
      break;
    case kDefaultRateEntry: {
      const bool metric = units_ == 1;
      const char* title = chosen_state_ == DriveSection::VR_DRIVE_STATE_FLUID
                              ? (metric ? "Default Rate (Liters/Hectare)" : "Default Rate (Gallons/Acre)")
                              : (metric ? "Default Rate (Kilograms/Hectare)" : "Default Rate (Pounds/Acre)");
      // Shown with one decimal, so accepting a converted rate unchanged can shift the stored one
      // slightly: 5 gallons show as 46.8 liters and return as about 5.003.
      std::snprintf(text, sizeof text, "%.1f", default_rate_shown());
      open_number(item, drive_edit_text(title).c_str(), text);
      break;
    }
    case kMaxRpmEntry:
      std::snprintf(text, sizeof text, "%d", static_cast<int>(section.max_pump_rpm()));
      open_number(item, drive_edit_text("Maximum Pump RPM").c_str(), text);
      break;
    case kPopulationEntry:
    case kTankList:
    case kSetPointList:
      open_population_editor(item);
      break;
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

// Handles a tap on a row. The value returned is the page to go to next, so returning item means
// staying. Set points and tanks are passed on by row position, the other lists by the value stored
// with the row.
int Edit::apply_choice(GdkEventButton*, int item, int row, const char*, int, EditResult* result) {
  if (row < 0) return item;
  const int value = selection_window().item_value(row);
  switch (item) {
    case kStateList:
      return choose_state(value, result);
    case kRowsList:
      return choose_rows(value, result);
    case kBrandList:
      return choose_brand(value, result);
    case kSetPointList:
      return choose_set_point(row, result);
    case kTankList:
      return choose_tank(row, result);
    default:
      return item;
  }
}

// Handles an accepted page. On a list this keeps the stored setting and goes on from it, while
// number pages and row ticks are written here.
int Edit::apply_value(int item, const char*, int int_value, double double_value, EditResult* result) {
  const DriveSection& section = drive();
  switch (item) {
    case kStateList:
      return keep_state(result);
    case kRowsList:
      return keep_rows(result);
    case kRowTicks:
      return write_row_ticks(result);
    case kBrandList:
      if (section.brand() == DriveSection::VR_DRIVE_BRAND_CUSTOM) {
        // Keeping a custom brand waits for update() just as choosing one does, so the pulses page
        // is reached by a single path.
        pending_custom_brand_ = true;
        return item;
      }
      return after_brand(result);
    case kPulsesEntry:
      if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_encoder_pulses_per_rev(
                                            setup_change_set(), static_cast<unsigned>(section_),
                                            static_cast<int16_t>(int_value)))) {
        return item;
      }
      return kFrequencyEntry;
    case kFrequencyEntry:
      if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_pwm_frequency(
                                            setup_change_set(), static_cast<unsigned>(section_),
                                            static_cast<int16_t>(int_value)))) {
        return item;
      }
      // Liquid and granular motors still need a rate; for other motors the frequency is the last
      // page.
      return liquid_or_granular(chosen_state_) ? kDefaultRateEntry : finish_chain(result);
    case kDefaultRateEntry:
      return write_default_rate(double_value, result);
    case kMaxRpmEntry:
      if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_max_pump_rpm(
                                            setup_change_set(), static_cast<unsigned>(section_),
                                            static_cast<int16_t>(int_value)))) {
        return item;
      }
      return finish_chain(result);
    case kPopulationEntry:
      // The typed rate is per hectare in metric and is kept per acre: 80000 becomes about 32375.
      manual_rate_ = units_ == 1 ? double_value * kDriveEditAcresPerHectare : double_value;
      return send_population(result);
    case kSetPointList: {
      const int row = selection_window().selected_row();
      return row >= 0 ? choose_set_point(row, result) : item;
    }
    case kTankList: {
      const int row = selection_window().selected_row();
      return row >= 0 ? choose_tank(row, result) : item;
    }
    default:
      return item;
  }
}

int Edit::choose_state(int state, EditResult* result) {
  const unsigned index = static_cast<unsigned>(section_);
  if (state == DriveSection::VR_DRIVE_STATE_DISABLED) {
    if (report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_state(
                                         setup_change_set(), index, DriveSection::VR_DRIVE_STATE_DISABLED))) {
      leave();
    }
    return kStateList;
  }
  // Checked before anything is written, so a refusal leaves this motor as it was. Liquid and
  // granular count together: with motor 2 granular, motor 1 can be set to neither.
  if (liquid_or_granular(state)) {
    for (int other = 0; other < kDriveEditSections; ++other) {
      if (other == section_ || !veltrin::config::is_liquid_or_granular_drive(config(), other)) continue;
      result->ok = false;
      result->message = translate(kOneLiquidMotorText);
      return kStateList;
    }
  }
  // A motor that changes state is switched off first and gets its new state in finish_chain(), so
  // it does not run on half-entered settings. Picking the state it already has writes nothing and
  // keeps the calibration. switched_off_ records the change, because by the end of the route the
  // stored state no longer tells what it was.
  if (state != drive().state()) {
    if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_state(
                                          setup_change_set(), index, DriveSection::VR_DRIVE_STATE_DISABLED))) {
      return kStateList;
    }
    switched_off_ = true;
  }
  chosen_state_ = state;
  return liquid_or_granular(state) ? kBrandList : kRowsList;
}

int Edit::keep_state(EditResult*) {
  const int state = drive().state();
  if (state == DriveSection::VR_DRIVE_STATE_DISABLED) {
    leave();
    return kStateList;
  }
  chosen_state_ = state;
  return liquid_or_granular(state) ? kBrandList : kRowsList;
}

int Edit::choose_rows(int rows, EditResult* result) {
  if (electric_drives_) {
    // Electric sections have no state page on this route, so the rows decide: choice 5 means
    // disabled, any other means seeding.
    chosen_state_ = rows == kRowsDisabledChoice ? DriveSection::VR_DRIVE_STATE_DISABLED
                                                : DriveSection::VR_DRIVE_STATE_SEEDING;
  }
  if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_rows(
                                        setup_change_set(), static_cast<unsigned>(section_),
                                        static_cast<PlanterConfig::ActiveRows>(rows)))) {
    return kRowsList;
  }
  if (rows == kRowsListChoice) return kRowTicks;
  return electric_drives_ ? finish_chain(result) : kBrandList;
}

int Edit::keep_rows(EditResult* result) {
  const DriveSection& section = drive();
  if (section.rows() == kRowsListChoice) return kRowTicks;
  if (!electric_drives_) return kBrandList;
  // The kept rows decide the state as a chosen one does; the state of an
  // earlier visit would switch a planting section off.
  chosen_state_ = section.rows() == kRowsDisabledChoice ? DriveSection::VR_DRIVE_STATE_DISABLED
                                                        : DriveSection::VR_DRIVE_STATE_SEEDING;
  // This route skips the brand page, so the brand of an electric section is set here. The stored
  // brand goes along as the last argument, as in choose_brand().
  if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_brand(
                                        setup_change_set(), static_cast<unsigned>(section_),
                                        DriveSection::VR_DRIVE_BRAND_KROTOR, section.brand()))) {
    return kRowsList;
  }
  return finish_chain(result);
}

int Edit::write_row_ticks(EditResult* result) {
  // Starts all false, so entries that get_checks() does not touch count as unticked. The flags
  // then cover all 54 rows, and a row whose tick was removed is written as 0 rather than left out.
  bool ticks[kDriveEditRowLimit] = {};
  selection_window().get_checks(ticks);
  veltrin::config::PlanterRowFlags flags{};
  for (int row = 0; row < kDriveEditRowLimit; ++row) flags[static_cast<std::size_t>(row)] = ticks[row] ? 1 : 0;
  if (!report_drive_verdict(result, veltrin::config::set_variable_rate_row_sections(
                                        setup_change_set(), static_cast<unsigned>(section_), flags))) {
    return kRowTicks;
  }
  return electric_drives_ ? finish_chain(result) : kBrandList;
}

int Edit::choose_brand(int brand, EditResult* result) {
  if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_brand(
                                        setup_change_set(), static_cast<unsigned>(section_),
                                        static_cast<DriveSection::Brand>(brand), drive().brand()))) {
    return kBrandList;
  }
  // Stays on the brand page for now; update() moves on to the pulses when the stored brand has
  // become custom.
  if (brand == DriveSection::VR_DRIVE_BRAND_CUSTOM) {
    pending_custom_brand_ = true;
    return kBrandList;
  }
  return after_brand(result);
}

int Edit::after_brand(EditResult* result) {
  // The listed brands bring no pulses or frequency page, so this goes directly to the rate or to
  // the end.
  return liquid_or_granular(chosen_state_) ? kDefaultRateEntry : finish_chain(result);
}

int Edit::write_default_rate(double shown, EditResult* result) {
  // Turns the entry back into the stored per-acre unit by the inverse of default_rate_shown(): 100
  // kilograms per hectare become about 89.2 pounds per acre. Non-metric entries are stored as
  // typed.
  double rate = shown;
  if (units_ == 1) {
    if (chosen_state_ == DriveSection::VR_DRIVE_STATE_FLUID) {
      rate = shown / kDriveEditLitresPerHectare;
    } else if (chosen_state_ == DriveSection::VR_DRIVE_STATE_GRANULAR) {
      rate = shown / kDriveEditKilogramsPerHectare;
    } else {
      rate = shown * kDriveEditAcresPerHectare;
    }
  }
  if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_tank_default_population(
                                        setup_change_set(), static_cast<unsigned>(section_), 0, rate))) {
    return kDefaultRateEntry;
  }
  // Only a liquid motor goes on to the pump speed; a granular one is complete with its rate.
  return chosen_state_ == DriveSection::VR_DRIVE_STATE_FLUID ? kMaxRpmEntry : finish_chain(result);
}

// Common end of the routes. Each refused write returns the page it was called from, with
// switched_off_ still set, so a second try repeats the remaining steps in full.
int Edit::finish_chain(EditResult* result) {
  const int item = selection_window().active_item();
  // Sidedress setup ends without storing a state or touching the calibration status; its pages
  // have already written their own values.
  if (sidedress_mode_) {
    leave();
    return item;
  }
  // A motor that was off or changed its state needs a new gear ratio calibration. This must come
  // before the state is written: an electric section going from disabled to seeding never sets
  // switched_off_, and only its old stored state reveals the change.
  if (switched_off_ || drive().state() == DriveSection::VR_DRIVE_STATE_DISABLED) {
    if (!report_drive_verdict(result, veltrin::config::set_variable_rate_gear_ratio_cal_status(
                                          setup_change_set(), PlanterConfig::CAL_STATUS_UNCALIBRATED))) {
      return item;
    }
  }
  // Guards the cast below, so a value outside the range from disabled to granular is not stored as
  // a state.
  if (chosen_state_ >= DriveSection::VR_DRIVE_STATE_DISABLED && chosen_state_ <= DriveSection::VR_DRIVE_STATE_GRANULAR) {
    if (!report_drive_verdict(result, veltrin::config::set_variable_rate_drive_section_state(
                                          setup_change_set(), static_cast<unsigned>(section_),
                                          static_cast<DriveSection::State>(chosen_state_)))) {
      return item;
    }
    // A liquid or granular motor also gets its tile in the dashboard layouts, but only after its
    // state was accepted.
    if (liquid_or_granular(chosen_state_)) ThreadComm::add_tile_to_layouts(kTileLnLiquid, true);
  }
  // Cleared only once all writes have succeeded, so the next motor set up on this screen does not
  // lose its calibration over this one's change.
  switched_off_ = false;
  leave();
  return item;
}

}  // namespace Gui
