#include "app/signal_handler.h"

#include <glib-unix.h>

#include <csignal>

#include "debuglog/debug_log.h"
#include "gui/window/gui_toolkit.h"
#include "platform/clock.h"

namespace {

guint sigint_source = 0;
guint sigterm_source = 0;

gboolean on_unix_signal(gpointer data) {
  signal_handler(GPOINTER_TO_INT(data));
  return G_SOURCE_CONTINUE;
}

}  // namespace

void signal_handler(int signum) {
  debug_printf(DLOG_TS "Received signal %d\n", get_current_time_us(), signum);
  gui_quit_main_loop();
}

void install_signal_sources() {
  sigint_source = g_unix_signal_add(SIGINT, on_unix_signal, GINT_TO_POINTER(SIGINT));
  sigterm_source = g_unix_signal_add(SIGTERM, on_unix_signal, GINT_TO_POINTER(SIGTERM));
}

void remove_signal_sources() {
  for (guint* source : {&sigint_source, &sigterm_source}) {
    if (*source != 0) g_source_remove(*source);
    *source = 0;
  }
}
