// The electric drive packets to the data processing thread: per module and
// drive group the drive status (DC_PACKET_TYPE_SRM_KROTOR_STATUS) and
// diagnostics (DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS), and per planter row
// and seed drive the performance counters
// (DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kKrotorModules = 55;
inline constexpr int kKrotorGroups = 3;
inline constexpr int kKrotorPerformanceRows = 54;
inline constexpr int kKrotorPerformanceGroups = 2;

// The status and diagnostics bodies end off an 8-byte boundary.
#pragma pack(push, 1)

struct DcKrotorStatusEntry {
  uint8_t state;
  uint8_t zero;
  uint16_t commanded_rps_x100;
  uint16_t actual_rps_x100;
};

struct DcKrotorStatusPacket {
  DcBodyHeader header;
  DcKrotorStatusEntry entries[kKrotorModules][kKrotorGroups];
};

struct DcKrotorDiagnosticsEntry {
  uint16_t present;
  uint16_t stability_x1000;
  uint16_t current_x100;
  uint16_t voltage_x10;
  uint16_t duty_halves;
  uint8_t events[2];
};

struct DcKrotorDiagnosticsPacket {
  DcBodyHeader header;
  DcKrotorDiagnosticsEntry entries[kKrotorModules][kKrotorGroups];
};

#pragma pack(pop)

struct DcKrotorPerformanceEntry {
  uint8_t perf1_perf2;  // perf1 in bits 0-3, perf2 in bits 4-7
  uint8_t perf3;
  uint16_t perf4;
  uint16_t perf5;
};

// Indexed by planter row and seed drive group (0 and 1).
struct DcKrotorPerformancePacket {
  DcBodyHeader header;
  DcKrotorPerformanceEntry entries[kKrotorPerformanceRows][kKrotorPerformanceGroups];
};

static_assert(sizeof(DcKrotorStatusEntry) == 6);
static_assert(offsetof(DcKrotorStatusPacket, entries) == 16);
static_assert(sizeof(DcKrotorStatusPacket) == 1006);
static_assert(sizeof(DcKrotorDiagnosticsEntry) == 12);
static_assert(offsetof(DcKrotorDiagnosticsPacket, entries) == 16);
static_assert(sizeof(DcKrotorDiagnosticsPacket) == 1996);
static_assert(sizeof(DcKrotorPerformanceEntry) == 6);
static_assert(offsetof(DcKrotorPerformancePacket, entries) == 16);
static_assert(sizeof(DcKrotorPerformancePacket) == 664);

}  // namespace ThreadComm
