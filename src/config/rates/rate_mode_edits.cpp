/*
 * Defines the edits listed in ORV_RATE_MODE_FIELD_EDITS from that one list, and writes the
 * insecticide mode edit out by hand through set_field.
 */
#include "config/rates/rate_mode_edits.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_RATE_MODE_FIELD_EDITS)

ValidationResult set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_VariableRate_VRMode mode) {
  // The limits do not depend on the configuration, so the callback ignores its argument.
  return set_field(std::move(handle), *PlanterConfig_CTInsecticide_saved_vr_mode_fd::instance(),
                   ORV_FIELD_EDIT_PATH(mutable_insecticide()), mode,
                   [](const CTPlanterConfig&) { return ValueLimits<PlanterConfig_VariableRate_VRMode>(); });
}

}  // namespace veltrin::config
