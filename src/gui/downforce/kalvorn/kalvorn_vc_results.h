// The results table of the Kalvorn voltage/current test: the grid of
// column groups and entry rows for the count of present SRMs, and each
// drawn entry's row label and idle, active and drop cells with their
// colours, from the test record and what the system reports. Pure; the
// screen draws them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/modules/srm_periph_table.h"
#include "packets/gui_test_records.h"

namespace Gui {

// The cell colours, most severe first.
enum class KalvornVcColour : int { kVcRed = 0, kVcYellow = 1, kVcWhite = 2, kVcBlack = 3 };

// The more severe of two colours.
constexpr KalvornVcColour more_severe(KalvornVcColour a, KalvornVcColour b) {
  return static_cast<int>(a) <= static_cast<int>(b) ? a : b;
}

// Voltages below this (hundredths of a volt) and drops above the other
// turn a cell yellow, as the test's own pass rule does.
inline constexpr int32_t kKalvornVcLowVoltage = 950;
inline constexpr int32_t kKalvornVcHighDrop = 400;

struct KalvornVcGrid {
  int groups;        // column groups side by side, 19 entries at most each
  int rows;          // entry rows per group
  int group_width;   // pixels
  int column_width;  // pixels, four columns a group
  double row_height;
};
inline constexpr int kKalvornVcTableTop = 89;
inline constexpr int kKalvornVcGroupGap = 21;

KalvornVcGrid kalvorn_vc_grid(int count);

// What the entries read besides the record.
struct KalvornVcInputs {
  std::array<int, kGuiKalvornModules> srm_row{};  // signed row number per SRM
  bool kalvorn_present = false;                   // configured or detected
  bool planter_control_present = false;
  bool detected_valid = false;
  veltrin::config::SrmPeripheralTable detected{};
  veltrin::config::SrmPeripheralTable configured{};
  std::vector<bool> row_active;   // PlanterConfig.planter.row_active
  std::vector<bool> row_enabled;  // PlanterConfig.kalvorn.row_enabled
};

struct KalvornVcCell {
  std::string text;  // "disabled" and "no resp" in English, translated when drawn
  KalvornVcColour colour;
};

// The columns: ROW, idle, active, drop.
struct KalvornVcEntry {
  int srm;
  int group;
  int row;
  std::array<KalvornVcCell, 4> cells;
};

// The drawn entries in order: the present SRMs, at most the record's count.
std::vector<KalvornVcEntry> kalvorn_vc_entries(const GuiKalvornVoltageCurrentTestRecord& record,
                                               const KalvornVcInputs& inputs);

}  // namespace Gui
