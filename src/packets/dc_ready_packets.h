// The readiness packets: the ready packet (DC_PACKET_TYPE_READY) that tells
// the data processing thread which module family carries the row data, and
// the reports of the Tessik Connectors and the SRMs posted with it
// (DC_PACKET_TYPE_TK_INFO, DC_PACKET_TYPE_SRM_INFO). The reset and test-stand
// ready packets carry only the body header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

// The reporter's configuration record: 48 bytes, an int32 and an int16.
inline constexpr std::size_t kReadyRecordSize = 54;
// The Tessik Connectors' information: per connector a status byte, then per
// connector a hardware version byte, then per connector 16 channel bytes.
inline constexpr std::size_t kTkInfoSize = 72;
// The SRMs' information: 48 bytes and an int64.
inline constexpr std::size_t kSrmInfoSize = 56;

// Bits of the ready packet's flags byte.
inline constexpr uint8_t kReadyFlagReset = 0x01;
inline constexpr uint8_t kReadyFlagDemo = 0x02;
inline constexpr uint8_t kReadyFlagLegacyDemo = 0x04;
inline constexpr uint8_t kReadyFlagConfiguration = 0x08;

struct DcReadyPacket {
  DcBodyHeader header;
  // Zero when the source is missing.
  uint8_t record[kReadyRecordSize];
  uint8_t flags;
  uint8_t source;
};
static_assert(offsetof(DcReadyPacket, record) == 16);
static_assert(offsetof(DcReadyPacket, flags) == 70);
static_assert(offsetof(DcReadyPacket, source) == 71);
static_assert(sizeof(DcReadyPacket) == kDcReadyBodySize);

struct DcTkInfoPacket {
  DcBodyHeader header;
  uint8_t info[kTkInfoSize];
};
static_assert(offsetof(DcTkInfoPacket, info) == 16);
static_assert(sizeof(DcTkInfoPacket) == kDcTkInfoBodySize);

struct DcSrmInfoPacket {
  DcBodyHeader header;
  uint8_t info[kSrmInfoSize];
};
static_assert(offsetof(DcSrmInfoPacket, info) == 16);
static_assert(sizeof(DcSrmInfoPacket) == kDcSrmInfoBodySize);

static_assert(sizeof(DcBodyHeader) == kDcResetBodySize);
static_assert(sizeof(DcBodyHeader) == kDcCxReadyBodySize);

}  // namespace ThreadComm
