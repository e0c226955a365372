// The diagnostic screenshot tour's schedule: the GUI data model hands it
// the delays it is given and asks once a second whether the tour is due.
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

}  // namespace Gui
