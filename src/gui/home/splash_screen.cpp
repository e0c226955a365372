/*
 * Keeps the splash up until a tick finds config_received() equal to 1, then opens the dashboard;
 * any other value just waits for the next tick. The log line depends on the window debug option.
 */
#include "gui/home/splash_screen.h"

#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

void SplashScreen::show_screen(GuiData data, GtkWidget* widget) {
  PlaceholderScreen::show_screen(data, widget);
  data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
}

void SplashScreen::update(GuiData data, int) {
  if (data->config_received() != 1) return;
  if (opt::d_window) {
    debug_printf(DLOG_TS "Splash: Configuration loaded, proceeding to dashboard\n", get_current_time_us());
  }
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

}  // namespace Gui
