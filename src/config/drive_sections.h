// The drive sections and serial drives in use: the sidedress lists while
// variable_rate.config_mode is VR_CONFIG_SIDEDRESS, the planting lists
// otherwise; and which of them drive a liquid or granular product.
#pragma once

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace veltrin::config {

class PlanterConfig;
class PlanterConfig_VariableRate_DriveSection;
class PlanterConfig_VariableRate_SerialDrive;

using DriveSectionList = google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_DriveSection>;
using SerialDriveList = google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_SerialDrive>;

const DriveSectionList& active_drive_sections(const PlanterConfig& config);
const SerialDriveList& active_serial_drives(const PlanterConfig& config);

// Whether active drive section `drive` exists and its state is FLUID or GRANULAR.
bool is_liquid_or_granular_drive(const PlanterConfig& config, int drive);

// The state of the first active drive section that is FLUID or GRANULAR, or 0.
int active_liquid_drive_state(const PlanterConfig& config);

}  // namespace veltrin::config
