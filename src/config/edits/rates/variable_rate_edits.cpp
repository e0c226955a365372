/*
 * Writes the variable-rate section of the planter configuration. Simple setters are generated from
 * the header's list, while those here restrict or fix the value they write. Each one ends by
 * returning the change set's validation result.
 */
#include "config/edits/rates/variable_rate_edits.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"

namespace veltrin::config {
namespace {

constexpr uint32_t kUnscaledLiquidPrescription = 1;

}  // namespace

// Expands the header's list, so a new row there needs no code here.
ORV_DEFINE_FIELD_EDITS(ORV_VARIABLE_RATE_FIELD_EDITS)

ValidationResult set_variable_rate_ksort_hybrid_mode(ChangeSet<CTPlanterConfig> handle,
                                                     PlanterConfig_VariableRate_KsortHybridMode mode) {
  // An enum argument can carry a number cast from outside its declared values, so it is checked
  // before the section is touched.
  if (is_declared_option(mode)) handle->mutable_variable_rate()->set_ksort_hybrid_mode(mode);
  return handle.validate();
}

ValidationResult set_variable_rate_liquid_cal_status(ChangeSet<CTPlanterConfig> handle) {
  handle->mutable_variable_rate()->set_liquid_cal_status(PlanterConfig::CAL_STATUS_CALIBRATED);
  return handle.validate();
}

ValidationResult set_variable_rate_liquid_prescription_scale(ChangeSet<CTPlanterConfig> handle) {
  handle->mutable_variable_rate()->set_liquid_prescription_scale(kUnscaledLiquidPrescription);
  return handle.validate();
}

}  // namespace veltrin::config
