// The four crop checks. Hybrid names reach the text only as a printf
// argument, never as its format.
#include "config/crop_validation.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "PlanterConfig.pb.h"
#include "config/row_flags.h"
#include "util/string_printf.h"

namespace veltrin::config {
namespace {

bool in_active_list(const PlanterConfig_Crop& crop, int hybrid) {
  const auto& list = crop.seed_active_index();
  return std::find(list.begin(), list.end(), hybrid) != list.end();
}

bool hybrids_share_a_row(const PlanterConfig_Crop& crop) {
  const int hybrids = crop.seed_hybrid_size();
  for (int row = 0; row < kRowListSize; ++row) {
    std::set<uint32_t> tanks;
    for (const int32_t index : crop.seed_active_index()) {
      if (index < 0 || index >= hybrids) continue;
      const PlanterConfig_Crop_SeedHybrid& hybrid = crop.seed_hybrid(index);
      if (hybrid.active() < 0) continue;
      if (row >= hybrid.row_active_size() || !hybrid.row_active(row)) continue;
      if (!tanks.insert(hybrid.active_tank()).second) return true;
    }
  }
  return false;
}

}  // namespace

bool validate_crop(const PlanterConfig_Crop& crop, std::string* message) {
  message->clear();
  if (!(crop.liquid_pressure_threshold_max() > crop.liquid_pressure_threshold_min())) {
    *message = "The upper liquid pressure threshold must be greater than the lower threshold.";
    return false;
  }
  for (int i = 0; i < crop.seed_hybrid_size(); ++i) {
    const PlanterConfig_Crop_SeedHybrid& hybrid = crop.seed_hybrid(i);
    if (hybrid.rows() == PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE || in_active_list(crop, i)) continue;
    string_printf(message, "The seed hybrid %s is assigned to rows but is not in the active list.",
                  hybrid.ryzel().name().c_str());
    return false;
  }
  for (const int32_t index : crop.seed_active_index()) {
    if (index < 0 || index < crop.seed_hybrid_size()) continue;
    string_printf(message, "Invalid seed hybrid index %d.", static_cast<int>(index));
    return false;
  }
  if (hybrids_share_a_row(crop)) {
    *message = "Each row can only be assigned to one seed hybrid.";
    return false;
  }
  return true;
}

bool validate_crops(const PlanterConfig& config, std::string* message) {
  message->clear();
  for (const PlanterConfig_Crop& crop : config.crop()) {
    if (!validate_crop(crop, message)) return false;
  }
  return true;
}

}  // namespace veltrin::config
