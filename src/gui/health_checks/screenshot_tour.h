// The diagnostic screenshot tour's schedule: the GUI data model hands it
// the delays it is given and asks once a second whether the tour is due.
// No screen of the tour is built yet, so a tour starts and completes
// without pictures. GTK thread only.
#pragma once

#include <cstdint>

namespace Gui {

// Schedules the tour delay_us from now, unless the tour is disabled or
// already scheduled for an earlier time.
void schedule_screenshots(int64_t delay_us);
// Once a second: starts the tour when its time has come and none runs.
void check_screenshot_schedule();
// A screenshot was saved: takes the next one, or ends the tour with
// "Screenshots complete".
void next_screenshot();

// Whether a tour is scheduled, and when (program clock).
bool screenshots_pending();
int64_t screenshots_due_us();
// Forgets a scheduled or running tour, as at start.
void reset_screenshot_tour();

}  // namespace Gui
