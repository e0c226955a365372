// The Tessik Connector driver's RowUnitData: one message with one element
// per valid row-unit record whose input maps to a planter row.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/row_unit_data_message.h"

namespace veltrin::protobuf {
class RowUnitData;
}

// One 32-byte row-unit record as the driver decoded it.
struct ConnectorRowUnitRecord {
  int planter_row = -1;  // -1: the input maps to no row
  bool valid = false;
  bool load_present = false;
  uint16_t average_bits = 0;
  uint16_t std_dev_bits = 0;
  std::array<uint16_t, 5> minimum_bits{};
  std::array<uint8_t, 5> too_low_pct{};
  uint8_t aux_type = 0;  // 6 bits
  uint8_t aux_raw = 0;
  uint8_t velocity_too_high = kNoSpeedByte;
  std::array<uint8_t, 5> net_force{};  // hardware version 56
  uint8_t acceleration_x = 0;          // other connectors
  uint8_t acceleration_y = 0;
  uint8_t rum_voltage_x10 = 0;
  uint8_t rum_voltage_std_dev_x10 = 0;
  uint8_t comm_percentage = 0;  // 7 bits
  uint8_t unexpected_resets = 0;
};

inline constexpr int kNetForceHardwareVersion = 56;

// False (nothing built) for an invalid record or one whose input maps to
// no planter row. configs: per planter row; missing rows are uncalibrated.
bool build_connector_row_unit(uint64_t arrival_usec, const ConnectorRowUnitRecord& record, int hardware_version,
                              int num_rows, std::span<const RowLoadConfig> configs,
                              veltrin::protobuf::RowUnitData& out);
