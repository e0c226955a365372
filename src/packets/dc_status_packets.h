// DC packets of module readiness and planter state the data processing
// thread reads field by field: notifications, the planter control status,
// the location status per fix, the lift inputs and the planted-map request.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

#pragma pack(push, 1)
// DC_PACKET_TYPE_NOTIFICATION: a module's notification code (1 to 18) and
// its two arguments.
struct DcNotificationPacket {
  DcBodyHeader header;
  int32_t argument;
  int32_t code;
  int32_t second_argument;
};

// DC_PACKET_TYPE_PLANTER_CONTROL_STATUS.
struct DcPlanterControlStatusPacket {
  DcBodyHeader header;
  int32_t status;
};

// DC_PACKET_TYPE_SYSTEM_LOC_STATUS, once per fix: flags bit 0 planting, bit
// 1 turn radius known; forward acceleration (30,000 = 1 g); the GPS
// element's signed turn radius in feet; per row the low 16 bits of its new
// seeds since the previous fix.
struct DcSystemLocStatusPacket {
  DcBodyHeader header;
  uint8_t flags;
  uint8_t spare;
  int16_t forward_acceleration;
  float turn_radius_ft;
  uint16_t new_seeds[54];
};

// DC_PACKET_TYPE_PLANTER_LIFT_DATA: the 24 bytes of lift inputs.
struct DcPlanterLiftPacket {
  DcBodyHeader header;
  uint8_t inputs[24];
};

// DC_PACKET_TYPE_UPDATE_PLANTER_LOCATION: the planter location block the
// planter model fills (928 bytes, the mapping packets' block).
struct DcUpdatePlanterLocationPacket {
  DcBodyHeader header;
  int32_t spare;
  uint8_t location[928];
};

// DC_PACKET_TYPE_SWATH_STATE: swath mode, active extent, the controlled,
// commanded and planting unit masks, and the planted-width fraction.
struct DcSwathStatePacket {
  DcBodyHeader header;  // words 0-3: type 35, then zero
  int32_t swath_mode;
  int32_t active_extent;
  uint64_t controlled_mask;
  uint64_t commanded_mask;
  uint64_t planting_mask;
  float planted_fraction;
};

// DC_PACKET_TYPE_DOWN_FORCE_BOUNDARY_HOLD: monotonic time in the header.
struct DcBoundaryHoldPacket {
  DcBodyHeader header;
  int32_t hold;
};

// DC_PACKET_TYPE_DELETE_PLANTED_MAP.
struct DcDeletePlantedMapPacket {
  DcBodyHeader header;
  uint8_t argument;
};
#pragma pack(pop)

static_assert(sizeof(DcNotificationPacket) == kDcNotificationBodySize);
static_assert(offsetof(DcNotificationPacket, argument) == 16);
static_assert(offsetof(DcNotificationPacket, code) == 20);
static_assert(offsetof(DcNotificationPacket, second_argument) == 24);
static_assert(offsetof(DcPlanterControlStatusPacket, status) == 16);
static_assert(offsetof(DcBoundaryHoldPacket, hold) == 16);
static_assert(sizeof(DcBoundaryHoldPacket) == 20);
static_assert(offsetof(DcSystemLocStatusPacket, flags) == 16);
static_assert(offsetof(DcSystemLocStatusPacket, forward_acceleration) == 18);
static_assert(offsetof(DcSystemLocStatusPacket, turn_radius_ft) == 20);
static_assert(offsetof(DcSystemLocStatusPacket, new_seeds) == 24);
static_assert(sizeof(DcSystemLocStatusPacket) == 132);
static_assert(offsetof(DcPlanterLiftPacket, inputs) == 16);
static_assert(sizeof(DcPlanterLiftPacket) == 40);
static_assert(offsetof(DcUpdatePlanterLocationPacket, location) == 20);
static_assert(sizeof(DcUpdatePlanterLocationPacket) == 948);
static_assert(offsetof(DcDeletePlantedMapPacket, argument) == 16);
static_assert(offsetof(DcSwathStatePacket, swath_mode) == 16);
static_assert(offsetof(DcSwathStatePacket, controlled_mask) == 24);
static_assert(offsetof(DcSwathStatePacket, planted_fraction) == 48);
static_assert(sizeof(DcSwathStatePacket) == 52);
static_assert(offsetof(DcBoundaryHoldPacket, hold) == 16);
static_assert(sizeof(DcBoundaryHoldPacket) == 20);

}  // namespace ThreadComm
