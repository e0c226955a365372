// The per-row status tables that the row-module status sets post to the
// data processing thread: insecticide status, Vellox status and
// diagnostics, and the wPrism table. Each carries all 54 planter rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kRowStatusRows = 54;

struct InsecticideRowStatus {
  uint16_t product_status;  // bits 0-3
  uint16_t actual_rate;     // pounds per acre x 100
};

// DC_PACKET_TYPE_SRM_INSECTICIDE_STATUS
struct DcInsecticideStatusPacket {
  DcBodyHeader header;  // time: the report
  InsecticideRowStatus rows[kRowStatusRows];
};
static_assert(offsetof(DcInsecticideStatusPacket, rows) == 16);
static_assert(sizeof(DcInsecticideStatusPacket) == 232);

struct VelloxRowStatus {
  uint16_t actual_speed;     // flights per second x 100
  uint16_t commanded_speed;  // flights per second x 100
};

// DC_PACKET_TYPE_SRM_VELLOX_STATUS
struct DcVelloxStatusPacket {
  DcBodyHeader header;
  VelloxRowStatus rows[kRowStatusRows];
};
static_assert(offsetof(DcVelloxStatusPacket, rows) == 16);
static_assert(sizeof(DcVelloxStatusPacket) == 232);

struct VelloxRowDiagnostics {
  uint16_t stability;
  uint16_t voltage;  // volts x 40
  uint16_t current;  // amperes x 100
  uint16_t duty_cycle;  // x 1024
  uint16_t flight_height;
};

// The next two bodies end off the time field's 8-byte alignment.
#pragma pack(push, 1)

// DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS
struct DcVelloxDiagnosticsPacket {
  DcBodyHeader header;
  VelloxRowDiagnostics rows[kRowStatusRows];
};

// DC_PACKET_TYPE_SRM_WPRISM_DATA: per row the module's six record bytes,
// the sequence bits and byte 1 bit 7 cleared, byte 1 bit 6 set while the
// row reported in the last processed sequence.
struct DcWPrismDataPacket {
  DcBodyHeader header;
  uint8_t rows[kRowStatusRows][6];
};

#pragma pack(pop)

static_assert(offsetof(DcVelloxDiagnosticsPacket, rows) == 16);
static_assert(sizeof(VelloxRowDiagnostics) == 10);
static_assert(sizeof(DcVelloxDiagnosticsPacket) == 556);
static_assert(offsetof(DcWPrismDataPacket, rows) == 16);
static_assert(sizeof(DcWPrismDataPacket) == 340);

}  // namespace ThreadComm
