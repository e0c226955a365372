/*
 * Brings GTK up under a recursive GDK lock and wraps the main loop for callers that do not include
 * GTK. gui_init_toolkit returns with the lock held, also on failure, and gui_leave_lock and
 * gui_enter_lock release and retake it.
 */
#include "gui/window/gui_toolkit.h"

#include <gtk/gtk.h>

#include <mutex>

#include "debuglog/debug_log.h"
#include "gui/window/display_connection.h"
#include "platform/clock.h"

namespace {

constexpr char kGtkResourceFile[] = "./gtkrc";

std::recursive_mutex& gdk_lock() {
  static std::recursive_mutex lock;
  return lock;
}

void gdk_lock_enter() { gdk_lock().lock(); }
void gdk_lock_leave() { gdk_lock().unlock(); }

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool gui_init_toolkit(int* argc, char*** argv) {
  gtk_set_locale();
  // GDK accepts its own lock functions only before gdk_threads_init.
  gdk_threads_set_lock_functions(gdk_lock_enter, gdk_lock_leave);
  gdk_threads_init();
  gdk_threads_enter();
  if (gtk_init_check(argc, argv) == FALSE) return false;
  // Comes after gtk_init_check because GDK installs its own I/O error handler there, which would
  // replace this one.
  end_process_when_display_is_lost();
  return true;
}

void gui_leave_lock() { gdk_threads_leave(); }
void gui_enter_lock() { gdk_threads_enter(); }
#pragma GCC diagnostic pop

void gui_apply_resource_settings() {
  if (gdk_display_get_default() == nullptr) return;
  gchar* files[] = {const_cast<gchar*>(kGtkResourceFile), nullptr};
  gtk_rc_set_default_files(files);
  g_object_set(gtk_settings_get_default(), "gtk-enable-tooltips", FALSE, "gtk-enable-mnemonics", FALSE, nullptr);
}

void gui_show_debug_updates() { gdk_window_set_debug_updates(TRUE); }

void gui_run_main_loop() { gtk_main(); }

void gui_quit_main_loop() {
  // gtk_main_quit is an error outside a main loop; in nested loops it ends only the innermost.
  if (gtk_main_level() > 0) gtk_main_quit();
}

void gui_quit_for_restart() {
  debug_printf(DLOG_TS "GUI: leaving the main loop so that the application restarts\n", get_current_time_us());
  gui_quit_main_loop();
}
