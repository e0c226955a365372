// The diagnostic screenshot tour: once its schedule starts it, it fills the
// tour list with its entries and takes their pictures one at a time, the
// next one when the saver of the last has posted
// GUI_DATA_IN_SCREENSHOT_SAVED. The option disable_screenshots turns it
// off. GTK thread only.
#pragma once

#include <deque>
#include <memory>

#include "gui/gui_data/screenshot_schedule.h"
#include "gui/screen_set/screenshot_entry.h"

namespace Gui {

using ScreenshotList = std::deque<std::unique_ptr<ScreenshotEntry>>;

// Fills the tour list with the tour's entries and takes the first picture;
// nothing while disable_screenshots is set.
void start_screenshots();

// Takes the next picture: drops the front entry once it has all its
// pictures (and entries whose screen is not built yet), or ends the tour
// with "Screenshots complete".
void next_screenshot();

// The running tour's entries, the front one being pictured; empty while no
// tour runs.
ScreenshotList& screenshot_entries();

// The tour over these entries, for the schedule.
ScreenshotTour& screenshot_tour();

}  // namespace Gui
