// The configuration manager's part in a change of the display's system
// mode. Any thread but the manager's.
#pragma once

namespace ThreadComm {

// A mode 0..4 becomes the mode restored at the next start and the
// configuration in force goes to the modules again (when a manager runs);
// other values are ignored. Returns whether the mode was taken.
bool config_manager_set_system_mode(int mode);

}  // namespace ThreadComm
