/*
 * Logs the current window's drawn texts when they change. log_window_texts looks up the current
 * screen and hands it to one lasting WindowTextLog, which compares the window and its escaped
 * texts with those it logged last.
 */
#include "gui/screen_set/window_text_log.h"

#include <string>
#include <utility>
#include <vector>

#include "debuglog/debug_log.h"
#include "gui/dashboard/tile_base/tile_text_log.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/base_screen.h"
#include "gui/widgets/text_box.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

void WindowTextLog::log_if_changed(int window, BaseScreen& screen) {
  std::vector<std::string> shown;
  screen.collect_shown_texts(&shown);
  std::string texts = escaped_tile_texts(joined_texts(shown));
  // Both must match, so two windows with equal texts still log a line each.
  if (window == window_ && texts == texts_) return;
  window_ = window;
  texts_ = std::move(texts);
  debug_printf(DLOG_TS "Window %d texts: %s\n", get_current_time_us(), window, texts_.c_str());
}

void log_window_texts() {
  if (opt::d_window_texts == 0) return;
  static WindowTextLog log;
  const int window = get_current_window();
  if (BaseScreen* screen = get_screen_object(window)) log.log_if_changed(window, *screen);
}

}  // namespace Gui
