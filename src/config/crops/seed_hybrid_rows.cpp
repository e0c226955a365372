/*
 * Finds the planter rows that lack a seed assignment and words the result for the operator.
 * unassigned_rows_text marks the rows planted from each tank in a table, limits the search to the
 * rows in use, and collects each row missing from a counted tank. The single-hybrid test, offered
 * for a plain configuration, a tree and a change set, also decides how many tanks are counted.
 */
#include "config/crops/seed_hybrid_rows.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/change/drive_queries.h"
#include "config/planter/planter_texts.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

using Planter = PlanterConfig_Planter;

constexpr int kTableRows = 54;
constexpr int kTableTanks = 2;
constexpr int kHybridSlots = 4;

using RowTable = std::array<std::array<bool, kTableRows>, kTableTanks>;

// Single-hybrid mode is tested before the drive, because it reduces even a two-tank drive to tank
// 0.
int counted_tanks(const PlanterConfig& config) {
  if (is_ksort_single_hybrid(config)) return 1;
  const int drive = config.planter().drive_system();
  return drive == Planter::DRIVE_SYSTEM_KSORT || drive == Planter::DRIVE_SYSTEM_WPRISM ? 2 : 1;
}

RowTable assigned_rows(const PlanterConfig& config, int rows) {
  RowTable table{};
  for (int slot = 0; slot < kHybridSlots; ++slot) {
    const PlanterConfig_Crop_SeedHybrid& hybrid = active_seed_hybrid(config, slot);
    // The tank number indexes the table, so a tank of 2 or more must be dropped first. A hybrid
    // with negative active is not in use and assigns no rows.
    if (hybrid.active() < 0 || hybrid.active_tank() >= kTableTanks) continue;
    auto& tank = table[hybrid.active_tank()];
    // Limits the loop to both the hybrid's own list and the table; rows past the end of a short
    // list stay unassigned.
    const int listed = std::min(rows, hybrid.row_active_size());
    for (int row = 0; row < listed; ++row) {
      if (hybrid.row_active(row)) tank[static_cast<std::size_t>(row)] = true;
    }
  }
  return table;
}

// The first and one past the last row index examined.
std::pair<int, int> examined_rows(const Planter& planter, int rows) {
  const bool dual =
      planter.frame_type() == Planter::FRAME_TYPE_DUAL_FRONT || planter.frame_type() == Planter::FRAME_TYPE_DUAL_REAR;
  // An odd count gives the middle row to the left half: with 9 rows, left covers 0 to 4 and right
  // 5 to 8. The half comes from the full row count, so it is limited to rows before use as a
  // bound.
  const int half = (static_cast<int>(planter.num_rows()) + 1) / 2;
  if (dual && planter.active_rows() == PlanterConfig::ACTIVE_ROWS_LEFT) return {0, std::min(half, rows)};
  if (dual && planter.active_rows() == PlanterConfig::ACTIVE_ROWS_RIGHT) return {std::min(half, rows), rows};
  return {0, rows};
}

bool is_corn_crop(const PlanterConfig& config) {
  const PlanterConfig_Crop& crop = active_crop(config);
  if (!crop.has_ryzel()) return false;
  const RyzelCrop::Type type = crop.ryzel().type();
  return type == RyzelCrop::TYPE_CORN || type == RyzelCrop::TYPE_SEED_CORN || type == RyzelCrop::TYPE_SWEET_CORN;
}

}  // namespace

void unassigned_rows_text(GString* text, const PlanterConfig& config) {
  if (text == nullptr) return;
  g_string_truncate(text, 0);
  const int rows = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kTableRows));
  const RowTable table = assigned_rows(config, rows);
  const int tanks = counted_tanks(config);
  const auto [first, end] = examined_rows(config.planter(), rows);
  // Holds one flag per planter row from row 0, even when only one half is examined, so a position
  // in the list remains the row index.
  std::vector<int32_t> unassigned(static_cast<std::size_t>(rows), 0);
  int count = 0;
  for (int row = first; row < end; ++row) {
    for (int tank = 0; tank < tanks; ++tank) {
      if (!table[static_cast<std::size_t>(tank)][static_cast<std::size_t>(row)]) {
        unassigned[static_cast<std::size_t>(row)] = 1;
        ++count;
        // A row missing from both tanks must count once, since count selects the singular or
        // plural sentence. On a two-tank planter a row assigned in tank 0 alone is still reported.
        break;
      }
    }
  }
  // The text was emptied at the start, so returning here leaves it empty when every examined row
  // is assigned.
  if (count == 0) return;
  const char* sentence = is_corn_crop(config) ? translate("Row %s is not assigned to a seed hybrid.",
                                                          "Rows %s are not assigned to a seed hybrid.", count)
                                              : translate("Row %s is not assigned to a seed variety.",
                                                          "Rows %s are not assigned to a seed variety.", count);
  write_rows_sentence(text, unassigned, sentence);
}

bool is_ksort_single_hybrid(const PlanterConfig& config) {
  return change::ksort_single_hybrid(PlainConfigReader(config));
}
bool ksort_single_hybrid(const CTPlanterConfig& config) {
  return change::ksort_single_hybrid(TreeConfigReader(config));
}
bool ksort_single_hybrid(ChangeSet<CTPlanterConfig> handle) {
  return change::ksort_single_hybrid(ChangeSetConfigForm(handle));
}

}  // namespace veltrin::config
