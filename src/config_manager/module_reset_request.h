// The one call with which a screen or a driver asks for every planter
// module to be reset. Runs on the caller's thread and returns at once.
#pragma once

// Posts the reset-modules system command to the data processing thread;
// on simulated GPS data, unless skip_field_change, also hands the selected
// field to the data communication thread once more.
void request_module_reset(bool skip_field_change);
