// The swath sections of a planter whose swath control switches hydraulic
// seed drives, over a writable configuration form: the running drives are
// numbered as sections (drive sections first, serial drives after) and each
// row takes the section of its drive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_lists.h"
#include "config/change/swath_coverage_rules.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

// Drive section `drive` seeds, or serial drive drive - 6 is enabled; the
// entry must exist.
template <class View>
bool drive_running(const View& config, int drive) {
  if (drive >= kFirstSerialDrive) {
    return active_serial_drive(config, drive - kFirstSerialDrive).state() ==
           PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED;
  }
  return active_drive_section(config, drive).state() == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING;
}

template <ConfigWriteForm Form>
void refresh_hydraulic_swath_sections(const Form& form) {
  auto& config = form.write();
  if (config.swath_control().control_style() != PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE) return;
  pad_active_drive_lists(config);
  std::array<int32_t, kDriveCount> section_of_drive{};
  int32_t count = 0;
  for (int drive = 0; drive < kDriveCount; ++drive) {
    section_of_drive[static_cast<std::size_t>(drive)] = drive_running(config, drive) ? count++ : -1;
  }
  config.mutable_swath_control()->set_section_count(static_cast<uint32_t>(count));
  for (int row = 0; row < kRowListSize; ++row) {
    const auto& rate = config.variable_rate();
    const int32_t drive = row < rate.row_section_size() ? rate.row_section(row) : -1;
    const int32_t section = drive >= 0 && drive < kDriveCount ? section_of_drive[static_cast<std::size_t>(drive)] : -1;
    set_row_value(config.mutable_swath_control()->mutable_row_swath_section(), row, section, -1);
  }
  update_coverage_pattern(form);
}

}  // namespace veltrin::config::change
