// Command routes that more than one driver takes: a driver adds its route
// to a type's route, so a command of that type reaches every driver that
// takes it, in the order they were added.
#pragma once

#include "comm/link/data_comm.h"

namespace Comm {

// Sets the route of type, or chains route after the one it has.
void add_command_route(DataComm& comm, int type, CommandRoute route);

}  // namespace Comm
