#include "gui/home/gui_stress_timer.h"

#include <glib.h>

#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kSystemsHubWindow = 63;
constexpr int kRunScreenWindow = 0;

gboolean on_gui_stress_tick(gpointer toggle) {
  const int window = static_cast<GuiStressToggle*>(toggle)->step(stdout);
  show_window(window, 0, 0, 1, -1);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int GuiStressToggle::step(std::FILE* out) {
  std::fputs("toggle\n", out);
  std::fflush(out);
  const int window = hub_next_ ? kSystemsHubWindow : kRunScreenWindow;
  hub_next_ = !hub_next_;
  return window;
}

void start_gui_stress_timer() {
  static GuiStressToggle toggle;
  g_timeout_add(kGuiStressPeriodMs, on_gui_stress_tick, &toggle);
}

}  // namespace Gui
