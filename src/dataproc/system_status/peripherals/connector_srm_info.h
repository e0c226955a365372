// The Tessik Connector and SRM information packets into the system
// information record: the connector slots' states, hardware versions and
// firmware blocks, and the map between SRM slots and planter rows.
#pragma once

#include <cstdint>

namespace ThreadComm {
struct DcSrmInfoPacket;
}  // namespace ThreadComm
class PeripheralCheckHooks;
struct system_info_data;

// The connector names of the log lines: "1A", "1B", "2A", "2B".
const char* tk_slot_name(int slot);

// info: the connectors' 72 information bytes (per slot a code, then per slot
// its hardware version, then per slot 16 channel bytes), as the TK
// information packet and the RUM update status packet carry them. Null:
// every code counts as 0 and the firmware blocks become 0xFF. Publishes;
// tells the hooks when a slot's state changed.
void process_tk_info(system_info_data& record, const uint8_t* info, PeripheralCheckHooks& hooks);
// Null: no SRM maps to a row. Publishes.
void process_srm_info(system_info_data& record, const ThreadComm::DcSrmInfoPacket* packet);
// Both without a packet.
void reset_peripheral_info(system_info_data& record, PeripheralCheckHooks& hooks);
