// The test stand's commands from the screens: starting and stopping a run,
// the stored run shown, and deleting the selected one. Refusals with a
// message are told by a popup.
#pragma once

#include <cstdint>

#include "dataproc/commands/command_services.h"

// False when the type is not a test stand command.
bool handle_test_stand_command(int32_t type, const void* packet, CommandServices& services);
