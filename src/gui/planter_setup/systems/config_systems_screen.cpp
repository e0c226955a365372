/*
 * Lays out eleven picture buttons and their captions from constant tables, then decides on each
 * update which of them show and which may be pressed. Three places on the screen hold two buttons
 * with the same rectangle, so update shows one of each pair and hides and disables the other.
 * show_screen subscribes for changes; update reads the system info and the configuration, and
 * keeps the planter control flag that the Enter, up and down labels and handlers act on later. A
 * press arrives at apply_choice, which finds the window in the same table the buttons were built
 * from.
 */
#include "gui/planter_setup/systems/config_systems_screen.h"

#include <gtk/gtk.h>

#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/planter_feature_packets.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility_Product;
using SystemsScreen = ConfigSystemsScreen;

constexpr uint32_t kSystemStatusMask = 0x40000;
constexpr int kSystemsTab = 1;
constexpr int kPictureStyle = 11;
constexpr int kSystemsBackgroundStyle = 10;
constexpr int kSystemsTextColour = 1;
constexpr int kSystemsPlainState = 0;
constexpr int kTestStandMode = 4;
constexpr int kSystemsSidedressMode = 2;
constexpr Rect kSystemsContentBelowTabs{1, 97, 538, 382};
constexpr RgbColor kSystemsPanelColour{0.4, 0.10588, 0.09412};
// The first panel lies behind both columns of setup buttons, the other two behind the calibration
// and health-checks buttons.
constexpr Rect kSystemsPanels[] = {{65, 110, 280, 350}, {390, 110, 130, 146}, {390, 314, 130, 146}};
// The planter control system's byte among the feature status bytes.
constexpr std::size_t kPlanterControlFeature =
    offsetof(ThreadComm::DcPlanterFeatureStatusPacket, pc) - offsetof(ThreadComm::DcPlanterFeatureStatusPacket, srm);
// Either bit alone counts as detected: 0x02 & 0x03 is 2, while a status byte of 0x04 gives 0.
constexpr uint8_t kDetectedBits = 0x03;
constexpr int kPlanterControlDiagWindow = 136;
constexpr int kCcsDiagWindow = 138;
constexpr int kVacuumDiagWindow = 137;

// Caption boxes.
constexpr int kNimbrelCaption = 5;
constexpr int kRumsCaption = 6;
constexpr int kLiquidCaption = 7;
constexpr int kInsecticideCaption = 8;
constexpr int kKDoseCaption = 9;
constexpr int kLintrelCaption = 10;
constexpr int kCalibrationCaption = 11;

struct SystemsButtonRow {
  Rect rect;
  const char* picture;
  int window;
};

// A row's place is the button index from the header, so the two must change together. Rows with
// the same rectangle (2 and 8, 3 and 5, 4 and 6) are alternatives for one place.
const SystemsButtonRow kSystemsButtonRows[SystemsScreen::kButtons] = {
    {{92, 110, 94, 79}, "./images/SystemsGPS.png", 22},
    {{92, 210, 94, 79}, "./images/SystemsDisplay.png", 52},
    {{92, 310, 94, 79}, "./images/SystemsNimbrel.png", 20},
    {{218, 110, 94, 79}, "./images/SystemsRUMs.png", 7},
    {{218, 210, 94, 79}, "./images/SystemsLNLiquid.png", 40},
    {{218, 110, 94, 79}, "./images/SystemKRotorInsecticide.png", 28},
    {{218, 210, 94, 79}, "./images/SystemSrmLiquid.png", 183},
    {{218, 310, 94, 79}, "./images/SystemsLintrel.png", 26},
    {{92, 310, 94, 79}, "./images/SystemsRUMs.png", 7},
    {{408, 110, 94, 79}, "./images/SystemsCalButton.png", 17},
    {{408, 310, 94, 79}, "./images/SystemsHealthCheckButton.png", 43},
};

// The index serves both as the button's id and as its row in the table. The window stays out of
// the descriptor; apply_choice reads it from the row after a press.
SettingButtonDescriptor picture_row(int32_t index) {
  const SystemsButtonRow& row = kSystemsButtonRows[index];
  return {index, kPictureStyle, row.rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, row.picture, 1};
}

// picture_row reads kSystemsButtonRows while this table is initialised, so the rows must stay
// defined above it.
const std::array<SettingButtonDescriptor, SystemsScreen::kButtons> kSystemsButtons = {{
    picture_row(0),
    picture_row(1),
    picture_row(2),
    picture_row(3),
    picture_row(4),
    picture_row(5),
    picture_row(6),
    picture_row(7),
    picture_row(8),
    picture_row(9),
    picture_row(10),
}};

TextBoxDescriptor heading_row(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 18, 16, 0, 0, kBlack, kWhite, {}};
}

TextBoxDescriptor caption_row(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 15, 12, 0, 0, kBlack, kWhite, {}};
}

// Each id equals its place in the array, which is how show_box and set_box_text find a box. Setup
// captions start 4 right of and 53 below their button's corner (92, 110 gives 96, 163); those of
// the two right-hand buttons start 60 below. The place at 92, 310 has one box, 5, for both of its
// buttons, so its text has to follow the button shown.
const std::array<TextBoxDescriptor, SystemsScreen::kTextBoxes> kSystemsTextBoxes = {{
    heading_row(0, "Setup", {65, 62, 280, 42}),
    heading_row(1, "Calibration", {390, 62, 130, 42}),
    heading_row(2, "Health Checks", {390, 263, 130, 42}),
    caption_row(3, "GPS", {96, 163, 86, 16}),
    caption_row(4, "Display", {96, 263, 86, 16}),
    caption_row(5, "Nimbrel", {96, 363, 86, 16}),
    caption_row(6, "RUMs", {222, 163, 86, 16}),
    caption_row(7, "LN Liquid", {222, 263, 86, 16}),
    caption_row(8, "Insecticide", {222, 163, 86, 16}),
    caption_row(9, "kDose", {222, 263, 86, 16}),
    caption_row(10, "Lintrel", {222, 363, 86, 16}),
    caption_row(11, "Calibration", {412, 170, 86, 16}),
    caption_row(12, "Health Checks", {412, 370, 86, 16}),
}};

// A caller with a single style to look for passes it twice.
bool first_products_use(const PlanterConfig& config, PlanterConfig_Fertility_Product::ControlStyle a,
                        PlanterConfig_Fertility_Product::ControlStyle b) {
  const auto& products = config.fertility().product();
  // Only the first two products count: a match on a third is ignored, and an empty list gives
  // false.
  for (int i = 0; i < products.size() && i < 2; ++i) {
    if (products[i].control_style() == a || products[i].control_style() == b) return true;
  }
  return false;
}

}  // namespace

ConfigSystemsScreen::ConfigSystemsScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kSystemsTextBoxes) {
  set_setting_buttons(kSystemsButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
}

// The registration made in show_screen holds this pointer, so it must end before the object does.
ConfigSystemsScreen::~ConfigSystemsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int ConfigSystemsScreen::button_window(int i) { return i >= 0 && i < kButtons ? kSystemsButtonRows[i].window : -1; }

void ConfigSystemsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  for (SettingButton& button : buttons_) button.set_widget(drawing_area());
  set_title(TextSpec{0, "Setup & Calibration", nullptr});
  set_tab_bar(1, kSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kSystemStatusMask, 0, 0, 0);
}

// Hiding changes only the style, not whether the button is valid, so update pairs it with a
// disabling of the hidden button. The index is not checked.
void ConfigSystemsScreen::show_button(int i, bool shown) {
  buttons_[static_cast<std::size_t>(i)].set_style(drawing_area(), shown ? kPictureStyle : kHiddenButtonStyle, 0);
}

// Returns early when nothing changes, so repeated updates queue no needless redraw. Without a
// drawing area the new state is still kept, and only the redraw is left out.
void ConfigSystemsScreen::enable_button(int i, bool enabled) {
  SettingButton& button = buttons_[static_cast<std::size_t>(i)];
  if (button.is_valid() == enabled) return;
  button.set_validity(enabled);
  if (drawing_area() != nullptr) {
    const Rect& r = button.rect();
    gtk_widget_queue_draw_area(drawing_area(), r.x, r.y, r.w, r.h);
  }
}

void ConfigSystemsScreen::show_box(int i, bool shown) { text_boxes_[static_cast<std::size_t>(i)].set_hidden(!shown); }

void ConfigSystemsScreen::set_box_text(int i, const char* text) {
  text_boxes_[static_cast<std::size_t>(i)].set_text(drawing_area(), TextSpec{0, text, nullptr});
}

void ConfigSystemsScreen::update(GuiData data, int first) {
  if (!data) return;
  const system_info_data& info = data->live().system_info;
  const PlanterConfig& config = data->config().config.config();
  const bool test_stand = info.system_mode == kTestStandMode;
  const bool sidedress = info.system_mode == kSystemsSidedressMode;
  // On a test stand down force counts as absent, even when the option that allows setup of missing
  // hardware is set.
  const bool down_force = !test_stand && (down_force_control_available(info) || opt::d_allow_setup_missing != 0);
  const bool electric = ThreadComm::has_electric_drives(config);
  const bool prism = veltrin::config::is_kprism_or_wprism_drive(config);
  const bool wprism = config.planter().drive_system() == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
  // Kept in a member because the labels and the browse handlers read it after this update has
  // ended.
  planter_control_ = (info.feature_status[kPlanterControlFeature] & kDetectedBits) != 0;
  const bool kalvorn =
      config.down_force().down_force_system() == veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  const bool kdose = veltrin::config::fertility_has_srm_liquid(config.fertility()) ||
                     first_products_use(config, PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD,
                                        PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE);
  const bool meridox = veltrin::config::has_meridox_system(config.fertility()) ||
                       first_products_use(config, PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX,
                                          PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX);
  const bool insecticide =
      config.insecticide().insecticide_system() == veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
  // Must be worked out before the next line overwrites the remembered state, or a change of down
  // force hardware would never be noticed.
  const bool redraw = first != 0 || down_force != down_force_hardware_;
  down_force_hardware_ = down_force;

  // The place at 218, 110.
  show_button(kRumsButton, !insecticide);
  show_button(kInsecticideButton, insecticide);
  enable_button(kInsecticideButton, insecticide);
  show_box(kRumsCaption, !insecticide);
  show_box(kInsecticideCaption, insecticide);
  // The text is left alone while insecticide has the place, since this caption is hidden then.
  if (!insecticide) set_box_text(kRumsCaption, kalvorn || electric ? "Load Cells" : "RUMs");

  // The place at 92, 310.
  const bool lower_rums = !kalvorn && !down_force && insecticide;
  // Insecticide takes the usual place of the RUMs button, so RUMs moves down here, but only if
  // neither Kalvorn nor down force hardware needs the Nimbrel button. With down force present and
  // insecticide configured, neither RUMs button shows.
  show_button(kLowerRumsButton, lower_rums);
  enable_button(kLowerRumsButton, lower_rums);
  show_button(kNimbrelButton, !lower_rums);
  // One box serves both buttons of this place. Kalvorn comes first; it also rules out lower_rums,
  // so the two cases cannot clash.
  set_box_text(kNimbrelCaption, kalvorn ? "Kalvorn" : lower_rums ? (electric ? "Load Cells" : "RUMs") : "Nimbrel");

  // wPrism is tested before the combined kPrism or wPrism check, which would otherwise caption it
  // kPrism Select.
  set_box_text(kLintrelCaption, !electric ? "Lintrel" : wprism ? "wPrism" : prism ? "kPrism Select" : "kRotor");
  set_box_text(kCalibrationCaption, "Calibration");

  // Enabling by mode.
  enable_button(kGpsButton, !test_stand);
  for (int i : {kRumsButton, kCalibrationButton, kHealthChecksButton}) enable_button(i, !test_stand && !sidedress);
  // Has to follow the loop, which enables the RUMs button by mode alone and would leave it enabled
  // while hidden under the insecticide button.
  if (insecticide) enable_button(kRumsButton, false);
  // When the lower RUMs button has this place, down_force is false, so this also disables the
  // hidden Nimbrel button.
  enable_button(kNimbrelButton, down_force && !test_stand && !sidedress);

  // The place at 218, 210.
  if (!kdose && !meridox) {
    show_button(kKDoseButton, false);
    enable_button(kKDoseButton, false);
    show_box(kKDoseCaption, false);
    show_box(kLiquidCaption, true);
    show_button(kLiquidButton, true);
    // With electric drives the liquid setup opens only in sidedress mode: mode 2 enables it, mode
    // 4 never does. Without them it opens in every mode but the test stand's.
    enable_button(kLiquidButton, !test_stand && (!electric || sidedress));
  } else {
    show_button(kLiquidButton, false);
    enable_button(kLiquidButton, false);
    show_box(kLiquidCaption, false);
    show_button(kKDoseButton, true);
    enable_button(kKDoseButton, true);
    // The order sets the priority: with both kDose and Meridox configured the caption names kDose,
    // and Meridox appears only when no kDose was found.
    set_box_text(kKDoseCaption, veltrin::config::has_kdose_hd_system(config.fertility()) ? "kDose HD"
                                : kdose                                                  ? "kDose"
                                                                                         : "Meridox");
    show_box(kKDoseCaption, true);
  }
  enable_button(kLintrelButton, !test_stand && !sidedress);

  // Comes after planter_control_ is set, because the labels are chosen by it.
  update_enter_label();
  if (redraw && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Painted from back to front: the panels cover the background, and the captions come after the
// buttons because their boxes lie inside the pictures.
void ConfigSystemsScreen::draw(cairo_t* cr) {
  draw_tab_bar(cr);
  draw_button(cr, kSystemsContentBelowTabs, kSystemsBackgroundStyle, 0);
  cairo_save(cr);
  cairo_set_source_rgb(cr, kSystemsPanelColour.red, kSystemsPanelColour.green, kSystemsPanelColour.blue);
  // The three rectangles form one path, so a single fill paints them all; the save and restore
  // keep the panel colour from reaching later drawing.
  for (const Rect& r : kSystemsPanels) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
  cairo_restore(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

void ConfigSystemsScreen::update_enter_label() {
  update_nav_buttons();
  if (planter_control_) {
    set_enter_button(kSystemsTextColour, kSystemsPlainState, TextSpec{0, "Planter\nControl\nSystem", nullptr});
    set_up_button(TextSpec{0, "CCS\nControl", nullptr}, kSystemsTextColour, kSystemsPlainState);
    set_down_button(TextSpec{0, "Vacuum\nControl", nullptr}, kSystemsTextColour, kSystemsPlainState);
  } else {
    // Clears the labels, which may still be there from an update that found planter control
    // hardware.
    enter_box().set_text(drawing_area(), TextArg(""));
    set_up_button(TextArg(), kSystemsTextColour, kSystemsPlainState);
    set_down_button(TextArg(), kSystemsTextColour, kSystemsPlainState);
  }
}

// Whatever the item, the selection window is put in its closed mode, so no editor appears on this
// tab.
void ConfigSystemsScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// Acts on the button index alone. The range check keeps an index such as -1 from reading outside
// the table, and the item is returned unchanged.
int ConfigSystemsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  // The framework hands over only a shown button that may be pressed.
  if (button_index >= 0 && button_index < kButtons) show_window(kSystemsButtonRows[button_index].window, -1, -1, 1, -1);
  return item;
}

int ConfigSystemsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// Does nothing without planter control hardware, in step with the blank label; browse_up and
// browse_down follow the same rule.
void ConfigSystemsScreen::browse_enter() {
  if (planter_control_) show_window(kPlanterControlDiagWindow, -1, -1, 1, -1);
}

void ConfigSystemsScreen::browse_up() {
  if (planter_control_) show_window(kCcsDiagWindow, -1, -1, 1, -1);
}

void ConfigSystemsScreen::browse_down() {
  if (planter_control_) show_window(kVacuumDiagWindow, -1, -1, 1, -1);
}

int ConfigSystemsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
