// The liquid system's two log packets and the kDose section-rate mirror. The status table travels with type
// DC_PACKET_TYPE_KDOSE_DIAGNOSTICS and the diagnostics table with type
// DC_PACKET_TYPE_KDOSE_STATUS; the data processing thread reads them so.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kLiquidPacketModules = 55;
inline constexpr int kLiquidPacketProducts = 2;
inline constexpr int kLiquidPacketRows = 54;

// One module and product. Row modules: word 0 bits 0-2 module status,
// 4-21 flow (gallons per foot x 1e6), 22-29 pressure; word 1 bits 0-11
// commanded and 12-23 actual ball position, 24 limit ball position to
// low, 25 row fail active, 26 flag F. The pump module: word 0 as above,
// word 1 bits 0-15 the motor speed (rpm x 100).
struct LiquidModuleEntry {
  uint32_t word0;
  uint32_t word1;
};

// One planter row of a product: the flow sensor reading behind the rate
// (zero when none) and the rate figures, -1 when unknown.
struct LiquidRowRateEntry {
  uint16_t sensor_kind;
  uint16_t sensor_reading;
  float gallons_per_acre;
  float gallons_per_foot;
  float gallons_per_minute;
};

struct LiquidProductRates {
  LiquidRowRateEntry rows[kLiquidPacketRows];
  int32_t flow_sensor_slot;  // 0, 1 or -1
};

struct DcLiquidStatusPacket {
  DcBodyHeader header;
  LiquidModuleEntry modules[kLiquidPacketModules][kLiquidPacketProducts];
  LiquidProductRates products[kLiquidPacketProducts];
};
static_assert(sizeof(LiquidRowRateEntry) == 16);
static_assert(offsetof(DcLiquidStatusPacket, modules) == 16);
static_assert(offsetof(DcLiquidStatusPacket, products) == 896);
static_assert(offsetof(DcLiquidStatusPacket, products[0].flow_sensor_slot) == 1760);
static_assert(offsetof(DcLiquidStatusPacket, products[1]) == 1764);
static_assert(offsetof(DcLiquidStatusPacket, products[1].flow_sensor_slot) == 2628);
static_assert(sizeof(DcLiquidStatusPacket) == 2632);

// Diagnostics of one module and product: word 0 bit 0 present, byte 1
// supply voltage (V x 10), byte 2 temperature (row modules, deg F), bits
// 24-30 flow stability; word 1 the module's second word, bit 7 cleared.
struct LiquidDiagnosticsEntry {
  uint32_t word0;
  uint32_t word1;
};

struct DcLiquidDiagnosticsPacket {
  DcBodyHeader header;
  LiquidDiagnosticsEntry pump[kLiquidPacketProducts];
  uint32_t pump_percent[kLiquidPacketProducts];  // bit 0 present, bits 1-7 the percentage
  LiquidDiagnosticsEntry modules[kLiquidPacketModules][kLiquidPacketProducts];
};
static_assert(offsetof(DcLiquidDiagnosticsPacket, pump) == 16);
static_assert(offsetof(DcLiquidDiagnosticsPacket, pump_percent) == 32);
static_assert(offsetof(DcLiquidDiagnosticsPacket, modules) == 40);
static_assert(sizeof(DcLiquidDiagnosticsPacket) == 920);

// DC_PACKET_TYPE_KDOSE_VARIABLE_RATE_MODE: a kDose product's section
// manual rates, mirrored to and from a display-sharing peer.
struct DcKDoseSectionRatesPacket {
  DcBodyHeader header;
  int32_t product;
  int32_t unused;
  float rates[kLiquidPacketRows];
};
static_assert(offsetof(DcKDoseSectionRatesPacket, product) == 16);
static_assert(offsetof(DcKDoseSectionRatesPacket, rates) == 24);
static_assert(sizeof(DcKDoseSectionRatesPacket) == 240);

// DC_PACKET_TYPE_LIQUID_VR_MANUAL_RATE: the liquid manual rate, mirrored
// to and from a display-sharing peer.
struct DcLiquidManualRatePacket {
  DcBodyHeader header;
  double manual_rate;
};
static_assert(offsetof(DcLiquidManualRatePacket, manual_rate) == 16);
static_assert(sizeof(DcLiquidManualRatePacket) == 24);

}  // namespace ThreadComm
