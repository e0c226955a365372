// Placeholder until the screenshot tour's schedule is built.
#include "gui/health_checks/screenshot_tour.h"

namespace Gui {

void schedule_screenshots(int64_t) {}
void check_screenshot_schedule() {}
void next_screenshot() {}

}  // namespace Gui
