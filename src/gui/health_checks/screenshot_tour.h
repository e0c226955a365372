// The diagnostic screenshot tour: the GUI data model hands it the delays it
// is given and asks once a second whether a tour is due; a due tour fills
// the tour list with its entries and takes their pictures one at a time,
// the next one when the saver of the last has posted
// GUI_DATA_IN_SCREENSHOT_SAVED. The option disable_screenshots turns it
// off. GTK thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "gui/health_checks/screenshot_entry.h"

namespace Gui {

using ScreenshotList = std::deque<std::unique_ptr<ScreenshotEntry>>;

// Schedules the tour delay_us from now, unless the tour is disabled or
// already scheduled for an earlier time.
void schedule_screenshots(int64_t delay_us);
// Once a second: starts the tour when its time has come and none runs.
void check_screenshot_schedule();
// Takes the next picture: drops the front entry once it has all its
// pictures (and entries whose screen is not built yet), or ends the tour
// with "Screenshots complete".
void next_screenshot();

// The running tour's entries, the front one being pictured; empty while no
// tour runs.
ScreenshotList& screenshot_entries();
// Whether a tour is scheduled, and when (program clock).
bool screenshots_pending();
int64_t screenshots_due_us();
// Forgets a scheduled or running tour and a saver starter set by a test,
// as at start.
void reset_screenshot_tour();

}  // namespace Gui
