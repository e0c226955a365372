// The result of the last software update, which the installer leaves in the
// display setting last_software_update_result (0 none, 1 succeeded,
// 2 failed): shown once at start-up.
#pragma once

// Shows the popup of a result 1 or 2; for any result other than 0 removes
// the installed image and stores 0, so the next start shows nothing.
void report_last_software_update();
