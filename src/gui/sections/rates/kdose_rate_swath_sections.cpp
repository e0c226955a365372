/*
 * Shows and switches the rate mode and the swath mode of one liquid product. In both panels update
 * condenses configuration and live status into integer flags, paints the mode box from them, and
 * leaves them for the press handlers, so a press acts on the state of the last update. Handlers do
 * not change the mode flags themselves: they post a command or a configuration edit, or explain in
 * a popup why they refuse, and the new mode appears once an update reads it back. The exception is
 * the swath panel's view choice, which is a local toggle.
 */
#include "gui/sections/rates/kdose_rate_swath_sections.h"

#include <algorithm>
#include <array>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/fertility/fertility_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/message_popup.h"
#include "gui/sections/core/row_control_conditions.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "gui/widgets/palette.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using VRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;

constexpr int kHDSidedressMode = 2;
// Kept in double precision for the adjust step, where its reciprocal is sent in a command instead
// of being rounded for display.
constexpr double kHDLitresPerHectarePerGallonPerAcreExact = 9.353956948972694;

const TextBoxFormat kHDRxValue{"%.0f",
                             {},
                             0.0f,
                             kLitresPerHectarePerGallonPerAcre,
                             section_text(" gal/ac"),
                             section_text(" L/ha"),
                             "--"};

// The two Rx buttons cover the same area as the adjust buttons and the rate box, so update must
// hide one set whenever it shows the other.
const std::array<SettingButtonDescriptor, 5> kHDRateButtons = {{
    section_button(0, kDeepSectionButton, {25, 5, 116, 85}, section_text("Rate"), 1, kSectionNoValue),
    section_button(1, kInsetSectionButton, {20, 98, 126, 67}, section_text("Current Rx"), 5, kHDRxValue),
    section_button(2, kInsetSectionButton, {20, 160, 126, 67}, section_text("Next Rx"), 5, kHDRxValue),
    section_button(3, kDeepSectionButton, {30, 100, 106, 41}, section_text("+ Adjust"), 0, kSectionNoValue),
    section_button(4, kDeepSectionButton, {30, 183, 106, 41}, section_text("- Adjust"), 0, kSectionNoValue),
}};

const std::array<TextBoxDescriptor, 1> kHDRateBoxes = {{
    {0,
     {},
     {31, 143, 106, 41},
     kAlignCentre,
     16,
     14,
     3,
     1,
     kBoxGrey,
     kBlack,
     {"%.1f", {}, 0.0f, kLitresPerHectarePerGallonPerAcre, section_text(" gal/ac"), section_text(" L/ha"), {}}},
}};

const std::array<SettingButtonDescriptor, 2> kHDSwathButtons = {{
    section_button(0, kDeepSectionButton, {27, 10, 111, 85}, section_text("Swath\nControl"), 1,
                   TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, "--"}),
    section_button(1, kDeepSectionButton, {27, 120, 111, 85}, section_text("Liquid\nSet Points"), 0,
                   kSectionNoValue),
}};

// The index is held to entries 0 and 1, so the array access stays in range whatever product is
// asked for.
const KDoseProductStatus& kdose_status_of(GuiData data, int32_t product) {
  return data->live().kdose_flow.products[static_cast<std::size_t>(std::clamp(product, 0, 1))];
}

void show_mode_box(GtkWidget* widget, TextBox& box, const char* text, RgbColor background, RgbColor foreground) {
  box.set_text(widget, section_text(text));
  box.set_appearance(1, 1, 0, background, foreground);
}

}  // namespace

KDoseHDControlRateSection::KDoseHDControlRateSection() : Section(kKDoseHDPanelWidth, kKDosePanelHeight) {
  set_text_boxes(kHDRateBoxes);
  set_setting_buttons(kHDRateButtons);
}

void KDoseHDControlRateSection::set_product(int32_t index) {
  // The configuration is needed for the clamp, so a call made before data arrives changes nothing
  // and has to be repeated later.
  if (!data()) return;
  const int32_t product = clamp_kdose_product(index, data()->config().config.config());
  if (product == product_) return;
  product_ = product;
  update(data());
}

void KDoseHDControlRateSection::update(GuiData data) {
  if (!data) return;
  GtkWidget* widget = parent();
  const PlanterConfig& config = data->config().config.config();
  const KDoseProductStatus& status = kdose_status_of(data, product_);
  units_ = data->display_config().display_units;
  // The configuration may list more products than the two that live status is read for, so both
  // limits apply. Product 1 with one configured product is invalid here.
  const bool product_valid = product_ < config.fertility().product_size() && product_ < 2;
  // The product is read only when its index is valid; otherwise it counts as disabled, which makes
  // configured_ come out 0 below.
  const auto style = product_valid ? config.fertility().product(product_).control_style() : Product::CONTROL_STYLE_DISABLED;
  // A Meridox product counts as not configured on this panel, as does one whose live status
  // reports no sections, even if its control style is set.
  configured_ = is_kdose_system(config) && product_valid && style != Product::CONTROL_STYLE_DISABLED &&
                        style != Product::CONTROL_STYLE_MERIDOX && status.section_count > 0
                    ? 1
                    : 0;
  enabled_ = product_valid && status.enabled == 1 ? 1 : 0;
  vr_mode_ = status.vr_mode;
  const veltrin::protobuf::FieldConfig& field = data->cff_selection().field();
  // A prescription is usable when a kDose one is named, the field's general prescription is either
  // unset or the same one, and it has an attribute for this product. With two attributes, products
  // 0 and 1 qualify; with general name "A" and kDose name "B", neither does.
  rx_available_ = !field.kdose_prescription_name().empty() &&
                          (field.prescription_name().empty() ||
                           field.prescription_name() == field.kdose_prescription_name()) &&
                          product_ < field.kdose_prescription_attribute_size()
                      ? 1
                      : 0;
  // Has to follow the assignments above, because show_mode works from the stored flags and not
  // from the status.
  show_mode(widget);

  SettingButton& current = buttons()[kCurrentRxButton];
  SettingButton& next = buttons()[kNextRxButton];
  TextBox& rate = text_boxes()[kRateBox];
  // Both mode fields must have left manual before the prescription view replaces the adjust
  // buttons. If either one still says manual, the operator keeps the manual rate and its buttons.
  if (rx_available_ != 0 && status.vr_mode != kControlModeManual && status.vr_state_byte != kControlModeManual) {
    current.set_style(widget, kInsetSectionButton, 0);
    next.set_style(widget, kInsetSectionButton, 0);
    buttons()[kPlusButton].set_style(widget, kHiddenButtonStyle, 0);
    buttons()[kMinusButton].set_style(widget, kHiddenButtonStyle, 0);
    rate.set_hidden(true);
    // The first running module carries the prescription's rates.
    const auto module = std::find_if(status.modules.begin(), status.modules.end(),
                                     [](const KDoseModuleStatus& m) { return m.present == 1; });
    const bool found = module != status.modules.end();
    // With no module present the zero is passed as invalid, so it is not presented as a real rate
    // of 0.
    current.value_box().set_float_value(widget, units_, found ? 1 : 0, found ? module->target_rate : 0.0f);
    next.value_box().set_float_value(widget, units_, found ? 1 : 0, found ? module->vr_target_aux : 0.0f);
    return;
  }
  current.set_style(widget, kHiddenButtonStyle, 0);
  next.set_style(widget, kHiddenButtonStyle, 0);
  buttons()[kPlusButton].set_style(widget, kDeepSectionButton, 0);
  buttons()[kMinusButton].set_style(widget, kDeepSectionButton, 0);
  rate.set_hidden(false);
  // The first section's manual rate stands for the whole product.
  rate.set_float_value(widget, units_, 1, status.sections[0].manual_rate);
  // The label reads 1.0 in both unit systems, since adjust converts its step so that one press is
  // one displayed unit.
  const std::string plus = format_with_number(section_text("+%.1f Adjust"), 1.0);
  const std::string minus = format_with_number(section_text("-%.1f Adjust"), 1.0);
  buttons()[kPlusButton].label_box().set_text(widget, plus.c_str());
  buttons()[kMinusButton].label_box().set_text(widget, minus.c_str());
}

// The tests run from the strongest obstacle to the weakest, and the first match wins: a configured
// product that is both switched off and disabled shows "Switch Off". The last branch takes manual
// and every mode not named above it. Manual is yellow when a prescription could be used instead,
// and green when there is none.
void KDoseHDControlRateSection::show_mode(GtkWidget* widget) {
  TextBox& box = buttons()[kModeButton].value_box();
  if (configured_ == 0) {
    show_mode_box(widget, box, "No Setup", kSectionGrey, kBlack);
  } else if (vr_mode_ == kControlModeSwitchedOff) {
    show_mode_box(widget, box, "Switch Off", kSectionRed, kWhite);
  } else if (enabled_ == 0) {
    show_mode_box(widget, box, "Disabled", kSectionYellow, kBlack);
  } else if (vr_mode_ == kControlModeAutomatic) {
    show_mode_box(widget, box, "Variable", kSectionGreen, kBlack);
  } else if (vr_mode_ == kControlModeAutomaticHold) {
    show_mode_box(widget, box, "Dflt Rate", kSectionYellow, kBlack);
  } else {
    show_mode_box(widget, box, "Manual", rx_available_ != 0 ? kSectionYellow : kSectionGreen, kBlack);
  }
}

// The two Rx buttons have no action; they only display.
void KDoseHDControlRateSection::button_pressed(int32_t index) {
  if (index == kModeButton) switch_mode();
  if (index == kPlusButton) adjust(1);
  if (index == kMinusButton) adjust(-1);
}

// Each refusal returns before anything is posted. Absence is tested ahead of configuration here,
// so an absent system is reported as such even where the mode box says "No Setup".
void KDoseHDControlRateSection::switch_mode() {
  if (vr_mode_ == kControlModeNotPresent) {
    post_message_popup(section_text("kDose is not present."));
    return;
  }
  if (configured_ == 0) {
    post_message_popup(section_text("kDose is not configured."));
    return;
  }
  if (vr_mode_ == kControlModeSwitchedOff) {
    post_message_popup(section_text(
        "The switch on your switchbox is down. To enable kDose, toggle the Master Plant switch UP."));
    return;
  }
  const auto index = static_cast<unsigned>(product_);
  // For a disabled product the press only enables it. Its mode stays as it was, and a further
  // press, after an update has seen the change, is needed to switch it.
  if (enabled_ == 0) {
    reported_edit([index](const auto& handle) { return veltrin::config::set_fertility_product_enabled(handle, index, true); });
    return;
  }
  // Stays -1 when there is nowhere to go, as with manual mode and no usable prescription, and the
  // press then does nothing. Automatic and automatic hold both go to manual.
  int32_t mode = -1;
  if (vr_mode_ == kControlModeAutomatic || vr_mode_ == kControlModeAutomaticHold) mode = kControlModeManual;
  if (vr_mode_ == kControlModeManual && rx_available_ != 0) mode = kControlModeAutomatic;
  if (mode < 0) return;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_KDOSE);
  command.set_kdose_product(static_cast<uint32_t>(product_));
  command.set_new_vr_mode(static_cast<uint32_t>(mode));
  post_variable_rate_command(command);
  // The same mode is also saved in the configuration, so the stored setting agrees with the
  // command just posted. The lambda copies index and mode, so it does not depend on these locals.
  reported_edit([index, mode](const auto& handle) {
    return veltrin::config::set_fertility_product_saved_vr_mode(handle, index, static_cast<VRMode>(mode));
  });
}

void KDoseHDControlRateSection::adjust(int32_t direction) {
  // The command carries gallons per acre. In metric one press is 1 L/ha, which is 1 / 9.353957,
  // about 0.1069 gal/ac; a minus press sends -0.1069.
  const double step = units_ == 1 ? 1.0 / kHDLitresPerHectarePerGallonPerAcreExact : 1.0;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_KDOSE);
  command.set_kdose_product(static_cast<uint32_t>(product_));
  // A relative change is sent, not a new rate, so the result does not depend on how fresh the
  // displayed figure is.
  command.add_section()->set_manual_rate_adjustment(direction * step);
  post_variable_rate_command(command);
}

KDoseHDControlSwathSection::KDoseHDControlSwathSection() : Section(kKDoseHDPanelWidth, kKDosePanelHeight) {
  set_setting_buttons(kHDSwathButtons);
}

void KDoseHDControlSwathSection::set_product(int32_t index) {
  if (!data()) return;
  const int32_t product = clamp_kdose_product(index, data()->config().config.config());
  if (product == product_) return;
  product_ = product;
  update(data());
}

void KDoseHDControlSwathSection::update(GuiData data) {
  if (!data) return;
  GtkWidget* widget = parent();
  const PlanterConfig& config = data->config().config.config();
  const KDoseProductStatus& status = kdose_status_of(data, product_);
  const SwathSectionStatus& swath = data->live().drive_control_status;
  kdose_system_ = is_kdose_system(config) ? 1 : 0;
  const bool row_control = row_control_present(*data);
  const bool not_sidedress = data->live().system_info.system_mode != kHDSidedressMode;
  const bool swath_enabled =
      config.swath_control().control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED;
  // Tells whether the hardware is answering now, while swath_configured_ below tells whether swath
  // control is set up at all. Sidedress mode or missing row control clears both.
  sections_detected_ =
      kdose_applying(status) && row_control && not_sidedress && swath_sections_detected(*data) ? 1 : 0;
  swath_configured_ = status.section_count > 0 && row_control && not_sidedress && swath_enabled &&
                              swath.controller_section_count > 0
                          ? 1
                          : 0;
  swath_mode_ = swath.swath_mode;
  TextBox& box = buttons()[kSwathButton].value_box();
  // Setup problems come before detection problems, and both before the mode. Modes without a
  // branch of their own, including not present, end up as "Manual".
  if (swath_configured_ == 0) {
    show_mode_box(widget, box, "No Swath", kSectionGrey, kBlack);
  } else if (sections_detected_ == 0) {
    show_mode_box(widget, box, "No kDose", kSectionGrey, kBlack);
  } else if (swath_mode_ == kControlModeSwitchedOff) {
    show_mode_box(widget, box, "Switch Off", kSectionRed, kWhite);
  } else if (swath_mode_ == kControlModeAutomatic) {
    show_mode_box(widget, box, "Enabled", kSectionGreen, kBlack);
  } else if (swath_mode_ == kControlModeAutomaticHold) {
    show_mode_box(widget, box, "Auto Hold", kSectionYellow, kBlack);
  } else {
    show_mode_box(widget, box, "Manual", kSectionYellow, kBlack);
  }
}

void KDoseHDControlSwathSection::button_pressed(int32_t index) {
  if (index == kViewButton) {
    show_set_points_ = show_set_points_ != 0 ? 0 : 1;
    // The label names the view that the next press brings: with the set points showing it offers
    // the tank.
    buttons()[kViewButton].label_box().set_text(
        parent(), show_set_points_ != 0 ? section_text("Liquid\nTank") : section_text("Liquid\nSet Points"));
  }
  if (index == kSwathButton) switch_swath();
}

// Finds the first condition that blocks switching and reports only that one, so the operator
// clears them in turn. The order runs from system type through setup and detection to the state of
// the switch, and a mode is posted only if none applies.
void KDoseHDControlSwathSection::switch_swath() {
  const char* refusal = nullptr;
  if (kdose_system_ == 0) {
    refusal = "The fertility system is not configured as kDose or kDoseHD.";
  } else if (swath_configured_ == 0) {
    refusal = "To enable Swath Control, it must first be configured in Setup / Systems / kDose Setup.";
  } else if (sections_detected_ == 0) {
    refusal =
        "None of the configured swath sections were detected.Please refer to Setup / Diagnose / kDose for more "
        "details.";
  } else if (swath_mode_ == kControlModeNotPresent) {
    refusal = "kDose/Meridox is not present";
  } else if (swath_mode_ == kControlModeSwitchedOff) {
    refusal = "The switch on your switchbox is down.To enable swath control, toggle the Swath Control switch UP.";
  }
  if (refusal != nullptr) {
    post_message_popup(section_text(refusal));
    return;
  }
  // Automatic and hold are left by the manual all-on command; any other mode that gets this far
  // goes to automatic.
  if (swath_mode_ == kControlModeAutomatic || swath_mode_ == kControlModeAutomaticHold) {
    post_manual_swath_all_on();
    return;
  }
  post_swath_mode(kControlModeAutomatic);
}

}  // namespace Gui
