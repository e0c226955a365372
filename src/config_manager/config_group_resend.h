// Sends a group of the module configuration to the modules again. The
// distribution sends whole configurations only, so a resend sends the whole
// configuration in force, the group with it.
#pragma once

// Groups: 14 Nimbrel, 15 Lintrel, 38 and 39 liquid modules 0 and 1, 42 kRotor
// insecticide. Without send_now nothing is sent (nothing is kept for later).
void config_manager_resend_group(int group, bool send_now);
