// The end of a test that showed windows: what the toolkit still holds for
// them, and what the screens' jobs on threads of their own post back, runs
// before the next test starts.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>

#include "util/threading/background_jobs.h"

namespace Gui::test {

// How long a screen's job on a thread of its own (a data job) may still run
// at a test's end; it reads or writes a few small files.
inline constexpr std::chrono::seconds kBackgroundJobLimit{30};

// Waits for the jobs the screens started on threads of their own, so that
// what they post to the main loop runs in the test that started them, then
// runs the redraws the windows queued, takes the X server's events about
// them and dispatches what the main loop has ready (GDK's follow-ups of a
// window shown or hidden, the jobs' finishes, which may start more jobs),
// until nothing is left.
inline void settle_toolkit() {
  GdkDisplay* display = gdk_display_get_default();
  bool jobs_stuck = false;
  do {
    if (!jobs_stuck && threading::wait_for_background_jobs(kBackgroundJobLimit) > 0) {
      jobs_stuck = true;
      ADD_FAILURE() << "a job a screen started on a thread of its own still ran "
                    << kBackgroundJobLimit.count() << " s after the test's end";
    }
    if (display == nullptr) continue;
    gdk_window_process_all_updates();
    gdk_display_sync(display);
  } while (g_main_context_iteration(nullptr, FALSE));
}

}  // namespace Gui::test
