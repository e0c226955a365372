#include "gui/health_checks/screenshot_tour.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

struct TourState {
  bool pending = false;
  int64_t due_us = 0;
  bool running = false;
};

TourState& tour() {
  static TourState state;
  return state;
}

void start_screenshots() {
  if (opt::disable_screenshots != 0) return;
  debug_printf(DLOG_TS "Starting screenshots\n", get_current_time_us());
  tour().running = true;
  next_screenshot();
}

}  // namespace

void schedule_screenshots(int64_t delay_us) {
  if (opt::disable_screenshots != 0) return;
  const int64_t due = get_monotonic_time_us() + delay_us;
  TourState& state = tour();
  if (state.pending && state.due_us <= due) return;
  state.pending = true;
  state.due_us = due;
  if (opt::d_window != 0) debug_printf(DLOG_TS "Scheduled screenshots at %" PRId64 "\n", get_current_time_us(), due);
}

void check_screenshot_schedule() {
  TourState& state = tour();
  if (opt::disable_screenshots != 0 || !state.pending || state.running || get_monotonic_time_us() < state.due_us) {
    return;
  }
  state.pending = false;
  start_screenshots();
}

void next_screenshot() {
  TourState& state = tour();
  if (!state.running) return;
  state.running = false;
  debug_printf(DLOG_TS "Screenshots complete\n", get_current_time_us());
}

bool screenshots_pending() { return tour().pending; }
int64_t screenshots_due_us() { return tour().due_us; }
void reset_screenshot_tour() { tour() = TourState{}; }

}  // namespace Gui
