/*
 * Shows a grid of drive settings and edits them through a selection window. Config values flow one
 * way into the button texts in update, and edits flow back through setters that work on
 * setup_change_set() and return a verdict. A setting is known by two numbers, its place in
 * kKRotorRows for drawing and its item number for editing; on/off settings have no item and are
 * told apart by button place. Which buttons are usable depends on the drive system, the expected
 * modules and an unlock flag. Turning Glimora updates on takes a detour through a popup, whose
 * answer makes the change.
 */
#include "gui/row_drives/config_krotor_setup_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "comm/features/planter_features.h"
#include "config/change_set/change_set.h"
#include "config/drives/two_tank_drive.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/modules/sidedress_edits.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/edits/rates/population_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::EnumName;
using veltrin::config::EnumNameMap;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Planter = veltrin::config::PlanterConfig_Planter;
using KRotor = veltrin::config::PlanterConfig_KRotor;
using Srm = veltrin::config::PlanterConfig_SRM;
using Pdm = veltrin::config::PlanterConfig_PDM;
using KRotorAdvanced = ConfigKRotorSetupScreen;

constexpr uint32_t kKRotorConfigMask = 0x1400;
constexpr uint32_t kKRotorVacuumMask = 0x80;
constexpr int kKRotorBackground = 10;
constexpr int kKRotorStyle = 10;
constexpr int kVelloxSetupWindow = 115;
// on_popup_answer acts on this button number alone; it belongs to the first text given to
// set_buttons, "Yes".
constexpr int kKRotorYes = 1;
// These are the only values open_editor offers for the adjustment revs. They stay within uint8_t
// because apply_choice narrows the chosen value to that type before the setter gets it.
constexpr uint8_t kRevsChoices[] = {0, 1, 2, 5, 10, 15, 20, 25};
constexpr RgbColor kKRotorYellow{1, 1, 0};
constexpr RgbColor kKRotorGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

// The numbers are cast straight to Pdm::PdmMountLocation in apply_choice, so they must agree with
// that enum. A further entry also needs the limit of 1 in item_names raised, or choosing it would
// change nothing.
constexpr EnumName kPdmMountLocation[] = {{0, "Decal Up"}, {1, "Decal Down"}};
const EnumNameMap kPdmMountLocationNames{kPdmMountLocation};

// Item numbers are not button places: the Blower Control Mode button sits at place 8 and opens
// item 10, while Flow Reducer Mode sits at place 9 and opens item 8. Items 1 to 10 also index
// kListTitles in open_editor, so renumbering a list item means moving its title too.
enum KRotorItem {
  kTurnRateItem = 1,
  kPdmLocationItem = 2,
  kPdmOrientationItem = 3,
  kSwathOutputItem = 4,
  kQuickStartItem = 6,
  kFlowModeItem = 8,
  kFlowOffsetItem = 9,
  kBlowerItem = 10,
  kRevsItem = 11,
  kRadarFilterItem = 12,
  kForwardAccelItem = 13,
  kOrangeItem = 14,
  kBlueItem = 15,
  kTransitionItem = 16,
};

// An item of -1 marks a button with no editor, which apply_choice handles by its place. The units
// text, null for none, is appended to the value on the button but not to the text in the number
// pad.
struct KRotorButtonRow {
  const char* label;
  int32_t item;
  int32_t row;
  int32_t column;
  const char* units;
};

// The order matters, since update and apply_choice address buttons by their place here. Two cells
// are used twice: Flow Reducer Mode and Orange Tank share row 2, column 1, and Flow Reducer Offset
// and Blue Tank share row 2, column 2. update hides one of each pair according to the drive
// system.
constexpr KRotorButtonRow kKRotorRows[KRotorAdvanced::kButtons] = {
    {"Turn Rate\nSource", kTurnRateItem, 0, 0, nullptr},
    {"PDM Mounting\nLocation", kPdmLocationItem, 0, 1, nullptr},
    {"PDM Mounting\nOrientation", kPdmOrientationItem, 0, 2, nullptr},
    {"Automatic\nUnjamming", -1, 0, 3, nullptr},
    {"kRotor Swath\nOutput Mode", kSwathOutputItem, 1, 0, nullptr},
    {"Section-\nBased VR", -1, 1, 1, nullptr},
    {"Quick Start\nDelay", kQuickStartItem, 1, 2, " sec"},
    {"Glimora\nUpdates", -1, 1, 3, nullptr},
    {"Blower Control\nMode", kBlowerItem, 2, 0, nullptr},
    {"Flow Reducer\nMode", kFlowModeItem, 2, 1, nullptr},
    {"Orange Tank\nZ-Value", kOrangeItem, 2, 1, nullptr},
    {"Flow Reducer\nOffset", kFlowOffsetItem, 2, 2, " \u00b0"},
    {"Blue Tank\nZ-Value", kBlueItem, 2, 2, nullptr},
    {"Target Transition\nZone", kTransitionItem, 2, 3, nullptr},
    {"Ignore Alternator\nStatus", -1, 3, 0, nullptr},
    {"Population\nAdjustment Revs", kRevsItem, 3, 1, nullptr},
    {"Radar Speed\nFiltering", kRadarFilterItem, 3, 2, nullptr},
    {"Forward Accel\nThreshold", kForwardAccelItem, 3, 3, " g"},
};

// Turns the table into button descriptors on a grid with a pitch of 135 by 107, slightly more than
// the 133 by 106 button, which leaves a narrow gap. Target Transition Zone, at row 2 and column 3,
// lands at x = 405 and y = 214.
std::array<SettingButtonDescriptor, KRotorAdvanced::kButtons> krotor_buttons() {
  std::array<SettingButtonDescriptor, KRotorAdvanced::kButtons> rows{};
  for (int i = 0; i < KRotorAdvanced::kButtons; ++i) {
    const KRotorButtonRow& row = kKRotorRows[i];
    const TextBoxFormat format{TextArg("%s"), {}, 0.0f, 1.0f, {}, {}, {}};
    rows[static_cast<std::size_t>(i)] = {i,         kKRotorStyle, Rect{135 * row.column, 107 * row.row, 133, 106},
                                         TextSpec{0, row.label, nullptr}, TextArg(), 1, format, -1,
                                         row.item,  -1,           nullptr, 0};
  }
  return rows;
}

const std::array<SettingButtonDescriptor, KRotorAdvanced::kButtons> kKRotorButtons = krotor_buttons();

const char* krotor_enabled(bool on) { return on ? "Enabled" : "Disabled"; }

// The list of each list item and the highest value it applies.
const EnumNameMap* item_names(int item, int* highest) {
  switch (item) {
    case kTurnRateItem:
      *highest = 2;
      return &veltrin::config::kTurnRateSourceNames;
    case kPdmLocationItem:
      *highest = 1;
      return &kPdmMountLocationNames;
    case kPdmOrientationItem:
      *highest = 4;
      return &veltrin::config::kPdmMountOrientationNames;
    case kSwathOutputItem:
      *highest = 3;
      return &veltrin::config::kSwathOutputModeNames;
    case kFlowModeItem:
      *highest = 3;
      return &veltrin::config::kFlowReducerModeNames;
    case kBlowerItem:
      *highest = 2;
      return &veltrin::config::kBlowerControlModeNames;
    default:
      // A null return tells the callers that the item has no name list, and *highest keeps the
      // caller's value. The adjustment revs end up here as well, because their list is built from
      // kRevsChoices.
      return nullptr;
  }
}

}  // namespace

// The descriptors are passed by pointer from an array with static storage, so they outlive the
// screen. Both arrays must hold kButtons elements.
ConfigKRotorSetupScreen::ConfigKRotorSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kKRotorButtons.data(), buttons_.data(), kButtons);
}

// The registration made in show_screen hands out a raw this pointer, so it has to be withdrawn
// before the object is gone. Without GUI data there is nothing to withdraw from.
ConfigKRotorSetupScreen::~ConfigKRotorSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the protobuf default instance when there is no data, so callers can read any field
// without a null check and get default values.
const PlanterConfig& KRotorAdvanced::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

void KRotorAdvanced::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  const PlanterConfig& shown = config();
  const char* title = "kRotor Advanced Setup";
  // The wPrism drive is tested before the combined check, so it gets its own title and the kPrism
  // Select title is left for whatever else that check accepts.
  if (shown.planter().drive_system() == Planter::DRIVE_SYSTEM_WPRISM) {
    title = "wPrism Advanced Setup";
  } else if (veltrin::config::is_kprism_or_wprism_drive(shown)) {
    title = "kPrism Select Advanced Setup";
  }
  set_title(TextSpec{0, title, nullptr});
  if (data) data->register_subscriber(this, window_id(), kKRotorConfigMask, kKRotorVacuumMask, 0, 0);
  // Fills the buttons at once instead of waiting for a notification. This also works with null
  // data, when the defaults from config() are shown.
  update(data, 1);
}

// Keeps a button's validity and the visibility of its two texts in step. It leaves the style
// alone, so hiding a button completely, as the shared cells need, is done separately with
// set_style.
void KRotorAdvanced::set_active(int button, bool active) {
  SettingButton& b = buttons_[static_cast<std::size_t>(button)];
  b.set_validity(active);
  b.label_box().set_hidden(!active);
  b.value_box().set_hidden(!active);
}

// Rewrites all button values from the config and works out afresh which buttons are usable. It can
// be called repeatedly; a redraw of the whole drawing area is queued here only when first is 1.
void KRotorAdvanced::update(GuiData data, int first) {
  units_ = data ? data->display_config().display_units : 0;
  const PlanterConfig& shown = config();
  // The run from the alternator button to the end is the bottom row of the grid: alternator,
  // adjustment revs, radar filtering and forward acceleration. It stays inactive until browse_down
  // sets the flag.
  for (int i = kAlternatorButton; i < kButtons; ++i) set_active(i, locked_settings_unlocked_);
  // Either bit is enough, so Vellox counts as present when it is only configured or only detected.
  // With null data it counts as absent.
  const bool vellox = data && (data->live().system_info.feature_status[kFeatureVellox] &
                               (kFeatureConfigured | kFeatureDetected)) != 0;
  // The comparison must come before the member is overwritten, because it decides further down
  // whether the navigation label needs renewing.
  const bool vellox_changed = vellox != vellox_present_;
  vellox_present_ = vellox;
  const auto text = [&](int i, const std::string& value) {
    buttons_[static_cast<std::size_t>(i)].value_box().set_text(drawing_area(), TextArg(value.c_str()));
  };
  const auto name = [&](int i, const EnumNameMap& names, int value) {
    buttons_[static_cast<std::size_t>(i)].value_box().set_text(drawing_area(), TextArg(names.name(value)));
  };
  // Takes the suffix from the button table by place, so a quick start delay of 5 reads "5 sec".
  // Places without units get the bare value.
  const auto with_unit = [&](int i, const std::string& value) {
    const char* units = kKRotorRows[i].units;
    text(i, units == nullptr ? value : value + units);
  };
  const auto flag = [&](int i, bool on) {
    buttons_[static_cast<std::size_t>(i)].value_box().set_text(drawing_area(),
                                                               TextArg(TextSpec{0, krotor_enabled(on), nullptr}));
  };
  const KRotor& krotor = shown.krotor();
  const Srm& srm = shown.srm();
  name(0, veltrin::config::kTurnRateSourceNames, srm.turn_rate_source());
  name(1, kPdmMountLocationNames, shown.pdm().pdm_mounting_location());
  name(2, veltrin::config::kPdmMountOrientationNames, shown.pdm().pdm_mounting_orientation());
  flag(kAutoUnjamButton, krotor.auto_unjam_enabled());
  name(4, veltrin::config::kSwathOutputModeNames, krotor.swath_output_mode());
  flag(kSectionVrButton, krotor.section_based_vr_enabled());
  with_unit(6, format_with_number(TextArg("%d"), static_cast<int>(krotor.quick_start_delay())));
  flag(kGlimoraButton, srm.gm_updates_enabled());
  name(kBlowerButton, veltrin::config::kBlowerControlModeNames, krotor.blowercontrol_mode());
  name(kFlowModeButton, veltrin::config::kFlowReducerModeNames, krotor.flowreducer_mode());
  text(kOrangeButton, format_with_number(TextArg("%.2f"), static_cast<double>(shown.wprism().orange_tank_z_value())));
  with_unit(kFlowOffsetButton, format_with_number(TextArg("%d"), static_cast<int>(krotor.flowreducer_offset())));
  text(kBlueButton, format_with_number(TextArg("%.2f"), static_cast<double>(shown.wprism().blue_tank_z_value())));
  text(kTransitionButton, format_with_number(TextArg("%d"), static_cast<int>(shown.wprism().target_transition_zone())));
  flag(kAlternatorButton, srm.alternator_active_override());
  const int revs = static_cast<int>(shown.population().singulation_adjustment_meter_revs());
  text(kRevsButton, format_with_number(TextArg("%d"), revs));
  // Zero revs is made to stand out in yellow; other values are grey. The colours are set on every
  // update so that the yellow goes away once the value changes.
  buttons_[kRevsButton].value_box().set_style_colors(1, revs == 0 ? kKRotorYellow : kKRotorGrey, kBlack);
  text(16, format_with_number(TextArg("%.3f"), static_cast<double>(srm.radar_speed_filtering())));
  with_unit(17, format_with_number(TextArg("%.3f"), static_cast<double>(srm.forward_acceleration_planting_threshold())));
  // The blower button and the two flow reducer buttons depend on what the planter section leads
  // the Comm helpers to expect, not on the drive system tested below.
  set_active(kBlowerButton, Comm::expected_kssbc(shown.planter()));
  const bool mini_hopper = Comm::expected_kssfr(shown.planter());
  set_active(kFlowModeButton, mini_hopper);
  set_active(kFlowOffsetButton, mini_hopper);
  const bool wprism = shown.planter().drive_system() == Planter::DRIVE_SYSTEM_WPRISM;
  // Because these buttons share cells with the tank buttons, the two groups take opposite styles.
  // On a wPrism drive the orange and blue values show; on any other drive the flow reducer mode
  // and offset keep those cells, even when set_active has blanked them.
  buttons_[kFlowModeButton].set_style(drawing_area(), wprism ? kHiddenButtonStyle : kKRotorStyle, 0);
  buttons_[kFlowOffsetButton].set_style(drawing_area(), wprism ? kHiddenButtonStyle : kKRotorStyle, 0);
  buttons_[kOrangeButton].set_style(drawing_area(), wprism ? kKRotorStyle : kHiddenButtonStyle, 0);
  buttons_[kBlueButton].set_style(drawing_area(), wprism ? kKRotorStyle : kHiddenButtonStyle, 0);
  for (int i : {kOrangeButton, kBlueButton, kTransitionButton}) set_active(i, wprism);
  // Must follow the assignment of vellox_present_, which update_enter_label reads to choose the up
  // button's text.
  if (vellox_changed) update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// The standard buttons are set first and the Vellox text is then put on the up button, so the
// special label is the last one written. browse_up tests the same flag, which keeps the label and
// the action together.
void KRotorAdvanced::update_enter_label() {
  update_nav_buttons();
  if (vellox_present_) set_up_button(TextArg(TextSpec{0, "Vellox\nSetup", nullptr}), 1, 0);
}

void KRotorAdvanced::browse_enter() { show_previous_window(1); }

void KRotorAdvanced::browse_up() {
  if (vellox_present_) show_window(kVelloxSetupWindow, 0, 0, 1, -1);
}

// Unlocks the bottom row after enough releases of the down button, kServiceChainDownReleases being
// the count needed. Once the flag is set, further presses return early, and show_screen does not
// clear it, so the row stays usable when the window is shown again.
void KRotorAdvanced::browse_down() {
  if (locked_settings_unlocked_ || down_release_count() < kServiceChainDownReleases) return;
  locked_settings_unlocked_ = true;
  update(data(), 1);
}

int KRotorAdvanced::scroll(int, int) { return 0; }

// With an editor open, back normally selects item 0 and stays on this window; item 0 is one that
// open_editor answers by closing the selection window. If return_after_edit() is 1, or no editor
// is open, it goes to the previous window.
void KRotorAdvanced::back() {
  if (selection_window().is_open() && return_after_edit() != 1) {
    select_item(0, -1, 0);
    return;
  }
  show_previous_window(1);
}

// Second half of the Glimora toggle begun in apply_choice. Answers with another tag or a button
// other than Yes change nothing.
void KRotorAdvanced::on_popup_answer(int tag, int button) {
  if (tag != kGlimoraQuestionTag || button != kKRotorYes) return;
  // Writes the opposite of the flag as it stands at the time of the answer. The question is posted
  // only while updates are off, so Yes then turns them on.
  const ValidationResult verdict =
      veltrin::config::set_srm_gm_updates_enabled(setup_change_set(), !config().srm().gm_updates_enabled());
  // This runs outside apply_choice and has no EditResult to carry a message, so it posts its own
  // popup. The test is on the message, not on verdict.ok, so a message that comes with an accepted
  // change is shown too.
  if (verdict.message.empty()) return;
  Popup popup;
  popup.set_text(TextArg(verdict.message.c_str()));
  popup.post();
}

// Items with a name map are handled first by one shared list path; the switch below serves the
// number pads and the revs list. Values are read from the config when the editor opens, so it
// starts from the current setting.
void KRotorAdvanced::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const PlanterConfig& shown = config();
  int highest = 0;
  const EnumNameMap* names = item_names(item, &highest);
  // The default branch stands for the blower mode. The lambda is called only when item_names found
  // a map, so a new list item needs its own case here, or the blower's value would be used to pick
  // its selected entry.
  const auto current_of = [&](int list) -> int {
    switch (list) {
      case kTurnRateItem:
        return shown.srm().turn_rate_source();
      case kPdmLocationItem:
        return shown.pdm().pdm_mounting_location();
      case kPdmOrientationItem:
        return shown.pdm().pdm_mounting_orientation();
      case kSwathOutputItem:
        return shown.krotor().swath_output_mode();
      case kFlowModeItem:
        return shown.krotor().flowreducer_mode();
      default:
        return shown.krotor().blowercontrol_mode();
    }
  };
  // The pad is opened before its text is set. The text uses the same number format as the button
  // but has no unit, so what is edited is a plain number.
  const auto number = [&](const char* title, const std::string& value) {
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
    editor.set_edit_text(-1, value.c_str());
  };
  // Indexed by item number, with empty strings filling the numbers that do not open a named list.
  // The last index is 10, so a named list with a higher item number needs the array extended.
  static const char* const kListTitles[] = {"",
                                            "Turn Rate Source",
                                            "PDM Mounting Location",
                                            "PDM Mounting Orientation",
                                            "kRotor Swath Output Mode",
                                            "",
                                            "",
                                            "",
                                            "kPrism Select Flow Reducer Mode",
                                            "",
                                            "kPrism Select Blower Control Mode"};
  if (names != nullptr) {
    editor.open(item, selection_mode::kList, TextSpec{0, kListTitles[item], nullptr}.translated(), -1, -1);
    const int current = current_of(item);
    for (const auto& entry : names->entries()) {
      editor.add_item(entry.value, TextSpec{0, entry.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      // select_last refers to the entry just added, so it has to come straight after add_item and
      // before the next pass of the loop.
      if (entry.value == current) editor.select_last();
    }
    return;
  }
  const KRotor& krotor = shown.krotor();
  const Srm& srm = shown.srm();
  switch (item) {
    case kQuickStartItem:
      number("Quick Start Delay (seconds)", format_with_number(TextArg("%d"), static_cast<int>(krotor.quick_start_delay())));
      break;
    case kFlowOffsetItem:
      number("kPrism Select Flow Reducer Offset",
             format_with_number(TextArg("%d"), static_cast<int>(krotor.flowreducer_offset())));
      break;
    case kRevsItem: {
      editor.open(item, selection_mode::kList,
                  TextSpec{0, "kRotor Population Adjustment Meter Revs", nullptr}.translated(), -1, -1);
      const uint32_t current = shown.population().singulation_adjustment_meter_revs();
      for (uint8_t revs : kRevsChoices) {
        editor.add_item(revs, std::to_string(revs).c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                        nullptr, 0);
        // A configured value that is not among the choices, such as 7, matches no entry, and the
        // list opens with none selected by this loop.
        if (revs == current) editor.select_last();
      }
      break;
    }
    case kRadarFilterItem:
      number("Radar Speed Filtering Coefficient",
             format_with_number(TextArg("%.3f"), static_cast<double>(srm.radar_speed_filtering())));
      break;
    case kForwardAccelItem:
      number("Forward Acceleration Threshold",
             format_with_number(TextArg("%.3f"), static_cast<double>(srm.forward_acceleration_planting_threshold())));
      break;
    case kOrangeItem:
      number("wPrism Orange Tank Seed Pool Multiplier",
             format_with_number(TextArg("%.2f"), static_cast<double>(shown.wprism().orange_tank_z_value())));
      break;
    case kBlueItem:
      number("wPrism Blue Tank Seed Pool Multiplier",
             format_with_number(TextArg("%.2f"), static_cast<double>(shown.wprism().blue_tank_z_value())));
      break;
    case kTransitionItem:
      number("wPrism Target Transition Zone",
             format_with_number(TextArg("%d"), static_cast<int>(shown.wprism().target_transition_zone())));
      break;
    // Items without an editor, 0 among them, close the selection window.
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
}

// Serves two kinds of tap. With item 0 no editor is involved and button_index names an on/off
// button, whose flag is inverted; with another item, row is the entry tapped in that item's list.
// The setter's verdict decides what goes into result.
int KRotorAdvanced::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult* result) {
  const PlanterConfig& shown = config();
  ValidationResult verdict;
  if (item == 0) {
    switch (button_index) {
      case kAutoUnjamButton:
        verdict = veltrin::config::set_krotor_auto_unjam_enabled(setup_change_set(), !shown.krotor().auto_unjam_enabled());
        break;
      case kSectionVrButton:
        verdict = veltrin::config::set_krotor_section_based_vr_enabled(setup_change_set(),
                                                                       !shown.krotor().section_based_vr_enabled());
        break;
      case kAlternatorButton:
        verdict = veltrin::config::set_srm_alternator_active_override(setup_change_set(),
                                                                      !shown.srm().alternator_active_override());
        break;
      case kGlimoraButton:
        // Only switching on needs confirmation. Switching off takes the direct path with a
        // verdict, like the other toggles.
        if (shown.srm().gm_updates_enabled()) {
          verdict = veltrin::config::set_srm_gm_updates_enabled(setup_change_set(), false);
          break;
        }
        {
          // The enclosing block ends the popup's scope before the default label, since C++ does
          // not allow a jump to a case label past an initialised local variable.
          Popup popup;
          popup.set_text(TextSpec{0,
                                  "Glimora updates may take a significant amount of time to complete, and will start "
                                  "once a Reset Modules is performed.\n\nAre you sure that you want to enable Glimora "
                                  "updates?",
                                  nullptr});
          popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
          popup.set_screen_callback(kGlimoraQuestionTag);
          popup.post();
        }
        // Returns with result untouched, because nothing has changed yet; the setter runs in
        // on_popup_answer if the user agrees.
        return item;
      default:
        return selection_window().active_item();
    }
    if (!verdict.ok) {
      result->ok = false;
      result->message = verdict.message;
    }
    return item;
  }
  // A negative row means no list entry was hit, so the editor's item is returned and nothing is
  // set.
  if (row < 0) return item;
  const int value = selection_window().item_value(row);
  int highest = 0;
  // open_editor lists all entries of a name map, so the upper limit is enforced here, before the
  // value is cast to its enum. A flow reducer mode of 3 passes and 4 is ignored without a message.
  // The revs have no map and skip this test.
  if (item_names(item, &highest) != nullptr && value > highest) return item;
  const ChangeSet<CTPlanterConfig> handle = setup_change_set();
  switch (item) {
    case kTurnRateItem:
      verdict = veltrin::config::set_srm_turn_rate_source(handle, static_cast<Srm::TurnRateSource>(value));
      break;
    case kPdmLocationItem:
      verdict = veltrin::config::set_pdm_pdm_mounting_location(handle, static_cast<Pdm::PdmMountLocation>(value));
      break;
    case kPdmOrientationItem:
      verdict = veltrin::config::set_pdm_pdm_mounting_orientation(handle, static_cast<Pdm::PdmMountOrientation>(value));
      break;
    case kSwathOutputItem:
      verdict = veltrin::config::set_krotor_swath_output_mode(handle, static_cast<KRotor::SwathOutputMode>(value));
      break;
    case kFlowModeItem:
      verdict = veltrin::config::set_krotor_flowreducer_mode(handle, static_cast<KRotor::FlowReducerMode>(value));
      break;
    case kBlowerItem:
      verdict = veltrin::config::set_krotor_blowercontrol_mode(handle, static_cast<KRotor::BlowerControlMode>(value));
      break;
    case kRevsItem:
      verdict = veltrin::config::set_population_singulation_adjustment_meter_revs(handle, static_cast<uint8_t>(value));
      break;
    default:
      return item;
  }
  return edit_outcome(verdict, item, result);
}

// Applies a number pad entry. Whole-number settings use int_value and decimal ones use the double
// narrowed to float, matching how open_editor formatted them. List items call no setter here;
// their changes go through apply_choice.
int KRotorAdvanced::apply_value(int item, const char*, int int_value, double double_value, EditResult* result) {
  const auto value = static_cast<float>(double_value);
  ValidationResult verdict;
  switch (item) {
    case kTurnRateItem:
    case kPdmLocationItem:
    case kPdmOrientationItem:
    case kSwathOutputItem:
      return 0;
    case kQuickStartItem:
      // A negative entry wraps to a delay the limits refuse.
      verdict = veltrin::config::set_krotor_quick_start_delay(setup_change_set(), static_cast<uint32_t>(int_value));
      break;
    case kFlowOffsetItem:
      // The offset is passed on signed, unlike the delay above, so a negative entry reaches the
      // setter as a negative number.
      verdict = veltrin::config::set_krotor_flowreducer_offset(setup_change_set(), int_value);
      break;
    case kRadarFilterItem:
      verdict = veltrin::config::set_srm_radar_speed_filtering(setup_change_set(), value);
      break;
    case kForwardAccelItem:
      verdict = veltrin::config::set_srm_forward_acceleration_planting_threshold(setup_change_set(), value);
      break;
    case kOrangeItem:
      verdict = veltrin::config::set_wprism_orange_tank_z_value(setup_change_set(), value);
      break;
    case kBlueItem:
      verdict = veltrin::config::set_wprism_blue_tank_z_value(setup_change_set(), value);
      break;
    case kTransitionItem:
      // The conversion to unsigned wraps here as well: an entry of -1 reaches the setter as
      // 4294967295.
      verdict = veltrin::config::set_wprism_target_transition_zone(setup_change_set(), static_cast<uint32_t>(int_value));
      break;
    default:
      return item;
  }
  return edit_outcome(verdict, item, result);
}

// The order is the stacking order, since later painting covers earlier. The background comes
// first, then either the open editor or the button grid, never both, and the frame goes on last.
void KRotorAdvanced::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kKRotorBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
}

}  // namespace Gui
