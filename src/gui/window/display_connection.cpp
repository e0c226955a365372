/*
 * Installs an Xlib handler that reports the lost display and ends the process.
 */
#include "gui/window/display_connection.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

int on_display_lost(Display* display) {
  std::fprintf(stderr, "Lost the connection to the display %s.\n", DisplayString(display));
  // _Exit need not write out stdio buffers.
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void end_process_when_display_is_lost() { XSetIOErrorHandler(on_display_lost); }
