/*
 * Builds one fixed-size GTK window and tears it down again; a close request only ends the main
 * loop and leaves the window for destroy_windows.
 */
#include "gui/window/main_window.h"

#include <gtk/gtk.h>

#include "gui/window/gui_toolkit.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

GtkWidget* main_window = nullptr;

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer) {
  gui_quit_main_loop();
  // TRUE stops GTK's default handler, which would destroy the window and leave main_window
  // dangling.
  return TRUE;
}

}  // namespace

void initialize_windows() {
  main_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(main_window), "Orvane");
  gtk_widget_set_size_request(main_window, kScreenWidth, kScreenHeight);
  gtk_window_set_resizable(GTK_WINDOW(main_window), FALSE);
  g_signal_connect(main_window, "delete-event", G_CALLBACK(on_delete), nullptr);
  gtk_widget_show_all(main_window);
}

void destroy_windows() {
  if (main_window == nullptr) return;
  gtk_widget_destroy(main_window);
  main_window = nullptr;
}
