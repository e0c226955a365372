// When the diagnostic screenshot tour runs: the GUI data model hands the
// schedule the delays it is given and asks it once a second whether a tour
// is due; the tour itself, which pictures the screens, is given to it at
// start-up by the GUI's set-up. The option disable_screenshots turns it
// off. GTK thread only.
#pragma once

#include <cstdint>

namespace Gui {

class ScreenshotTour {
 public:
  virtual ~ScreenshotTour() = default;
  // Whether a tour runs.
  virtual bool running() = 0;
  // Fills the tour list with its entries and takes the first picture.
  virtual void start() = 0;
  // The last picture was saved: takes the next one.
  virtual void next() = 0;
  // Forgets the running tour and a saver starter set by a test.
  virtual void reset() = 0;
};

// The tour the schedule starts; none, and no tour starts, until one is set.
void set_screenshot_tour(ScreenshotTour* tour);

// Schedules the tour delay_us from now, unless the tour is disabled or
// already scheduled for an earlier time.
void schedule_screenshots(int64_t delay_us);
// Once a second: starts the tour when its time has come and none runs.
void check_screenshot_schedule();
// GUI_DATA_IN_SCREENSHOT_SAVED: the tour takes its next picture.
void on_screenshot_saved();

// Whether a tour is scheduled, and when (program clock).
bool screenshots_pending();
int64_t screenshots_due_us();
// Forgets a scheduled or running tour and a saver starter set by a test,
// as at start.
void reset_screenshot_tour();

}  // namespace Gui
