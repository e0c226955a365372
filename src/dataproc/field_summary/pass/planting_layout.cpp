/*
 * Works out, ahead of the planting step, the answers it needs for each row and tank from the
 * planter configuration. planting_layout builds the table, and PlantingLayoutCache rebuilds it
 * when it is given another configuration object. The table points to hybrids rather than copying
 * them, so the configuration must outlive it; the cache ensures this by holding a shared pointer.
 */
#include "dataproc/field_summary/pass/planting_layout.h"

#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr uint32_t kLayoutSecondExit = 2;
constexpr double kLayoutInchesPerFoot = 12.0;

// A row beyond the end of the list counts as not flagged.
bool row_flag_set(const PlanterConfig& config, int row) {
  return row < config.planter().row_active_size() && config.planter().row_active(row);
}

// Any value other than 2, or a missing one, means the first exit.
bool on_second_exit(const PlanterConfig& config, int row) {
  return row < config.planter().row_exit_location_size() &&
         config.planter().row_exit_location(row) == kLayoutSecondExit;
}

}  // namespace

PlantingLayout planting_layout(const PlanterConfig& config) {
  PlantingLayout layout;
  layout.rows = std::clamp(static_cast<int>(config.planter().num_rows()), 0, PlantingLayout::kRows);
  // Inches become feet: a spacing of 30 gives 2.5.
  layout.row_width_ft = config.planter().effective_row_spacing() / kLayoutInchesPerFoot;
  layout.planter_width_ft = config.planter().effective_planter_width();
  // With exits 1, 1, 2, 2 and only the first two rows active, the counts are {2, 0}, so
  // exit_active is false for the last two rows.
  std::array<int, 2> active_by_exit{};
  for (int r = 0; r < config.planter().row_active_size(); ++r) {
    if (config.planter().row_active(r)) ++active_by_exit[on_second_exit(config, r) ? 1 : 0];
  }
  for (int s = 0; s < PlantingLayout::kSlots; ++s) {
    const PlanterConfig_Crop_SeedHybrid& hybrid = veltrin::config::active_seed_hybrid(config, s);
    layout.hybrid[static_cast<std::size_t>(s)] = &hybrid;
    layout.hybrid_counts[static_cast<std::size_t>(s)] =
        !hybrid.ryzel().name().empty() && hybrid.rows() != PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE;
  }
  for (int r = 0; r < layout.rows; ++r) {
    PlantingLayout::Row& row = layout.row[static_cast<std::size_t>(r)];
    row.exit_active = active_by_exit[on_second_exit(config, r) ? 1 : 0] > 0;
    row.flagged = row_flag_set(config, r);
    for (int tank = 0; tank < PlantingLayout::kTanks; ++tank) {
      int8_t slot = -1;
      // The lowest slot that has the row active and feeds from this tank wins; -1 remains if none
      // does.
      for (int s = 0; s < PlantingLayout::kSlots && slot < 0; ++s) {
        const PlanterConfig_Crop_SeedHybrid& hybrid = *layout.hybrid[static_cast<std::size_t>(s)];
        if (r < hybrid.row_active_size() && hybrid.row_active(r) &&
            hybrid.active_tank() == static_cast<uint32_t>(tank)) {
          slot = static_cast<int8_t>(s);
        }
      }
      row.slot_by_tank[static_cast<std::size_t>(tank)] = slot;
    }
  }
  return layout;
}

const PlantingLayout& PlantingLayoutCache::layout_of(const std::shared_ptr<const PlanterConfig>& config) {
  // Pointers are compared, not contents, so a changed configuration must come as a new object. The
  // generation test makes the first call build a layout even for a null configuration, which would
  // otherwise equal the empty config_.
  if (generation_ == 0 || config != config_) {
    config_ = config;
    ++generation_;
    layout_ = planting_layout(config_ ? *config_ : PlanterConfig::default_instance());
  }
  return layout_;
}
