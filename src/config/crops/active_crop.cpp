// The fallbacks are the generated default instances: made once, never
// changed, alive until the program ends.
#include "config/crops/active_crop.h"

#include <cstdint>

#include "PlanterConfig.pb.h"

namespace veltrin::config {

const PlanterConfig_Crop& active_crop(const PlanterConfig& config) {
  const auto index = static_cast<int64_t>(config.crop_active_index());
  if (index >= config.crop_size()) return PlanterConfig_Crop::default_instance();
  return config.crop(static_cast<int>(index));
}

const PlanterConfig_Crop_SeedHybrid& active_seed_hybrid(const PlanterConfig& config, int slot) {
  const PlanterConfig_Crop& crop = active_crop(config);
  if (slot < 0 || slot >= crop.seed_active_index_size()) return PlanterConfig_Crop_SeedHybrid::default_instance();
  const int32_t hybrid = crop.seed_active_index(slot);
  if (hybrid < 0 || hybrid >= crop.seed_hybrid_size()) return PlanterConfig_Crop_SeedHybrid::default_instance();
  return crop.seed_hybrid(hybrid);
}

const PlanterConfig_Crop_SeedHybrid& selected_seed_hybrid(const PlanterConfig& config) {
  const PlanterConfig_Crop& crop = active_crop(config);
  const uint32_t index = crop.seed_selected_index();
  if (index >= static_cast<uint32_t>(crop.seed_hybrid_size())) return PlanterConfig_Crop_SeedHybrid::default_instance();
  return crop.seed_hybrid(static_cast<int>(index));
}

bool crop_ryzel_id_is_13_or_60(const PlanterConfig_Crop& crop) {
  const int32_t id = crop.ryzel().id();
  return id == 13 || id == 60;
}

}  // namespace veltrin::config
