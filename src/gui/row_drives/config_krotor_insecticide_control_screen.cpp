/*
 * Shows the live state of the insecticide control and lets the operator switch it on or off,
 * change its mode and set rates. Each update first copies configuration, live status and units
 * into members through read_state; the drawing helpers and the button handlers then work from
 * those members. Rates and mode changes go out as variable rate commands, while the enable flag,
 * the manual mode and the saved mode are configuration edits. Rates are held and sent in pounds
 * per acre and converted for metric display and entry. Manual and prescription controls share
 * screen areas, so show_manual hides one group when it shows the other.
 */
#include "gui/row_drives/config_krotor_insecticide_control_screen.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "config/planter/row_flags.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

constexpr RgbColor kInsecticideControlYellow{1, 1, 0};

// A row of the table: grey background, units drawn 3 smaller, no value
// format; the label, when given, translated now.
TextBoxDescriptor insecticide_control_row(int32_t id, const char* label, Rect rect, int32_t font, int32_t min_font,
                                          int32_t framed, RgbColor text_colour) {
  // Rows without a label get an empty text here; show_manual fills them with section and rate
  // lines.
  const TextArg text = label == nullptr ? TextArg() : TextArg(TextSpec{0, label, nullptr}, TextArg::translate_now);
  return {id, text, rect, kAlignCentre, font, min_font, 3, framed, kBoxGrey, text_colour,
          TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}}};
}

}  // namespace

std::array<TextBoxDescriptor, kInsecticideControlBoxes>& insecticide_control_text_boxes() {
  // Built on the first call and kept for the life of the process, so the labels stay in the
  // language in force at that call. The reference is not const: a change made by one caller is
  // seen by the next.
  static std::array<TextBoxDescriptor, kInsecticideControlBoxes> rows = {{
      insecticide_control_row(0, "Section A", {176, 95, 91, 48}, 28, 20, 0, kWhite),
      insecticide_control_row(1, "Section B", {176, 155, 91, 48}, 28, 20, 0, kWhite),
      insecticide_control_row(2, "Section C", {176, 215, 91, 48}, 28, 20, 0, kWhite),
      insecticide_control_row(3, nullptr, {20, 151, 128, 26}, 16, 14, 1, kBlack),
      insecticide_control_row(4, nullptr, {20, 333, 500, 30}, 16, 14, 0, kWhite),
      insecticide_control_row(5, nullptr, {20, 365, 500, 30}, 16, 14, 0, kWhite),
      insecticide_control_row(6, nullptr, {20, 397, 500, 30}, 16, 14, 0, kWhite),
      insecticide_control_row(7, "No Active Sections", {20, 358, 500, 75}, 20, 20, 0, kInsecticideControlYellow),
  }};
  return rows;
}

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using veltrin::protobuf::VariableRateCommand;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using Control = ConfigKRotorInsecticideControlScreen;

constexpr uint32_t kInsecticideControlMask = 0x408;
constexpr int kInsecticideControlBackground = 10;
constexpr int kInsecticideButtonStyle = 11;
constexpr int kInsecticidePanelStyle = 12;
// Four sections are checked for activity and calibration, but the screen has buttons and lines for
// the first three.
constexpr int kInsecticideSections = 4;
constexpr int kInsecticideShownSections = 3;
constexpr int kInsecticideSetPoints = 8;
constexpr int kInsecticideRowLimit = 54;
constexpr int kInsecticideSetupWindow = 28;
constexpr int kInsecticideRowAdjustScreen = 30;
// Equal to the number of set points, so the Custom entry cannot collide with the set point values
// 0 to 7 in the same list.
constexpr int kInsecticideCustomChoice = 8;
constexpr double kInsecticideKgPerHaPerLbPerAc = 1.1208699941635132;
// The reciprocal of the factor above, so a metric entry returns to itself: 10 kg/ha is sent as
// 8.92 lbs/ac, which is shown as 10.00 again.
constexpr double kInsecticideLbPerAcPerKgPerHa = 0.8921641271575689;
constexpr double kInsecticideGramsPer100mPerOzPer1000ft = 9.301181030273439;
constexpr double kInsecticideKmhPerMph = 1.6093440055847168;
constexpr double kInsecticideSquareFeetPerAcre = 43560.0;
constexpr double kInsecticideOuncesPerPound = 16.0;
constexpr double kInsecticideAdjustStep = 0.1;
constexpr RgbColor kInsecticideGrey{0.5, 0.5, 0.5};
constexpr RgbColor kInsecticideRed{1, 0, 0};
constexpr RgbColor kInsecticideGreen{0, 1, 0};
constexpr RgbColor kInsecticideYellow{1, 1, 0};
constexpr const char* kInsecticideBlank = " ";

// Screen coordinates, moved to the content origin.
SettingButtonDescriptor control_button(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h, const char* label,
                                       int32_t style, int32_t layout, TextBoxFormat format = {}, int32_t window = -1,
                                       int32_t item = -1, int32_t param = -1) {
  // Moves the position to the content origin: button 0 at 20, 56 is stored at 19, 5. The defaults
  // of -1 leave a button without a window or item, so its press has to be handled by apply_choice.
  return {index,  style, Rect{x - 1, y - 51, w, h}, TextSpec{0, label, nullptr}, TextArg(), layout, format, window,
          item,   param, nullptr,                    0};
}

TextBoxFormat rx_format() {
  // Holds the metric factor and both unit texts, so show_prescription passes its targets in pounds
  // per acre together with units_ and does no conversion itself.
  return {TextArg("%.0f"), {}, 0.0f, static_cast<float>(kInsecticideKgPerHaPerLbPerAc), TextArg(" lbs/ac"),
          TextArg(" kg/ha"), TextArg("--")};
}

// The position in this table is the button index used throughout the class, so entries cannot be
// reordered alone. Several rectangles overlap: the Rx panels 4 and 5 lie over the adjust buttons 6
// and 7, and the section buttons 16 to 18 share the places of set buttons 9, 11 and 13. The styles
// set in show_manual keep overlapping groups from showing together.
const std::array<SettingButtonDescriptor, kInsecticideControlButtons> kControlButtons = {{
    control_button(0, 20, 56, 130, 85, "Rate", kInsecticideButtonStyle, 1, {TextArg("%s"), {}, 0.0f, 1.0f, {}, {}, {}}),
    control_button(1, 390, 56, 130, 85, "Row Rate\nAdjustment", kInsecticideButtonStyle, kLabelOnlyLayout, {},
                   kInsecticideRowAdjustScreen, -1, 1),
    control_button(2, 176, 56, 91, 75, "Set Points", kInsecticideButtonStyle, kLabelOnlyLayout, {},
                   kInsecticideRowAdjustScreen, -1, 2),
    control_button(3, 273, 56, 91, 75, "Single", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(4, 20, 149, 130, 67, "Current Rx", kInsecticidePanelStyle, 1, rx_format()),
    control_button(5, 20, 211, 130, 67, "Next Rx", kInsecticidePanelStyle, 1, rx_format()),
    control_button(6, 20, 151, 130, 50, "Adjust +0.1", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(7, 20, 228, 130, 50, "Adjust -0.1", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(8, 176, 146, 91, 50, "Set 0", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(9, 273, 146, 91, 50, "Set 1", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(10, 176, 206, 91, 50, "Set 2", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(11, 273, 206, 91, 50, "Set 3", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(12, 176, 266, 91, 50, "Set 4", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(13, 273, 266, 91, 50, "Set 5", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(14, 176, 326, 91, 50, "Set 6", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(15, 273, 326, 91, 50, "Set 7", kInsecticideButtonStyle, kLabelOnlyLayout),
    control_button(16, 273, 146, 91, 50, "Section A\nSet Point", kInsecticideButtonStyle, kLabelOnlyLayout, {}, -1,
                   Control::kRateList, 0),
    control_button(17, 273, 206, 91, 50, "Section B\nSet Point", kInsecticideButtonStyle, kLabelOnlyLayout, {}, -1,
                   Control::kRateList, 1),
    control_button(18, 273, 266, 91, 50, "Section C\nSet Point", kInsecticideButtonStyle, kLabelOnlyLayout, {}, -1,
                   Control::kRateList, 2),
}};

void post_insecticide_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

void show_insecticide_verdict(const ValidationResult& verdict) {
  // An empty message means there is nothing to tell the operator, so no popup appears.
  if (verdict.message.empty()) return;
  Popup popup;
  popup.set_text(TextArg(verdict.message.c_str()));
  popup.post();
}

std::string two_decimals(double value) { return format_with_number(TextArg("%.2lf"), value); }

// A section's rows: the display name of its choice, the row list for a
// custom one.
std::string section_rows_text(const PlanterConfig& config, const Insecticide::InsecticideSection& section) {
  if (section.rows_active() != PlanterConfig::ACTIVE_ROWS_CUSTOM) {
    return veltrin::config::kActiveRowsNames.name(section.rows_active()).translated();
  }
  // Limits the list to the shortest of planter rows, row limit and stored flags: 16 planter rows
  // with 12 flags give 12, which keeps the flag reads in range.
  const int rows = std::min({static_cast<int>(config.planter().num_rows()), kInsecticideRowLimit,
                             section.rows_enabled_size()});
  return row_ranges_string(veltrin::config::row_values(section.rows_enabled()), rows);
}

// The insecticide needs a prescription name that agrees with the seed and kDose names wherever
// those are set. With insecticide "A", seed "A" and no kDose name the result is true; with seed
// "B" it is false.
bool field_has_insecticide_prescription(const veltrin::protobuf::FieldConfig& field) {
  const std::string& name = field.insecticide_prescription_name();
  if (name.empty()) return false;
  if (!field.prescription_name().empty() && name != field.prescription_name()) return false;
  if (!field.kdose_prescription_name().empty() && name != field.kdose_prescription_name()) return false;
  return true;
}

}  // namespace

ConfigKRotorInsecticideControlScreen::ConfigKRotorInsecticideControlScreen(int32_t window_id)
    : ConfigScreen(window_id) {
  set_setting_buttons(kControlButtons.data(), buttons_.data(), kInsecticideControlButtons);
  // The boxes start from the shared descriptor table; their position there is the index used by
  // show_manual and update.
  set_text_boxes(insecticide_control_text_boxes().data(), boxes_, kInsecticideControlBoxes, 1);
}

ConfigKRotorInsecticideControlScreen::~ConfigKRotorInsecticideControlScreen() {
  // Removes the pointer to this screen that show_screen registered.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& Control::config() const {
  // The default instance replaces missing data, so the section and set point loops run on field
  // defaults without a null test.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// For display only; values to be sent must not pass through here. In metric units 10 lbs/ac
// becomes 11.21.
double Control::shown_rate(double pounds_per_acre) const {
  return units_ == 1 ? pounds_per_acre * kInsecticideKgPerHaPerLbPerAc : pounds_per_acre;
}

void Control::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // The boxes get their drawing area before the update at the end sets their texts.
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "kRotor Insecticide Control", nullptr});
  if (data) data->register_subscriber(this, window_id(), kInsecticideControlMask, 0, 0, 0);
  update(data, 1);
}

// Takes the snapshot that the other methods rely on, so it must run before them in update. Button
// handlers also use these members, and so act on the state of the latest update. Without data the
// control counts as absent, disabled and in single mode.
void Control::read_state(GuiData data) {
  const PlanterConfig& shown = config();
  const Insecticide& insecticide = shown.insecticide();
  units_ = data ? data->display_config().display_units : 0;
  present_ = data && insecticide_present_bits(data->live().system_info) != 0;
  configured_ = insecticide.insecticide_system() != Insecticide::NONE;
  const KRotorInsecticideStatus* status = data ? &data->live().insecticide_status : nullptr;
  enabled_ = status != nullptr && status->enabled != 0;
  mode_ = status != nullptr ? status->vr_mode : 0;
  single_ = status == nullptr || status->vr_manual_mode == VariableRate::VR_MANUAL_MODE_SINGLE;
  prescription_loaded_ = data && field_has_insecticide_prescription(data->cff_selection().field());
  speed_mph_ = data ? data->live().gps_state.tractor_speed : 0.0;
  const int rows = std::min(static_cast<int>(shown.planter().num_rows()), kInsecticideRowLimit);
  active_count_ = 0;
  cal_incomplete_ = false;
  for (int i = 0; i < kInsecticideSections; ++i) {
    // Cleared before the size test, so a section that has gone from the configuration does not
    // stay active.
    active_[static_cast<std::size_t>(i)] = false;
    if (i >= insecticide.section_size()) continue;
    const Insecticide::InsecticideSection& section = insecticide.section(i);
    bool any_row = false;
    // Flags past the planter's rows do not count: on a 16 row planter, a section whose one flag is
    // at index 20 has no row.
    for (int r = 0; r < rows && r < section.rows_enabled_size(); ++r) any_row |= section.rows_enabled(r);
    // A section needs both a named product and at least one row; one without the other is treated
    // as unused.
    const bool active = !section.product().name().empty() && any_row;
    active_[static_cast<std::size_t>(i)] = active;
    if (!active) continue;
    ++active_count_;
    // One active section without a calibration mass is enough to mark the calibration incomplete.
    // Inactive sections were skipped above and cannot block the control.
    if (section.cal_mass() <= 0.0) cal_incomplete_ = true;
  }
  // The missing mass matters for the kRotor system alone; with another system the flag is dropped.
  cal_incomplete_ = cal_incomplete_ && insecticide.insecticide_system() == Insecticide::KROTOR_INSECTICIDE;
}

// The first condition that holds wins, and the order matches the refusals in press_rate, so the
// text names the reason a press would be refused. If none holds the mode is shown as manual, in
// yellow when a prescription is loaded and a press would switch to it, in green otherwise.
void Control::show_rate_button() {
  const char* text = "Manual";
  RgbColor background = prescription_loaded_ ? kInsecticideYellow : kInsecticideGreen;
  RgbColor foreground = kBlack;
  if (!present_) {
    text = "No kRotor";
    background = kInsecticideGrey;
  } else if (!configured_) {
    text = "No Setup";
    background = kInsecticideGrey;
  } else if (cal_incomplete_) {
    text = "Cal Mass";
    background = kInsecticideRed;
    foreground = kWhite;
  } else if (mode_ == VariableRate::VR_MODE_MASTER_PLANT_OFF) {
    text = "Switch Off";
    background = kInsecticideRed;
    foreground = kWhite;
  } else if (mode_ == VariableRate::VR_MODE_AUTOMATIC) {
    text = "Variable";
    background = kInsecticideGreen;
  } else if (mode_ == VariableRate::VR_MODE_AUTOMATIC_HOLD) {
    text = "Dflt Rate";
    background = kInsecticideYellow;
  }
  TextBox& value = buttons_[kRateButton].value_box();
  value.set_text(drawing_area(), TextArg(TextSpec{0, text, nullptr}));
  value.set_style_colors(1, background, foreground);
}

std::string Control::per_length_line(int section, double rate) const {
  const double spacing = config().planter().effective_row_spacing();
  // Row spacing in feet times ounces per square foot gives ounces per foot of row. At 30 inches
  // and 4.356 lbs/ac: 2.5 * (4.356 * 16 / 43560) * 1000 = 4 oz per 1000 ft.
  double per_length = spacing / 12.0 * (rate * kInsecticideOuncesPerPound / kInsecticideSquareFeetPerAcre) * 1000.0;
  double shown = rate;
  const bool metric = units_ == 1;
  if (metric) {
    // Only the printed figures are converted. The parameter rate stays in pounds per acre, because
    // the revolution calculation below needs it so.
    shown *= kInsecticideKgPerHaPerLbPerAc;
    per_length *= kInsecticideGramsPer100mPerOzPer1000ft;
  }
  char line[256];
  // After enough presses of Up, counted in browse_up, the line also gives the speed and the
  // meter's revolutions.
  if (up_presses_ >= kServiceChainDownReleases) {
    const double speed = metric ? speed_mph_ * kInsecticideKmhPerMph : speed_mph_;
    // Revolutions per second of a meter delivering the rate at the speed:
    // the mass per second over the mass of one revolution (the drive ratio's
    // calibration volume's mass), 0 without a calibration.
    const Insecticide& insecticide = config().insecticide();
    const double feet_per_second = speed_mph_ * 5280.0 / 3600.0;
    // Feet of row width times feet per second is the area covered each second. At 30 inches, 4.356
    // lbs/ac and 5 mph (7.33 ft/s) this is about 0.00183 pounds per second.
    const double pounds_per_second = rate * (spacing / 12.0) * feet_per_second / kInsecticideSquareFeetPerAcre;
    const double pounds_per_revolution =
        insecticide.drive_ratio() > 0 ? insecticide.cal_mass() / insecticide.drive_ratio() : 0.0;
    // A drive ratio or calibration mass of zero or less ends as 0 here instead of reaching the
    // division.
    const double rps = pounds_per_revolution > 0 ? pounds_per_second / pounds_per_revolution : 0.0;
    std::snprintf(line, sizeof line, "Current rate of %.2f %s is equivalent to %.2f %s,\nwhich at %.1f %s is roughly %.2f RPS",
                  shown, metric ? "kg per ha" : "lbs per acre", per_length, metric ? "grams per 100 m" : "oz per 1000 ft",
                  speed, metric ? "km/h" : "mph", rps);
  } else {
    std::snprintf(line, sizeof line, "Section %c rate of %.2f %s is equivalent to %.2f %s", 'A' + section, shown,
                  metric ? "kg per ha" : "lbs per acre", per_length, metric ? "grams per 100 m" : "oz per 1000 ft");
  }
  return line;
}

// Runs in every mode, since it must also hide the manual controls and bring back the prescription
// panels when the mode is not manual. It takes active_, single_ and mode_ from read_state, which
// must have seen the same configuration.
void Control::show_manual(const PlanterConfig& shown) {
  const Insecticide& insecticide = shown.insecticide();
  const bool manual = mode_ == VariableRate::VR_MODE_MANUAL;
  const auto style = [&](int i, bool on, int visible_style) {
    buttons_[static_cast<std::size_t>(i)].set_style(drawing_area(), on ? visible_style : kHiddenButtonStyle, 0);
  };
  style(2, manual, kInsecticideButtonStyle);
  style(kSingleMultiButton, manual, kInsecticideButtonStyle);
  style(kAdjustUpButton, manual, kInsecticideButtonStyle);
  style(kAdjustDownButton, manual, kInsecticideButtonStyle);
  // The panels appear in any mode other than manual, including with the master switch off.
  style(kCurrentRxButton, !manual, kInsecticidePanelStyle);
  style(kNextRxButton, !manual, kInsecticidePanelStyle);
  buttons_[kSingleMultiButton].label_box().set_text(drawing_area(),
                                                    TextArg(TextSpec{0, single_ ? "Single" : "Multi", nullptr}));
  // Only the set points the configuration holds are shown and sent.
  for (int n = 0; n < kInsecticideSetPoints; ++n) {
    const bool held = n < insecticide.set_point_size();
    style(kFirstSetButton + n, manual && single_ && held, kInsecticideButtonStyle);
    if (held) {
      buttons_[static_cast<std::size_t>(kFirstSetButton + n)].label_box().set_text(
          drawing_area(), TextArg(two_decimals(shown_rate(insecticide.set_point(n))).c_str()));
    }
  }
  for (int s = 0; s < kInsecticideShownSections; ++s) {
    // An active section was found within the configured sections by read_state, so this test also
    // keeps section(s) below in range.
    const bool shown_section = manual && !single_ && active_[static_cast<std::size_t>(s)];
    style(kFirstSectionButton + s, shown_section, kInsecticideButtonStyle);
    boxes_[s].set_hidden(!shown_section);
    if (shown_section) {
      const Insecticide::InsecticideSection& section = insecticide.section(s);
      std::string text = std::string("Section ") + static_cast<char>('A' + s) + "\n" + section_rows_text(shown, section);
      boxes_[s].set_text(drawing_area(), TextArg(text.c_str()));
      buttons_[static_cast<std::size_t>(kFirstSectionButton + s)].label_box().set_text(
          drawing_area(), TextArg(two_decimals(shown_rate(section.application_rate())).c_str()));
    }
    // The rate lines depend on the manual mode and the section, not on single or multi, so they
    // appear in both.
    const bool line = manual && active_[static_cast<std::size_t>(s)];
    boxes_[4 + s].set_hidden(!line);
    if (line) {
      boxes_[4 + s].set_text(drawing_area(),
                             TextArg(per_length_line(s, insecticide.section(s).application_rate()).c_str()));
    }
  }
  boxes_[3].set_hidden(!manual);
  if (manual) {
    // The figure under the Rate button is the rate of the first section, also in multi mode;
    // without sections it reads 0.00.
    const double rate = insecticide.section_size() > 0 ? insecticide.section(0).application_rate() : 0.0;
    const std::string text = two_decimals(shown_rate(rate)) + " " + (units_ == 1 ? "kg/ha" : "lbs/ac");
    boxes_[3].set_text(drawing_area(), TextArg(text.c_str()));
  }
}

// The first row with an active meter supplies both targets, and later rows are not looked at. If
// no meter is active, both panels are set with 0 in the argument that is 1 for a real target, so
// an old target does not remain. In manual mode the panels are hidden and nothing is done.
void Control::show_prescription(GuiData data) {
  if (mode_ == VariableRate::VR_MODE_MANUAL || !data) return;
  const KRotorInsecticideStatus& status = data->live().insecticide_status;
  for (const KRotorInsecticideRow& row : status.rows) {
    if ((row.flags & kInsecticideMeterActive) == 0) continue;
    buttons_[kCurrentRxButton].value_box().set_float_value(drawing_area(), units_, 1, row.vr_target);
    buttons_[kNextRxButton].value_box().set_float_value(drawing_area(), units_, 1, row.vr_next_target);
    return;
  }
  buttons_[kCurrentRxButton].value_box().set_float_value(drawing_area(), units_, 0, 0.0f);
  buttons_[kNextRxButton].value_box().set_float_value(drawing_area(), units_, 0, 0.0f);
}

void Control::update(GuiData data, int first) {
  read_state(data);
  show_rate_button();
  boxes_[7].set_hidden(true);
  // While an editor is open the main controls are left as they were. Closing it goes through
  // open_editor, whose final update refreshes them.
  if (!selection_window().is_open()) {
    // This box overlaps the rate lines of boxes 4 to 6, which are hidden when no section is
    // active.
    boxes_[7].set_hidden(active_count_ != 0);
    show_manual(config());
    show_prescription(data);
  }
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void Control::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  // With an editor open the labels from update_nav_buttons must stand, so the screen's own labels
  // are not applied.
  if (editor.is_open()) return;
  // The label names what a press will do, taken from the live status and not from the
  // configuration.
  set_enter_button(enabled_ ? 1 : 8, 0,
                   TextArg(TextSpec{0, enabled_ ? "Disable\nControl" : "Enable\nControl", nullptr}));
  set_up_button(TextArg(kInsecticideBlank), 0, 0);
  set_down_button(TextArg(TextSpec{0, "Setup", nullptr}), 1, 0);
}

void Control::browse_enter() {
  // Requests the opposite of the last reported status. A second press before an update brings a
  // new status asks for the same value again.
  show_insecticide_verdict(veltrin::config::set_insecticide_enabled(setup_change_set(), !enabled_));
}

void Control::browse_up() {
  ++up_presses_;
  // The comparison is for equality because the redraw is needed once, when the longer rate lines
  // appear; later presses only raise the count.
  if (up_presses_ == kServiceChainDownReleases) update(data(), 1);
}

void Control::browse_down() { show_window(kInsecticideSetupWindow, -1, -1, 1, -1); }

int Control::scroll(int, int) { return 0; }

void Control::home() { show_previous_window(1); }

// Goes back one step at a time: from the custom pad to the rate list of the same section, from the
// list to the main view, and from there to the previous window.
void Control::back() {
  const int item = selection_window().active_item();
  if (item == kCustomRate) {
    select_item(kRateList, edited_section_, 0);
  } else if (item == kRateList) {
    select_item(0, -1, 0);
  } else {
    show_previous_window(1);
  }
}

void Control::send_rate(int section, double pounds_per_acre) const {
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_KROTOR_INSECTICIDE);
  VariableRateCommand::SectionCommand& entry = *command.add_section();
  // A negative section leaves the index unset, as the set point buttons of single mode do; the
  // section lists send 0 to 2. The rate must already be in pounds per acre.
  if (section >= 0) entry.set_section_index(static_cast<uint32_t>(section));
  entry.set_new_manual_rate(pounds_per_acre);
  post_variable_rate_command(command);
}

void Control::send_adjustment(double step) const {
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_KROTOR_INSECTICIDE);
  // Sends a relative step with neither a section index nor a new rate, so no current rate has to
  // be known here.
  command.add_section()->set_manual_rate_adjustment(step);
  post_variable_rate_command(command);
}

// Refuses with a popup while the control cannot run, testing in the same order as
// show_rate_button, and otherwise toggles between manual and prescription.
void Control::press_rate() {
  if (!present_) return post_insecticide_popup("kRotor Insecticide is not present.");
  if (!configured_) return post_insecticide_popup("kRotor Insecticide is not configured.");
  if (cal_incomplete_) {
    return post_insecticide_popup(
        "kRotor Insecticide calibration is incomplete.  Please specify a calibration mass for each product.");
  }
  if (mode_ == VariableRate::VR_MODE_MASTER_PLANT_OFF) {
    return post_insecticide_popup(
        "The switch on your switchbox is down. To enable kRotor Insecticide, toggle the Master Plant switch UP.");
  }
  // Automatic and hold both lead to manual. Any other mode leads to automatic if a prescription is
  // loaded; without one, next stays -1 and the press has no effect.
  int next = -1;
  if (mode_ == VariableRate::VR_MODE_AUTOMATIC || mode_ == VariableRate::VR_MODE_AUTOMATIC_HOLD) {
    next = VariableRate::VR_MODE_MANUAL;
  } else if (prescription_loaded_) {
    next = VariableRate::VR_MODE_AUTOMATIC;
  }
  if (next < 0) return;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_KROTOR_INSECTICIDE);
  command.set_new_vr_mode(static_cast<uint32_t>(next));
  post_variable_rate_command(command);
  // The command above asks for the change of mode now, and this edit stores the same mode in the
  // configuration. The popup reports on the edit alone.
  show_insecticide_verdict(veltrin::config::set_insecticide_saved_vr_mode(setup_change_set(), next));
}

void Control::open_editor(int item, int sub) {
  SelectionWindow& editor = selection_window();
  const Insecticide& insecticide = config().insecticide();
  // A sub outside 0 to 2 keeps the section chosen before. The custom pad relies on this, as
  // apply_choice moves to it without naming a section.
  if (sub >= 0 && sub < kInsecticideShownSections) edited_section_ = sub;
  if (item == kRateList) {
    const std::string title = std::string("Section ") + static_cast<char>('A' + edited_section_) + " Rate Select " +
                              (units_ == 1 ? "kg/ha" : "lbs/acre");
    editor.open(item, selection_mode::kGrid, title.c_str(), -1, -1);
    // Each entry carries its set point index as value, which apply_choice reads back; the text is
    // in the displayed units.
    for (int n = 0; n < kInsecticideSetPoints && n < insecticide.set_point_size(); ++n) {
      editor.add_item(n, two_decimals(shown_rate(insecticide.set_point(n))).c_str(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
    }
    editor.add_item(kInsecticideCustomChoice, TextSpec{0, "Custom", nullptr}.translated(), nullptr, 0,
                    kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  } else if (item == kCustomRate) {
    editor.open(item, selection_mode::kNumberPad, nullptr, -1, -1);
    // The chosen section may be missing from the configuration, in which case the pad starts at
    // 0.00.
    const double rate =
        edited_section_ < insecticide.section_size() ? insecticide.section(edited_section_).application_rate() : 0.0;
    editor.set_edit_text(-1, two_decimals(shown_rate(rate)).c_str());
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update(data(), 1);
}

// Serves the rate list and, with item 0, the buttons of the main view. The return value is the
// item to go to: 0 closes the list, kCustomRate moves on to the pad, and the item itself stays.
int Control::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult*) {
  const Insecticide& insecticide = config().insecticide();
  if (item == kRateList) {
    if (row < 0) return item;
    const int n = selection_window().item_value(row);
    if (n == kInsecticideCustomChoice) return kCustomRate;
    // The configuration may have changed since the list was opened, so the index is tested again.
    // A set point that no longer exists sends nothing, but the list still closes.
    if (n >= 0 && n < insecticide.set_point_size()) send_rate(edited_section_, insecticide.set_point(n));
    return 0;
  }
  if (item != 0 || button_index < 0) return item;
  if (button_index == kRateButton) {
    press_rate();
  } else if (button_index == kSingleMultiButton) {
    // Writes the opposite of the mode last read. The button text follows once an update reads the
    // new mode from the live status.
    show_insecticide_verdict(veltrin::config::set_insecticide_vr_manual_mode(
        setup_change_set(),
        single_ ? VariableRate::VR_MANUAL_MODE_MULTIPLE : VariableRate::VR_MANUAL_MODE_SINGLE));
  } else if (button_index == kAdjustUpButton || button_index == kAdjustDownButton) {
    send_adjustment(button_index == kAdjustUpButton ? kInsecticideAdjustStep : -kInsecticideAdjustStep);
  } else if (button_index >= kFirstSetButton && button_index < kFirstSetButton + kInsecticideSetPoints) {
    const int n = button_index - kFirstSetButton;
    // Single mode sends the stored set point without a section, unconverted, and not the rounded
    // figure on the button.
    if (n < insecticide.set_point_size()) send_rate(-1, insecticide.set_point(n));
  }
  // These buttons open no editor, so the current item is returned unchanged.
  return selection_window().active_item();
}

int Control::apply_value(int item, const char*, int, double double_value, EditResult*) {
  if (item != kCustomRate) return item;
  // The pad shows the displayed units, so a metric entry is converted back before sending: 20
  // kg/ha goes out as 17.84 lbs/ac. Returning 0 then closes the editor without going back to the
  // list.
  send_rate(edited_section_, units_ == 1 ? double_value * kInsecticideLbPerAcPerKgPerHa : double_value);
  return 0;
}

void Control::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kInsecticideControlBackground, 0);
  // An open editor takes the place of the outlines, buttons and boxes, but the frame is still
  // drawn around it.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    draw_frame(cr);
    return;
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  for (const Rect& outline : {Rect{1, 290, 170, 95}, Rect{371, 290, 170, 95}, Rect{171, 51, 200, 334}}) {
    // The half pixel offset centres a line of width 1 on whole pixels, which keeps it sharp. The
    // first outline runs from x 1.5 to 170.5 and so fills pixel columns 1 to 170.
    cairo_rectangle(cr, outline.x + 0.5, outline.y + 0.5, outline.w - 1, outline.h - 1);
  }
  cairo_stroke(cr);
  draw_setting_buttons(cr);
  // Drawn after the buttons, so where a text box and a button overlap the text is on top.
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
