#include "config/edits/planter_edits.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_PLANTER_FIELD_EDITS)

ValidationResult set_planter_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {
  PlanterConfig_CTOffset& offset = *handle->mutable_planter()->mutable_planter_offset();
  offset.set_x(x);
  offset.set_y(y);
  offset.set_z(z);
  return handle.validate();
}

ValidationResult set_planter_meter_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_MeterType type,
                                        const char* name) {
  if (!is_declared_option(type))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_meter_type_limits()));
  PlanterConfig_CTPlanter& planter = *handle->mutable_planter();
  planter.set_meter_type(type);
  planter.set_meter_type_name(name != nullptr ? name : "");
  return handle.validate();
}

ValidationResult set_planter_feed_system(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FeedSystem system) {
  if (!is_declared_option(system))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_feed_system_limits()));
  handle->mutable_planter()->set_feed_system(system);
  handle->mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL);
  return handle.validate();
}

}  // namespace veltrin::config
