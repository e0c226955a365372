/*
 * Generates the plain GPS and tractor setters from the header's macro lists and hand-writes the
 * mounting location setter, which can also change a second field. Each offset setter passes a
 * pointer to its field's accessor into one shared writer, so the five differ only in that pointer.
 * Writes come before the closing validation, which therefore judges the new values.
 */
#include "config/edits/planter/gps_tractor_edits.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"

namespace veltrin::config {
namespace {

using TractorOffsetAccess = PlanterConfig_CTOffset* (PlanterConfig_CTTractor::*)();

ValidationResult write_tractor_offset(const ChangeSet<CTPlanterConfig>& handle, TractorOffsetAccess offset_of, float x,
                                      float y, float z) {
  PlanterConfig_CTOffset& offset = *(handle->mutable_tractor()->*offset_of)();
  offset.set_x(x);
  offset.set_y(y);
  offset.set_z(z);
  return handle.validate();
}

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_GPS_TRACTOR_FIELD_EDITS)

#define ORV_DEFINE_TRACTOR_OFFSET_EDIT(op, field)                                            \
  ORV_EDIT_DECLARED(op, float, float, float)                                                 \
  ValidationResult op(ChangeSet<CTPlanterConfig> handle, float x, float y, float z) {        \
    return write_tractor_offset(handle, &PlanterConfig_CTTractor::mutable_##field, x, y, z); \
  }
ORV_TRACTOR_OFFSET_EDITS(ORV_DEFINE_TRACTOR_OFFSET_EDIT)
#undef ORV_DEFINE_TRACTOR_OFFSET_EDIT

ValidationResult set_tractor_gps_mounting_location(ChangeSet<CTPlanterConfig> handle,
                                                   PlanterConfig_Tractor_GpsMountingLocation location) {
  if (!is_declared_option(location))
    return handle.fail(undeclared_option_text(PlanterConfig_CTTractor_gps_mounting_location_limits()));
  handle->mutable_tractor()->set_gps_mounting_location(location);
  if (location == PlanterConfig_Tractor::GPS_MOUNTING_PLANTER) {
    // Read through a const view, so looking at x does not go through a mutable accessor. An x of
    // 4.5 becomes -4.5; repeating the call finds -4.5 and leaves it, so the sign never flips back.
    const float x = std::as_const(*handle).tractor().gps_offset().x();
    if (x > 0.0f) handle->mutable_tractor()->mutable_gps_offset()->set_x(-x);
  }
  return handle.validate();
}

}  // namespace veltrin::config
