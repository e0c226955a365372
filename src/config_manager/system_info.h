// What the configuration files need of the display's system information:
// the values written into the configuration header and the data-file
// configuration block, the application mode, the demo flag and the use of
// the data drive. The data processing thread keeps the record and
// installs its source; until then every value reads as zero.
#pragma once

#include <array>
#include <cstdint>

#include "config/planter/row_flags.h"

namespace ThreadComm {

// The application mode in which coverage is recorded for the Lintrel
// liquid product instead of seeding.
inline constexpr int32_t kLintrelLiquidApplicationMode = 2;

struct SystemInfo {
  // The shared system status's application mode.
  int32_t application_mode = 0;
  int32_t hardware_version = 0;
  int32_t serial_number = 0;
  bool demo = false;
  float data_drive_used_percent = 0.0f;
  // 1 where the row carries a row-unit module.
  std::array<int32_t, veltrin::config::kRowListSize> row_unit_modules{};
  // Hardware versions of the four connector module positions.
  std::array<int32_t, 4> connector_hardware_versions{};
  // 1 when a down-force control module reports itself.
  int32_t down_force_module = 0;
  // Module presence bits; bit 1 is the down-force control module.
  uint8_t module_presence = 0;
  uint32_t accessory_serial_number = 0;
  bool accessory_present = false;
};

using SystemInfoSource = SystemInfo (*)();

// Installs the source (null: the all-zero record). Call before the
// configuration manager starts, or from tests.
void set_system_info_source(SystemInfoSource source);

// A copy of the record, taken from the source.
SystemInfo system_info();

}  // namespace ThreadComm
