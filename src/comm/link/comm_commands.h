// The commands of the other threads (comm_in_ packets): the thread drains
// its inbox once per pass, runs the commands it serves itself and hands the
// others to the driver or link of their type. Every packet is deleted after
// its handling.
#pragma once

#include "comm/link/data_comm.h"
#include "thread_comm/queue_packet.h"

namespace Comm {

// Runs one command; the caller deletes it.
void handle_comm_command(DataComm& comm, ThreadComm::CommInPacket& command);

// Drains the inbox, then checks the Lintrel log time limit.
void data_comm_process_commands(DataComm& comm);

}  // namespace Comm
