/*
 * Lets the operator choose the run screen's view, its strip chart and auto scroll. The constructor
 * binds two static tables to the button and text box arrays, show_screen attaches the widget and
 * subscribes, and update recolours the labels from the settings, the current view and the live
 * record. A choice ends in apply_choice, which changes the setting or the strip and then opens the
 * next window. Both share sidedress_: update sets it, and apply_choice uses it to refuse chart and
 * auto scroll choices.
 */
#include "gui/dashboard/layout/config_dash_view_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config_manager/display_settings.h"
#include "gui/config_screen/setup_screen_tables.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Fertility_Product;

constexpr uint32_t kDashViewMask0 = 0xC00;
// Zero stands for scrolling on, so this setting must be compared with the named values and not
// tested for truth.
constexpr int kDashboardAutoscrollOn = 0;
constexpr int kDashboardAutoscrollOff = 1;
constexpr int kChartButtonCount = 12;
// The hidden chart buttons 17 and 18 stand for Population.
constexpr int32_t kHiddenChartTile = 63;
constexpr RgbColor kCurrentYellow{1, 1, 0};
constexpr RgbColor kUnavailableGrey{0.5, 0.5, 0.5};
constexpr const char* kSidedressMessage = "In Sidedress Mode, the LN Liquid DUV is required at all times.";

// Indexed by button number less 5: button 7 is entry 2, tile 68. The order follows the chart
// buttons in kDashViewButtons, so both tables must change together.
constexpr std::array<int32_t, kChartButtonCount> kChartTiles = {63, 64, 68, 71, 65, 67, 70, 72, 62, 66, 73, 74};

// The ids equal the array positions, and the button constants of the header index this table.
// Buttons 0 to 4 have no label of their own; their words come from kDashViewTextBoxes.
const std::array<SettingButtonDescriptor, kDashViewButtonCount> kDashViewButtons = {{
    label_button(0, kPressButtonStyle, {10, 7, 170, 94}, nullptr),
    label_button(1, kPressButtonStyle, {10, 110, 170, 94}, nullptr),
    label_button(2, kPressButtonStyle, {378, 16, 154, 82}, nullptr),
    label_button(3, kPressButtonStyle, {378, 114, 154, 82}, nullptr),
    label_button(4, kPressButtonStyle, {208, 114, 154, 82}, nullptr),
    label_button(5, kPressButtonStyle, {8, 260, 98, 48}, "Population"),
    label_button(6, kPressButtonStyle, {113, 260, 98, 48}, "Singulation"),
    label_button(7, kPressButtonStyle, {218, 260, 98, 48}, "Down\nForce"),
    label_button(8, kPressButtonStyle, {323, 260, 98, 48}, "Economic\nLoss"),
    label_button(9, kPressButtonStyle, {428, 260, 98, 48}, "Good\nRide"),
    label_button(10, kPressButtonStyle, {8, 316, 98, 48}, "Good\nSpacing"),
    label_button(11, kPressButtonStyle, {113, 316, 98, 48}, "Vacuum"),
    label_button(12, kPressButtonStyle, {218, 316, 98, 48}, "Live\nSeeds"),
    label_button(13, kPressButtonStyle, {323, 316, 98, 48}, "Nimbrel"),
    label_button(14, kPressButtonStyle, {428, 316, 98, 48}, "SRI"),
    label_button(15, kPressButtonStyle, {8, 372, 98, 48}, "kDose\nproduct 1"),
    label_button(16, kPressButtonStyle, {113, 372, 98, 48}, "kDose\nproduct 2"),
    label_button(17, kHiddenButtonStyle, {218, 372, 98, 48}, nullptr),
    label_button(18, kHiddenButtonStyle, {323, 372, 98, 48}, nullptr),
    label_button(19, kPressButtonStyle, {428, 372, 98, 48}, "Auto\nScroll"),
}};

const std::array<TextBoxDescriptor, kDashViewTextBoxCount> kDashViewTextBoxes = {{
    white_text_box(0, "Classic Dash View", {8, 68, 170, 30}, 14, 12),
    white_text_box(1, "Full Map View", {8, 171, 170, 30}, 14, 12),
    white_text_box(2, "Configure", {208, 34, 154, 46}, 18, 16),
    white_text_box(3, "Configure\nDashboard\nButtons", {432, 16, 96, 82}, 14, 12),
    white_text_box(4, "Configure\nClassic\nDashboard", {432, 114, 96, 82}, 14, 12),
    white_text_box(5, "Configure\nFull Map", {262, 114, 96, 82}, 14, 12),
    white_text_box(6, "Dashboard Minichart", {0, 218, 540, 40}, 18, 16),
}};

constexpr char kQuarterMapImage[] = "./images/DashViewQuarterMap.png";
constexpr char kFullMapImage[] = "./images/DashViewFullMap.png";
constexpr char kDashViewButtonsImage[] = "./images/DashViewButtons.png";

// Both map layouts count as the map view for the highlight, whereas apply_choice tests for the
// medium one alone.
bool map_view(int layout) { return layout == kLayoutMediumMap || layout == kLayoutLargeMap; }

}  // namespace

// Buttons 17 and 18 arrive here as 12 and 13, past the table, and so get tile 63 just as button 5
// does.
int32_t dash_view_button_tile(int index) {
  if (index < 0 || index >= kChartButtonCount) return kHiddenChartTile;
  return kChartTiles[static_cast<std::size_t>(index)];
}

// The inverse lookup: tile 70 is found at index 6 and gives button 11, while tile 69 is not in the
// table and gives button 5.
int dash_view_tile_button(int32_t tile) {
  for (int index = 0; index < kChartButtonCount; ++index) {
    if (kChartTiles[static_cast<std::size_t>(index)] == tile) return kFirstChartButton + index;
  }
  return kFirstChartButton;
}

ConfigDashViewScreen::ConfigDashViewScreen(int32_t window_id)
    : ConfigScreen(window_id),
      text_box_rows_(kDashViewTextBoxes),
      images_{{GuiImage(kQuarterMapImage, 62, 67, -1, -1), GuiImage(kFullMapImage, 62, 170, -1, -1),
               GuiImage(kDashViewButtonsImage, 400, 82, -1, -1), GuiImage(kQuarterMapImage, 390, 186, 50, 39),
               GuiImage(kFullMapImage, 220, 186, 50, 39)}} {
  // The arrays are members, constructed after the base class, so the base can receive them only
  // here in the body.
  set_setting_buttons(kDashViewButtons.data(), buttons_.data(), kDashViewButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kDashViewTextBoxCount);
}

// show_screen registers this object by pointer, so it has to be taken off the subscriber list
// before it is destroyed. The data may be gone by then, hence the test.
ConfigDashViewScreen::~ConfigDashViewScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigDashViewScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // The text boxes get the drawing area once per showing; the setting buttons get it again in
  // every update.
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kDashViewMask0, 0, 0, 0);
  set_title(TextSpec{0, "Dashboard View", nullptr});
}

// The index is not checked, so callers must pass 0 to 19.
void ConfigDashViewScreen::set_label_colour(int index, RgbColor colour) {
  buttons_[static_cast<std::size_t>(index)].label_box().set_appearance(0, 0, 0, kBlack, colour);
}

// Works out every highlight afresh from the data, so no colour depends on what was shown before.
// sidedress_ is refreshed before the colours that read it.
void ConfigDashViewScreen::update(GuiData data, int first) {
  if (!data) return;
  const DisplayConfig& settings = data->display_config();
  sidedress_ = data->live().system_info.system_mode == kSidedressMode;
  for (SettingButton& b : buttons_) b.set_widget(drawing_area());

  const bool map = map_view(settings.dashboard_layout);
  set_label_colour(kClassicViewButton, map ? kWhite : kCurrentYellow);
  set_label_colour(kFullMapViewButton, map ? kCurrentYellow : kWhite);

  // Auto scroll and a fixed chart are shown as alternatives. While scrolling is on, button 19 is
  // yellow and the charts are white; when it is off, button 19 is white and the current chart
  // yellow. Sidedress mode turns all of them grey.
  const bool autoscroll_off = settings.dashboard_autoscroll_mode == kDashboardAutoscrollOff;
  set_label_colour(kAutoScrollButton, sidedress_ ? kUnavailableGrey : autoscroll_off ? kWhite : kCurrentYellow);
  const int current = dash_view_tile_button(data->view());
  for (int i = kFirstChartButton; i <= kLastChartButton; ++i) {
    set_label_colour(i, sidedress_ ? kUnavailableGrey : i == current && autoscroll_off ? kCurrentYellow : kWhite);
  }

  const auto& config = data->config().config.config();
  // Only the label of button 13 follows the configured system; the button selects tile 62 either
  // way.
  const bool kalvorn = config.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  buttons_[kNimbrelChartButton].label_box().set_text(
      drawing_area(), kalvorn ? TextArg(TextSpec{0, "Kalvorn", nullptr}) : TextArg(TextSpec{0, "Nimbrel", nullptr}));
  show_kdose_buttons(*data);

  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Product i belongs to button 15 + i. With one enabled product, button 15 is shown and button 16
// hidden.
void ConfigDashViewScreen::show_kdose_buttons(const GuiDataImpl& data) {
  const auto& fertility = data.config().config.config().fertility();
  for (int i = 0; i < 2; ++i) {
    SettingButton& b = buttons_[static_cast<std::size_t>(kKDoseChartButton1 + i)];
    // The size test has to stand first, because product(i) may only be read below product_size().
    const bool shown = i < fertility.product_size() &&
                       fertility.product(i).control_style() != PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED;
    b.set_style(drawing_area(), shown ? kPressButtonStyle : kHiddenButtonStyle, 0);
    // A hidden button keeps its old label, which is set again as soon as the product is shown.
    if (!shown) continue;
    const std::string& name = fertility.product(i).blend_name();
    // An unnamed product is numbered from 1, so index 0 reads Product 1.
    const std::string label = name.empty() ? format_with_number(TextSpec{0, "Product %d", nullptr}, i + 1) : name;
    b.label_box().set_text(drawing_area(), TextArg(label.c_str()));
  }
}

// Paints back to front: the panel, the dividing lines, the buttons, their texts, the images and
// last the frame. Drawing the panel later would cover the rest.
void ConfigDashViewScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kPanelButtonStyle, 0);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The second move_to starts a new subpath, so a single stroke draws both the horizontal line at
  // y 265 and the vertical one at x 196.
  cairo_move_to(cr, 1, 265);
  cairo_line_to(cr, 541, 265);
  cairo_move_to(cr, 196, 51);
  cairo_line_to(cr, 196, 265);
  cairo_stroke(cr);
  cairo_restore(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  for (GuiImage& image : images_) image.draw(cr);
  draw_frame(cr);
}

void ConfigDashViewScreen::back() { show_previous_window(1); }

void ConfigDashViewScreen::update_enter_label() { update_nav_buttons(); }

void ConfigDashViewScreen::open_editor(int, int) {}

// Returns item unchanged on every path. A return inside the switch leaves this screen open, with a
// message when sidedress mode refuses the choice; a break goes on to show_window, by default to
// the run screen.
int ConfigDashViewScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                       EditResult* result) {
  const GuiData data = gui_data();
  if (!data) return item;
  const DisplayConfig& settings = data->display_config();
  int32_t window = kDashboardWindow;
  switch (button_index) {
    case kClassicViewButton:
      show_classic_dashboard(false, false);
      break;
    case kFullMapViewButton:
      show_full_map_dashboard();
      break;
    case kConfigureButtonsButton:
    case kConfigureClassicButton:
      // Leaves the medium map before opening either layout screen. The large map does not cause a
      // switch here.
      if (settings.dashboard_layout == kLayoutMediumMap) show_classic_dashboard(false, false);
      window = button_index == kConfigureButtonsButton ? kDashboardButtonsWindow : kDashboardLeftButtonsWindow;
      break;
    case kConfigureFullMapButton:
      // Any layout but the medium map, the large map included, is switched to the medium map
      // first.
      if (settings.dashboard_layout != kLayoutMediumMap) show_full_map_dashboard();
      window = kDashboardMapButtonsWindow;
      break;
    case kAutoScrollButton:
      if (sidedress_) {
        result->message = translate(kSidedressMessage);
        return item;
      }
      // This button only turns scrolling on; choosing a chart is what turns it off.
      ThreadComm::set_dashboard_autoscroll_mode(kDashboardAutoscrollOn);
      break;
    default:
      if (button_index < kFirstChartButton || button_index > kLastChartButton) return item;
      if (sidedress_) {
        result->message = translate(kSidedressMessage);
        return item;
      }
      // A chart picked by hand ends auto scroll, and the setting is written only if scrolling was
      // on.
      if (settings.dashboard_autoscroll_mode == kDashboardAutoscrollOn) {
        ThreadComm::set_dashboard_autoscroll_mode(kDashboardAutoscrollOff);
      }
      // Button 9 gives index 4 and tile 65. Passing true records it as the user's strip, to which
      // the run screen returns after an alarm.
      select_strip_tile(dash_view_button_tile(button_index - kFirstChartButton), true);
      break;
  }
  show_window(window, -1, -1, 1, -1);
  return item;
}

int ConfigDashViewScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// Leaves the screen as back does, without changing a setting.
void ConfigDashViewScreen::browse_enter() { show_previous_window(1); }



int ConfigDashViewScreen::scroll(int, int) { return 0; }

}  // namespace Gui
