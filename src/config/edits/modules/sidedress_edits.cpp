#include "config/edits/modules/sidedress_edits.h"

#include "config/limits/limit_tables.h"

namespace veltrin::config {

namespace {

ValidationResult set_sidedress_offset(const ChangeSet<CTPlanterConfig>& handle, PlanterConfig_CTOffset& offset, float x,
                                      float y, float z) {
  offset.set_x(x);
  offset.set_y(y);
  offset.set_z(z);
  return handle.validate();
}

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_SIDEDRESS_WPRISM_FIELD_EDITS)

ValidationResult set_sidedress_wheel_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {
  return set_sidedress_offset(handle, *handle->mutable_sidedress()->mutable_wheel_offset(), x, y, z);
}

ValidationResult set_sidedress_exit_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {
  return set_sidedress_offset(handle, *handle->mutable_sidedress()->mutable_exit_offset(), x, y, z);
}

}  // namespace veltrin::config
