// The evaluation of a completed system voltage/current run: which rows and
// Kalvorn positions reported, and every tested device of every active row
// and every judged position against the supply-voltage limits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "packets/gui_test_records.h"

struct system_info_data;

namespace veltrin::config {
class ConfigRef;
}

// What the evaluation needs of the planter and the module network.
struct SystemRunLayout {
  uint32_t num_rows = 0;
  std::array<bool, kGuiSystemRows> row_active{};
  std::array<uint8_t, 56> srm_row{};              // module to row; above 53 none
  std::array<uint8_t, kGuiSystemRows> row_srm{};  // row to module; above 54 none
};

// The planter's rows and active flags and the module network's row tables.
SystemRunLayout system_run_layout(const veltrin::config::ConfigRef& config, const system_info_data& info);

// Kalvorn voltages below this many 1/100 V fail.
inline constexpr uint16_t kSystemKalvornVoltsLow = 1000;

// Sets the row and position counts, clears the flags of every failure and
// returns the summary "%u of %u rows reporting". A run with no device
// tested fails.
std::string judge_system_run(GuiSystemVoltageCurrentTestRecord& record, const SystemRunLayout& layout, bool log);
