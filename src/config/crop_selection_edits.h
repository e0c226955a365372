// Editing operations that choose the crop being planted and its hybrid, as
// a prescription delivered with its crop and hybrid asks. Each is computed
// against the configuration the caller holds and committed on a change set
// of its own (planter_config_edit.h); a refused value changes nothing and
// its message goes to *error (when given).
#pragma once

#include <cstdint>
#include <string>

namespace veltrin::config {

class PlanterConfig;

// Makes the crop whose catalogue id is crop_id the active crop; without one,
// the first user-defined crop (id below 0) named name; without that, a new
// crop {crop_id, name, crop_type} added at the end (its loss thresholds 0
// with metric units). Refused: a name that is not a configuration text of
// 1 to 32 characters, a type that is not a crop type.
bool select_or_add_crop(PlanterConfig& config, int32_t crop_id, int32_t crop_type, const std::string& name,
                        bool metric, std::string* error);

// Gives the hybrid in the active crop's first slot the catalogue id, seed
// company id and name; with no hybrid in that slot a new one is added and
// put there. Refused: no active crop ("Invalid crop"), a name that is not a
// configuration text of 1 to 30 characters, a crop the change would make
// invalid.
bool update_crop_hybrid(PlanterConfig& config, int32_t hybrid_id, int32_t seed_company_id, const std::string& name,
                        std::string* error);

}  // namespace veltrin::config
