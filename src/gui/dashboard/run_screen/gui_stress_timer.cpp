/*
 * Switches between two windows on a GLib timer to exercise the GUI. Each tick asks the toggle for
 * the next window and shows it. The timer's id is stored on the main window, which must therefore
 * exist before the start.
 */
#include "gui/dashboard/run_screen/gui_stress_timer.h"

#include <glib-object.h>
#include <glib.h>

#include "gui/navigation/current_window.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kSystemsHubWindow = 63;
constexpr int kRunScreenWindow = 0;
constexpr char kStressTimerKey[] = "gui-stress-timer";

gboolean on_gui_stress_tick(gpointer toggle) {
  const int window = static_cast<GuiStressToggle*>(toggle)->step(stdout);
  show_window(window, 0, 0, 1, -1);
  return G_SOURCE_CONTINUE;
}

void remove_stress_timer(gpointer id) {
  // Looks the source up first, since it may already be gone when the window's data is released.
  if (GSource* source = g_main_context_find_source_by_id(nullptr, GPOINTER_TO_UINT(id))) g_source_destroy(source);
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
  // Static because the timer keeps a pointer to it after this function returns.
  static GuiStressToggle toggle;
  GtkWidget* main_window = get_main_window();
  if (main_window == nullptr) return;
  const guint id = g_timeout_add(kGuiStressPeriodMs, on_gui_stress_tick, &toggle);
  // GObject calls remove_stress_timer when the main window is finalised or this key is set again,
  // so a second start replaces the first timer.
  g_object_set_data_full(G_OBJECT(main_window), kStressTimerKey, GUINT_TO_POINTER(id), remove_stress_timer);
}

}  // namespace Gui
