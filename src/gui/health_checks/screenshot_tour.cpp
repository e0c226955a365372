/*
 * Keeps one pending due time and one list of entries, both function-local statics shared by the
 * functions here. A request sets the due time, the periodic check turns a due request into a
 * filled list, and next_screenshot works through that list from the front. A list with entries
 * marks a running tour, and the check starts no other until it is empty.
 */
#include "gui/health_checks/screenshot_tour.h"

#include "debuglog/debug_log.h"
#include "gui/health_checks/screenshot_tour_entries.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

struct TourSchedule {
  bool pending = false;
  int64_t due_us = 0;
};

TourSchedule& schedule() {
  static TourSchedule state;
  return state;
}

void start_screenshots() {
  if (opt::disable_screenshots != 0) return;
  debug_printf(DLOG_TS "Starting screenshots\n", get_current_time_us());
  add_screenshot_entries(screenshot_entries());
  next_screenshot();
}

}  // namespace

ScreenshotList& screenshot_entries() {
  static ScreenshotList entries;
  return entries;
}

void schedule_screenshots(int64_t delay_us) {
  if (opt::disable_screenshots != 0) return;
  const int64_t due = get_monotonic_time_us() + delay_us;
  TourSchedule& state = schedule();
  // The earlier time wins: with a tour due at 10 s, a request for 12 s is dropped and one for 8 s
  // replaces it.
  if (state.pending && state.due_us <= due) return;
  state.pending = true;
  state.due_us = due;
  if (opt::d_window != 0) debug_printf(DLOG_TS "Scheduled screenshots at %" PRId64 "\n", get_current_time_us(), due);
}

void check_screenshot_schedule() {
  TourSchedule& state = schedule();
  if (opt::disable_screenshots != 0 || !state.pending || !screenshot_entries().empty() ||
      get_monotonic_time_us() < state.due_us) {
    return;
  }
  // Cleared before the start, or the check would begin another tour as soon as the list is empty
  // again.
  state.pending = false;
  start_screenshots();
}

void next_screenshot() {
  ScreenshotList& entries = screenshot_entries();
  if (entries.empty()) return;
  while (!entries.empty()) {
    if (!entries.front()->finished()) {
      // The entry stays at the front, since it may have more pictures to take; a later call drops
      // it once finished.
      entries.front()->take_screenshot(gui_data());
      return;
    }
    entries.pop_front();
  }
  debug_printf(DLOG_TS "Screenshots complete\n", get_current_time_us());
}

bool screenshots_pending() { return schedule().pending; }
int64_t screenshots_due_us() { return schedule().due_us; }

void reset_screenshot_tour() {
  schedule() = TourSchedule{};
  screenshot_entries().clear();
  set_screenshot_saver_starter(nullptr);
}

}  // namespace Gui
