// Packets the row-module driver posts to the data processing thread for
// single module messages: event reports, the flow reducer, the blower, the
// CAN test echo, the Kalvorn test responses, high-speed data and the gyro
// offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

#pragma pack(push, 1)
// DC_PACKET_TYPE_SRM_EVENT_STATUS, DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS
// and DC_PACKET_TYPE_KDOSE_EVENT_STATUS (whose d0 keeps only bits 0-1):
// module index, planter row and the message's eight data bytes.
struct DcSrmEventStatusPacket {
  DcBodyHeader header;
  uint8_t module;
  uint8_t row;
  uint8_t data[8];
};

// DC_PACKET_TYPE_SRM_KROTOR_EVENT_STATUS: as above with four data bytes.
struct DcSrmKRotorEventStatusPacket {
  DcBodyHeader header;
  uint8_t module;
  uint8_t row;
  uint8_t data[4];
};

// DC_PACKET_TYPE_SRM_DU_FLOW_REDUCER_STATUS.
struct DcSrmFlowReducerPacket {
  DcBodyHeader header;
  uint16_t voltage_supply_x100;
  uint16_t position;
  uint16_t pressure_a;
  uint16_t pressure_b;
};

// DC_PACKET_TYPE_SRM_DU_BLOWER_CONTROL_STATUS; flags bit 0 fan inhibit,
// bit 1 fan fault, bit 2 fan open.
struct DcSrmBlowerControlPacket {
  DcBodyHeader header;
  uint16_t voltage_supply_x100;
  uint16_t pressure;
  uint8_t flags;
};
#pragma pack(pop)

static_assert(offsetof(DcSrmEventStatusPacket, module) == 16);
static_assert(offsetof(DcSrmEventStatusPacket, row) == 17);
static_assert(offsetof(DcSrmEventStatusPacket, data) == 18);
static_assert(sizeof(DcSrmEventStatusPacket) == 26);
static_assert(offsetof(DcSrmKRotorEventStatusPacket, data) == 18);
static_assert(sizeof(DcSrmKRotorEventStatusPacket) == 22);
static_assert(offsetof(DcSrmFlowReducerPacket, voltage_supply_x100) == 16);
static_assert(offsetof(DcSrmFlowReducerPacket, pressure_b) == 22);
static_assert(sizeof(DcSrmFlowReducerPacket) == 24);
static_assert(offsetof(DcSrmBlowerControlPacket, pressure) == 18);
static_assert(offsetof(DcSrmBlowerControlPacket, flags) == 20);
static_assert(sizeof(DcSrmBlowerControlPacket) == 21);

#pragma pack(push, 1)
// DC_PACKET_TYPE_CAN_TESTDATA: an echo message's sequence and the module's
// error count.
struct DcCanTestDataPacket {
  DcBodyHeader header;
  uint32_t sequence;
  uint32_t module_errors;
};

// DC_PACKET_TYPE_SRM_ADVANCED_APPLIED_FORCE_TEST_RESPONSE and
// DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE: module index and the
// response's first three data bytes.
struct DcSrmForceTestResponsePacket {
  DcBodyHeader header;
  uint8_t module;
  uint8_t data[3];
};

// DC_PACKET_TYPE_SRM_AIR_PURGE_TEST_RESPONSE.
struct DcSrmAirPurgeTestResponsePacket {
  DcBodyHeader header;
  uint8_t module;
  uint8_t id;
  uint8_t status;
  uint8_t percent;
};

// DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE; off and on in hundredths.
struct DcSrmVoltageCurrentTestResponsePacket {
  DcBodyHeader header;
  uint8_t module;
  uint8_t id;
  uint8_t status;
  uint16_t off_x100;
  uint16_t on_x100;
  uint8_t percent;
};

// DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA: how many of the record's two fields
// hold data, the module index and the message's eight data bytes.
struct DcSrmHighSpeedDataPacket {
  DcBodyHeader header;
  uint16_t field_count;
  uint16_t module;
  uint8_t record[8];
};

// DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET; offset in hundredths of a percent.
struct DcSrmGyroOffsetPacket {
  DcBodyHeader header;
  uint8_t module;
  uint8_t result;
  uint16_t offset;
};
#pragma pack(pop)

static_assert(offsetof(DcCanTestDataPacket, sequence) == 16);
static_assert(offsetof(DcCanTestDataPacket, module_errors) == 20);
static_assert(sizeof(DcCanTestDataPacket) == 24);
static_assert(offsetof(DcSrmForceTestResponsePacket, data) == 17);
static_assert(sizeof(DcSrmForceTestResponsePacket) == 20);
static_assert(offsetof(DcSrmAirPurgeTestResponsePacket, percent) == 19);
static_assert(sizeof(DcSrmAirPurgeTestResponsePacket) == 20);
static_assert(offsetof(DcSrmVoltageCurrentTestResponsePacket, off_x100) == 19);
static_assert(offsetof(DcSrmVoltageCurrentTestResponsePacket, on_x100) == 21);
static_assert(offsetof(DcSrmVoltageCurrentTestResponsePacket, percent) == 23);
static_assert(sizeof(DcSrmVoltageCurrentTestResponsePacket) == 24);
static_assert(offsetof(DcSrmHighSpeedDataPacket, module) == 18);
static_assert(offsetof(DcSrmHighSpeedDataPacket, record) == 20);
static_assert(sizeof(DcSrmHighSpeedDataPacket) == 28);
static_assert(offsetof(DcSrmGyroOffsetPacket, result) == 17);
static_assert(offsetof(DcSrmGyroOffsetPacket, offset) == 18);
static_assert(sizeof(DcSrmGyroOffsetPacket) == 20);

}  // namespace ThreadComm
