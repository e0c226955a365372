/*
 * Walks a table of numbered steps, running each one whose version limit lies above the version of
 * the loaded file, and then normalises the result whatever that version was. Steps and
 * normalisations change the same configuration in place, so a later one sees and may overwrite
 * what an earlier one wrote. The list of step numbers comes from the same table and the same test
 * as the upgrade itself, so the two cannot disagree. Several steps are not repeatable and rely on
 * the version test to run once.
 */
#include "config/upgrade/planter_upgrade.h"

#include "PlanterConfig.pb.h"
#include "config/planter/normalise_planter_config.h"
#include "config/upgrade/planter_normalise.h"
#include "config/upgrade/upgrade_rules.h"
#include "config/upgrade/version_order.h"

namespace veltrin::config {

namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;
using Product = PlanterConfig_Fertility_Product;

// A table row pairs a version limit with the change to make. The number identifies the step to
// callers and singles out the one step with its own version rule.
struct UpgradeStep {
  int number;
  int major;  // the step runs below this version; see runs_for
  int minor;
  int patch;
  void (*change)(PlanterConfig* config);
};

void set_lintrel_start_values(PlanterConfig* config) {
  auto* lintrel = config->mutable_lintrel();
  lintrel->set_pwm_min_duty_cycle(15);
  lintrel->set_proportional_constant(0.3f);
  lintrel->set_integral_constant(0.1f);
  lintrel->set_min_motor_rev_per_sec(0.25f);
}

void set_radar_acceleration(PlanterConfig* config) {
  config->mutable_lintrel()->set_min_accel_to_use_radar_speed(1.5f);
}

void set_lintrel_minimums(PlanterConfig* config) {
  config->mutable_lintrel()->set_pwm_min_duty_cycle(15);
  config->mutable_lintrel()->set_min_motor_rev_per_sec(0.25f);
}

void set_startup_pwm(PlanterConfig* config) {
  config->mutable_lintrel()->set_startup_pwm_bump_pct(40);
  config->mutable_lintrel()->set_startup_pwm_hold_pct(40);
}

void set_at_speed_and_clutch(PlanterConfig* config) {
  config->mutable_lintrel()->set_at_speed_accel_threshold(1.5f);
  config->mutable_lintrel()->set_clutch_active_duty_cycle(100);
}

void set_velocity_start_and_reduction(PlanterConfig* config) {
  auto* lintrel = config->mutable_lintrel();
  lintrel->set_velocity_only_start_time(2);
  lintrel->set_clutch_active_duty_cycle(100);
  lintrel->set_accel_integral_threshold(50);
  config->mutable_variable_rate()->set_population_target_reduction_pct(0);
}

// Overlaps earlier steps on purpose of coverage: a 4.5.5 file is past step 6 but still below
// 4.5.6, so it gets the clutch and integral values here.
void set_clutch_radar_integral(PlanterConfig* config) {
  auto* lintrel = config->mutable_lintrel();
  lintrel->set_clutch_active_duty_cycle(100);
  lintrel->set_min_accel_to_use_radar_speed(1.5f);
  lintrel->set_accel_integral_threshold(50);
}

void set_pwm_max(PlanterConfig* config) { config->mutable_lintrel()->set_pwm_max_duty_cycle(90); }

void set_integral_threshold(PlanterConfig* config) { config->mutable_lintrel()->set_accel_integral_threshold(50); }

void set_max_stop_speed(PlanterConfig* config) { config->mutable_lintrel()->set_max_stop_vrd_accel_speed(4.5f); }

void disable_timing_calibration(PlanterConfig* config) {
  config->mutable_swath_control()->set_timing_cal_mode(PlanterConfig_SwathControl::TIMING_CAL_MODE_DISABLED);
}

void stop_radius_adjustment(PlanterConfig* config) { config->mutable_lintrel()->set_adjust_control_by_radius(false); }

void move_fluid_gear_ratio_to_pump(DriveSectionList* sections) {
  for (DriveSection& section : *sections) {
    if (section.state() != DriveSection::VR_DRIVE_STATE_FLUID) continue;
    // The ratio must be copied before it is reset: a gear ratio of 2.5 becomes a pump ratio of 2.5
    // and a gear ratio of 1. A second run would copy that 1 over the pump ratio and lose the
    // value.
    section.set_pump_liquid_ratio(section.gear_ratio());
    section.set_gear_ratio(1.0f);
  }
}

void set_pump_ratios(PlanterConfig* config) {
  // Asking for the mutable message would create it, so a configuration without variable rate
  // settings is left without them here.
  if (!config->has_variable_rate()) return;
  move_fluid_gear_ratio_to_pump(config->mutable_variable_rate()->mutable_planting_drive_section());
  move_fluid_gear_ratio_to_pump(config->mutable_variable_rate()->mutable_sidedress_drive_section());
}

void raise_sidedress_encoder_pulses(PlanterConfig* config) {
  if (!config->has_variable_rate()) return;
  auto* sections = config->mutable_variable_rate()->mutable_sidedress_drive_section();
  // Starts at the second section, because the first is fixed at 10 pulses by the sidedress layout.
  // Only a count of exactly 10 is raised; the brand rule run by normalise may still replace the
  // 100.
  for (int i = 1; i <= 5 && i < sections->size(); ++i) {
    if (sections->Get(i).encoder_pulses_per_rev() == 10) sections->Mutable(i)->set_encoder_pulses_per_rev(100);
  }
}

void set_singulation_meter_revs(PlanterConfig* config) {
  config->mutable_population()->set_singulation_adjustment_meter_revs(15);
}

void set_alternator_override(PlanterConfig* config) { config->mutable_srm()->set_alternator_active_override(true); }

void set_turning_rate_compensation(PlanterConfig* config) {
  config->mutable_srm()->set_turning_rate_comp_mode(PlanterConfig_SRM::TURNING_RATE_COMP_ON);
  config->mutable_srm()->clear_turn_rate_source();
}

void set_vellox_lift_and_unjam(PlanterConfig* config) {
  config->mutable_vellox()->set_stop_when_lifted(false);
  config->mutable_vellox()->set_auto_unjam_enabled(true);
}

void allow_low_supply_pressure_popup(PlanterConfig* config) {
  config->mutable_kalvorn()->set_disable_low_supply_pressure_popup(false);
}

// True for empty lists too, and so for a configuration with no variable rate settings.
bool all_serial_drives_disabled(const PlanterConfig& config) {
  for (const auto* list :
       {&config.variable_rate().planting_serial_drive(), &config.variable_rate().sidedress_serial_drive()}) {
    for (const SerialDrive& serial : *list) {
      if (serial.state() != SerialDrive::VR_SERIAL_STATE_DISABLED) return false;
    }
  }
  return true;
}

void clear_serial_current_population_and_extra_sections(PlanterConfig* config) {
  // One serial drive in use, in either list, keeps the flag on all of them. The presence check
  // stops the mutable call from creating the settings.
  if (all_serial_drives_disabled(*config) && config->has_variable_rate()) {
    auto* variable_rate = config->mutable_variable_rate();
    for (auto* list :
         {variable_rate->mutable_planting_serial_drive(), variable_rate->mutable_sidedress_serial_drive()}) {
      for (SerialDrive& serial : *list) serial.clear_use_current_population();
    }
  }
  const uint32_t rows = config->planter().num_rows();
  // The return also keeps the mutable call below from running when there is nothing to cut off.
  if (static_cast<uint32_t>(config->swath_control().row_swath_section_size()) <= rows) return;
  auto* sections = config->mutable_swath_control()->mutable_row_swath_section();
  // Entries past the last row are overwritten, not removed, so the list keeps its length: with 16
  // rows and 24 entries, indexes 16 to 23 become -1.
  for (int i = static_cast<int>(rows); i < sections->size(); ++i) sections->Set(i, -1);
}

void set_overspeed_default(PlanterConfig* config) {
  config->mutable_vellox()->set_overspeed_flights_per_seed_min(2.1f);
}

void zero_krotor_seeding_offsets(PlanterConfig* config) {
  config->mutable_krotor()->set_start_seeding_offset(0);
  config->mutable_krotor()->set_stop_seeding_offset(0);
}

void reset_insecticide_calibration(PlanterConfig* config) {
  if (!config->has_insecticide()) return;
  auto* insecticide = config->mutable_insecticide();
  // Each value is reset only where the file holds one, so absent fields stay absent.
  if (insecticide->has_cal_volume()) insecticide->set_cal_volume(473.176);
  if (insecticide->has_application_rate()) insecticide->set_application_rate(0);
  if (insecticide->has_cal_mass()) insecticide->set_cal_mass(0);
}

void set_vellox_ground_speed(PlanterConfig* config) {
  auto* vellox = config->mutable_vellox();
  vellox->set_ground_speed_gain(9.156f);
  vellox->set_ground_speed_offset(-3.553f);
  vellox->set_ground_speed_min(0.5f);
}

constexpr int kInsecticideCalibrationStep = 23;

// Steps run in table order, which is not strictly version order: step 21 has a later limit than
// step 22. A 2015.60.0 file therefore runs 21 and 24 but neither 22 nor 23. Where steps write the
// same field the later row wins.
constexpr UpgradeStep kUpgradeSteps[] = {
    {1, 3, 61, 26, set_lintrel_start_values},
    {2, 4, 0, 2, set_radar_acceleration},
    {3, 4, 0, 24, set_lintrel_minimums},
    {4, 4, 0, 30, set_startup_pwm},
    {5, 4, 0, 35, set_at_speed_and_clutch},
    {6, 4, 5, 5, set_velocity_start_and_reduction},
    {7, 4, 5, 6, set_clutch_radar_integral},
    {8, 4, 6, 7, set_pwm_max},
    {9, 4, 6, 14, set_integral_threshold},
    {10, 4, 6, 41, set_max_stop_speed},
    {11, 4, 7, 49, disable_timing_calibration},
    {12, 5, 0, 0, stop_radius_adjustment},
    {13, 5, 50, 13, set_pump_ratios},
    {14, 7, 7, 4, raise_sidedress_encoder_pulses},
    {15, 7, 62, 0, set_singulation_meter_revs},
    {16, 7, 68, 0, set_alternator_override},
    {17, 7, 72, 1, set_turning_rate_compensation},
    {18, 8, 51, 106, set_vellox_lift_and_unjam},
    {19, 9, 0, 0, allow_low_supply_pressure_popup},
    {20, 2015, 2, 0, clear_serial_current_population_and_extra_sections},
    {21, 2015, 92, 3, set_overspeed_default},
    {22, 2015, 51, 200, zero_krotor_seeding_offsets},
    // Runs for 2015.0.x to 2015.51.x only, whatever the patch.
    {kInsecticideCalibrationStep, 2015, 51, 0, reset_insecticide_calibration},
    {24, 2016, 51, 236, set_vellox_ground_speed},
};

bool runs_for(const UpgradeStep& step, int major, int minor, int patch) {
  // This step needs the same major version and ignores the patch: 2015.51.999 runs it, while 9.0.0
  // does not although it is older.
  if (step.number == kInsecticideCalibrationStep) return major == step.major && minor <= step.minor;
  return version_below(major, minor, patch, step.major, step.minor, step.patch);
}

void convert_old_krotor_offsets(PlanterConfig* config) {
  if (!config->has_krotor()) return;
  auto* krotor = config->mutable_krotor();
  // An old offset is used only when the new field is absent, so a value already stored in the new
  // field wins. Files that ran step 22 skip this, because that step has just set both new offsets
  // to 0. An old offset of 0 is neither converted nor cleared.
  if (!krotor->has_start_seeding_offset() && krotor->has_start_seeding_offset_old() &&
      krotor->start_seeding_offset_old() != 0) {
    krotor->set_start_seeding_offset(static_cast<float>(krotor->start_seeding_offset_old()));
    krotor->clear_start_seeding_offset_old();
  }
  if (!krotor->has_stop_seeding_offset() && krotor->has_stop_seeding_offset_old() &&
      krotor->stop_seeding_offset_old() != 0) {
    krotor->set_stop_seeding_offset(static_cast<float>(krotor->stop_seeding_offset_old()));
    krotor->clear_stop_seeding_offset_old();
  }
}

void normalise_insecticide(PlanterConfig* config) {
  if (!config->has_insecticide()) return;
  auto* insecticide = config->mutable_insecticide();
  // These values are imposed at every load, whatever the file holds; only the length of the row
  // list is kept.
  insecticide->set_drive_ratio(33.49609);
  insecticide->set_rows_active(PlanterConfig::ACTIVE_ROWS_ALL);
  for (int i = 0; i < insecticide->rows_enabled_size(); ++i) insecticide->set_rows_enabled(i, true);
}

void convert_deprecated_pump_styles(PlanterConfig* config) {
  if (!config->has_fertility()) return;
  for (Product& product : *config->mutable_fertility()->mutable_product()) {
    // A pump style already set wins over the deprecated one. Deprecated styles other than the two
    // below leave the new field unset, and the deprecated field itself is kept.
    if (!product.has_deprecated_pump_style() || product.has_pump_style()) continue;
    if (product.deprecated_pump_style() == Product::DEPRECATED_PUMP_STYLE_HYDRAULIC) {
      product.set_pump_style(Product::PUMP_STYLE_HYDRAULIC_DIAPHRAGM);
    } else if (product.deprecated_pump_style() == Product::DEPRECATED_PUMP_STYLE_PWM_D) {
      product.set_pump_style(Product::PUMP_STYLE_CONSTANT_PWM);
    }
  }
}

// The order matters for the sidedress sections. Keeping one liquid section clears the delays of
// the first section found carrying a product, and the layout then disables all of them and enables
// the second. The pulse rule comes last, so it sees the custom brand and 10 pulses the layout gave
// the first section and leaves them.
void normalise(PlanterConfig* config) {
  convert_old_krotor_offsets(config);
  apply_white_9000_make(*config);
  fit_planter_type_and_rows(*config);
  update_population_mode_for_drive(*config, config->population().mode(), config->lintrel().expected(),
                                   is_electric_drive_system(config->planter().drive_system()));
  normalise_insecticide(config);
  convert_deprecated_pump_styles(config);
  normalise_planter_config(*config);
  apply_electric_drive_defaults(*config);
  clear_extra_tank_populations(*config);
  // The mutable calls create the variable rate settings when the file had none, so every
  // configuration leaves here with the sidedress layout in place.
  keep_one_liquid_drive_section(config->mutable_variable_rate()->mutable_planting_drive_section());
  keep_one_liquid_drive_section(config->mutable_variable_rate()->mutable_sidedress_drive_section());
  normalise_sidedress_layout(config);
  normalise_sidedress_encoder_pulses(config);
}

}  // namespace

// Touches no configuration, so it can tell what an upgrade would do without running it; empty when
// the file is too new for every step.
std::vector<int> planter_upgrade_steps(int major, int minor, int patch) {
  std::vector<int> steps;
  for (const UpgradeStep& step : kUpgradeSteps) {
    if (runs_for(step, major, minor, patch)) steps.push_back(step.number);
  }
  return steps;
}

void upgrade_planter_config(PlanterConfig* config, int major, int minor, int patch) {
  // Steps must come before the normalisations. The pump ratio step, for instance, goes by the
  // section states in the file, and the layout would already have turned the second sidedress
  // section to FLUID.
  for (const UpgradeStep& step : kUpgradeSteps) {
    if (runs_for(step, major, minor, patch)) step.change(config);
  }
  normalise(config);
}

}  // namespace veltrin::config
