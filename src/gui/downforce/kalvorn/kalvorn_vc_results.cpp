/*
 * Turns a test record into table geometry and cell texts with colours, with no drawing and no
 * state kept between calls. The entry builder asks the grid function how many rows a group holds,
 * then walks the modules in order and fills each entry's group, row, value cells and label.
 * Colours start from one row colour and can only become more severe, so the label is worked out
 * last, from the finished cells.
 */
#include "gui/downforce/kalvorn/kalvorn_vc_results.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Gui {

namespace {

constexpr int kKalvornVcEntriesPerGroup = 19;
constexpr int kKalvornVcMinRows = 6;
constexpr int kKalvornVcTableWidth = 559;
constexpr double kKalvornVcTableHeight = 390.0;
constexpr int kKalvornVcHeaderRows = 2;
constexpr int kKalvornVcLastRow = 53;
constexpr int kKalvornVcLiftField = 2;

std::string hundredths(int32_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%d.%02d", value / 100, value % 100);
  return text;
}

int kv_field(uint64_t word) { return static_cast<int>((word >> veltrin::config::kSrmPeriphKvShift) & 3u); }

// A row outside 0 to 53 is never disabled. A row inside it counts as disabled unless both lists
// reach it and hold true, so short or empty lists disable rows.
bool entry_disabled(int row, const KalvornVcInputs& in) {
  if (row < 0 || row > kKalvornVcLastRow) return false;
  const auto r = static_cast<std::size_t>(row);
  return !(r < in.row_active.size() && r < in.row_enabled.size() && in.row_enabled[r] && in.row_active[r]);
}

// A reply is shown even for a disabled row, and low voltage then turns its black cell yellow. A
// red row stays red, as red is more severe.
KalvornVcCell voltage_cell(bool responded, bool disabled, int32_t volts, KalvornVcColour row_colour) {
  if (!responded) return {disabled ? "disabled" : "no resp", row_colour};
  const KalvornVcColour colour =
      volts < kKalvornVcLowVoltage ? more_severe(row_colour, KalvornVcColour::kVcYellow) : row_colour;
  return {hundredths(volts), colour};
}

KalvornVcCell drop_cell(bool responded, bool disabled, int32_t idle, int32_t active, KalvornVcColour row_colour) {
  if (!responded) return {disabled ? "disabled" : "no resp", row_colour};
  const int32_t drop = idle - active;
  const KalvornVcColour colour =
      drop > kKalvornVcHighDrop ? more_severe(row_colour, KalvornVcColour::kVcYellow) : row_colour;
  // The sign goes in front of the magnitude, because dividing a negative number would leave a
  // minus on the remainder too. Idle 1200 and active 1250 give "-0.50".
  return {(drop < 0 ? "-" : "") + hundredths(std::abs(drop)), colour};
}

// A real row number wins. Otherwise the module is the lift one if it is the first SRM of a Kalvorn
// system without planter control, or if either table says so; the detected table counts only when
// valid.
std::string row_label(int srm, int row, const KalvornVcInputs& in) {
  if (row >= 0 && row <= kKalvornVcLastRow) return std::to_string(row + 1);
  const auto i = static_cast<std::size_t>(srm);
  const bool lift_slot = srm == 0 && in.kalvorn_present && !in.planter_control_present;
  const bool lift_module = (in.detected_valid && kv_field(in.detected[i]) == kKalvornVcLiftField) ||
                           kv_field(in.configured[i]) == kKalvornVcLiftField;
  if (lift_slot || lift_module) return "Lift";
  return "SRM # " + std::to_string(srm + 1);
}

}  // namespace

// Both divisions round up. For 40 entries: 3 groups, 14 rows, group width (559 - 63) / 3 = 165,
// column width 41 and row height 390 / 16 = 24.375. A count of zero or less still gives one group
// of six rows.
KalvornVcGrid kalvorn_vc_grid(int count) {
  const int n = std::max(count, 0);
  const int groups = std::max(1, (n + kKalvornVcEntriesPerGroup - 1) / kKalvornVcEntriesPerGroup);
  const int rows = std::max(kKalvornVcMinRows, (n + groups - 1) / groups);
  const int group_width = (kKalvornVcTableWidth - kKalvornVcGroupGap * groups) / groups;
  return {groups, rows, group_width, group_width / 4, kKalvornVcTableHeight / (rows + kKalvornVcHeaderRows)};
}

std::vector<KalvornVcEntry> kalvorn_vc_entries(const GuiKalvornVoltageCurrentTestRecord& record,
                                               const KalvornVcInputs& inputs) {
  std::vector<KalvornVcEntry> entries;
  const int count = std::clamp(record.present_count, 0, kGuiKalvornModules);
  const KalvornVcGrid grid = kalvorn_vc_grid(count);
  // Stops at the clamped count even if more modules are flagged present, so the entries fit the
  // grid made from that count.
  for (int srm = 0; srm < kGuiKalvornModules && static_cast<int>(entries.size()) < count; ++srm) {
    const auto i = static_cast<std::size_t>(srm);
    if (record.present[i] == 0) continue;
    const int k = static_cast<int>(entries.size());
    const int row = inputs.srm_row[i];
    const bool disabled = entry_disabled(row, inputs);
    const KalvornVcColour row_colour = disabled                     ? KalvornVcColour::kVcBlack
                                       : record.module_pass[i] != 0 ? KalvornVcColour::kVcWhite
                                                                    : KalvornVcColour::kVcRed;
    const bool responded = record.srm_results_received[i] > 0;
    // Fills a group from top to bottom before the next: with 14 rows, entry 15 lands in group 1,
    // row 1.
    KalvornVcEntry entry{srm, k / grid.rows, k % grid.rows, {}};
    entry.cells[1] = voltage_cell(responded, disabled, record.idle[i], row_colour);
    entry.cells[2] = voltage_cell(responded, disabled, record.active[i], row_colour);
    entry.cells[3] = drop_cell(responded, disabled, record.idle[i], record.active[i], row_colour);
    // Starting from white keeps the label of a disabled, silent row white while its cells are
    // black.
    KalvornVcColour label_colour = more_severe(KalvornVcColour::kVcWhite, row_colour);
    for (int c = 1; c <= 3; ++c) label_colour = more_severe(label_colour, entry.cells[static_cast<std::size_t>(c)].colour);
    entry.cells[0] = {row_label(srm, row, inputs), label_colour};
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace Gui
