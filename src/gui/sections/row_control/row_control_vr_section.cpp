/*
 * Shows the rate control mode with either the automatic rates or the manual step buttons, and
 * posts mode changes and rate steps. Each update first caches conditions from configuration, live
 * data and the active field, then sets which controls are visible, then fills in texts and rates
 * from those members. Presses work from the same cached members, so they act on what was last
 * shown. A mode change goes out as a command first and is then saved in the configuration and the
 * field.
 */
#include "gui/sections/row_control/row_control_vr_section.h"

#include <algorithm>
#include <array>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_manager_impl.h"
#include "config/rates/rate_mode_edits.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/message_popup.h"
#include "gui/sections/core/row_control_conditions.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/row_control/row_control_swath_control_section.h"
#include "gui/widgets/palette.h"
#include "packets/gui_popup.h"
#include "packets/vr_drive_state.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using DriveSystem = veltrin::config::PlanterConfig_Planter;
using VRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

// Turns a per-hectare step into a per-acre one: 500 per hectare becomes about 202.3 per acre.
constexpr double kVrAcresPerHectare = 0.404685642;

const TextBoxFormat kRateFormat{"%.0f", "%.0f", 0.0f, kSeedsPerHectarePerSeedPerAcre, TextArg(), TextArg(), "--"};

// Rows 1 and 2 (the automatic rates) and rows 3 and 4 (the steps) occupy the same area below the
// mode button, so update must never show both pairs.
const std::array<SettingButtonDescriptor, 5> kVrButtonRows = {{
    {0, 11, {25, 10, 111, 85}, TextSpec{0, "Population\nControl", nullptr}, TextArg(), 1, {}, -1, -1, -1, nullptr,
     0},
    {1, 12, {20, 98, 126, 67}, TextSpec{0, "Current Rx", nullptr}, TextArg(), 1, kRateFormat, -1, -1, -1, nullptr, 0},
    {2, 12, {20, 160, 126, 67}, TextSpec{0, "Next Rx", nullptr}, TextArg(), 1, kRateFormat, -1, -1, -1, nullptr, 0},
    {3, 11, {30, 100, 106, 50}, TextSpec{0, "+500\nAdjust", nullptr}, TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
    {4, 11, {30, 174, 106, 50}, TextSpec{0, "-500\nAdjust", nullptr}, TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
}};

const std::array<TextBoxDescriptor, 1> kVrBoxRows = {{
    {0, TextArg(), {}, kAlignCentre, 0, 0, 0, 0, kBlack, kBlack, {}},
}};

// Used for both the seeding and the liquid mode, which share the same mode values.
bool vr_manual(int32_t mode) { return mode == VariableRate::VR_MODE_MANUAL; }

// found separates having no drive from a drive whose rates are really zero.
struct VrRates {
  bool found = false;
  double current = 0.0;
  double next = 0.0;
  double manual = 0.0;
};

// The first seeding motor's rates, else the first serial drive's in state 1.
VrRates first_drive_rates(const vr_drive_state_t& drives) {
  for (const vr_drive_slot_t& slot : drives.drive) {
    if (slot.section_state != 1) continue;
    // Next and manual rates are the sums over both tanks: reported targets of 20,000 and 12,000
    // give a next rate of 32,000. The first matching slot decides; later motors are not averaged
    // in.
    return {true, vr_slot_target(slot), slot.tank[0].reported_target + slot.tank[1].reported_target,
            slot.tank[0].manual_rate + slot.tank[1].manual_rate};
  }
  for (const vr_serial_drive_t& serial : drives.serial) {
    if (!drive_present(serial)) continue;
    return {true, serial.rate, serial.reported_target, serial.manual_rate};
  }
  return {};
}

}  // namespace

RowControlVRSection::RowControlVRSection() : Section(kSideSectionWidth, kSideSectionHeight, kVrBoxRows) {
  set_setting_buttons(kVrButtonRows);
}

void RowControlVRSection::update(GuiData gui) {
  // Without data the cached conditions and the display stay as they were.
  if (!gui) return;
  const PlanterConfig& config = gui->config().config.config();
  const GuiDisplayData& live = gui->live();
  const vr_drive_state_t& drives = live.drive_section_block;
  const veltrin::protobuf::FieldConfig& field = gui->cff_selection().field();

  row_control_present_ = row_control_present(*gui);
  drives_detected_ = Gui::drives_detected(*gui);
  const bool motor_seeding = std::any_of(drives.drive.begin(), drives.drive.end(),
                                         [](const vr_drive_slot_t& slot) { return slot.section_state == 1; });
  // Is also true when a motor slot is in state 1 but drives do not count as detected. press_mode
  // uses that case to point to diagnostics rather than setup.
  drives_configured_ = drives_detected_ || (row_control_present_ && motor_seeding);
  const std::string& prescription = field.prescription_name();
  prescription_present_ = !prescription.empty();
  // The size test guards the two index reads, so an empty or one-letter name is simply not a
  // match. A name such as S/north matches, and leaving automatic mode then asks for confirmation.
  fendrix_prescription_ = prescription.size() >= 2 && prescription[0] == 'S' && prescription[1] == '/';
  electric_drives_ = ThreadComm::has_electric_drives(config);
  ksort_drive_ = veltrin::config::is_kprism_or_wprism_drive(config);
  // Drives that are not kSort count as single hybrid whatever the hybrid setting says. The flag
  // decides only whether the manual rate box may show.
  single_hybrid_ = !ksort_drive_ ||
                   config.variable_rate().ksort_hybrid_mode() == VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  // One strip in progress is enough to make the mode button read Benchmark.
  check_strip_running_ = std::any_of(field.check_strip_status().begin(), field.check_strip_status().end(), [](int s) {
    return s == veltrin::protobuf::FieldConfig::CHECK_STRIP_IN_PROGRESS;
  });
  seeding_mode_ = seeding_vr_mode(drives);
  liquid_mode_ = live.liquid_status.vr_mode;
  manual_step_ = gui->display_config().population_adjustment;
  units_ = gui->display_config().display_units;

  GtkWidget* widget = parent();
  const bool any_manual = vr_manual(seeding_mode_) || vr_manual(liquid_mode_);
  // Gives three layouts. Drives with neither seeding nor liquid in manual show the two Rx rates,
  // drives with one of them in manual show the step buttons, and no drives hides both pairs.
  const bool automatic_rates = drives_detected_ && !any_manual;
  buttons()[kCurrentRxButton].set_style(widget, automatic_rates ? kInsetSectionButton : kHiddenButtonStyle, 0);
  buttons()[kNextRxButton].set_style(widget, automatic_rates ? kInsetSectionButton : kHiddenButtonStyle, 0);
  const int32_t step_style = !automatic_rates && drives_detected_ ? kDeepSectionButton : kHiddenButtonStyle;
  buttons()[kStepUpButton].set_style(widget, step_style, 0);
  buttons()[kStepDownButton].set_style(widget, step_style, 0);
  text_boxes()[0].set_hidden(!(drives_detected_ && any_manual && single_hybrid_));

  // Both calls read members set above, so they must stay after the caching.
  show_mode(widget);
  show_rates(widget, *gui);
  // The labels are rebuilt only when the configured step differs from the one last written. A step
  // of 250 gives +250 and -250.
  if (manual_step_ != labelled_step_) {
    labelled_step_ = manual_step_;
    const std::string up = format_with_number(TextSpec{0, "+%d\nAdjust", nullptr}, manual_step_);
    const std::string down = format_with_number(TextSpec{0, "-%d\nAdjust", nullptr}, manual_step_);
    buttons()[kStepUpButton].label_box().set_text(widget, TextArg(up.c_str()));
    buttons()[kStepDownButton].label_box().set_text(widget, TextArg(down.c_str()));
  }
}

void RowControlVRSection::show_mode(GtkWidget* widget) {
  TextSpec text{0, "No LNM", nullptr};
  RgbColor bg = kSectionGrey;
  RgbColor fg = kBlack;
  // Within a detected system the order sets priority: the master switch being off hides a running
  // check strip, and a check strip hides the automatic and manual texts.
  if (row_control_present_ && seeding_mode_ != 0 && drives_detected_) {
    if (seeding_mode_ == VariableRate::VR_MODE_MASTER_PLANT_OFF) {
      text = {0, "Switch Off", nullptr};
      bg = {1, 0, 0};
      fg = kWhite;
    } else if (check_strip_running_) {
      text = {0, "Benchmark", nullptr};
      bg = {0, 1, 0};
    } else if (seeding_mode_ == VariableRate::VR_MODE_AUTOMATIC) {
      text = {0, "Variable", nullptr};
      bg = {0, 1, 0};
    } else if (seeding_mode_ == VariableRate::VR_MODE_AUTOMATIC_HOLD) {
      text = {0, "Dflt Rate", nullptr};
      bg = {1, 1, 0};
    } else {
      text = {0, "Manual", nullptr};
      // Manual is yellow when a prescription is there and is not being followed, green when there
      // is none to follow.
      bg = prescription_present_ ? RgbColor{1, 1, 0} : RgbColor{0, 1, 0};
    }
  } else if (row_control_present_ && seeding_mode_ != 0) {
    text = {0, "No VR", nullptr};
  } else if (electric_drives_) {
    text = {0, "No kRotor", nullptr};
  }
  TextBox& box = buttons()[kModeButton].value_box();
  box.set_text(widget, TextArg(text));
  box.set_colors(bg, fg);
}

void RowControlVRSection::show_rates(GtkWidget* widget, const GuiDataImpl& gui) {
  const VrRates rates = first_drive_rates(gui.live().drive_section_block);
  TextBox& current = buttons()[kCurrentRxButton].value_box();
  TextBox& next = buttons()[kNextRxButton].value_box();
  TextBox& manual_box = text_boxes()[0];
  // No drive marks all three boxes as having no value, so an old rate can't stay behind in a box
  // that becomes visible later.
  if (!rates.found) {
    current.set_float_value(widget, units_, 0, 0.0f);
    next.set_float_value(widget, units_, 0, 0.0f);
    manual_box.set_float_value(widget, units_, 0, 0.0f);
    return;
  }
  // Uses the same test as the layout in update, so the boxes filled are those of the visible
  // layout. The hidden ones keep their previous values until the mode changes.
  if (vr_manual(seeding_mode_) || vr_manual(liquid_mode_)) {
    manual_box.set_float_value(widget, units_, 1, static_cast<float>(rates.manual));
    return;
  }
  current.set_float_value(widget, units_, 1, static_cast<float>(rates.current));
  next.set_float_value(widget, units_, 1, static_cast<float>(rates.next));
}

void RowControlVRSection::button_pressed(int32_t index) {
  if (index == kModeButton) {
    press_mode();
    return;
  }
  // The Rx buttons only display rates, so pressing them does nothing.
  if (index != kStepUpButton && index != kStepDownButton) return;
  // Without detected drives the step is zero, and a zero step returns below before a command is
  // built.
  double adjustment = drives_detected_ ? (index == kStepUpButton ? manual_step_ : -manual_step_) : 0;
  // In metric units the configured step is per hectare while the command is sent per acre.
  if (units_ == 1) adjustment *= kVrAcresPerHectare;
  if (adjustment == 0) return;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_SEEDING);
  // The command carries a signed change, not a new rate, so repeated presses add up.
  command.add_section()->set_manual_rate_adjustment(adjustment);
  post_variable_rate_command(command);
}

void RowControlVRSection::press_mode() {
  if (!row_control_present_) {
    post_message_popup(TextSpec{0, "No drive system is detected", nullptr});
    return;
  }
  // Nothing can be switched without drives, so the press ends in an explanation. The kSort test
  // comes before the electric one, which decides the wording when both are true.
  if (!drives_detected_) {
    if (drives_configured_) {
      post_message_popup(
          ksort_drive_ ? TextSpec{0,
                                  "None of the configured motors were detected.  Please refer to Setup / Diagnose / "
                                  "kSort for more details.",
                                  nullptr}
          : electric_drives_
              ? TextSpec{0,
                         "None of the configured motors were detected.  Please in Setup / Systems / kRotor for more "
                         "details.",
                         nullptr}
              : TextSpec{0,
                         "None of the configured motors were detected.  Please refer to Setup / Diagnose / Lintrel "
                         "for more details.",
                         nullptr});
    } else {
      post_message_popup(
          ksort_drive_
              ? TextSpec{0, "To enable Variable Rate, it must first be configured in Setup / Systems / kSort Setup.",
                         nullptr}
          : electric_drives_
              ? TextSpec{0, "To enable Variable Rate, it must first be configured in Setup / Systems / kRotor Setup.",
                         nullptr}
              : TextSpec{0,
                         "To enable Variable Rate, it must first be configured in Setup / Systems / Lintrel Setup.",
                         nullptr});
    }
    return;
  }
  switch (seeding_mode_) {
    case VariableRate::VR_MODE_NOT_PRESENT:
      post_message_popup(TextSpec{0, "Lintrel is not present.", nullptr});
      return;
    case VariableRate::VR_MODE_MASTER_PLANT_OFF:
      post_message_popup(TextSpec{
          0, "The switch on your switchbox is down. To enable motor drives, toggle the Master Plant switch UP.",
          nullptr});
      return;
    case VariableRate::VR_MODE_AUTOMATIC:
    case VariableRate::VR_MODE_AUTOMATIC_HOLD:
      // For these prescriptions the switch waits for an answer; others go to manual at once.
      if (fendrix_prescription_) {
        Popup question;
        question.set_text(TextSpec{0,
                                   "Disabling automatic rate control will disable the active Fendrix. Are you sure "
                                   "you wish to continue?",
                                   nullptr});
        question.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
        // The callback runs when a button is pressed, after this method has returned. It captures
        // this, so the section has to outlive the popup. Button 1 is Yes; another answer leaves
        // the mode alone.
        question.callback = [this](int button) {
          if (button == 1) switch_mode(VariableRate::VR_MODE_MANUAL);
        };
        question.post();
        return;
      }
      switch_mode(VariableRate::VR_MODE_MANUAL);
      return;
    // Manual and remaining modes go on to the switch to automatic, which needs a prescription to
    // follow.
    default:
      break;
  }
  if (!prescription_present_) {
    post_message_popup(TextSpec{0,
                                "In order to enable the drives for variable rate, a prescription file must be "
                                "associated with the active field. To associate a prescription with the active field "
                                "go to Setup / Field / Prescription.",
                                nullptr});
    return;
  }
  switch_mode(VariableRate::VR_MODE_AUTOMATIC);
}

void RowControlVRSection::switch_mode(int32_t mode) {
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_SEEDING);
  command.set_new_vr_mode(static_cast<uint32_t>(mode));
  // The command goes out before the edit below and is not taken back if that edit is refused.
  post_variable_rate_command(command);
  const auto saved = [mode](const auto& handle) {
    return veltrin::config::set_variable_rate_saved_seeding_mode(handle, static_cast<VRMode>(mode));
  };
  // The field's own mode is stored only after the configuration accepted the edit, so a refusal
  // leaves the field record untouched. The lambda holds mode by value and needs nothing from this
  // section.
  if (reported_edit(saved).ok) {
    veltrin::config::submit_store_edit([mode] { FieldConfig::set_field_seeding_vr_mode(nullptr, mode, false); });
  }
}

}  // namespace Gui
