/*
 * Runs the swath calibration screen as a set of pages and number entries, with the active item of
 * the selection window as its only page state. update() caches the configuration, refreshes the
 * values and, on the run page, follows the reported calibration state. open_editor() prepares the
 * item being opened, then show_page() decides which widgets are visible and update_enter_label()
 * names the arrows. apply_choice() and apply_value() carry out presses and typed numbers and
 * return the item to go to next. Calibration itself runs elsewhere and is steered by posted
 * command packets.
 */
#include "gui/gps_swath/swath/config_swath_calibration_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/drives/drive_sections.h"
#include "config/drives/two_tank_drive.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using CalScreen = ConfigSwathCalibrationScreen;

constexpr uint32_t kCalConfigMask = 0x400;
constexpr uint32_t kCalStatusMask = 0x100;
constexpr int kCalBackground = 10;
constexpr int kCalPressStyle = 11;
constexpr int kCalPanelStyle = 12;
constexpr int kCalTextColour = 1;
// Marks the up arrow on the main page while a recommendation is missing, and the enter button on
// the variation, meter speed and results items.
constexpr int kCalAttentionColour = 8;
constexpr int kCalSidedressMode = 2;
// Upper bounds on the drive sections and serial drives examined; entries beyond them are ignored,
// and shorter lists are read only to their end.
constexpr int kCalDriveScan = 6;
constexpr int kCalSerialScan = 4;
constexpr int kCalGpsSetupWindow = 22;
constexpr int kCalOffsetCheckWindow = 112;
constexpr int kCalCropsWindow = 32;
constexpr int kCalCropsSeedsItem = 6;
constexpr int kCalLintrelTestWindow = 121;
constexpr int kCalWiringTestWindow = 123;
constexpr int kCalDelaysEvent = 794;
constexpr int kCalVariationPopupTag = 38;
// The meter speed is stored in revolutions per second: 0.5 stored is shown as 30 RPM.
constexpr double kCalRpmPerRps = 60.0;
constexpr double kCalCentimetresPerInch = 2.54;
constexpr Rect kCalEntryRect{5, 55, 250, 430};
// A blank label for a button that does nothing on the page shown.
constexpr const char* kCalNoArrow = " ";
constexpr RgbColor kCalGreen{0, 1, 0};
constexpr RgbColor kCalYellow{1, 1, 0};
constexpr const char* kCalPicturePaths[] = {"./images/DriveMotorCalibration.png", "./images/warning.png"};
constexpr int kCalMotorPicture = 0;
constexpr int kCalWarningPicture = 1;

// Run states of the swath clutch calibration that this screen follows.
constexpr int32_t kCalWaitingForAutoload = 3;
constexpr int32_t kCalPreparingGlimora = 4;
// follow_run_status() tests the whole range from 3 to 6, so state 5 counts as running although it
// has no constant here.
constexpr int32_t kCalWaitingForSeeds = 6;
constexpr int32_t kCalIdleDone = 10;
constexpr int32_t kCalIdleDoneLimited = 11;
constexpr int32_t kCalIdleFailed = 12;

constexpr const char* kCalKRotorText =
    "For kRotor-based seeding systems, the swath start\nand stop time delays are a property of the meter and\nseed "
    "delivery system and are automatically determined\nby the Trelix.  The below values can be used to adjust\nthe "
    "seeding start and stop offsets.\n\nBefore adjusting these values, it is recommmended\nthat you first:\n  - "
    "Confirm and adjust GPS offsets\n  - Run a GPS offset check";
constexpr const char* kCalKPrismText =
    "For kRotor-based seeding systems, the swath start\nand stop time delays are a property of the meter and\nseed "
    "delivery system and are automatically determined\nby the Trelix.  The below values can be used to adjust\nthe "
    "seeding start and stop offsets.  Changing these\nsettings also will affect kPrism Select meter transitions.\n\n"
    "Before adjusting these values, it is recommmended\nthat you first:\n  - Confirm and adjust GPS offsets\n  - Run "
    "a GPS offset check";
constexpr const char* kCalSeedingList =
    "- Driving Forward and Seeding\n- Seeds (300 seeds) in at least four (4) hoppers\n- Singulated crop with the "
    "proper seed disk\n- Vacuum (if applicable)\n- Air Tank Filled (if applicable)\n";
constexpr const char* kCalElectricList =
    "- Seeds (300 seeds) in at least four (4) hoppers\n- Singulated crop with the proper seed disk\n- Vacuum (if "
    "applicable)\n- Air Tank Filled (if applicable)\n";
constexpr const char* kCalHydraulicList =
    "- Hydraulic Pressure to Motor\n- Seeds (300 seeds) in at least four (4) hoppers\n- Singulated crop with the "
    "proper seed disk\n- Vacuum (if applicable)\n- Air Tank Filled (if applicable)\n- Run the Setup/Wiring Health "
    "Check First\n";
constexpr const char* kCalLargeVariation =
    "Run Cal calculated an exceptionally large Stop Seeding Variation.  Please check your setup, complete a Setup / "
    "Wiring Health Check, and then re-run the Swath Control Run Cal.";

struct CalModeRow {
  const char* value;
  RgbColor colour;
  const char* description;
};

// Gives the button text, its background and the description for a calibration mode. A mode that is
// neither auto nor prompt gets the yellow "Off" row.
CalModeRow cal_mode_row(int mode) {
  if (mode == Swath::TIMING_CAL_MODE_AUTO) {
    return {"Auto Calibrate - Full Auto", kCalGreen,
            "Trelix will measure the actual delays from command\nto seeding and adjust the timing delays based "
            "upon\nthese measurements up to once every 30 seconds."};
  }
  if (mode == Swath::TIMING_CAL_MODE_PROMPT) {
    return {"Auto Calibrate - Prompt", kCalGreen,
            "Trelix will measure the actual delays from command\nto seeding and check with the operator "
            "before\nmaking any changes."};
  }
  return {"Auto Calibrate - Off", kCalYellow,
          "Trelix will measure the actual delays from command\nto seeding but will not adjust the control "
          "timings.\nThis relies on the operator to adjust the values."};
}

const char* cal_help_text(int item, bool metric) {
  switch (item) {
    case CalScreen::kStartDelayEntry:
      return metric ? "To Start Seeding SOONER,\nINCREASE the value.\n\nTo Start Seeding LATER,\nDECREASE the "
                      "value.\n\n\nAt 8 km/h, .100 sec is 22.2 cm"
                    : "To Start Seeding SOONER,\nINCREASE the value.\n\nTo Start Seeding LATER,\nDECREASE the "
                      "value.\n\n\nAt 5 mph, .100 sec is 8.8 in.";
    case CalScreen::kStopDelayEntry:
      return metric ? "To Stop Seeding SOONER,\nINCREASE the value.\n\nTo Stop Seeding LATER,\nDECREASE the "
                      "value.\n\n\nAt 8 km/h, .100 sec is 22.2 cm"
                    : "To Stop Seeding SOONER,\nINCREASE the value.\n\nTo Stop Seeding LATER,\nDECREASE the "
                      "value.\n\n\nAt 5 mph, .100 sec is 8.8 in.";
    case CalScreen::kVariationEntry:
      return "This value indicates the\namount of variation in\nthe clutch itself.\n\n\n\n\n\n";
    default:
      return "The speed of the meter\nduring calibration (RPM).\n\n\n\n\n\n\n";
  }
}

// Copies the outcome of an edit; the message is replaced only on failure, so a successful edit
// leaves it as it was.
void cal_report(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

void cal_popup(const char* message) {
  Popup popup;
  popup.set_text(TextSpec{0, message, nullptr});
  popup.post();
}

void post_cal_command(int32_t type) {
  // The packet is constructed in place in memory obtained from the inbox and then handed over by
  // the post, so there is no delete here and it must not be used afterwards.
  auto* packet = new (ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket)))
      DataProcCalibrationPacket{type, CalScreen::kSwathClutchCalibration, 0};
  ThreadComm::data_proc_in_post(packet);
}

std::string cal_number(const char* format, double value) { return format_with_number(TextArg(format), value); }

// A negative stored value means that there is no recommendation and gives "--". The sign is tested
// before scaling: 0.5 with factor 60 and "%.1f" gives "30.0".
std::string cal_recommendation(float value, const char* format, double factor) {
  return value < 0 ? std::string("--") : cal_number(format, value * factor);
}

// A number entry's limits, judged at the decimals its pad shows; the meter
// speed is shown and typed in revolutions per minute, the calibration speed
// in miles per hour. False for an item that types no number.
bool cal_entry_limits(int entry, veltrin::config::ValueLimits<float>* limits) {
  namespace cfg = veltrin::config;
  switch (entry) {
    case CalScreen::kStartDelayEntry:
      *limits = cfg::PlanterConfig_CTSwathControl_start_delay_limits().set_decimals(3);
      return true;
    case CalScreen::kStopDelayEntry:
      *limits = cfg::PlanterConfig_CTSwathControl_stop_delay_limits().set_decimals(3);
      return true;
    case CalScreen::kVariationEntry:
      *limits = cfg::PlanterConfig_CTSwathControl_stop_delay_variation_limits().set_decimals(3);
      return true;
    case CalScreen::kStartOffsetEntry:
      *limits = cfg::PlanterConfig_CTKRotor_start_seeding_offset_limits();
      return true;
    case CalScreen::kStopOffsetEntry:
      *limits = cfg::PlanterConfig_CTKRotor_stop_seeding_offset_limits();
      return true;
    // The scale lets the pad work in RPM while the configuration keeps revolutions per second, so
    // a typed 30.0 is stored as 0.5.
    case CalScreen::kMeterSpeedEntry:
      *limits = cfg::PlanterConfig_CTSwathControl_delay_cal_meter_rps_limits()
                    .set_scale(kCalRpmPerRps)
                    .set_units(1.0, "RPM", "RPM")
                    .set_decimals(1);
      return true;
    case CalScreen::kCalSpeedEntry:
      *limits = cfg::in_stored_units(cfg::PlanterConfig_CTSwathControl_clutch_cal_speed_limits()).set_decimals(1);
      return true;
    default:
      // The limits stay untouched here, so a caller has to test the result before using them, as
      // apply_value() does.
      return false;
  }
}

// Lists the items on which this screen names the arrows itself. An item added here also needs a
// case in update_enter_label(), or it gets the labels of the results page.
bool cal_takes_arrows(int item) {
  return item == CalScreen::kMainPage || item == CalScreen::kVariationEntry || item == CalScreen::kMeterSpeedEntry ||
         item == CalScreen::kStartPage || item == CalScreen::kRunPage || item == CalScreen::kResultsPage;
}

}  // namespace

ConfigSwathCalibrationScreen::ConfigSwathCalibrationScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kSwathCalBoxes) {
  set_setting_buttons(kSwathCalButtons.data(), buttons_.data(), kSwathCalButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kSwathCalBoxCount);
  for (int b : {kBeginButton, kContinueButton}) {
    button(b).label_box().set_fonts(28, 20, 3);
  }
}

ConfigSwathCalibrationScreen::~ConfigSwathCalibrationScreen() {
  // show_screen() registers this object by address, so it has to be taken off the list before it
  // goes away.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default message when there is no GUI data, so callers can read fields without
// a null test and then see default values.
const PlanterConfig& ConfigSwathCalibrationScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int ConfigSwathCalibrationScreen::item() const { return selection_window().active_item(); }

void ConfigSwathCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kCalConfigMask, 0, kCalStatusMask, 0);
  set_title(TextSpec{0, "Swath Calibration", nullptr});
  // Runs before the main page is selected, because read_config() fills the units and drive flags
  // that open_editor() and show_page() depend on.
  update(data, 0);
  select_item(kMainPage, -1, 1);
}

// Caches what the pages depend on, so that show_page() and open_editor() need not scan the drive
// lists. Without GUI data units_ keeps its last value, while the other fields come from the
// default configuration.
void ConfigSwathCalibrationScreen::read_config() {
  const PlanterConfig& current = config();
  if (data()) units_ = data()->display_config().display_units;
  electric_drives_ = ThreadComm::has_electric_drives(current);
  start_offset_ = current.krotor().start_seeding_offset();
  stop_offset_ = current.krotor().stop_seeding_offset();
  any_seeding_drive_ = false;
  const auto& drives = veltrin::config::active_drive_sections(current);
  for (int i = 0; i < std::min(drives.size(), kCalDriveScan); ++i) {
    // Only the seeding state counts here, whereas run_health_check() accepts any state other than
    // disabled.
    any_seeding_drive_ |= drives.Get(i).state() == DriveSection::VR_DRIVE_STATE_SEEDING;
  }
  any_serial_drive_ = false;
  const auto& serial = veltrin::config::active_serial_drives(current);
  // One enabled serial drive is enough to make show_page() choose the calibration that is run
  // while seeding.
  for (int i = 0; i < std::min(serial.size(), kCalSerialScan); ++i) {
    any_serial_drive_ |= serial.Get(i).state() == SerialDrive::VR_SERIAL_STATE_ENABLED;
  }
}

// Called for each refresh. read_config() has to come first, since the show functions use the
// fields it fills. The text in box 5 is set even while the box is hidden, so it is right when the
// main page appears.
void ConfigSwathCalibrationScreen::update(GuiData, int) {
  read_config();
  text_box(5).set_text(
      drawing_area(),
      TextSpec{0, veltrin::config::is_kprism_or_wprism_drive(config()) ? kCalKPrismText : kCalKRotorText, nullptr});
  show_values();
  show_mode();
  if (item() == kRunPage) follow_run_status();
  // item() is read again because follow_run_status() may just have moved to the results page.
  // errors_seen_ acts as a latch: the first error rebuilds the page with the log button and box
  // 18, and later updates skip this until start_run() clears it.
  if (item() == kResultsPage && !errors_seen_ && error_watch_.syslog_watcher_triggered_so_far()) {
    errors_seen_ = true;
    show_page(kResultsPage);
  }
  update_enter_label();
}

// Fills the values whether or not their widgets are visible; show_page() alone decides that. The
// two delays and the variation are written twice, to buttons 1 to 3 for the main page and 8 to 10
// for the results.
void ConfigSwathCalibrationScreen::show_values() {
  GtkWidget* widget = drawing_area();
  const PlanterConfig& current = config();
  const Swath& swath = current.swath_control();
  button(4).value_box().set_float_value(widget, units_, 1, static_cast<float>(start_offset_));
  button(5).value_box().set_float_value(widget, units_, 1, static_cast<float>(stop_offset_));
  button(1).value_box().set_float_value(widget, units_, 1, static_cast<float>(swath.start_delay()));
  button(8).value_box().set_float_value(widget, units_, 1, static_cast<float>(swath.start_delay()));
  button(2).value_box().set_float_value(widget, units_, 1, static_cast<float>(swath.stop_delay()));
  button(9).value_box().set_float_value(widget, units_, 1, static_cast<float>(swath.stop_delay()));
  button(3).value_box().set_float_value(widget, units_, 1, static_cast<float>(swath.stop_delay_variation()));
  button(10).value_box().set_float_value(widget, units_, 1, static_cast<float>(swath.stop_delay_variation()));
  button(11).value_box().set_float_value(widget, units_, 1,
                                         static_cast<float>(swath.delay_cal_meter_rps() * kCalRpmPerRps));
  // The cast drops the fraction: 27.5 seeds per revolution is shown as 27.
  const auto seeds = static_cast<int>(veltrin::config::active_crop(current).vr_drive().seeds_per_revolution());
  text_box(17).set_text(widget, TextArg(format_with_number(TextArg("%d"), seeds).c_str()));
  text_box(9).set_float_value(widget, units_, 1, static_cast<float>(swath.clutch_cal_speed()));
}

void ConfigSwathCalibrationScreen::show_mode() {
  const CalModeRow row = cal_mode_row(config().swath_control().timing_cal_mode());
  button(kModeButton).value_box().set_text(drawing_area(), TextSpec{0, row.value, nullptr});
  button(kModeButton).value_box().set_style_colors(1, row.colour, kBlack);
  text_box(0).set_text(drawing_area(), TextSpec{0, row.description, nullptr});
}

// Sets the visibility of the screen's buttons and boxes from the page passed in, so no page has to
// undo what another one showed. It also writes the texts that depend on the kind of drive. It
// relies on the flags from read_config() and on errors_seen_ being up to date.
void ConfigSwathCalibrationScreen::show_page(int shown) {
  GtkWidget* widget = drawing_area();
  const auto show_button = [&](int b, bool on) {
    // Buttons 8 to 11 are the result panels and get the panel style; the others look pressable.
    // Hiding also works through the style, so showing a button again has to restore the right one.
    const int style = b >= 8 && b <= 11 ? kCalPanelStyle : kCalPressStyle;
    button(b).set_style(widget, on ? style : kHiddenButtonStyle, 0);
  };
  const auto show_box = [&](int b, bool on) { text_box(b).set_hidden(!on); };
  const bool main = shown == kMainPage;
  const bool value_entry =
      shown == kStartDelayEntry || shown == kStopDelayEntry || shown == kVariationEntry || shown == kMeterSpeedEntry;
  const bool start = shown == kStartPage;
  const bool results = shown == kResultsPage;
  // True when none of the scanned drives is seeding or when a serial drive is enabled. The run
  // then takes place while planting, which changes the button label, the heading and the checklist
  // and shows box 10 with its warning pictures.
  const bool clearing_run = !any_seeding_drive_ || any_serial_drive_;
  show_button(kModeButton, main && !electric_drives_);
  for (int b = 1; b <= 3; ++b) show_button(b, main && !electric_drives_);
  show_button(4, main && electric_drives_);
  show_button(5, main && electric_drives_);
  show_button(kBeginButton, start);
  show_button(kContinueButton, results);
  show_button(8, results);
  show_button(9, results);
  // The third result depends on the drive: clutch variation in button 10, or calibration meter
  // speed in button 11 for electric drives. Boxes 15 and 16 are switched in the same way.
  show_button(10, results && !electric_drives_);
  show_button(11, results && electric_drives_);
  show_button(kSystemLogButton, results && errors_seen_);
  show_box(0, main && !electric_drives_);
  for (int b = 1; b <= 3; ++b) show_box(b, value_entry);
  show_box(4, value_entry && !electric_drives_);
  show_box(5, main && electric_drives_);
  show_box(6, main && electric_drives_);
  show_box(7, start);
  show_box(8, start);
  show_box(9, start);
  show_box(10, start && clearing_run);
  show_box(11, shown == kRunPage);
  show_box(12, shown == kRunPage);
  show_box(13, results);
  show_box(14, results);
  show_box(15, results && !electric_drives_);
  show_box(16, results && electric_drives_);
  // Box 17 holds the seeds per revolution, written by show_values().
  show_box(17, (main && !electric_drives_) || shown == kVariationEntry || shown == kMeterSpeedEntry || results);
  show_box(18, results && errors_seen_);
  if (start) {
    button(kBeginButton)
        .label_box()
        .set_text(widget, TextSpec{0, clearing_run ? "Press to Begin Calibration" : "Press to Continue", nullptr});
    text_box(7).set_text(widget, TextSpec{0, clearing_run ? "Press While Seeding" : "Prepare to Plant", nullptr});
    // clearing_run is tested first, so an electric system that has to run while seeding gets the
    // seeding list, not the electric one.
    const char* list = clearing_run ? kCalSeedingList : electric_drives_ ? kCalElectricList : kCalHydraulicList;
    text_box(8).set_text(widget, TextSpec{0, list, nullptr});
  }
  if (results) {
    const TextArg label(TextSpec{0, "Calibration Complete\n", nullptr});
    const TextArg second(TextSpec{0, "Press to Recalibrate", nullptr});
    button(kContinueButton).label_box().set_text(widget, &label, &second);
  }
  // GTK needs a real widget here. The call only requests a redraw; the painting happens later in
  // draw().
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Opens a pad with its start text. The digit pad gets no title of its own, so the title goes to
// the screen's title line; the number pad shows it itself. The edit text is set last, once the
// entry is open.
void ConfigSwathCalibrationScreen::open_entry(int entry, int mode, const char* title, const char* text) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kCalEntryRect);
  editor.open(entry, mode, mode == selection_mode::kDigitPad ? "" : TextSpec{0, title, nullptr}.translated(), -1, -1);
  if (mode == selection_mode::kDigitPad) set_title(TextSpec{0, title, nullptr});
  editor.set_edit_text(-1, text);
}

// Prepares the item being opened. Digit pad entries also get a heading, a recommendation and a
// help text, offsets and the calibration speed use the plain number pad, and the remaining items
// are pages without a pad.
void ConfigSwathCalibrationScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  const Swath& swath = config().swath_control();
  const bool metric = units_ == 1;
  const double offset_factor = metric ? kCalCentimetresPerInch : 1.0;
  // Resets the title left by a digit pad entry; open_entry() replaces it again when the new item
  // is such an entry.
  set_title(TextSpec{0, "Swath Calibration", nullptr});
  switch (opened) {
    case kStartDelayEntry:
    case kStopDelayEntry:
    case kVariationEntry:
    case kMeterSpeedEntry: {
      // One row for each digit pad entry. Value and recommendation are in stored units and share
      // one format and factor, so the two numbers on the page can be compared directly.
      struct EntryRow {
        const char* title;
        const char* heading;
        float value;
        float recommendation;
        const char* format;
        double factor;
      };
      const EntryRow rows[] = {
          {"Swath Start Seed Delay", "Start Delay (seconds)", swath.start_delay(), swath.start_delay_recommendation(),
           "%.3f", 1.0},
          {"Swath Stop Seed Delay", "Stop Delay (seconds)", swath.stop_delay(), swath.stop_delay_recommendation(),
           "%.3f", 1.0},
          {"Swath Stop Delay Variation", "Clutch Variation (seeds)", swath.stop_delay_variation(),
           swath.stop_delay_variation_recommendation(), "%.3f", 1.0},
          {"Calibration Meter Speed", "Calibration Meter Speed (RPM)", swath.delay_cal_meter_rps(),
           swath.delay_cal_meter_rps_recommendation(), "%.1f", kCalRpmPerRps},
      };
      // The rows stand in the order start delay, stop delay, variation, which must be items 1 to
      // 3; the stop delay, item 2, uses row 1. The meter speed is picked separately and uses the
      // last row.
      const EntryRow& row = rows[opened == kMeterSpeedEntry ? 3 : opened - 1];
      open_entry(opened, selection_mode::kDigitPad, row.title, cal_number(row.format, row.value * row.factor).c_str());
      text_box(1).set_text(drawing_area(), TextSpec{0, row.heading, nullptr});
      text_box(3).set_text(drawing_area(),
                           TextArg(cal_recommendation(row.recommendation, row.format, row.factor).c_str()));
      text_box(4).set_text(drawing_area(), TextSpec{0, cal_help_text(opened, metric), nullptr});
      break;
    }
    case kStartOffsetEntry:
    case kStopOffsetEntry: {
      const float offset = opened == kStartOffsetEntry ? start_offset_ : stop_offset_;
      open_entry(opened, selection_mode::kNumberPad,
                 opened == kStartOffsetEntry ? "kRotor Start Seeding Offset" : "kRotor Stop Seeding Offset",
                 cal_number("%.0f", offset * offset_factor).c_str());
      break;
    }
    case kCalSpeedEntry: {
      veltrin::config::ValueLimits<float> limits;
      // The result can be ignored because this item is known to have limits. apply_value() uses
      // the same limits, so the number shown and the number typed share units and decimals.
      cal_entry_limits(opened, &limits);
      open_entry(opened, selection_mode::kNumberPad, "Swath Calibration Speed",
                 veltrin::config::shown_value(limits, swath.clutch_cal_speed()).text.c_str());
      break;
    }
    default:
      // Each visit to the start page forgets the previous run, so an old flag cannot send
      // apply_choice() straight to the results.
      if (opened == kStartPage) measuring_seen_ = false;
      editor.open(opened, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Uses the item passed in and runs after the switch, when the entry texts are in place.
  show_page(opened);
  update_enter_label();
}

// Names the enter, up and down buttons for the current item. update_nav_buttons() runs first so
// that the labels set here replace the general ones; items not accepted by cal_takes_arrows() keep
// the general ones.
void ConfigSwathCalibrationScreen::update_enter_label() {
  update_nav_buttons();
  const int shown = item();
  if (!cal_takes_arrows(shown)) return;
  SelectionWindow& editor = selection_window();
  const Swath& swath = config().swath_control();
  const TextSpec seeds{0, "Seeds\n/ Disk\n\n", nullptr};
  switch (shown) {
    case kMainPage:
      set_enter_button(kCalTextColour, 0, TextSpec{0, "Enter", nullptr});
      if (electric_drives_) {
        set_up_button(TextSpec{0, "GPS\nSetup", nullptr}, kCalTextColour, 0);
        set_down_button(TextSpec{0, "GPS\nOffset\nCheck", nullptr}, kCalTextColour, 0);
      } else {
        // A single negative recommendation is enough to highlight "Run Cal", since all three
        // values come from a calibration run.
        const bool missing = swath.start_delay_recommendation() < 0 || swath.stop_delay_recommendation() < 0 ||
                             swath.stop_delay_variation_recommendation() < 0;
        set_up_button(TextSpec{0, "Run\nCal", nullptr}, missing ? kCalAttentionColour : kCalTextColour, 0);
        set_down_button(seeds, kCalTextColour, 0);
      }
      break;
    case kStartPage:
      set_enter_button(kCalTextColour, 0, TextSpec{0, "Setup/\nWiring\nHealth\nCheck", nullptr});
      set_up_button(TextSpec{0, "Cal\nSpeed\n\n", nullptr}, kCalTextColour, 0);
      set_down_button(TextArg(kCalNoArrow), kCalTextColour, 0);
      break;
    case kRunPage:
      set_enter_button(kCalTextColour, 0, TextArg(kCalNoArrow));
      set_up_button(TextSpec{0, "Cancel", nullptr}, kCalTextColour, 0);
      set_down_button(TextArg(kCalNoArrow), kCalTextColour, 0);
      break;
    default:  // the variation and meter speed entries, the results
      set_enter_button(kCalAttentionColour, 0, TextSpec{0, "Enter", nullptr});
      set_up_button(TextArg(kCalNoArrow), kCalTextColour, 0);
      set_down_button(seeds, kCalTextColour, 0);
      break;
  }
  // The flags are cleared before the two are set, so that none set for an earlier item remains. Up
  // and down then reach browse_up() and browse_down().
  editor.clear_routing_flags();
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

// Has to agree with the labels from update_enter_label(): GPS setup or the start page from the
// main page, the speed entry from the start page, and cancel during a run.
void ConfigSwathCalibrationScreen::browse_up() {
  switch (item()) {
    case kMainPage:
      if (electric_drives_) {
        show_window(kCalGpsSetupWindow, 0, 0, 1, -1);
      } else {
        select_item(kStartPage, -1, 0);
      }
      break;
    case kStartPage:
      select_item(kCalSpeedEntry, -1, 0);
      break;
    case kRunPage:
      // Only asks for the cancel. The page stays until follow_run_status() sees a state that ends
      // the run.
      post_cal_command(PROC_CMD_CANCEL_CALIBRATION);
      break;
    default:
      break;
  }
}

// The electric main page leads to the offset check. Otherwise the main page, the variation and
// meter speed entries and the results lead to the seeds item of the crops window; other items
// ignore the arrow.
void ConfigSwathCalibrationScreen::browse_down() {
  const int shown = item();
  if (shown == kMainPage && electric_drives_) {
    show_window(kCalOffsetCheckWindow, 0, 0, 1, -1);
  } else if (shown == kMainPage || shown == kVariationEntry || shown == kMeterSpeedEntry || shown == kResultsPage) {
    show_window(kCalCropsWindow, 1, kCalCropsSeedsItem, 1, -1);
  }
}

// On the start page this button is labelled as the health check. A run ignores it, so it cannot
// leave the screen with a calibration under way.
void ConfigSwathCalibrationScreen::browse_enter() {
  const int shown = item();
  if (shown == kStartPage) {
    run_health_check();
  } else if (shown != kRunPage) {
    show_previous_window(1);
  }
}

// Tests the conditions in turn and stops with a popup at the first one that fails, so the operator
// sees one reason at a time. The wiring test window opens only when all of them hold.
void ConfigSwathCalibrationScreen::run_health_check() {
  if (data() && data()->live().system_info.system_mode == kCalSidedressMode) {
    cal_popup("The Setup / Wiring Health Check is for planting mode only.");
    return;
  }
  // The diagnostic option can stand in for detected motors. With neither GUI data nor that option,
  // the check is refused.
  const bool hydraulic_motors = (data() && data()->live().system_info.lnm_any != 0) || opt::diag_forced_systems != 0;
  if (!hydraulic_motors) {
    cal_popup("The Setup / Wiring Health Check is only available for Hydraulic Drive Motor systems.");
    return;
  }
  const auto& drives = veltrin::config::active_drive_sections(config());
  bool configured = false;
  for (int i = 0; i < std::min(drives.size(), kCalDriveScan); ++i) {
    configured |= drives.Get(i).state() != DriveSection::VR_DRIVE_STATE_DISABLED;
  }
  if (configured) {
    show_window(kCalWiringTestWindow, -1, -1, 1, -1);
  } else {
    cal_popup("The Setup / Wiring Health Check needs the drive motor(s) to be configured.");
  }
}

int ConfigSwathCalibrationScreen::scroll(int, int) { return 0; }

// Goes back one level: from the speed entry or a run to the start page, from the main page out of
// the screen, and from anything else to the main page. Leaving the run page or the screen posts a
// cancel first, so no calibration continues unseen.
void ConfigSwathCalibrationScreen::back() {
  switch (item()) {
    case kMainPage:
      post_cal_command(PROC_CMD_CANCEL_CALIBRATION);
      show_previous_window(1);
      return;
    case kCalSpeedEntry:
      select_item(kStartPage, -1, 0);
      return;
    case kRunPage:
      post_cal_command(PROC_CMD_CANCEL_CALIBRATION);
      select_item(kStartPage, -1, 0);
      return;
    default:
      select_item(kMainPage, -1, 0);
  }
}

void ConfigSwathCalibrationScreen::home() {
  // Home can be pressed on any page, so the cancel is posted without checking whether a run is
  // active.
  post_cal_command(PROC_CMD_CANCEL_CALIBRATION);
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void ConfigSwathCalibrationScreen::on_popup_answer(int tag, int answer) {
  // The tag ties the answer to the popup posted by follow_run_status(); other popups and other
  // answers change nothing.
  if (tag == kCalVariationPopupTag && answer == 1) show_window(kCalLintrelTestWindow, -1, -1, 1, -1);
}

// Clears the error watch and its latch along with the start command, so that errors from before
// this run do not bring up the log button on its results page.
void ConfigSwathCalibrationScreen::start_run() {
  post_cal_command(PROC_CMD_START_CALIBRATION);
  error_watch_.syslog_watcher_clear_triggered();
  errors_seen_ = false;
}

// Picks the text for the run page. hold means that the operator keeps the auto-load switches
// lifted instead of planting. Other combinations show the progress, where 42.4 reads "42%
// Complete".
void ConfigSwathCalibrationScreen::show_run_text(int32_t state, bool hold, float percent) {
  std::string text;
  if (state == kCalWaitingForAutoload && hold) {
    text = TextSpec{0, "Lift and Hold\nAuto-Load Switches\nto Start Process", nullptr}.translated();
  } else if (state == kCalPreparingGlimora) {
    text = TextSpec{0,
                    hold ? "Continue to Hold\nAuto-Load Switches\nPreparing\nGlimora's"
                         : "Continue to Plant\n\nPreparing\nGlimora's",
                    nullptr}
               .translated();
  } else {
    text = format_with_number(
        TextSpec{
            0, hold ? "Continue to Hold\nAuto-Load Switches\n%.0f%% Complete" : "Continue to Plant\n\n%.0f%% Complete",
            nullptr},
        static_cast<double>(percent));
  }
  text_box(12).set_text(drawing_area(), TextArg(text.c_str()));
}

// Moves the run page along with the reported state. States outside the tested ones change nothing,
// so the page simply waits for the next update.
void ConfigSwathCalibrationScreen::follow_run_status() {
  if (!data()) return;
  const SwathClutchCalStatus& status = data()->live().swath_clutch_calibration;
  const bool hold = status.seeding_drives == 1;
  // Waiting for the auto-load switches without needing them is measuring.
  if (status.state == kCalWaitingForAutoload && hold) {
    show_run_text(status.state, hold, status.progress_percent);
  } else if (status.state >= kCalWaitingForAutoload && status.state <= kCalWaitingForSeeds) {
    measuring_seen_ = true;
    // Without the switches, state 3 is passed on as state 6, so the progress text appears.
    show_run_text(status.state == kCalWaitingForAutoload ? kCalWaitingForSeeds : status.state, hold,
                  status.progress_percent);
  } else if (status.state == kCalIdleDone || status.state == kCalIdleDoneLimited) {
    // Changing the item also keeps the next update from coming here again, because update()
    // follows the status only on the run page. The popup below is therefore posted once for a run.
    select_item(kResultsPage, -1, 0);
    if (status.state == kCalIdleDoneLimited) {
      Popup popup;
      popup.set_text(TextSpec{0, kCalLargeVariation, nullptr});
      popup.set_buttons(TextSpec{0, "OK", nullptr}, TextSpec{0, "Ignore", nullptr}, TextArg());
      popup.set_screen_callback(kCalVariationPopupTag);
      popup.post();
    }
  } else if (status.state == kCalIdleFailed) {
    select_item(kMainPage, -1, 0);
  }
}

// Handles a press that types no number and returns the item to show next; returning current stays
// on the page.
int ConfigSwathCalibrationScreen::apply_choice(GdkEventButton*, int current, int, const char*, int button_index,
                                               EditResult* result) {
  if (button_index == kModeButton && current == kMainPage) {
    const int mode = config().swath_control().timing_cal_mode();
    if (mode == Swath::TIMING_CAL_MODE_DISABLED && electric_drives_) {
      cal_popup("Auto Calibration is not currently supported with kRotor.");
      return current;
    }
    // Only off leads to prompt. Both prompt and full auto lead to off, so this button cannot turn
    // full auto on.
    const auto next =
        mode == Swath::TIMING_CAL_MODE_DISABLED ? Swath::TIMING_CAL_MODE_PROMPT : Swath::TIMING_CAL_MODE_DISABLED;
    cal_report(result, veltrin::config::set_swath_control_timing_cal_mode(setup_change_set(), next));
    return current;
  }
  if (button_index == kBeginButton && current == kStartPage) {
    start_run();
    return kRunPage;
  }
  if (current == kRunPage && button_index < 0) {
    // A call without a button leads to the results only once measuring has been seen; otherwise it
    // sets the flag and stays.
    if (measuring_seen_) return kResultsPage;
    measuring_seen_ = true;
  }
  return current;
}

// Stores one of the three delay settings, logs the resulting set and, where needed, turns full
// auto off. An entry that is neither start nor stop delay is written as the variation.
EditResult ConfigSwathCalibrationScreen::write_delay(int entry, float value) {
  EditResult result;
  const ChangeSet<CTPlanterConfig> handle = setup_change_set();
  ValidationResult verdict = entry == kStartDelayEntry ? veltrin::config::set_swath_control_start_delay(handle, value)
                             : entry == kStopDelayEntry
                                 ? veltrin::config::set_swath_control_stop_delay(handle, value)
                                 : veltrin::config::set_swath_control_stop_delay_variation(handle, value);
  // A refused value returns before the event is posted, so the log holds accepted changes only.
  if (!verdict.ok) {
    cal_report(&result, verdict);
    return result;
  }
  const Swath& swath = config().swath_control();
  // The event lists all three settings, with the new value put in directly so that the text does
  // not depend on config() already showing the edit. Typing a stop delay of 0.45 with start 0.3
  // and variation 2 logs " to 0.300, 0.450, 2.000".
  const float start = entry == kStartDelayEntry ? value : swath.start_delay();
  const float stop = entry == kStopDelayEntry ? value : swath.stop_delay();
  const float variation = entry == kVariationEntry ? value : swath.stop_delay_variation();
  char details[96];
  std::snprintf(details, sizeof details, " to %.3f, %.3f, %.3f", static_cast<double>(start), static_cast<double>(stop),
                static_cast<double>(variation));
  syslog_post_event(kCalDelaysEvent, -1, false, 1, nullptr, details);
  // Full auto adjusts the delays by itself and could replace the value just typed, so a typed
  // delay switches it off. Prompt mode stays, as it asks first, and a new variation leaves the
  // mode alone. The result then reports this second edit.
  if (entry != kVariationEntry && swath.timing_cal_mode() == Swath::TIMING_CAL_MODE_AUTO) {
    verdict = veltrin::config::set_swath_control_timing_cal_mode(handle, Swath::TIMING_CAL_MODE_DISABLED);
  }
  cal_report(&result, verdict);
  return result;
}

// Checks and stores a typed number and returns the next item. A number refused by the limits or by
// the edit returns current, which keeps the entry open with the message in result.
int ConfigSwathCalibrationScreen::apply_value(int current, const char* text, int, double, EditResult* result) {
  veltrin::config::ValueLimits<float> limits;
  if (!cal_entry_limits(current, &limits)) return current;
  // A null text is judged as an empty one, so the limits code decides how to answer it.
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(limits, text != nullptr ? text : "");
  if (!typed.verdict.ok) {
    cal_report(result, typed.verdict);
    return current;
  }
  // The value is in stored units from here on; no case below may scale it again.
  const float value = typed.stored;
  ValidationResult verdict;
  switch (current) {
    case kStartDelayEntry:
    case kStopDelayEntry:
    case kVariationEntry:
      *result = write_delay(current, value);
      return result->ok ? kMainPage : current;
    case kStartOffsetEntry:
    case kStopOffsetEntry:
      verdict = current == kStartOffsetEntry
                    ? veltrin::config::set_krotor_start_seeding_offset(setup_change_set(), value)
                    : veltrin::config::set_krotor_stop_seeding_offset(setup_change_set(), value);
      cal_report(result, verdict);
      return verdict.ok ? kMainPage : current;
    case kMeterSpeedEntry:
      verdict = veltrin::config::set_swath_control_delay_cal_meter_rps(setup_change_set(), value);
      cal_report(result, verdict);
      return verdict.ok ? kMainPage : current;
    // Only the calibration speed gets here, because cal_entry_limits() has already turned away
    // items without a number. An entry added there needs its own case, or its value would be
    // written as the speed. Success returns to the start page, from which this entry is opened.
    default:
      verdict = veltrin::config::set_swath_control_clutch_cal_speed(setup_change_set(), value);
      cal_report(result, verdict);
      return verdict.ok ? kStartPage : current;
  }
}

cairo_surface_t* ConfigSwathCalibrationScreen::picture(int index) {
  // A negative index becomes a very large unsigned number, so the one comparison below rejects it
  // as well.
  const auto i = static_cast<std::size_t>(index);
  return i < std::size(kCalPicturePaths) ? pictures_.get(i, kCalPicturePaths[i]) : nullptr;
}

// Paints from back to front: background, selection window, pictures, buttons, frame and text
// boxes, so later parts cover earlier ones.
void ConfigSwathCalibrationScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCalBackground, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  const auto paint = [&](int index, double x, double y) {
    cairo_surface_t* surface = picture(index);
    // A picture that is not available is left out and the rest of the page is still drawn.
    if (surface == nullptr) return;
    // Saving and restoring keeps the picture from remaining the source for the drawing that
    // follows.
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  if (item() == kRunPage) paint(kCalMotorPicture, 35, 272);
  // Box 10 is visible only on the start page of a run made while seeding, as set in show_page(),
  // so its visibility serves as the condition for the two warning pictures beside it.
  if (text_box(10).is_visible()) {
    paint(kCalWarningPicture, 6, 271);
    paint(kCalWarningPicture, 457, 271);
  }
  draw_setting_buttons(cr);
  draw_frame(cr);
  draw_text_boxes(cr);
}

}  // namespace Gui
