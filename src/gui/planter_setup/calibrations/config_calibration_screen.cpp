/*
 * Shows the state of the planter's calibrations in a grid of cells, with colours for done, open
 * and missing, and leads on to the windows that perform them. update first derives the mode, unit
 * and drive flags from the configuration and live data; the show_ methods then read those flags to
 * choose label, text and colour. press_motor uses the same flags, so a press follows what the last
 * update displayed. Most presses open a window, while the curve adjustment is toggled in place.
 */
#include "gui/planter_setup/calibrations/config_calibration_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/drives/fertility_rules.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_CalibrationStatus;
using veltrin::config::PlanterConfig_Fertility_Product;
using veltrin::config::PlanterConfig_VariableRate;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;
using HubScreen = ConfigCalibrationScreen;

constexpr uint32_t kCalibrationHubMask = 0x410;
constexpr int kHubCellStyle = 10;
constexpr int kHubBackgroundStyle = 10;
constexpr int kHubSidedressMode = 2;
constexpr int kHubDriveScan = 6;
constexpr Rect kHubContentBelowTabs{1, 97, 538, 382};
constexpr int kHubRadarWindow = 46;
constexpr int kHubLiftSwitchWindow = 47;
constexpr int kHubGyroZeroingWindow = 152;
constexpr int kHubDriveMotorCalWindow = 42;
constexpr double kHubMillilitresPerOunce = 29.57353;
constexpr double kHubCentimetresPerInch = 2.54;
constexpr RgbColor kHubGreen{0, 1, 0};
constexpr RgbColor kHubYellow{1, 1, 0};
constexpr RgbColor kHubGrey{0.5, 0.5, 0.5};
constexpr RgbColor kHubRed{1, 0, 0};

// The fixed part of a cell. A window of -1 means the table names no window: the cell is either
// empty or handled by its number in apply_choice.
struct HubCellRow {
  const char* label;
  bool value_shown;
  int window;
  int param2;
};

// The position in the table is the cell number, four cells to a line. For the cells that depend on
// the equipment, update replaces the label given here.
const HubCellRow kHubCellRows[HubScreen::kCells] = {
    {"Lift Switch", true, -1, -1},
    {"Swath\nCalibration", true, 38, -1},
    {"Motor\nCalibration", true, -1, -1},
    {"Radar State", true, -1, -1},
    {"Row Unit\nLoad Sensor\nCalibration", false, 7, -1},
    {"", false, -1, -1},
    {"kDose\nCalibrations", true, 197, -1},
    {"Sealed\nContainer\nCalibration", false, 156, 0},
    {"", false, -1, -1},
    {"LNM Orientation\nCalibration", false, 62, -1},
    {"Curve Adjust", true, -1, -1},
    {"", false, -1, -1},
    {"", false, -1, -1},
    {"", false, -1, -1},
    {"", false, -1, -1},
    {"", false, -1, -1},
};

// Places a cell from its number: cell 6 is column 2 of the second line, so it starts at x 270, y
// 46 + 96 = 142.
SettingButtonDescriptor hub_cell(int32_t index) {
  const HubCellRow& row = kHubCellRows[index];
  const int column = index % 4;
  const Rect rect{135 * column, 46 + 96 * (index / 4), index == 3 || index == 6 ? 134 : 133, 94};
  const TextBoxFormat format{
      index == HubScreen::kSealedContainerCell ? TextArg("%s") : TextArg(), {}, 0.0f, 1.0f, {}, {}, {}};
  return {index, kHubCellStyle, rect, TextSpec{0, row.label, nullptr}, TextArg(), 1, format, row.window, row.param2,
          -1,    nullptr,       0};
}

const std::array<SettingButtonDescriptor, HubScreen::kCells> kHubCells = {{
    hub_cell(0),
    hub_cell(1),
    hub_cell(2),
    hub_cell(3),
    hub_cell(4),
    hub_cell(5),
    hub_cell(6),
    hub_cell(7),
    hub_cell(8),
    hub_cell(9),
    hub_cell(10),
    hub_cell(11),
    hub_cell(12),
    hub_cell(13),
    hub_cell(14),
    hub_cell(15),
}};

// Picks the list by the configured drive mode. sidedress_mode_ is a separate value that update
// takes from the live system mode, so the two must not be swapped for one another.
const google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_DriveSection>& active_drive_sections(
    const PlanterConfig& config) {
  const PlanterConfig_VariableRate& rate = config.variable_rate();
  return rate.config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ? rate.sidedress_drive_section()
                                                                               : rate.planting_drive_section();
}

}  // namespace

ConfigCalibrationScreen::ConfigCalibrationScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kHubCells.data(), cells_.data(), kCells);
  // The value boxes start hidden or visible as the table says. For cells passed to set_cell this
  // lasts until the first update.
  for (int i = 0; i < kCells; ++i) {
    cells_[static_cast<std::size_t>(i)].value_box().set_hidden(!kHubCellRows[i].value_shown);
  }
}

ConfigCalibrationScreen::~ConfigCalibrationScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The cells get their widget before anything is written to them, and the closing update fills them
// at once, without waiting for a notification from the data.
void ConfigCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (SettingButton& cell : cells_) cell.set_widget(drawing_area());
  set_title(TextSpec{0, "Calibration Checks", nullptr});
  set_tab_bar(1, 1);
  if (data) data->register_subscriber(this, window_id(), kCalibrationHubMask, 0, 0, 0);
  update(data, 1);
}

// Shows or blanks a cell that depends on the equipment. Blanking empties both texts and marks the
// cell invalid, and a redraw of its rectangle is queued when the validity changes. Showing a cell
// also shows its value box, so cells without a value have to hide that box again afterwards.
void ConfigCalibrationScreen::set_cell(int i, const char* label, bool shown) {
  SettingButton& c = cells_[static_cast<std::size_t>(i)];
  c.label_box().set_text(drawing_area(), shown ? TextArg(TextSpec{0, label, nullptr}) : TextArg(""));
  c.label_box().set_hidden(!shown);
  c.value_box().set_hidden(!shown);
  if (!shown) c.value_box().set_text(drawing_area(), TextArg(""));
  if (c.is_valid() != shown) {
    c.set_validity(shown);
    if (drawing_area() != nullptr) queue_redraw(c.rect());
  }
}

// Sets text and background but leaves visibility alone, so for a cell that can be blanked it
// belongs after set_cell.
void ConfigCalibrationScreen::set_value(int i, TextArg text, RgbColor background) {
  TextBox& value = cells_[static_cast<std::size_t>(i)].value_box();
  value.set_text(drawing_area(), text);
  value.set_style_colors(1, background, kBlack);
}

// The flags are worked out before the cells are written, since show_swath, show_motor and
// press_motor read them from the members. Without data everything stays as it was.
void ConfigCalibrationScreen::update(GuiData data, int first) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  sidedress_mode_ = data->live().system_info.system_mode == kHubSidedressMode;
  metric_units_ = data->display_config().display_units == 1 ? 1 : 0;
  electric_drive_ = ThreadComm::has_electric_drives(config);
  hydraulic_drive_ = drive_system_is_hydraulic(config);
  // Cleared first because the scan below only adds to them; a drive section that has been disabled
  // would otherwise still count.
  any_drive_section_ = seeding_drive_section_ = liquid_drive_section_ = false;
  const auto& sections = active_drive_sections(config);
  for (int i = 0; i < sections.size() && i < kHubDriveScan; ++i) {
    const auto state = sections[i].state();
    any_drive_section_ |= state != PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_DISABLED;
    seeding_drive_section_ |= state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING;
    // Granular drives count as liquid here, so they are judged by the liquid calibration status.
    liquid_drive_section_ |= state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_FLUID ||
                             state == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_GRANULAR;
  }
  const auto& products = config.fertility().product();
  // The kDose cell appears for an SRM liquid system or when one of the first two products uses
  // either kDose control style. It can thus be visible without a kDose HD product, a case
  // show_kdose has its own text for.
  bool kdose = veltrin::config::fertility_has_srm_liquid(config.fertility());
  for (int i = 0; i < products.size() && i < 2; ++i) {
    kdose |= products[i].control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD ||
             products[i].control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE;
  }

  cells_[kLoadSensorCell].set_style(drawing_area(), kHubCellStyle, 0);
  show_kdose(config, kdose);
  const bool insecticide =
      config.insecticide().insecticide_system() == veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
  set_cell(kSealedContainerCell, "Insecticide\nSealed\nContainer\nCalibration", insecticide);
  // set_cell has just shown the value box together with the cell. This cell is a plain button, so
  // the box is hidden again; the LNM cell below needs the same order.
  cells_[kSealedContainerCell].value_box().set_hidden(true);
  set_cell(kLnmCell, "LNM Position\nCalibration", hydraulic_drive_);
  cells_[kLnmCell].value_box().set_hidden(true);
  set_cell(kCurveAdjustCell, "Curve\nAdjust", hydraulic_drive_);
  if (hydraulic_drive_) {
    set_value(kCurveAdjustCell, TextSpec{0, config.lintrel().adjust_control_by_radius() ? "ON" : "OFF", nullptr},
              kBoxGrey);
  }

  const auto& radar = config.sensors().radar();
  // The pulse count decides, not the status: with 0 pulses per foot the radar reads as
  // uncalibrated even if its status says custom.
  if (radar.pulses_per_foot() > 0) {
    set_value(kRadarCell,
              TextSpec{0,
                       radar.cal_status() == veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM
                           ? "- Custom -"
                           : "Calibrated",
                       nullptr},
              kHubGreen);
  } else {
    set_value(kRadarCell, TextSpec{0, "Uncalibrated", nullptr}, kHubYellow);
  }
  show_swath(config);
  show_motor(config);
  show_lift(config);
  // The full repaint belongs to the first update after showing.
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// One uncalibrated kDose HD pump outweighs a calibrated one: with the first product calibrated and
// the second not, the cell is yellow.
void ConfigCalibrationScreen::show_kdose(const PlanterConfig& config, bool configured) {
  set_cell(kKDoseCell, "kDose HD\nCalibrations", configured);
  if (!configured) return;
  bool uncalibrated = false;
  bool calibrated = false;
  const auto& products = config.fertility().product();
  for (int i = 0; i < products.size() && i < 2; ++i) {
    // Products of another control style have no say in the result. For the rest, the conditional
    // picks which of the two flags is set, so both can end up true.
    if (products[i].control_style() != PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD) continue;
    (products[i].pump_cal_status() == 0 ? uncalibrated : calibrated) = true;
  }
  if (uncalibrated) {
    set_value(kKDoseCell, calibration_status_display_text(0), kHubYellow);
  } else if (calibrated) {
    set_value(kKDoseCell, calibration_status_display_text(1), kHubGreen);
  } else {
    set_value(kKDoseCell, TextSpec{0, "No kDose HD", nullptr}, kHubGreen);
  }
}

// Sidedress mode reads as disabled whatever the control style is. After that, electric drives show
// their offsets and other drives the automatic timing mode.
void ConfigCalibrationScreen::show_swath(const PlanterConfig& config) {
  const auto& swath = config.swath_control();
  const bool enabled =
      !sidedress_mode_ && swath.control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED;
  if (!enabled) {
    set_value(kSwathCell, TextSpec{0, "Disabled", nullptr}, kHubGrey);
    return;
  }
  if (electric_drive_) {
    const double start = config.krotor().start_seeding_offset();
    const double stop = config.krotor().stop_seeding_offset();
    // The offsets are kept in inches: a start of 10 and a stop of 20 read "10 in, 20 in", or "25
    // cm, 51 cm" in metric units.
    const std::string text = metric_units_ == 1
                                 ? format_with_numbers(TextSpec{0, "%.0f cm, %.0f cm", nullptr},
                                                       start * kHubCentimetresPerInch, stop * kHubCentimetresPerInch)
                                 : format_with_numbers(TextSpec{0, "%.0f in, %.0f in", nullptr}, start, stop);
    set_value(kSwathCell, TextArg(text.c_str()), kBoxGrey);
    return;
  }
  switch (swath.timing_cal_mode()) {
    case veltrin::config::PlanterConfig_SwathControl::TIMING_CAL_MODE_AUTO:
      set_value(kSwathCell, TextSpec{0, "Auto - On", nullptr}, kHubGreen);
      return;
    case veltrin::config::PlanterConfig_SwathControl::TIMING_CAL_MODE_PROMPT:
      set_value(kSwathCell, TextSpec{0, "Auto - Prompt", nullptr}, kHubGreen);
      return;
    // A timing mode other than auto or prompt ends here, so an unknown value reads as off.
    default:
      set_value(kSwathCell, TextSpec{0, "Auto - Off", nullptr}, kHubYellow);
      return;
  }
}

// With electric drives the cell stands for the turn compensation and follows the gyro; otherwise
// it stands for the drive motors. The label is set in both branches because the drive type can
// change between updates.
void ConfigCalibrationScreen::show_motor(const PlanterConfig& config) {
  if (electric_drive_) {
    set_cell(kMotorCell, "Turn\nCompensation", true);
    const vr_drive_state_t& drive = data()->live().drive_section_block;
    // A gyro that is absent and one in state 0 both read as missing. State 1 is present but not
    // zeroed, and a later state shows the chosen compensation mode instead.
    if (gyro_present(drive) == 0 || gyro_state(drive) == 0) {
      set_value(kMotorCell, TextSpec{0, "Missing", nullptr}, kHubRed);
    } else if (gyro_state(drive) == 1) {
      set_value(kMotorCell, TextSpec{0, "Not Zeroed", nullptr}, kHubYellow);
    } else {
      set_value(kMotorCell, veltrin::config::kTurningRateCompModeNames.name(config.srm().turning_rate_comp_mode()),
                kHubGreen);
    }
    return;
  }
  set_cell(kMotorCell, "Motor\nCalibration", true);
  const PlanterConfig_VariableRate& rate = config.variable_rate();
  const auto liquid_status = rate.liquid_cal_status();
  const auto gear_status = rate.gear_ratio_cal_status();
  const auto& sections = active_drive_sections(config);
  const auto custom = veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM;
  const auto calibrated = veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED;
  const TextSpec uncalibrated_text{0, "Uncalibrated", nullptr};
  // The order of these tests sets their priority. No drive at all comes first, then a needed
  // calibration with status 0, then the pump volume in sidedress mode, and custom before
  // calibrated. The liquid status counts only with a liquid drive and the gear status only with a
  // seeding drive, so an unused status cannot turn the cell yellow.
  if (!any_drive_section_) {
    set_value(kMotorCell, uncalibrated_text, kHubGrey);
  } else if ((liquid_drive_section_ && liquid_status == 0) || (seeding_drive_section_ && gear_status == 0)) {
    set_value(kMotorCell, uncalibrated_text, kHubYellow);
  } else if (sidedress_mode_ && liquid_drive_section_ && sections.size() >= 2 && liquid_status != 0) {
    // A pump ratio of 0 or less has no volume per revolution to show.
    const double ratio = sections[1].pump_liquid_ratio();
    if (ratio <= 0) {
      set_value(kMotorCell, uncalibrated_text, kHubYellow);
    } else {
      // The ratio is turned round to give volume per revolution: 0.5 shows 2.000, or 59.147 in
      // metric units.
      const double per_revolution = (1.0 / ratio) * (metric_units_ == 1 ? kHubMillilitresPerOunce : 1.0);
      set_value(kMotorCell, TextArg(format_with_number(TextArg("%.03f"), per_revolution).c_str()), kHubGreen);
    }
  } else if ((liquid_drive_section_ && liquid_status == custom) || (seeding_drive_section_ && gear_status == custom)) {
    set_value(kMotorCell, TextSpec{0, "- Custom -", nullptr}, kHubGreen);
  } else if ((liquid_drive_section_ && liquid_status != calibrated) ||
             (seeding_drive_section_ && gear_status != calibrated)) {
    // Catches a status that is neither custom nor calibrated, so a value unknown here reads as
    // uncalibrated instead of passing for done.
    set_value(kMotorCell, uncalibrated_text, kHubYellow);
  } else {
    set_value(kMotorCell, TextSpec{0, "Calibrated", nullptr}, kHubGreen);
  }
}

// The cell depends on the live lift state and is blanked without a usable lift source, in which
// case the stored calibration is not looked at.
void ConfigCalibrationScreen::show_lift(const PlanterConfig& config) {
  const bool offered = lift_source_usable(data()->live().lift_state);
  set_cell(kLiftCell, "Lift Switch", offered);
  if (!offered) return;
  const auto& lift = config.sensors().lift();
  // All three percentages have to be 0 to read as uncalibrated. A single one above 0 is enough to
  // move on to the status, which merely chooses between the custom and calibrated texts.
  if (lift.lowered_percentage() == 0 && lift.lifted_percentage() == 0 && lift.planting_percentage() == 0) {
    set_value(kLiftCell, TextSpec{0, "Uncalibrated", nullptr}, kHubYellow);
  } else {
    set_value(
        kLiftCell,
        TextSpec{0,
                 lift.cal_status() == veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CUSTOM ? "- Custom -"
                                                                                                         : "Calibrated",
                 nullptr},
        kHubGreen);
  }
}

void ConfigCalibrationScreen::draw(cairo_t* cr) {
  draw_tab_bar(cr);
  draw_button(cr, kHubContentBelowTabs, kHubBackgroundStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

void ConfigCalibrationScreen::home() {
  back();
  show_window(0, 0, 0, 1, -1);
}

void ConfigCalibrationScreen::update_enter_label() { update_nav_buttons(); }

// This screen has no lists or keypads, so the selection window is kept closed whatever the item.
void ConfigCalibrationScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// Presses are told apart by button_index, the cell number, and they count only while the item is
// 0. The item goes back unchanged in every case, so no editor follows.
int ConfigCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (item != 0) return item;
  switch (button_index) {
    case kRadarCell:
      show_window(kHubRadarWindow, -1, -1, 1, -1);
      break;
    case kLiftCell:
      show_window(kHubLiftSwitchWindow, -1, -1, 1, -1);
      break;
    case kMotorCell:
      press_motor();
      break;
    // The present value is read at the press and captured by value, so the edit writes its
    // opposite: ON becomes OFF. Without data it counts as off.
    case kCurveAdjustCell: {
      // A refused toggle says why; the value stays as it was.
      const bool current = data() && data()->config().config.config().lintrel().adjust_control_by_radius();
      reported_edit([current](const auto& handle) {
        return veltrin::config::set_lintrel_adjust_control_by_radius(handle, !current);
      });
      break;
    }
    default:
      break;
  }
  return item;
}

// Asks the flags in the same order as show_motor, so the window opened fits the label in the cell.
// Without a drive section the operator gets a message instead of a window with nothing to
// calibrate.
void ConfigCalibrationScreen::press_motor() {
  if (electric_drive_) {
    show_window(kHubGyroZeroingWindow, -1, -1, 1, -1);
  } else if (any_drive_section_) {
    show_window(kHubDriveMotorCalWindow, -1, -1, 1, -1);
  } else {
    Popup popup;
    popup.set_text(TextSpec{
        0, "Motor Calibration is only for Drive Motors. Please set up all drive motors before calibrating.", nullptr});
    popup.post();
  }
}

int ConfigCalibrationScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigCalibrationScreen::browse_enter() { back(); }
int ConfigCalibrationScreen::scroll(int, int) { return 0; }

}  // namespace Gui
