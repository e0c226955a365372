// The row-unit packet (DC_PACKET_TYPE_ROW_UNIT_DATA): one ten-sequence block
// of per-row down-force, velocity and auxiliary sensor figures for all 54
// rows. Two-byte fields are little-endian; those of entry A lie at odd
// offsets, so entry A is packed (read its fields by value).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kRowUnitRows = 54;
inline constexpr int kRowUnitGroups = 5;
inline constexpr int kRowUnitSensors = 3;

#pragma pack(push, 1)

// One block of kept down-force monitor samples: its too-low percentage and
// its smallest minimum force + 250 lbs.
struct DcRowUnitGroup {
  uint8_t too_low_pct;
  uint16_t minimum;
};

struct DcRowUnitEntryA {
  uint8_t row;  // 0xFF: the row does not report
  DcRowUnitGroup group1;
  // Bits 0-5 the selected sensor's type, bit 6 monitor samples kept,
  // bit 7 the row reports.
  uint8_t flags;
  uint8_t zero5;
  uint8_t velocity_pct;  // 0xFF: no status byte
  DcRowUnitGroup group2;
  uint8_t supply_voltage_x10;  // connectors only; 0: not reported
  uint16_t average_bits;
  DcRowUnitGroup group3;
  uint8_t supply_voltage_std_dev_x10;  // connectors only
  uint16_t std_dev_bits;
  DcRowUnitGroup group4;
  uint8_t sensor_value;
  int16_t net_force_lbs;
  DcRowUnitGroup group5;
  uint8_t zero28[3];
  uint8_t reports;  // bit 7: the row reports
};
static_assert(offsetof(DcRowUnitEntryA, group1) == 1);
static_assert(offsetof(DcRowUnitEntryA, flags) == 4);
static_assert(offsetof(DcRowUnitEntryA, velocity_pct) == 6);
static_assert(offsetof(DcRowUnitEntryA, group2) == 7);
static_assert(offsetof(DcRowUnitEntryA, supply_voltage_x10) == 10);  // the connector record's bytes
static_assert(offsetof(DcRowUnitEntryA, supply_voltage_std_dev_x10) == 16);
static_assert(offsetof(DcRowUnitEntryA, average_bits) == 11);
static_assert(offsetof(DcRowUnitEntryA, group3) == 13);
static_assert(offsetof(DcRowUnitEntryA, std_dev_bits) == 17);
static_assert(offsetof(DcRowUnitEntryA, group4) == 19);
static_assert(offsetof(DcRowUnitEntryA, sensor_value) == 22);
static_assert(offsetof(DcRowUnitEntryA, net_force_lbs) == 23);
static_assert(offsetof(DcRowUnitEntryA, group5) == 25);
static_assert(offsetof(DcRowUnitEntryA, reports) == 31);
static_assert(sizeof(DcRowUnitEntryA) == 32);

#pragma pack(pop)

struct DcRowUnitEntryB {
  // Bits 0-13 the commanded pressure, bit 14 the last kept sample's
  // net-force-valid bit, bit 15 its minimum-valid bit.
  uint16_t pressure_and_valid;
  int16_t group_net_force_lbs[kRowUnitGroups];
  uint16_t sensor_type[kRowUnitSensors];
  uint16_t sensor_average[kRowUnitSensors];
};
static_assert(offsetof(DcRowUnitEntryB, group_net_force_lbs) == 2);
static_assert(offsetof(DcRowUnitEntryB, sensor_type) == 12);
static_assert(offsetof(DcRowUnitEntryB, sensor_average) == 18);
static_assert(sizeof(DcRowUnitEntryB) == 24);

struct DcRowUnitPacket {
  DcBodyHeader header;  // time: the block's last event
  DcRowUnitEntryA entries[kRowUnitRows];
  float average_lbs[kRowUnitRows];
  DcRowUnitEntryB details[kRowUnitRows];
};
static_assert(offsetof(DcRowUnitPacket, entries) == 16);
static_assert(offsetof(DcRowUnitPacket, average_lbs) == 1744);
static_assert(offsetof(DcRowUnitPacket, details) == 1960);
static_assert(sizeof(DcRowUnitPacket) == 3256);

}  // namespace ThreadComm
