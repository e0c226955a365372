/*
 * Corrects the down-force related settings of a loaded configuration in one pass: resets tied to a
 * file version, then the cylinder geometry, springs and control factors, then the Kalvorn gain and
 * targets, with the general normalisation near the end. The helpers change the configuration in
 * place and later steps read what earlier ones wrote, so the order matters. The factory crop list
 * fix is the exception: it is tried on a copy first and kept only when the result equals the
 * default configuration.
 */
#include "config/upgrade/downforce_upgrade.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/down_force/down_force_profiles.h"
#include "config/planter/factory_defaults.h"
#include "config/planter/normalise_planter_config.h"
#include "config/text/enum_names/enum_names.h"
#include "config/upgrade/upgrade_rules.h"
#include "config/upgrade/version_order.h"

namespace veltrin::config {

namespace {

using DownForce = PlanterConfig_DownForce;

// A row holding this value has no offset to convert; rescaling it would turn the marker into an
// ordinary number.
constexpr int32_t kUnsetZeroOffset = 32000;
constexpr int kFactoryBeansCropId = 48;

bool is_kalvorn(const PlanterConfig& config) {
  return config.down_force().down_force_system() == DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

void fit_kalvorn_cylinder(PlanterConfig* config) {
  auto* kalvorn = config->mutable_kalvorn();
  // Recognises three values stored one field off: 0.625, 1.25 and 0.2 as advantage, rod and head
  // become 0.2, 0.625 and 1.25. This runs before the checks below, which would otherwise judge the
  // misplaced numbers.
  if (kalvorn->cylinder_mech_advantage() == 0.625f && kalvorn->cylinder_rod_diameter() == 1.25f &&
      kalvorn->cylinder_head_diameter() == 0.2f) {
    kalvorn->set_cylinder_mech_advantage(0.2f);
    kalvorn->set_cylinder_rod_diameter(0.625f);
    kalvorn->set_cylinder_head_diameter(1.25f);
  }
  // A rod cannot be wider than the head it drives, so such a pair is replaced as a whole; equal
  // diameters pass.
  if (kalvorn->cylinder_rod_diameter() > kalvorn->cylinder_head_diameter()) {
    kalvorn->set_cylinder_rod_diameter(0.625f);
    kalvorn->set_cylinder_head_diameter(1.25f);
  }
  // Both ends of the range 0.15 to 0.405 are kept; only values beyond them fall back to 0.2.
  if (kalvorn->cylinder_mech_advantage() < 0.15f || kalvorn->cylinder_mech_advantage() > 0.405f) {
    kalvorn->set_cylinder_mech_advantage(0.2f);
  }
}

void rescale_kalvorn_zero_offsets(PlanterConfig* config) {
  // The smaller of the two counts bounds the loop, so a short list is never indexed past its end
  // and rows beyond the sensor limit stay as they are.
  const int rows = std::min(config->sensors().load().row_size(), kLoadSensorRowCount);
  for (int i = 0; i < rows; ++i) {
    const int32_t offset = config->sensors().load().row(i).zero_offset();
    if (offset == kUnsetZeroOffset) continue;
    // The added 0.5 makes the truncating cast round to nearest: an offset of 1000 gives 189.747 +
    // 26987.3 + 0.5 = 27177.547, stored as 27177. A second run would scale the result again, so
    // the caller's version check must hold.
    const double scaled = static_cast<double>(offset) * 0.189747 + 26987.3 + 0.5;
    config->mutable_sensors()->mutable_load()->mutable_row(i)->set_zero_offset(static_cast<int32_t>(scaled));
  }
}

// Cheap first test for the old factory list: all three gains at exactly 0.25 and two crops, the
// second with id 48, typed as other and not yet named Beans. The size check also makes crop(1)
// valid here and in the fix.
bool has_old_factory_crop_list(const PlanterConfig& config) {
  const auto& nimbrel = config.nimbrel();
  if (nimbrel.tank_pressure_sensor_gain() != 0.25f || nimbrel.down_pressure_sensor_gain() != 0.25f ||
      nimbrel.lift_pressure_sensor_gain() != 0.25f) {
    return false;
  }
  if (config.crop_size() != 2) return false;
  const RyzelCrop& ryzel = config.crop(1).ryzel();
  return ryzel.id() == kFactoryBeansCropId && ryzel.type() == RyzelCrop::TYPE_OTHER && ryzel.name() != "Beans";
}

void apply_factory_crop_list_fix(PlanterConfig* config) {
  auto* nimbrel = config->mutable_nimbrel();
  nimbrel->clear_tank_pressure_sensor_gain();
  nimbrel->clear_down_pressure_sensor_gain();
  nimbrel->clear_lift_pressure_sensor_gain();
  RyzelCrop* ryzel = config->mutable_crop(1)->mutable_ryzel();
  ryzel->set_type(RyzelCrop::TYPE_BEANS);
  ryzel->set_name(kCropTypeNames.name(RyzelCrop::TYPE_BEANS).translated());
}

void fix_factory_crop_list(PlanterConfig* config) {
  if (!has_old_factory_crop_list(*config)) return;
  // The fix goes to a copy first. If the copy then equals the default configuration, nothing else
  // had been edited and the real one gets the same fix; otherwise it stays untouched.
  PlanterConfig copy = *config;
  apply_factory_crop_list_fix(&copy);
  if (is_default_planter_config(copy, display_units_metric())) apply_factory_crop_list_fix(config);
}

// The targets of the profile the control mode and gain give, when there is
// one; with custom also the custom targets.
void store_control_targets(PlanterConfig* config, bool custom) {
  const DownForceControlProfile* profile = find_down_force_profile(*config, false, 0);
  // Without a matching profile the stored targets stay as they are.
  if (profile == nullptr) return;
  auto* down_force = config->mutable_down_force();
  down_force->set_margin_target(profile->margin_target);
  down_force->set_ground_contact_target(profile->ground_contact_target);
  if (!custom) return;
  down_force->set_custom_margin_target(profile->margin_target);
  down_force->set_custom_ground_contact_target(profile->ground_contact_target);
}

// Only the exact limits -200 and 450 are widened, to -450 and 650; each is tested on its own, so a
// limit set to another value survives.
void restore_kalvorn_force_limits(PlanterConfig* config) {
  auto* kalvorn = config->mutable_kalvorn();
  if (kalvorn->applied_force_min() == -200.0f) kalvorn->set_applied_force_min(-450);
  if (kalvorn->applied_force_max() == 450.0f) kalvorn->set_applied_force_max(650);
}

}  // namespace

void upgrade_downforce_config(PlanterConfig* config, int major, int minor, int patch) {
  if (version_below(major, minor, patch, 3, 5, 3)) {
    config->mutable_sensors()->mutable_load()->set_auto_zero_mode(
        PlanterConfig_PlanterSensors_Load::AUTO_ZERO_MODE_ENABLED);
  }
  const int mode = config->down_force().control_mode();
  // In manual mode the stored targets are kept at this point; custom mode also refreshes the
  // custom targets.
  if (mode != DownForce::CONTROL_MODE_MANUAL) store_control_targets(config, mode == DownForce::CONTROL_MODE_CUSTOM);
  if (version_below(major, minor, patch, 3, 3, 9)) {
    auto* nimbrel = config->mutable_nimbrel();
    nimbrel->set_tank_pressure_sensor_gain(0.2f);
    nimbrel->set_down_pressure_sensor_gain(0.2f);
    nimbrel->set_lift_pressure_sensor_gain(0.2f);
  }
  if (version_below(major, minor, patch, 3, 4, 0)) config->mutable_nimbrel()->set_tank_pressure_target(150);
  if (version_below(major, minor, patch, 4, 6, 7)) config->mutable_nimbrel()->set_control_max_force(400);
  if (version_below(major, minor, patch, 7, 53, 11)) {
    config->mutable_kalvorn()->set_lift_override_mode(PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_AUTO);
  }
  fit_kalvorn_cylinder(config);
  if (version_below(major, minor, patch, 7, 57, 30) && is_kalvorn(*config)) rescale_kalvorn_zero_offsets(config);
  if (version_below(major, minor, patch, 7, 69, 2) && !config->nimbrel().expected()) {
    config->mutable_nimbrel()->set_compressor_type(PlanterConfig_Nimbrel::COMPRESSOR_TYPE_HYDRAULIC);
  }
  // The stored system is passed both as the system to fit and as the committed one, since loading
  // does not change it.
  update_nimbrel_springs(*config, config->down_force().down_force_system(), config->down_force().lift_force_system(),
                         config->down_force().down_force_system());
  if (version_below(major, minor, patch, 2015, 2, 0)) fix_factory_crop_list(config);
  default_nimbrel_control_factors(*config);
  if (version_below(major, minor, patch, 2015, 51, 217)) rewrite_load_row_gains(*config);
  // Kalvorn gets the aggressive gain whatever was stored. The gain has to be set before the
  // targets, because the profile lookup depends on it.
  if (is_kalvorn(*config)) {
    config->mutable_down_force()->set_control_gain(DownForce::CONTROL_GAIN_AGGRESSIVE);
    config->mutable_down_force()->set_custom_control_gain(DownForce::CONTROL_GAIN_AGGRESSIVE);
    store_control_targets(config, true);
  }
  normalise_planter_config(*config);
  if (major <= 2015 && minor <= 51 && is_kalvorn(*config)) restore_kalvorn_force_limits(config);
}

}  // namespace veltrin::config
