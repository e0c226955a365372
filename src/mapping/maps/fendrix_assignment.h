// What a Fendrix script's metadata sets on the planter once its prescription
// map is built: the active crop and its hybrid, the default population of
// the drive sections, and the check strips handed to planter control.
#pragma once

#include <string>

namespace veltrin::accessorysync2::protobuf {
class ASFendrix;
}  // namespace veltrin::accessorysync2::protobuf

namespace veltrin::config {
class PlanterConfig;
}

namespace veltrin::mapping {

class FieldMapSetServices;

// The name the script's crop takes among config's crops: the name of the
// crop with the script's id; else the script's name, made unique with
// "_<n>" when a catalogue crop (id 0 or more) already has it.
std::string fendrix_crop_name(const config::PlanterConfig& config, const std::string& name, int32_t crop_id);

// Runs the steps: the crop and hybrid on one change set over the current
// configuration (with metric units a new crop's loss thresholds are 0; config
// is the configuration the mapping thread holds, for the crop's name), then
// each drive section's populations on a change set of its own. False only
// when the crop or the hybrid could not be set (neither is then committed);
// the populations and the check strips are then left alone. Otherwise the
// check strips (planter control packet 43) are always posted.
bool assign_from_fendrix(const accessorysync2::protobuf::ASFendrix& metadata, const config::PlanterConfig& config,
                         bool metric, FieldMapSetServices& services);

}  // namespace veltrin::mapping
