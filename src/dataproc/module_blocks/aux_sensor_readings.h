// The aux-sensor records the Aux Sensor Calibration screen lists, taken
// from a row-unit report: per planter row the raw reading of each of its
// three aux channels in the byte the record gives that channel.
#pragma once

#include <array>
#include <cstddef>

#include "packets/dc_row_unit_packet.h"
#include "packets/gui_row_sensor_blocks.h"

// Which record byte each aux channel of a row fills.
struct AuxSensorByte {
  std::size_t channel;  // 0 Aux 1, 1 Aux 2, 2 Aux 3
  std::size_t byte;
};
inline constexpr std::array<AuxSensorByte, 3> kAuxSensorBytes = {
    {{0, kAux1RawByte}, {1, kAux2RawByte}, {2, kAux3RawByte}}};

// A row module's channel average (12-bit scale) as one byte; a connector,
// which reports no channel averages, gives its raw aux byte as Aux 1.
GuiAuxSensorBlock aux_sensor_block(const ThreadComm::DcRowUnitPacket& packet);
