// The rules that follow a change of the drive system, over a writable
// configuration form: the electric-drive defaults, the populations of the
// tanks that no longer plant, and the population mode.
#pragma once

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_lists.h"
#include "config/change/drive_queries.h"

namespace veltrin::config::change {

// Unless the drive is kSort or wPrism: every tank from the second on of
// every planting drive section (whatever the config_mode) loses its default
// and manual populations; each is written only when it is not 0.
template <ConfigWriteForm Form>
void clear_extra_tank_populations(const Form& form) {
  if (uses_ksort_or_wprism_drive(form)) return;
  auto& config = form.write();
  const int sections = config.variable_rate().planting_drive_section_size();
  for (int s = 0; s < sections; ++s) {
    const int tanks = config.variable_rate().planting_drive_section(s).tank_size();
    for (int t = 1; t < tanks; ++t) {
      const auto& tank = config.variable_rate().planting_drive_section(s).tank(t);
      const bool planted = tank.default_population() != 0;
      const bool manual = tank.manual_population() != 0;
      if (!planted && !manual) continue;
      auto* written = config.mutable_variable_rate()->mutable_planting_drive_section(s)->mutable_tank(t);
      if (planted) written->set_default_population(0);
      if (manual) written->set_manual_population(0);
    }
  }
}

// With an electric drive system only: the four serial drives in use are
// disabled; the six drive sections in use stop dosing liquid or granular
// product and become kRotor drives (gear ratio 82.8, stop delay 0.5 s); the
// swath stop-delay variation and the timing calibration are switched off.
// Missing entries are appended with their defaults.
template <ConfigWriteForm Form>
void apply_electric_drive_defaults(const Form& form) {
  using Section = PlanterConfig_VariableRate_DriveSection;
  if (!uses_electric_drive(form)) return;
  auto& config = form.write();
  for (int k = 0; k < kSerialDriveCount; ++k) {
    grow_active_serial_drives(config, k + 1);
    mutable_active_serial_drive(config, k)->set_state(PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED);
  }
  for (int i = 0; i < kDriveSectionCount; ++i) {
    grow_active_drive_sections(config, i + 1);
    const bool dosing = liquid_or_granular_state(active_drive_section(config, i).state());
    auto* section = mutable_active_drive_section(config, i);
    if (dosing) section->set_state(Section::VR_DRIVE_STATE_DISABLED);
    section->set_brand(Section::VR_DRIVE_BRAND_KROTOR);
    section->set_gear_ratio(82.8f);
    section->set_stop_delay(0.5f);
  }
  auto* swath = config.mutable_swath_control();
  swath->set_stop_delay_variation(0);
  swath->set_stop_delay_variation_recommendation(0);
  swath->set_timing_cal_mode(PlanterConfig_SwathControl::TIMING_CAL_MODE_DISABLED);
}

// A single-setting population becomes variable rate when electric is set or
// any entry of lintrel_expected is true; specific rows becomes variable rate
// when electric is set. The mode is never moved back.
template <ConfigWriteForm Form, class Flags>
void update_population_mode_for_drive(const Form& form, int mode, const Flags& lintrel_expected, bool electric) {
  using Population = PlanterConfig_Population;
  const bool lintrel = std::find(lintrel_expected.begin(), lintrel_expected.end(), true) != lintrel_expected.end();
  const bool single = mode == Population::POPULATION_MODE_SINGLE_SETTING;
  const bool specific_rows = mode == Population::POPULATION_MODE_SPECIFIC_ROWS;
  if ((single && (electric || lintrel)) || (specific_rows && electric)) {
    form.write().mutable_population()->set_mode(Population::POPULATION_MODE_VARIABLE_RATE);
  }
}

}  // namespace veltrin::config::change
