// The row map the data processing thread sends with a Tessik Connector
// reset, filled from the thread's configuration copy and the system
// information record.
#pragma once

#include "packets/comm_in_tk_packets.h"

namespace ThreadComm {
struct ConfigData;
}  // namespace ThreadComm

struct system_info_data;

// A planter of 2 rows is sent as 8; more than 54 rows as 54.
ThreadComm::TkStartupRecord tk_reset_config(const ThreadComm::ConfigData& config, const system_info_data& info);
