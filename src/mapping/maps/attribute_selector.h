// Which attribute of a field's prescription each of the 28 rate channels
// follows, as the field's settings name them.
#pragma once

#include <string>

#include "geo/prescription/prescription_attributes.h"

namespace veltrin::config {
class PlanterConfig;
}
namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::mapping {

// Channels 2t + k (t 0 to 9, tank k 0 or 1): the attribute the field gives
// motor t on tank k, fluid or granular as drive section t in use is, else
// seeding. Channels 20 to 23: the field's kDose product attributes (fluid),
// 24 to 27: its insecticide attributes, each only while that prescription
// is the reference loaded. Equal names and kinds share one attribute.
PrescriptionAttributeTable build_attribute_selector(const protobuf::FieldConfig& field,
                                                    const config::PlanterConfig& config,
                                                    const std::string& reference);

// The sidedress prescription's one attribute, of the kind of the first
// liquid or granular drive section in use (fluid without one).
PrescriptionAttributeTable sidedress_attribute_selector(const std::string& attribute,
                                                        const config::PlanterConfig& config);

}  // namespace veltrin::mapping
