#include "gui/home/splash_screen.h"

#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"

namespace Gui {

void SplashScreen::show_screen(GuiData data, GtkWidget* widget) {
  PlaceholderScreen::show_screen(data, widget);
  data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
}

void SplashScreen::update(GuiData, int) {}

}  // namespace Gui
