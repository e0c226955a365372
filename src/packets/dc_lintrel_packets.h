// The data processing thread's packets from the Lintrel modules: the
// combined control, swath and 50 Hz data, clutch calibration transitions,
// event codes and start-up PWM results. DC_PACKET_TYPE_LNM_READY is a bare
// DcBodyHeader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr std::size_t kLnmControlBytes = 48;
inline constexpr std::size_t kLnmSwathBytes = 24;
inline constexpr std::size_t kLnm50HzBytes = 48;
inline constexpr std::size_t kLnmTransitionBytes = 60;

// Flags of DcSvDataPacket.
inline constexpr uint8_t kSvDataControlFresh = 0x02;
inline constexpr uint8_t kSvDataAlways = 0x04;
inline constexpr uint8_t kSvData50HzFresh = 0x08;

#pragma pack(push, 1)
// DC_PACKET_TYPE_SV_DATA: sent with every swath message; the control and
// 50 Hz blocks are the latest seen, the flags tell which arrived since the
// previous swath message.
struct DcSvDataPacket {
  DcBodyHeader header;
  int32_t module_index;
  uint8_t flags;
  uint8_t control[kLnmControlBytes];
  uint8_t swath[kLnmSwathBytes];
  uint8_t hz50[kLnm50HzBytes];
};

// DC_PACKET_TYPE_LNM_TRANSITIONS: clutch calibration transitions.
struct DcLnmTransitionsPacket {
  DcBodyHeader header;
  int32_t module_index;
  uint8_t data[kLnmTransitionBytes];
};

// DC_PACKET_TYPE_LNM_EVENT_DATA: message bytes 0-7 and 8-9.
struct DcLnmEventDataPacket {
  DcBodyHeader header;
  int32_t module_index;
  uint8_t codes[8];
  uint8_t extra[2];
};

// DC_PACKET_TYPE_LNM_STARTUP_PWM_CAL_RESULTS.
struct DcLnmStartupPwmPacket {
  DcBodyHeader header;
  uint8_t module_index;
  uint8_t data[3];
};
#pragma pack(pop)

static_assert(offsetof(DcSvDataPacket, module_index) == 16);
static_assert(offsetof(DcSvDataPacket, flags) == 20);
static_assert(offsetof(DcSvDataPacket, control) == 21);
static_assert(offsetof(DcSvDataPacket, swath) == 69);
static_assert(offsetof(DcSvDataPacket, hz50) == 93);
static_assert(sizeof(DcSvDataPacket) == 141);
static_assert(offsetof(DcLnmTransitionsPacket, data) == 20);
static_assert(sizeof(DcLnmTransitionsPacket) == 80);
static_assert(offsetof(DcLnmEventDataPacket, codes) == 20);
static_assert(offsetof(DcLnmEventDataPacket, extra) == 28);
static_assert(sizeof(DcLnmEventDataPacket) == 30);
static_assert(offsetof(DcLnmStartupPwmPacket, module_index) == 16);
static_assert(offsetof(DcLnmStartupPwmPacket, data) == 17);
static_assert(sizeof(DcLnmStartupPwmPacket) == 20);

}  // namespace ThreadComm
