// The drive lists of the active configuration mode.
#include "config/drives/drive_sections.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/change/drive_queries.h"
#include "config/change_set/change_set.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

const DriveSectionList& active_drive_sections(const PlanterConfig& config) {
  // The same mode test serves the plain configuration and the tree, so both choose their list by
  // one rule.
  return change::sidedress_lists(config) ? config.variable_rate().sidedress_drive_section()
                                         : config.variable_rate().planting_drive_section();
}

const SerialDriveList& active_serial_drives(const PlanterConfig& config) {
  return change::sidedress_lists(config) ? config.variable_rate().sidedress_serial_drive()
                                         : config.variable_rate().planting_serial_drive();
}

DriveSectionList& mutable_active_drive_sections(PlanterConfig& config) {
  // This creates variable_rate when it is absent, so use the const form for a pure read; otherwise
  // a mere look can add an empty message to the configuration.
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  return change::sidedress_lists(config) ? *rate.mutable_sidedress_drive_section()
                                         : *rate.mutable_planting_drive_section();
}

SerialDriveList& mutable_active_serial_drives(PlanterConfig& config) {
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  return change::sidedress_lists(config) ? *rate.mutable_sidedress_serial_drive()
                                         : *rate.mutable_planting_serial_drive();
}

// The mode comes from the caller and config_mode is not read, so the lists of a mode that is not
// in use can be edited, for example the sidedress lists while the configuration is still in
// planting mode. Any value other than VR_CONFIG_SIDEDRESS selects the planting lists.
DriveSectionList& mutable_drive_sections(PlanterConfig& config, int mode) {
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  return mode == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ? *rate.mutable_sidedress_drive_section()
                                                                 : *rate.mutable_planting_drive_section();
}

// Pass the same mode as to mutable_drive_sections when editing both, or the sections and the
// serial drives will come from different modes.
SerialDriveList& mutable_serial_drives(PlanterConfig& config, int mode) {
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  return mode == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ? *rate.mutable_sidedress_serial_drive()
                                                                 : *rate.mutable_planting_serial_drive();
}

// The reader adapts the reference to the shared query, so this overload and the plain one below
// differ only in how fields are fetched.
bool is_liquid_or_granular_drive(const ConfigRef& config, int drive) {
  return change::is_liquid_or_granular_drive(RefConfigReader(config), drive);
}

// Returns a view into the tree, so the list must not be used after the tree is gone.
const CTDriveSectionList& active_drive_sections(const CTPlanterConfig& tree) {
  return change::sidedress_lists(tree) ? tree.variable_rate().sidedress_drive_section()
                                       : tree.variable_rate().planting_drive_section();
}

const CTSerialDriveList& active_serial_drives(const CTPlanterConfig& tree) {
  return change::sidedress_lists(tree) ? tree.variable_rate().sidedress_serial_drive()
                                       : tree.variable_rate().planting_serial_drive();
}

// Needs a writable tree because the path to the list is opened with mutable accessors, first
// variable_rate and then the list of the current mode.
CTDriveSectionList& mutable_active_drive_sections(CTPlanterConfig& tree) {
  PlanterConfig_CTVariableRate& rate = *tree.mutable_variable_rate();
  return change::sidedress_lists(tree) ? *rate.mutable_sidedress_drive_section()
                                       : *rate.mutable_planting_drive_section();
}

CTSerialDriveList& mutable_active_serial_drives(CTPlanterConfig& tree) {
  PlanterConfig_CTVariableRate& rate = *tree.mutable_variable_rate();
  return change::sidedress_lists(tree) ? *rate.mutable_sidedress_serial_drive() : *rate.mutable_planting_serial_drive();
}

// as_const keeps this path read-only: the tree is passed to the const overload and no mutable
// accessor is called on the way to the list.
const CTDriveSectionList& active_drive_sections(const ChangeSet<CTPlanterConfig>& handle) {
  return active_drive_sections(std::as_const(handle.tree()));
}
const CTSerialDriveList& active_serial_drives(const ChangeSet<CTPlanterConfig>& handle) {
  return active_serial_drives(std::as_const(handle.tree()));
}
// Accepts a const handle and still returns a writable list, so a const handle in a signature does
// not promise that the tree stays unchanged.
CTDriveSectionList& mutable_active_drive_sections(const ChangeSet<CTPlanterConfig>& handle) {
  return mutable_active_drive_sections(handle.tree());
}
CTSerialDriveList& mutable_active_serial_drives(const ChangeSet<CTPlanterConfig>& handle) {
  return mutable_active_serial_drives(handle.tree());
}

bool is_liquid_or_granular_drive(const PlanterConfig& config, int drive) {
  return change::is_liquid_or_granular_drive(PlainConfigReader(config), drive);
}

// Both overloads run the same query and differ only in the reader, so they have to be kept in step
// when the reader's interface changes.
int liquid_or_granular_drive_state(const ConfigRef& config) {
  return change::liquid_or_granular_drive_state(RefConfigReader(config));
}
int liquid_or_granular_drive_state(const PlanterConfig& config) {
  return change::liquid_or_granular_drive_state(PlainConfigReader(config));
}

// The row is unsigned, so a negative int passed by a caller arrives as a very large row number: -1
// becomes 4294967295 where unsigned has 32 bits. Filter out negative rows before the call if they
// carry a meaning of their own.
int row_drive_section(const PlanterConfig& config, unsigned row) {
  return change::row_drive_section(PlainConfigReader(config), row);
}
// Reads through the tree reader, so the answer reflects the tree and not a separate plain
// configuration.
int row_drive_section(const CTPlanterConfig& config, unsigned row) {
  return change::row_drive_section(TreeConfigReader(config), row);
}

// Sums over however many tanks the section has: defaults of 20000 and 14000 give 34000, and no
// tanks give 0. The drive's state and the manual populations are not looked at, so a caller that
// cares about them must test them itself.
double drive_section_tank_population_sum(const PlanterConfig_VariableRate_DriveSection& section) {
  double population = 0.0;
  for (const PlanterConfig_VariableRate_DriveSection::Tank& tank : section.tank()) {
    population += tank.default_population();
  }
  return population;
}

}  // namespace veltrin::config
