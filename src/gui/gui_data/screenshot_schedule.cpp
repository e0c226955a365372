#include "gui/gui_data/screenshot_schedule.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

struct TourSchedule {
  bool pending = false;
  int64_t due_us = 0;
};

TourSchedule& tour_schedule() {
  static TourSchedule state;
  return state;
}

ScreenshotTour*& scheduled_tour() {
  static ScreenshotTour* tour = nullptr;
  return tour;
}

}  // namespace

void set_screenshot_tour(ScreenshotTour* tour) { scheduled_tour() = tour; }

void schedule_screenshots(int64_t delay_us) {
  if (opt::disable_screenshots != 0) return;
  const int64_t due = get_monotonic_time_us() + delay_us;
  TourSchedule& state = tour_schedule();
  if (state.pending && state.due_us <= due) return;
  state.pending = true;
  state.due_us = due;
  if (opt::d_window != 0) debug_printf(DLOG_TS "Scheduled screenshots at %" PRId64 "\n", get_current_time_us(), due);
}

void check_screenshot_schedule() {
  TourSchedule& state = tour_schedule();
  ScreenshotTour* tour = scheduled_tour();
  if (opt::disable_screenshots != 0 || !state.pending || tour == nullptr || tour->running() ||
      get_monotonic_time_us() < state.due_us) {
    return;
  }
  state.pending = false;
  tour->start();
}

void on_screenshot_saved() {
  if (ScreenshotTour* tour = scheduled_tour()) tour->next();
}

bool screenshots_pending() { return tour_schedule().pending; }
int64_t screenshots_due_us() { return tour_schedule().due_us; }

void reset_screenshot_tour() {
  tour_schedule() = TourSchedule{};
  if (ScreenshotTour* tour = scheduled_tour()) tour->reset();
}

}  // namespace Gui
