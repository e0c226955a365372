/*
 * Summarises the planter configuration on a group of buttons and leads to the setup window behind
 * the one pressed. show_screen subscribes to the data and picks the title; update then reads the
 * configuration, decides which of the overlapping buttons are visible and fills in their value
 * lines. Buttons with a window number in the table get no handling in apply_choice, which deals
 * with the swath buttons because that press can be refused. Whether the drives are electric is
 * asked afresh from the configuration and steers the visible buttons, the up and down labels and
 * what those two keys open, so these places have to agree.
 */
#include "gui/lintrel/setup/config_lintrel_screen.h"

#include <gtk/gtk.h>

#include <cmath>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/text/enum_names/enum_names.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using LintrelHub = ConfigLintrelScreen;
using HubDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using HubSerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using HubPlanter = veltrin::config::PlanterConfig_Planter;

constexpr uint32_t kHubConfigMask = 0x400 | 0x1000;
constexpr int kHubShown = 10;
constexpr int kHubValueLayout = 1;
constexpr int kHubTwoLineLayout = 2;
constexpr int kHubSidedressMode = 2;
constexpr int kHubCountedDriveSections = 6;
constexpr int kHubCountedSerialDrives = 4;
constexpr int kHubTextColour = 0;
constexpr int kHubActiveColour = 8;
constexpr double kHubCentimetresPerInch = 2.54;
constexpr int kPlanterConfigWindow = 21;
constexpr int kDriveMotorWindow = 40;
constexpr int kGpsSelectionWindow = 22;
constexpr int kSystemsWindow = 63;
constexpr int kOrientationWindow = 62;
constexpr int kKRotorAdvancedWindow = 114;
constexpr int kLintrelAdvancedWindow = 48;
constexpr int kSwathSetupWindow = 36;
constexpr Rect kHubDiagramRect{6, 151, 528, 320};
constexpr RgbColor kHubNoneBackground{1, 1, 0};
constexpr RgbColor kHubDoneBackground{0, 1, 0};

// Builds one table row in the shared hub style. A window of -1 names no target, so a press on such
// a button has an effect here only if apply_choice handles its index.
SettingButtonDescriptor hub_button(int32_t index, Rect rect, TextSpec label, int32_t layout, int32_t window) {
  return {index, kHubShown, rect, label, TextArg(), layout, {}, window, -1, -1, nullptr, 0};
}

// Rows 1 and 3 share one rectangle, and so do rows 2 and 4; update hides one of each pair. The row
// order has to match the button constants in the header, since button(i) and apply_choice use the
// same numbers.
const std::array<SettingButtonDescriptor, LintrelHub::kButtons> kLintrelHubButtons = {{
    hub_button(0, {0, 0, 133, 94}, {0, "Planter Info", nullptr}, kHubTwoLineLayout, kPlanterConfigWindow),
    hub_button(1, {135, 0, 133, 94}, {0, "Motor\nConfiguration", nullptr}, kHubValueLayout, kDriveMotorWindow),
    hub_button(2, {270, 0, 133, 94}, {0, "Swath\nConfiguration", nullptr}, kHubValueLayout, -1),
    hub_button(3, {135, 0, 133, 94}, {0, "Population\nControl Setup", nullptr}, kLabelOnlyLayout, kDriveMotorWindow),
    hub_button(4, {270, 0, 133, 94}, {0, "Swath\nControl Setup", nullptr}, kLabelOnlyLayout, -1),
    hub_button(5, {405, 0, 133, 94}, {0, "GPS\nOffsets", nullptr}, kHubValueLayout, kGpsSelectionWindow),
    hub_button(6, {0, 96, 538, 332}, {}, kLabelOnlyLayout, -1),
}};

// The tests run from the narrowest to the widest: wPrism has to come before the check that accepts
// kPrism and wPrism alike, or it would get the kPrism title. Whatever matches none of them is
// titled as Lintrel.
TextSpec hub_title(const PlanterConfig& config) {
  if (config.planter().drive_system() == HubPlanter::DRIVE_SYSTEM_WPRISM) return {0, "wPrism Setup", nullptr};
  if (veltrin::config::is_kprism_or_wprism_drive(config)) return {0, "kPrism Select Setup", nullptr};
  if (ThreadComm::has_electric_drives(config)) return {0, "kRotor Setup", nullptr};
  return {0, "Lintrel Setup", nullptr};
}

// Adds up drives from two lists with different tests: a drive section counts unless it is
// disabled, a serial drive only when it is enabled. Entries past the sixth section or the fourth
// serial drive are ignored. With three sections, one of them disabled, and one enabled serial
// drive, the result is 2 + 1 = 3.
int drives_in_use(const PlanterConfig& config) {
  int count = 0;
  const auto& sections = veltrin::config::active_drive_sections(config);
  for (int i = 0; i < sections.size() && i < kHubCountedDriveSections; ++i) {
    if (sections.Get(i).state() != HubDriveSection::VR_DRIVE_STATE_DISABLED) ++count;
  }
  const auto& serials = veltrin::config::active_serial_drives(config);
  for (int i = 0; i < serials.size() && i < kHubCountedSerialDrives; ++i) {
    if (serials.Get(i).state() == HubSerialDrive::VR_SERIAL_STATE_ENABLED) ++count;
  }
  return count;
}

// Treats the offsets as entered once at most one of the three x values is exactly zero, because a
// single zero can be a real measurement. Values of 0, 12 and 30 count as done; 0, 0 and 30 do not.
// The sign of an offset plays no part.
bool gps_offsets_done(const PlanterConfig& config) {
  int zeros = 0;
  for (float x : {config.tractor().hitch_offset().x(), config.planter().exit1_offset().x(),
                  config.planter().planter_offset().x()}) {
    if (x == 0.0f) ++zeros;
  }
  return zeros < 2;
}

}  // namespace

ConfigLintrelScreen::ConfigLintrelScreen(int32_t window_id)
    : ConfigScreen(window_id), diagram_(true, false, false, false, false) {
  set_setting_buttons(kLintrelHubButtons.data(), buttons_.data(), kButtons);
  // These three boxes switch between a normal and an alternate look through set_value_line. The
  // alternate one is black on yellow; the GPS box also gets a green normal look, so that "Done"
  // stands out.
  for (int b : {kMotorButton, kSwathButton, kGpsButton}) {
    button(b).value_box().set_alternate_colors(kHubNoneBackground, kBlack);
  }
  button(kGpsButton).value_box().set_appearance(1, 1, 0, kHubDoneBackground, kBlack);
}

ConfigLintrelScreen::~ConfigLintrelScreen() {
  // The subscription made in show_screen holds this object's address, so it has to end before the
  // object does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigLintrelScreen::config() const {
  // Without data the default instance stands in, so callers can read fields without a null check
  // and see default values.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

bool ConfigLintrelScreen::electric_drives() const { return ThreadComm::has_electric_drives(config()); }

void ConfigLintrelScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  if (data) data->register_subscriber(this, window_id(), kHubConfigMask, 0, 0, 0);
  // The title is chosen here and not in update, so a drive system changed while the screen is open
  // shows in the title at the next show.
  set_title(TextArg(hub_title(config())));
}

void ConfigLintrelScreen::set_value_line(TextBox& box, const TextArg& text, bool none) {
  box.set_text(drawing_area(), text);
  if (none) {
    box.set_invalid();
  } else {
    box.set_valid();
  }
}

// Brings the whole screen in line with the configuration. Without data the units, the sidedress
// flag and the diagram's configuration keep their last values, while the texts fall back to the
// default configuration.
void ConfigLintrelScreen::update(GuiData data, int redraw) {
  if (data) {
    metric_ = data->display_config().display_units == 1;
    sidedress_ = data->system_mode_is_2();
    diagram_.set_configuration(data->config().config);
  }
  diagram_.update();
  GtkWidget* widget = drawing_area();
  const PlanterConfig& planter_config = config();
  const bool electric = electric_drives();
  // The two pairs get opposite styles from the same flag, so one button of each shared rectangle
  // is visible at a time.
  button(kPopulationButton).set_style(widget, electric ? kHubShown : kHiddenButtonStyle, 0);
  button(kSwathSetupButton).set_style(widget, electric ? kHubShown : kHiddenButtonStyle, 0);
  button(kMotorButton).set_style(widget, electric ? kHiddenButtonStyle : kHubShown, 0);
  button(kSwathButton).set_style(widget, electric ? kHiddenButtonStyle : kHubShown, 0);

  const auto& planter = planter_config.planter();
  button(kPlanterButton)
      .value_box()
      .set_text(widget, TextArg(veltrin::config::planter_make_names.name(planter.make())));
  // Row spacing is stored in inches. The metric value is cut, not rounded: 30 inches become 76.2
  // cm and show as 76, so 16 rows read "16 r 76", or "16 r 30" in inches.
  const double spacing = metric_ ? planter.row_spacing() * kHubCentimetresPerInch : planter.row_spacing();
  const std::string rows = format_with_numbers(TextSpec{0, "%d r %d", nullptr}, static_cast<int>(planter.num_rows()),
                                               static_cast<int>(std::trunc(spacing)));
  button(kPlanterButton).units_box().set_text(widget, TextArg(rows.c_str()));

  const TextSpec none{0, "None", nullptr};
  const int drives = drives_in_use(planter_config);
  // The formatted string is kept in a named variable so that the pointer taken from it stays valid
  // during the call below.
  const std::string drive_text = format_with_number(TextArg("%d"), drives);
  set_value_line(button(kMotorButton).value_box(), drives == 0 ? TextArg(none) : TextArg(drive_text.c_str()),
                 drives == 0);
  const auto& swath = planter_config.swath_control();
  // Swath control has to be switched on and have at least one section; a section count left over
  // under a disabled style still reads "None".
  const bool sections = swath.control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED &&
                        swath.section_count() != 0;
  const std::string section_text = format_with_number(TextArg("%d"), static_cast<int>(swath.section_count()));
  set_value_line(button(kSwathButton).value_box(), sections ? TextArg(section_text.c_str()) : TextArg(none),
                 !sections);
  const bool done = gps_offsets_done(planter_config);
  set_value_line(button(kGpsButton).value_box(), done ? TextArg(TextSpec{0, "Done", nullptr}) : TextArg(none), !done);
  update_enter_label();
  if (redraw == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void ConfigLintrelScreen::update_enter_label() {
  update_nav_buttons();
  // While an editor item is active the up and down labels belong to it, so the hub's own labels
  // must not overwrite them.
  if (selection_window().active_item() != 0) return;
  if (electric_drives()) {
    set_up_button(TextArg(), kHubTextColour, 0);
    set_down_button(TextArg(TextSpec{0, "Advanced\nSetup", nullptr}), kHubTextColour, 0);
  } else {
    // The orientation screen stores 1 to 12, so 0 or less means that none has been chosen; the
    // active colour then draws attention to the up button.
    const bool undefined = config().lintrel().orientation() <= 0;
    set_up_button(TextArg(TextSpec{0, "LNM\nDirection", nullptr}), undefined ? kHubActiveColour : kHubTextColour, 0);
    set_down_button(TextArg(), kHubTextColour, 0);
  }
}

void ConfigLintrelScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// Compares against both swath buttons because the drive type decides which one is visible. In
// sidedress mode the press ends in a popup and no window opens. The item is returned unchanged on
// every path.
int ConfigLintrelScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index != kSwathButton && button_index != kSwathSetupButton) return item;
  if (sidedress_) {
    Popup popup;
    popup.set_text(TextSpec{0, "Swath control is not permitted in Sidedress mode.", nullptr});
    popup.post();
    return item;
  }
  show_window(kSwathSetupWindow, -1, -1, 1, -1);
  return item;
}

int ConfigLintrelScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigLintrelScreen::browse_enter() { show_window(kSystemsWindow, -1, -1, 1, -1); }

void ConfigLintrelScreen::browse_up() {
  // Repeats the conditions under which update_enter_label offers the module direction, so the key
  // does nothing while its label is blank or an item is active.
  if (!electric_drives() && selection_window().active_item() == 0) show_window(kOrientationWindow, -1, -1, 1, -1);
}

void ConfigLintrelScreen::browse_down() {
  if (electric_drives()) {
    // Electric drives reach their advanced window with one press. Otherwise the down key has to
    // have been released at least kServiceChainDownReleases times, and below that count nothing
    // happens.
    show_window(kKRotorAdvancedWindow, 0, 0, 1, -1);
  } else if (down_release_count() >= kServiceChainDownReleases) {
    show_window(kLintrelAdvancedWindow, 0, 0, 1, -1);
  }
}

int ConfigLintrelScreen::scroll(int, int) { return 0; }

void ConfigLintrelScreen::back() { show_previous_window(1); }

void ConfigLintrelScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kHubShown, 0);
  draw_setting_buttons(cr);
  // The diagram is painted after the buttons because it lies over the large label-less button,
  // which would otherwise cover it.
  diagram_.draw(cr, kHubDiagramRect.x, kHubDiagramRect.y, kHubDiagramRect.w, kHubDiagramRect.h);
  draw_frame(cr);
}

}  // namespace Gui
