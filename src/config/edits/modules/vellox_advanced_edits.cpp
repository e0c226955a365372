#include "config/edits/modules/vellox_advanced_edits.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"

namespace veltrin::config {
namespace {

CTMessage* grown_vellox_override(CTPlanterConfig& root, unsigned index) {
  return grown_list_element(*root.mutable_vellox()->mutable_row_override(), index, kVelloxOverrideCount);
}

const ListElement kVelloxOverrideElement{&grown_vellox_override, "Invalid Vellox override index."};

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_VELLOX_FIELD_EDITS)
ORV_DEFINE_FIELD_EDITS(ORV_WEIGHT_MANAGEMENT_FIELD_EDITS)
ORV_DEFINE_FIELD_EDITS(ORV_PLANTER_CONTROL_FIELD_EDITS)
ORV_DEFINE_FIELD_EDITS(ORV_ADVANCED_FIELD_EDITS)

#define ORV_DEFINE_VELLOX_OVERRIDE_EDIT(op, T, W, f) ORV_DEFINE_ELEMENT_EDIT(kVelloxOverrideElement, op, T, W, f)
ORV_VELLOX_ROW_OVERRIDE_EDITS(ORV_DEFINE_VELLOX_OVERRIDE_EDIT)
#undef ORV_DEFINE_VELLOX_OVERRIDE_EDIT

}  // namespace veltrin::config
