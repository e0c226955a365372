// The control module's (CPM) reports to the data processing thread
// (DC_PACKET_TYPE_CPM_TRUE_SPEED_DATA to DC_PACKET_TYPE_CPM_STATUS_DATA):
// the header with the reception time, then the fields the driver takes
// from the module's message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

#pragma pack(push, 1)
// The radar speed message: its three 16-bit words (the speed first) and
// bits 0-5 of its status byte.
struct DcCpmTrueSpeedPacket {
  DcBodyHeader header;
  uint16_t words[3];
  uint8_t status;
};

// The five 16-bit words of the accelerations message.
struct DcCpmAccelsPacket {
  DcBodyHeader header;
  uint16_t words[5];
};

// The lift commands of the Kalvorn supply.
struct DcCpmAdfStatusPacket {
  DcBodyHeader header;
  float commanded_lift_force;
  float applied_down_force;
  float supply_pressure;
  float status_value;  // byte 6 × 0.06
  uint8_t status;      // byte 7 bits 0-3
};

// Wing and centre wheel weights, actual and target, in message order.
struct DcCpmWheelWeightPacket {
  DcBodyHeader header;
  int16_t weights[8];
};

struct DcCpmAppliedForcePacket {
  DcBodyHeader header;
  float left_wing_force;
  float right_wing_force;
  float hitch_force;
};

// The planter-control status byte split: bit 0, bits 1-4, bit 5, bit 6, bit 7.
struct DcCpmPcsStatusPacket {
  DcBodyHeader header;
  uint8_t fields[5];
};

// Bits 0-3 of the first byte, then the two 16-bit words of bytes 1-2 and
// 3-4 divided by 10.
struct DcCpmVacCcsStatusPacket {
  DcBodyHeader header;
  uint8_t flags[4];
  float values[2];
};

struct DcCpmStatusPacket {
  DcBodyHeader header;
};
#pragma pack(pop)

static_assert(sizeof(DcCpmTrueSpeedPacket) == 23);
static_assert(sizeof(DcCpmAccelsPacket) == 26);
static_assert(offsetof(DcCpmAdfStatusPacket, status) == 32);
static_assert(sizeof(DcCpmAdfStatusPacket) == 33);
static_assert(sizeof(DcCpmWheelWeightPacket) == 32);
static_assert(sizeof(DcCpmAppliedForcePacket) == 28);
static_assert(sizeof(DcCpmPcsStatusPacket) == 21);
static_assert(offsetof(DcCpmVacCcsStatusPacket, values) == 20);
static_assert(sizeof(DcCpmVacCcsStatusPacket) == 28);
static_assert(sizeof(DcCpmStatusPacket) == 16);

}  // namespace ThreadComm
