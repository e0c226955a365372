// DC_PACKET_TYPE_SWATH_CONTROL_MODE: the planter control thread's swath
// control mode and whether the auto-load calibration runs, sent when either
// changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

struct DcSwathControlModePacket {
  DcBodyHeader header;  // type 39, program clock
  int32_t mode;         // 0 off, 1 in-cab switch, 2 to 4 operator or auto-load
  int32_t autoload_active;
};
static_assert(sizeof(DcSwathControlModePacket) == 24);
static_assert(offsetof(DcSwathControlModePacket, mode) == 16);
static_assert(offsetof(DcSwathControlModePacket, autoload_active) == 20);

}  // namespace ThreadComm
