/*
 * Works through a list of pending screen pictures from front to back. The list is the tour's only
 * state here: the tour counts as running while entries remain. Starting fills the list and asks
 * for the first picture, and each later call pictures the front entry or drops it once finished.
 */
#include "gui/screen_set/screenshot_tour.h"

#include "debuglog/debug_log.h"
#include "gui/screen_set/screenshot_tour_entries.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

class EntriesTour final : public ScreenshotTour {
 public:
  bool running() override { return !screenshot_entries().empty(); }
  void start() override { start_screenshots(); }
  void next() override { next_screenshot(); }
  void reset() override {
    screenshot_entries().clear();
    set_screenshot_saver_starter(nullptr);
  }
};

}  // namespace

ScreenshotList& screenshot_entries() {
  static ScreenshotList entries;
  return entries;
}

void start_screenshots() {
  if (opt::disable_screenshots != 0) return;
  debug_printf(DLOG_TS "Starting screenshots\n", get_current_time_us());
  add_screenshot_entries(screenshot_entries());
  next_screenshot();
}

void next_screenshot() {
  ScreenshotList& entries = screenshot_entries();
  // A list already empty returns without the completion line, so calls after the end log nothing.
  if (entries.empty()) return;
  while (!entries.empty()) {
    if (!entries.front()->finished()) {
      entries.front()->take_screenshot(gui_data());
      return;
    }
    entries.pop_front();
  }
  debug_printf(DLOG_TS "Screenshots complete\n", get_current_time_us());
}

ScreenshotTour& screenshot_tour() {
  static EntriesTour tour;
  return tour;
}

}  // namespace Gui
