// Asks the data processing thread to have the planter control module run
// its command; with the flag set the module zeroes its CCS pressure
// sensor. Never blocks; any thread.
#pragma once

namespace Gui {

void post_cpm_execute_command(bool flag);

}  // namespace Gui
