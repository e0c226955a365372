/*
 * Runs a hub page of three picture buttons whose middle entry follows the system mode. update()
 * copies the live mode and the configured steering type into sidedress_ and steering_type_, and
 * the label, picture path, target window and Up key are then worked out from those copies. An
 * action therefore matches what the page last showed, even if the data has moved on since.
 */
#include "gui/gps_swath/gps/config_gps_setup_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kHubBackground = 10;
constexpr int kHubWhite = 1;
constexpr int kHubGrey = 3;
constexpr int kHubSidedressMode = 2;
constexpr int kHubArticulated = 1;
constexpr int kHubPlanterWindow = 34;
constexpr int kHubSidedressWindow = 111;
constexpr int kHubOffsetCheckWindow = 112;
constexpr double kHubPictureX = 31;
constexpr double kHubPictureY[] = {60, 196, 331};

const char* hub_picture_path(int row, bool sidedress) {
  if (row == 0) return "./images/GpsSetupTractor.png";
  if (row == 1) return sidedress ? "./images/GpsSetupSidedress.png" : "./images/GpsSetupPlanter.png";
  return "./images/GpsSetupComm.png";
}

}  // namespace

ConfigGPSSetupScreen::ConfigGPSSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kGpsSetupSelectionButtons.data(), buttons_.data(), kGpsSetupSelectionButtonCount);
}

ConfigGPSSetupScreen::~ConfigGPSSetupScreen() = default;

void ConfigGPSSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "GPS Setup Selection", nullptr});
  update(data, 1);
}

void ConfigGPSSetupScreen::update(GuiData, int first) {
  bool redraw = first == 1;
  const int sidedress = data() && data()->live().system_info.system_mode == kHubSidedressMode ? 1 : 0;
  if (sidedress != sidedress_) {
    sidedress_ = sidedress;
    // Row 1 is the one row whose path depends on the mode, so its cached picture is let go before
    // the next draw asks for the other file.
    pictures_.release(1);
    button(kPlanterButton)
        .label_box()
        .set_text(drawing_area(), TextSpec{0, sidedress_ == 1 ? "Sidedress Bar" : "Planter", nullptr});
    redraw = true;
  }
  const int steering = data() ? data()->config().config.config().tractor().steering_type() : 0;
  // A steering change needs no redraw flag, because it only affects Up, which update_enter_label()
  // sets up next.
  if (steering != steering_type_) steering_type_ = steering;
  update_enter_label();
  if (redraw && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigGPSSetupScreen::update_enter_label() {
  update_nav_buttons();
  // Grey is only the look of the key. browse_up() tests steering_type_ again and answers a press
  // with a popup.
  set_up_button(TextSpec{0, "GPS\nOffset\nCheck", nullptr}, steering_type_ == kHubArticulated ? kHubGrey : kHubWhite,
                0);
  set_down_button(TextArg(), kHubWhite, 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void ConfigGPSSetupScreen::open_editor(int, int) {
  selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1);
}

// The middle button's window depends on the mode, so it is chosen at the press. Other buttons just
// get their item back unchanged.
int ConfigGPSSetupScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index == kPlanterButton) {
    show_window(sidedress_ == 1 ? kHubSidedressWindow : kHubPlanterWindow, -1, -1, 1, -1);
  }
  return item;
}

int ConfigGPSSetupScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigGPSSetupScreen::browse_enter() { show_previous_window(1); }

void ConfigGPSSetupScreen::browse_up() {
  if (steering_type_ != kHubArticulated) {
    show_window(kHubOffsetCheckWindow, -1, -1, 1, -1);
    return;
  }
  Popup popup;
  popup.set_text(TextSpec{0, "GPS Offset Check is not avaiable for articulated tractors.", nullptr});
  popup.post();
}

int ConfigGPSSetupScreen::scroll(int, int) { return 0; }

void ConfigGPSSetupScreen::back() { show_previous_window(1); }

cairo_surface_t* ConfigGPSSetupScreen::picture(int row) {
  // The range is checked before the cast, since a negative row would become a huge index.
  if (row < 0 || row >= kGpsSetupSelectionButtonCount) return nullptr;
  return pictures_.get(static_cast<std::size_t>(row), hub_picture_path(row, sidedress_ == 1));
}

void ConfigGPSSetupScreen::draw(cairo_t* cr) {
  // Cairo paints over what is already there, so the background goes first and the buttons and
  // frame go on top of the pictures. A picture that cannot be loaded is skipped and its button is
  // still drawn.
  draw_button(cr, kConfigContent, kHubBackground, 0);
  for (int row = 0; row < kGpsSetupSelectionButtonCount; ++row) {
    cairo_surface_t* surface = picture(row);
    if (surface == nullptr) continue;
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, kHubPictureX, kHubPictureY[row]);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  draw_setting_buttons(cr);
  draw_frame(cr);
}

}  // namespace Gui
