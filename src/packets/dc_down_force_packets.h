// The row modules' down-force tables posted to the data processing
// thread: the down-force value of each planter row, and its two event
// status nibbles. Each carries all 54 planter rows. Beside them, the
// down-force control record a sharing display sends its viewers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kDownForceRows = 54;

// The bodies end off the time field's 8-byte alignment.
#pragma pack(push, 1)

// DC_PACKET_TYPE_ADF_DATA: 0 for a silent row.
struct DcAdfDataPacket {
  DcBodyHeader header;
  uint16_t values[kDownForceRows];
};

// DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS: first status in bits 0-3, second
// in bits 4-7.
struct DcDownForceStatusPacket {
  DcBodyHeader header;
  uint8_t statuses[kDownForceRows];
};

// DC_PACKET_TYPE_KV_CONTROL: down-force control on (not 0) or off.
struct DcKvControlPacket {
  DcBodyHeader header;
  int32_t enabled;
};

#pragma pack(pop)

static_assert(offsetof(DcAdfDataPacket, values) == 16);
static_assert(sizeof(DcAdfDataPacket) == 124);
static_assert(offsetof(DcDownForceStatusPacket, statuses) == 16);
static_assert(sizeof(DcDownForceStatusPacket) == 70);
static_assert(offsetof(DcKvControlPacket, enabled) == 16);
static_assert(sizeof(DcKvControlPacket) == 20);

}  // namespace ThreadComm
