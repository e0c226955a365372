// The drive sections and serial drives in use: the sidedress lists while
// variable_rate.config_mode is VR_CONFIG_SIDEDRESS, the planting lists
// otherwise; which of them drive a liquid or granular product; which drive
// serves a row (change/drive_queries.h); and a drive section's population.
#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "config/change/drive_queries.h"
#include "config/change_set/config_ref.h"

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;
class PlanterConfig_VariableRate_DriveSection;
class PlanterConfig_VariableRate_SerialDrive;
class CTPlanterConfig;
class PlanterConfig_VariableRate_CTDriveSection;
class PlanterConfig_VariableRate_CTSerialDrive;
template <class W>
class CTRepeatedMessage;
template <class Root>
class ChangeSet;

using DriveSectionList = google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_DriveSection>;
using SerialDriveList = google::protobuf::RepeatedPtrField<PlanterConfig_VariableRate_SerialDrive>;

const DriveSectionList& active_drive_sections(const PlanterConfig& config);
const SerialDriveList& active_serial_drives(const PlanterConfig& config);
// The same lists for writing; the variable-rate section is made when missing.
DriveSectionList& mutable_active_drive_sections(PlanterConfig& config);
SerialDriveList& mutable_active_serial_drives(PlanterConfig& config);
// The lists of a given mode for writing: mode 1 (VR_CONFIG_SIDEDRESS) the
// sidedress lists, any other the planting lists; the variable-rate section
// is made when missing.
DriveSectionList& mutable_drive_sections(PlanterConfig& config, int mode);
SerialDriveList& mutable_serial_drives(PlanterConfig& config, int mode);

// The same through a change tree: the chosen list's wrapper. The reading
// forms report variable_rate, config_mode, variable_rate and the list; the
// writing forms report only variable_rate and config_mode. The handle forms
// use the handle's tree.
using CTDriveSectionList = CTRepeatedMessage<PlanterConfig_VariableRate_CTDriveSection>;
using CTSerialDriveList = CTRepeatedMessage<PlanterConfig_VariableRate_CTSerialDrive>;
const CTDriveSectionList& active_drive_sections(const CTPlanterConfig& tree);
const CTSerialDriveList& active_serial_drives(const CTPlanterConfig& tree);
CTDriveSectionList& mutable_active_drive_sections(CTPlanterConfig& tree);
CTSerialDriveList& mutable_active_serial_drives(CTPlanterConfig& tree);
const CTDriveSectionList& active_drive_sections(const ChangeSet<CTPlanterConfig>& handle);
const CTSerialDriveList& active_serial_drives(const ChangeSet<CTPlanterConfig>& handle);
CTDriveSectionList& mutable_active_drive_sections(const ChangeSet<CTPlanterConfig>& handle);
CTSerialDriveList& mutable_active_serial_drives(const ChangeSet<CTPlanterConfig>& handle);

// Whether drive `drive` (0 to 5) is an active drive section that is FLUID
// or GRANULAR.
bool is_liquid_or_granular_drive(const ConfigRef& config, int drive);
bool is_liquid_or_granular_drive(const PlanterConfig& config, int drive);

// The state of the first active drive section (of the whole list) that is
// FLUID or GRANULAR, or 0.
int liquid_or_granular_drive_state(const ConfigRef& config);
int liquid_or_granular_drive_state(const PlanterConfig& config);

// The drive that serves row: with electric drives the row's row_section
// entry when the row is 0 to 53 and within that list, without them the row
// itself when it is 0 to 5; -1 otherwise (a negative row passed in is far
// above 53). The tree form reports what it reads. The thread form is
// inline: the data-processing thread asks it for every row each cycle.
inline int row_drive_section(const ConfigRef& config, unsigned row) {
  return change::row_drive_section(RefConfigReader(config), row);
}
int row_drive_section(const PlanterConfig& config, unsigned row);
int row_drive_section(const CTPlanterConfig& config, unsigned row);

// The sum of the default populations of the section's tanks, seeds per acre.
double drive_section_tank_population_sum(const PlanterConfig_VariableRate_DriveSection& section);

}  // namespace veltrin::config
