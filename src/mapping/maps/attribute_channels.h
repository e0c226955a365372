// Which attribute of a field's prescription each of the 28 rate channels
// follows, as the field's settings and the product systems name them.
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

// Rebuilds table from the configuration for the prescription source_name:
// channels 2t + k (product type t 0 to 9, tank k 0 or 1) follow the
// attribute the field gives bit t on tank k, of kind 1 (fluid) or 2
// (granular) when t is at most 5 and product system t in use has that type,
// else 0 (seeding). Channels 20 to 23 follow the field's kDose product
// attributes (kind 1), 24 to 27 its insecticide attributes (kind 3), at most
// four of each, only while that prescription is source_name. Equal names
// and kinds share one attribute; a channel without a name follows none.
void assign_from_configuration(PrescriptionAttributeTable& table, const protobuf::FieldConfig& field,
                               const config::PlanterConfig& config, const std::string& source_name);

// The sidedress prescription's one attribute, of the kind of the first
// liquid or granular drive section in use (fluid without one).
PrescriptionAttributeTable sidedress_attribute_selector(const std::string& attribute,
                                                        const config::PlanterConfig& config);

}  // namespace veltrin::mapping
