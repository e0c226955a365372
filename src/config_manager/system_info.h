// What the configuration files need of the display's system information:
// the values written into the configuration header, the demo flag and the
// use of the data drive. The data processing thread keeps the record and
// installs its source; until then every value reads as zero.
#pragma once

#include <array>
#include <cstdint>

#include "config/row_flags.h"

namespace ThreadComm {

struct SystemInfo {
  int32_t hardware_version = 0;
  int32_t serial_number = 0;
  bool demo = false;
  float data_drive_used_percent = 0.0f;
  // 1 where the row carries a row-unit module.
  std::array<int32_t, veltrin::config::kRowListSize> row_unit_modules{};
};

using SystemInfoSource = SystemInfo (*)();

// Installs the source (null: the all-zero record). Call before the
// configuration manager starts, or from tests.
void set_system_info_source(SystemInfoSource source);

// A copy of the record, taken from the source.
SystemInfo system_info();

}  // namespace ThreadComm
