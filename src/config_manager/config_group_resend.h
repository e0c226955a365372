// Sends one group of the module configuration to its modules again, as a
// module that has just become active expects: the one command that carries
// the group, filled from the configuration in force, and nothing else.
#pragma once

// The groups and the command of each: 14 Nimbrel (the Nimbrel planter
// configuration), 15 Lintrel (the Lintrel module configuration), 38 and 39
// liquid modules 0 and 1 and 42 kRotor insecticide (the row modules'
// planter configuration). Another group is logged and sends nothing.
// Without send_now nothing is sent (nothing is kept for later).
void config_manager_resend_group(int group, bool send_now);
