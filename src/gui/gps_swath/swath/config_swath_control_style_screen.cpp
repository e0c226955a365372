/*
 * Walks the operator from a swath control style to its clutch or harness type and writes the
 * choice to the planter configuration. refresh() copies the style, type and electric drive flag
 * into fields, and open_editor(), button_form() and show_buttons() decide from those fields what
 * the current step shows. A touch arrives in apply_choice(), which sends a change set and then
 * returns the step to go on to or closes the window. The style field may run ahead of the
 * configuration between the two steps, so it is read again when another configuration object
 * arrives.
 */
#include "gui/gps_swath/swath/config_swath_control_style_screen.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/swath/swath_style_edits.h"
#include "config/limits/dependent/swath_control_limits.h"
#include "config/limits/limits_for_config.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using StyleScreen = ConfigSwathControlStyleScreen;

constexpr uint32_t kStyleMask = 0x40400;
constexpr int kStyleBackground = 10;
constexpr int kStyleWhite = 1;
constexpr int kStyleYellow = 8;

constexpr std::array<EnumName, 5> kStyleLong = {{
    {0, "Disabled"},
    {1, "Row\nClutches"},
    {2, "Driveline\nDisconnects"},
    {3, "Hydraulic\nDrive\nShut-off"},
    {4, "kRotor"},
}};

// Types 3 to 6 share one label and are told apart by their harness names, so a list entry needs
// both tables.
constexpr std::array<EnumName, 13> kClutchLong = {{
    {0, "Disabled"},
    {1, "Air Clutches\n"},
    {2, "Electric Clutches\n\n"},
    {3, "Electric Clutches\n"},
    {4, "Electric Clutches\n"},
    {5, "Electric Clutches\n"},
    {6, "Electric Clutches\n"},
    {7, "3 Output\nHarness\n"},
    {8, "Relay Module\nHarness\n"},
    {9, "Hydraulic Drives"},
    {10, "Single Row\nSwath Control"},
    {11, "Single Row with\nOutside Rows\nTogether"},
    {12, "Custom"},
}};

constexpr std::array<EnumName, 13> kHarness = {{
    {0, ""},
    {1, "Tru-Count Pneumatic"},
    {2, "John Deere Harness\nVeltrin Harness\nAg Leader Single Row Harness"},
    {3, "Merger Harness (540262)"},
    {4, "Ag Leader Dual Row Harness"},
    {5, "Ag Leader Dual Ends Harness"},
    {6, "Custom Setup"},
    {7, "(#540231)"},
    {8, "(#540246)"},
    {9, ""},
    {10, ""},
    {11, ""},
    {12, ""},
}};

// The clutch type of each button.
constexpr int kButtonType[StyleScreen::kButtons] = {1, 2, 2, 3, 4, 5, 6};

SettingButtonDescriptor style_button(int32_t index, int32_t style, Rect rect) {
  return {index, style, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

// Button 2 is a panel lying inside button 1: its area from (20, 220) to (260, 285) falls within
// (15, 195) to (265, 285). Both stand for type 2, so a touch on either gives the same choice.
const std::array<SettingButtonDescriptor, StyleScreen::kButtons> kStyleButtons = {{
    style_button(0, 11, {15, 100, 250, 90}),
    style_button(1, 11, {15, 195, 250, 90}),
    style_button(2, 12, {20, 220, 240, 65}),
    style_button(3, 11, {15, 290, 250, 90}),
    style_button(4, 11, {275, 100, 250, 90}),
    style_button(5, 11, {275, 195, 250, 90}),
    style_button(6, 11, {275, 290, 250, 90}),
}};

}  // namespace

// The extern declarations in the header give these const maps external linkage; without them a
// namespace-scope const would be local to this source.
const veltrin::config::EnumNameMap kSwathControlStyleLongNames{kStyleLong};
const veltrin::config::EnumNameMap kSwathClutchTypeLongNames{kClutchLong};
const veltrin::config::EnumNameMap kSwathHarnessNames{kHarness};

ConfigSwathControlStyleScreen::ConfigSwathControlStyleScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kStyleButtons.data(), buttons_.data(), kButtons);
  for (int b = 0; b < kButtons; ++b) {
    SettingButton& shown = button(b);
    const int type = kButtonType[b];
    // The panel carries just the harness names of type 2, in a smaller font than the labels of the
    // other buttons.
    if (b == kElectricPanel) {
      shown.label_box().set_text(nullptr, kSwathHarnessNames.name(type));
      shown.label_box().set_fonts(14, 10, 0);
      continue;
    }
    const TextArg label(kSwathClutchTypeLongNames.name(type));
    // Button 1 gets no harness text of its own because the panel over its lower part shows it.
    const TextArg harness(b == 1 ? TextArg() : TextArg(kSwathHarnessNames.name(type)));
    shown.label_box().set_text(nullptr, &label, &harness);
    shown.label_box().set_fonts(20, 12, 6);
  }
}

ConfigSwathControlStyleScreen::~ConfigSwathControlStyleScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigSwathControlStyleScreen::config() const {
  // Without data the protobuf default instance stands in, so callers get a valid reference and
  // read default values.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int ConfigSwathControlStyleScreen::step() const { return selection_window().active_item(); }

bool ConfigSwathControlStyleScreen::button_form() const {
  // Row clutches on a planter without electric drives are the one case that uses buttons; other
  // type choices come from the list.
  return step() == kTypeStep && style_ == Swath::CONTROL_ROW_CLUTCHES && !electric_drives_;
}

void ConfigSwathControlStyleScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget, 1);
  set_title(TextSpec{0, "Swath Control Style", nullptr});
  if (data) data->register_subscriber(this, window_id(), kStyleMask, 0, 0, 0);
  // Forgetting the last configuration makes refresh() read the fields even if the same object is
  // still in place, which discards a style left over from an earlier visit. It has to happen
  // before the step is selected, as the step's contents depend on those fields.
  read_for_.reset();
  refresh();
  const int asked = side_param2();
  // Any requested step other than the type step starts at the style step.
  select_item(asked == kTypeStep ? kTypeStep : kStyleStep, -1, 1);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigSwathControlStyleScreen::refresh() {
  // The style just chosen stays until the model holds a new configuration:
  // other updates come first while the choice is on its way.
  if (data()) {
    const auto& shared = data()->config().config.shared_config();
    // Neither pointer ordering before the other means both share one owner, so this is the
    // configuration already read. The weak pointer keeps no configuration alive, and the expired()
    // test forces a read when the old one is gone or none was recorded.
    if (!read_for_.owner_before(shared) && !shared.owner_before(read_for_) && !read_for_.expired()) return;
    read_for_ = shared;
  }
  const PlanterConfig& current = config();
  electric_drives_ = ThreadComm::has_electric_drives(current);
  style_ = current.swath_control().control_style();
  type_ = current.swath_control().clutch_type();
}

void ConfigSwathControlStyleScreen::update(GuiData, int) {
  refresh();
  show_buttons();
}

// Outside the button form the buttons stay in place but take the hidden style. The colour follows
// the clutch type, so for type 2 button 1 and its panel turn yellow together.
void ConfigSwathControlStyleScreen::show_buttons() {
  const bool shown = button_form();
  for (int b = 0; b < kButtons; ++b) {
    SettingButton& current = button(b);
    current.set_style(drawing_area(), shown ? kStyleButtons[static_cast<std::size_t>(b)].style : kHiddenButtonStyle, 0);
    current.set_label_colour(drawing_area(), kButtonType[b] == type_ ? kStyleYellow : kStyleWhite);
  }
}

void ConfigSwathControlStyleScreen::update_enter_label() { update_nav_buttons(); }

void ConfigSwathControlStyleScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  // With electric drives the style follows from the type, so a request for the style step is
  // turned into the type step.
  if (item == kStyleStep && electric_drives_) item = kTypeStep;
  const auto add = [&](int value, const char* text, const char* suffix) {
    editor.add_item(value, text, suffix, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  };
  if (item == kStyleStep) {
    editor.open(kStyleStep, selection_mode::kGrid, TextSpec{0, "Swath Control Style", nullptr}.translated(), -1, -1);
    // The limits are narrowed by the current configuration, so the list offers the styles this
    // planter allows rather than the whole name table.
    const auto limits = veltrin::config::limits_for_config(
        &veltrin::config::PlanterConfig_CTSwathControl_control_style_limits, config());
    for (const auto option : limits.options) {
      add(option, kSwathControlStyleLongNames.name(option).translated(), nullptr);
      // Called straight after add(), so the entry marked is the one for the current style.
      if (option == style_) editor.select_last();
    }
  } else if (item == kTypeStep && style_ == Swath::CONTROL_ROW_CLUTCHES && !electric_drives_) {
    // No list opens here because the buttons take its place; the item passed is still the type
    // step, which is what button_form() tests for.
    editor.open(kTypeStep, selection_mode::kClosed, nullptr, -1, -1);
  } else if (item == kTypeStep) {
    const char* title =
        style_ == Swath::CONTROL_DRIVELINE_DISCONNECTS ? "Swath Disconnect Style" : "Swath Control Style";
    editor.open(kTypeStep, selection_mode::kGrid, TextSpec{0, title, nullptr}.translated(), -1, -1);
    // A disabled planter with electric drives is offered the kRotor types, so picking one turns
    // swath control on without a style step.
    const auto shown_style = electric_drives_ && style_ == Swath::CONTROL_DISABLED
                                 ? Swath::CONTROL_KROTOR
                                 : static_cast<Swath::ControlStyle>(style_);
    const auto limits = veltrin::config::swath_clutch_type_limits(shown_style);
    for (const auto option : limits.options) {
      const std::string name = kSwathClutchTypeLongNames.name(option).translated();
      const std::string harness = kSwathHarnessNames.name(option).translated();
      add(option, name.c_str(), harness.empty() ? nullptr : harness.c_str());
      // Without electric drives, a Disabled style leaves every entry unmarked, whatever type the
      // configuration still holds.
      if (option == type_ && (electric_drives_ || style_ != Swath::CONTROL_DISABLED)) editor.select_last();
    }
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  // Runs after the editor has opened because button_form() depends on the active step.
  show_buttons();
  update_enter_label();
}

// With electric drives the type alone settles the style: the disabled type gives Disabled and any
// other gives kRotor. Style and type go out in a single call, so they reach the configuration as a
// pair. A nonzero outcome keeps the window open on the type step; otherwise it closes.
int ConfigSwathControlStyleScreen::choose_type(int type, EditResult* result) {
  auto style = static_cast<Swath::ControlStyle>(style_);
  if (electric_drives_) style = type == Swath::CLUTCH_TYPE_DISABLED ? Swath::CONTROL_DISABLED : Swath::CONTROL_KROTOR;
  const ValidationResult verdict = veltrin::config::set_swath_control_style_and_clutch_type(
      setup_change_set(), style, static_cast<Swath::ClutchType>(type));
  if (edit_outcome(verdict, kTypeStep, result) != 0) return kTypeStep;
  show_previous_window(1);
  return kTypeStep;
}

int ConfigSwathControlStyleScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                                EditResult* result) {
  SelectionWindow& editor = selection_window();
  if (item == kStyleStep) {
    if (row < 0) return item;
    const int chosen = editor.item_value(row);
    if (chosen < 0 || chosen > Swath::CONTROL_KROTOR) return item;
    // Kept locally at once because the type step that may follow is built from it, before the
    // configuration shows the new style.
    style_ = chosen;
    const ValidationResult verdict =
        veltrin::config::set_swath_control_control_style(setup_change_set(), static_cast<Swath::ControlStyle>(chosen));
    if (edit_outcome(verdict, item, result) != 0) return item;
    // Row clutches and driveline disconnects still need a type, so the chooser goes on; the other
    // styles are complete and close the window.
    if (chosen == Swath::CONTROL_ROW_CLUTCHES || chosen == Swath::CONTROL_DRIVELINE_DISCONNECTS) return kTypeStep;
    show_previous_window(1);
    return item;
  }
  if (item != kTypeStep) return item;
  // In the button form the row is ignored and the button index picks the type, for example button
  // 4 gives type 4 and button 2 gives type 2.
  if (button_form()) {
    if (button_index < 0 || button_index >= kButtons) return item;
    return choose_type(kButtonType[button_index], result);
  }
  if (row < 0) return item;
  return choose_type(editor.item_value(row), result);
}

// Confirming without a new choice writes nothing: it moves on to the type step where the style has
// one, and closes the window otherwise.
int ConfigSwathControlStyleScreen::apply_value(int item, const char*, int, double, EditResult*) {
  if (item == kStyleStep && (style_ == Swath::CONTROL_ROW_CLUTCHES || style_ == Swath::CONTROL_DRIVELINE_DISCONNECTS)) {
    return kTypeStep;
  }
  show_previous_window(1);
  return item;
}

void ConfigSwathControlStyleScreen::browse_enter() { show_previous_window(1); }

int ConfigSwathControlStyleScreen::scroll(int, int) { return 0; }

void ConfigSwathControlStyleScreen::back() {
  // Electric drives have no style step to return to, so for them going back from the types leaves
  // the window.
  if (step() == kTypeStep && !electric_drives_) {
    select_item(kStyleStep, -1, 0);
    return;
  }
  show_previous_window(1);
}

void ConfigSwathControlStyleScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kStyleBackground, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  draw_frame(cr);
}

}  // namespace Gui
