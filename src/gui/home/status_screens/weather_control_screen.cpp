/*
 * Shows a fixed picture under three labelled level cells and returns to the previous window when a
 * handled cell is released. The picture is loaded lazily by show_screen, held in picture_ across
 * later shows and freed by the destructor; draw copes with its absence.
 */
#include "gui/home/status_screens/weather_control_screen.h"

#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr const char* kWeatherPicturePath = "./images/WCM.png";
constexpr double kWeatherPictureX = 5;
constexpr double kWeatherPictureY = 5;
constexpr int kWeatherPanelStyle = 10;
constexpr int kWeatherSevereColour = 0;
constexpr int kWeatherMediumColour = 8;
constexpr int kWeatherLightColour = 1;

}  // namespace

WeatherControlScreen::WeatherControlScreen(int32_t window_id) : BaseScreen(window_id) {}

WeatherControlScreen::~WeatherControlScreen() {
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
}

void WeatherControlScreen::show_screen(GuiData, GtkWidget* widget) {
  attach(widget);
  set_title(TextSpec{0, "Weather Control Module", nullptr});
  set_enter_button(kWeatherSevereColour, 0, TextSpec{0, "Severe", nullptr});
  set_up_button(TextSpec{0, "Medium", nullptr}, kWeatherMediumColour, 0);
  set_down_button(TextSpec{0, "Light", nullptr}, kWeatherLightColour, 0);
  // A second show keeps the surface already held; reading again would leak it.
  if (picture_ != nullptr) return;
  cairo_surface_t* read = cairo_image_surface_create_from_png(kWeatherPicturePath);
  // Cairo reports a failed read through an error surface, not a null pointer, so the status
  // decides. The error surface still has to be destroyed, and picture_ stays null, which makes the
  // next show try again.
  if (cairo_surface_status(read) == CAIRO_STATUS_SUCCESS) {
    picture_ = read;
  } else {
    cairo_surface_destroy(read);
  }
}

void WeatherControlScreen::update(GuiData, int) {}

void WeatherControlScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kWeatherPanelStyle, 0);
  // Without a picture the panel alone is drawn.
  if (picture_ == nullptr) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, picture_, kWeatherPictureX, kWeatherPictureY);
  cairo_paint(cr);
  cairo_restore(cr);
}

void WeatherControlScreen::press(GtkWidget*, GdkEventButton*) {}

// Leaving happens on release; the matching press is deliberately without effect.
void WeatherControlScreen::release(GtkWidget*, GdkEventButton*) { show_previous_window(1); }

void WeatherControlScreen::up_press(GtkWidget*, GdkEventButton*) {}

void WeatherControlScreen::up_release(GtkWidget*, GdkEventButton*) {}

void WeatherControlScreen::down_press(GtkWidget*, GdkEventButton*) {}

void WeatherControlScreen::down_release(GtkWidget*, GdkEventButton*) { show_previous_window(1); }

}  // namespace Gui
