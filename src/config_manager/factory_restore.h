// The return of the whole configuration to the factory set: the files of
// "./etc" loaded as the current configuration and saved as the working
// set, the selected field announced, the sound and display settings
// applied again. Blocks until the manager thread has replied; never call
// it on the manager thread or the GTK thread.
#pragma once

#include <string>

namespace ThreadComm {

// *message (may be null): the manager's text, "Successfully loaded the
// configuration file." after a clean load. Returns the load's success.
bool restore_factory_config(std::string* message);

}  // namespace ThreadComm
