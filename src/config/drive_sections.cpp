// The drive lists of the active configuration mode.
#include "config/drive_sections.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/change_set.h"
#include "config/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

bool sidedress(const PlanterConfig& config) {
  return config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

// Reads (and reports) variable_rate and config_mode.
bool sidedress(const CTPlanterConfig& tree) {
  return tree.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

// Entries of row_section from row 54 on are ignored by row_drive_section, even when the list is
// longer.
constexpr int kRowDriveSectionRows = 54;
constexpr int kGroundDriveSections = 6;

// Seeding and the remaining states do not count as a product here.
bool product_state(int state) {
  return state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR;
}

}  // namespace

// The reference points into the configuration, or into protobuf's default instance when
// variable_rate is absent, so it must not outlive the configuration. It also stays on the chosen
// list if config_mode changes later; call again after a mode change.
const DriveSectionList& active_drive_sections(const PlanterConfig& config) {
  return sidedress(config) ? config.variable_rate().sidedress_drive_section()
                           : config.variable_rate().planting_drive_section();
}

const SerialDriveList& active_serial_drives(const PlanterConfig& config) {
  return sidedress(config) ? config.variable_rate().sidedress_serial_drive()
                           : config.variable_rate().planting_serial_drive();
}

DriveSectionList& mutable_active_drive_sections(PlanterConfig& config) {
  // Asking for the mutable message creates variable_rate when it is absent, even if the caller
  // then writes nothing to the list.
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  return sidedress(config) ? *rate.mutable_sidedress_drive_section() : *rate.mutable_planting_drive_section();
}

SerialDriveList& mutable_active_serial_drives(PlanterConfig& config) {
  PlanterConfig_VariableRate& rate = *config.mutable_variable_rate();
  return sidedress(config) ? *rate.mutable_sidedress_serial_drive() : *rate.mutable_planting_serial_drive();
}

// The mode is read through the tree, so choosing a list counts as a read of config_mode as well as
// of the list itself.
const CTDriveSectionList& active_drive_sections(const CTPlanterConfig& tree) {
  return sidedress(tree) ? tree.variable_rate().sidedress_drive_section()
                         : tree.variable_rate().planting_drive_section();
}

const CTSerialDriveList& active_serial_drives(const CTPlanterConfig& tree) {
  return sidedress(tree) ? tree.variable_rate().sidedress_serial_drive() : tree.variable_rate().planting_serial_drive();
}

CTDriveSectionList& mutable_active_drive_sections(CTPlanterConfig& tree) {
  PlanterConfig_CTVariableRate& rate = *tree.mutable_variable_rate();
  // The mode is read before the list is opened for writing, so only the list in use is touched and
  // the other mode's list stays as it is.
  return sidedress(tree) ? *rate.mutable_sidedress_drive_section() : *rate.mutable_planting_drive_section();
}

CTSerialDriveList& mutable_active_serial_drives(CTPlanterConfig& tree) {
  PlanterConfig_CTVariableRate& rate = *tree.mutable_variable_rate();
  return sidedress(tree) ? *rate.mutable_sidedress_serial_drive() : *rate.mutable_planting_serial_drive();
}

// as_const passes the tree on as read-only, although tree() on a const handle also gives the
// writable access the mutable forms need.
const CTDriveSectionList& active_drive_sections(const ChangeSet<CTPlanterConfig>& handle) {
  return active_drive_sections(std::as_const(handle.tree()));
}
const CTSerialDriveList& active_serial_drives(const ChangeSet<CTPlanterConfig>& handle) {
  return active_serial_drives(std::as_const(handle.tree()));
}
// The const applies to the handle and not to the tree it gives out, so a caller can write through
// a handle it received as const.
CTDriveSectionList& mutable_active_drive_sections(const ChangeSet<CTPlanterConfig>& handle) {
  return mutable_active_drive_sections(handle.tree());
}
CTSerialDriveList& mutable_active_serial_drives(const ChangeSet<CTPlanterConfig>& handle) {
  return mutable_active_serial_drives(handle.tree());
}

bool is_liquid_or_granular_drive(const PlanterConfig& config, int drive) {
  const DriveSectionList& sections = active_drive_sections(config);
  // The bounds are tested before Get, which needs a valid index; a negative or too large drive
  // number answers false.
  return drive >= 0 && drive < sections.size() && product_state(sections.Get(drive).state());
}

int active_liquid_drive_state(const PlanterConfig& config) {
  // The lowest index wins: states SEEDING, GRANULAR, FLUID return GRANULAR. A caller that needs
  // the state of one particular drive cannot use this.
  for (const DriveSection& section : active_drive_sections(config)) {
    if (product_state(section.state())) return section.state();
  }
  return 0;
}

int row_drive_section(const PlanterConfig& config, int row) {
  if (row < 0) return -1;
  // Without an electric drive system the row number is itself the section, and row_section is not
  // consulted: row 5 gives 5, row 6 gives -1.
  if (!is_electric_drive_system(config.planter().drive_system())) return row < kGroundDriveSections ? row : -1;
  const auto& row_sections = config.variable_rate().row_section();
  // The stored owner id is returned as it stands, so it can be -1 or, for a serial drive, 6 to 9;
  // check it before using it as a drive section index. A row past the end of the list gives -1.
  return row < kRowDriveSectionRows && row < row_sections.size() ? row_sections.Get(row) : -1;
}

// Adds up the tanks' default populations; manual populations play no part, and a section without
// tanks gives 0.
double drive_section_population(const DriveSection& section) {
  double population = 0.0;
  for (const DriveSection::Tank& tank : section.tank()) population += tank.default_population();
  return population;
}

}  // namespace veltrin::config
