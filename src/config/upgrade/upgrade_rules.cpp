/*
 * Offers each configuration rule under one name for the forms a configuration comes in: the plain
 * message, the CT tree and, for some rules, a change set on that tree. Most overloads hold no
 * logic; they wrap their argument in the matching form adapter and pass it to the function of the
 * same name in change, so a rule behaves alike wherever it is called. The control factor defaults,
 * the clearing of crops and the loss thresholds are worked out here directly, each for a single
 * form.
 */
#include "config/upgrade/upgrade_rules.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/change/crop_rules.h"
#include "config/change/down_force_profile_rules.h"
#include "config/change/drive_system_rules.h"
#include "config/change/load_gain_rules.h"
#include "config/change/planter_make_rules.h"
#include "config/ct/ct_repeated_field.h"
#include "config/down_force/down_force_sensor_rule.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

namespace {

using Planter = PlanterConfig_Planter;
using DownForce = PlanterConfig_DownForce;
using Nimbrel = PlanterConfig_Nimbrel;

// One set of defaults; the position of a row in the table below is the index of the control factor
// entry it fills.
struct ControlFactorDefaults {
  uint32_t integral_down;
  uint32_t integral_lift;
  uint32_t ground_contact;
  uint32_t proportional;
};

// The loop in default_nimbrel_control_factors reads exactly three rows, so the row count and the
// loop bound must change together.
constexpr ControlFactorDefaults kControlFactorDefaults[] = {{12, 10, 20, 7}, {15, 13, 20, 10}, {18, 16, 20, 13}};

}  // namespace

bool is_electric_drive_system(int drive_system) { return change::electric_drive_system(drive_system); }

// Mode, expected list and drive kind come from the caller instead of being read here, so a caller
// may pass values other than those stored. The planter upgrade passes the stored ones.
void update_population_mode_for_drive(PlanterConfig& config, int mode,
                                      const google::protobuf::RepeatedField<bool>& lintrel_expected, bool electric) {
  change::update_population_mode_for_drive(PlainConfigForm(config), mode, lintrel_expected, electric);
}
void update_population_mode_for_drive(CTPlanterConfig& config, int mode, const CTRepeatedField<bool>& lintrel_expected,
                                      bool electric) {
  change::update_population_mode_for_drive(TreeConfigForm(config), mode, lintrel_expected, electric);
}
// The change set handle is taken by value and wrapped in its own adapter, while the overloads
// above take the configuration by reference.
void update_population_mode_for_drive(ChangeSet<CTPlanterConfig> handle, int mode,
                                      const CTRepeatedField<bool>& lintrel_expected, bool electric) {
  change::update_population_mode_for_drive(ChangeSetConfigForm(handle), mode, lintrel_expected, electric);
}

void apply_white_9000_make(PlanterConfig& config) { change::apply_white_9000_make(PlainConfigForm(config)); }
void apply_white_9000_make(CTPlanterConfig& config) { change::apply_white_9000_make(TreeConfigForm(config)); }

// Hands back the result of the rule; the planter upgrade ignores it and relies only on the changes
// made to the configuration.
bool fit_planter_type_and_rows(PlanterConfig& config) {
  return change::fit_planter_type_and_rows(PlainConfigForm(config));
}
bool fit_planter_type_and_rows(CTPlanterConfig& config) {
  return change::fit_planter_type_and_rows(TreeConfigForm(config));
}

void rewrite_load_row_gains(PlanterConfig& config) { change::rewrite_load_row_gains(PlainConfigForm(config)); }
void rewrite_load_row_gains(CTPlanterConfig& config) { change::rewrite_load_row_gains(TreeConfigForm(config)); }

void clear_extra_tank_populations(PlanterConfig& config) {
  change::clear_extra_tank_populations(PlainConfigForm(config));
}
void clear_extra_tank_populations(CTPlanterConfig& config) {
  change::clear_extra_tank_populations(TreeConfigForm(config));
}
void clear_extra_tank_populations(ChangeSet<CTPlanterConfig> handle) {
  change::clear_extra_tank_populations(ChangeSetConfigForm(handle));
}

// The committed system is a separate argument, so that a caller can tell the rule of a system that
// differs from the one being fitted. The down-force upgrade passes the same value for both.
void update_nimbrel_springs(PlanterConfig& config, int down_force_system, int lift_force_system,
                            int committed_down_force_system) {
  change::update_nimbrel_springs(PlainConfigForm(config), down_force_system, lift_force_system,
                                 committed_down_force_system);
}
void update_nimbrel_springs(CTPlanterConfig& config, int down_force_system, int lift_force_system,
                            int committed_down_force_system) {
  change::update_nimbrel_springs(TreeConfigForm(config), down_force_system, lift_force_system,
                                 committed_down_force_system);
}
void update_nimbrel_springs(ChangeSet<CTPlanterConfig> handle, int down_force_system, int lift_force_system,
                            int committed_down_force_system) {
  change::update_nimbrel_springs(ChangeSetConfigForm(handle), down_force_system, lift_force_system,
                                 committed_down_force_system);
}

// Fills gaps only: a field present in the file is kept even when it is 0. An entry holding just a
// proportional factor of 9 at index 0 keeps it and gains 12, 10 and 20. Entries past the third are
// not touched.
void default_nimbrel_control_factors(PlanterConfig& config) {
  auto* factors = config.mutable_nimbrel()->mutable_control_factors();
  for (int i = 0; i < 3; ++i) {
    // The index rises by one each time, so a single added entry is enough to make Mutable(i)
    // valid, even from an empty list.
    if (factors->size() <= i) factors->Add();
    auto* entry = factors->Mutable(i);
    const ControlFactorDefaults& defaults = kControlFactorDefaults[i];
    if (!entry->has_integral_down()) entry->set_integral_down(defaults.integral_down);
    if (!entry->has_integral_lift()) entry->set_integral_lift(defaults.integral_lift);
    if (!entry->has_ground_contact()) entry->set_ground_contact(defaults.ground_contact);
    if (!entry->has_proportional()) entry->set_proportional(defaults.proportional);
  }
  // Runs at each call, also when no factor was missing, so callers get the sensor type settled
  // along with the factors.
  normalise_down_force_sensor_type(config);
}

void clear_crops(PlanterConfig& config) {
  config.clear_crop();
  // The old index could point at a crop that is gone, so it goes back to 0 together with the list.
  config.set_crop_active_index(0);
}

void activate_first_active_crop(PlanterConfig& config) { change::activate_first_active_crop(PlainConfigForm(config)); }

// The order used for sorting is offered for both crop types, so code comparing two crops itself
// agrees with the same rule.
bool crop_name_less(const PlanterConfig_Crop& a, const PlanterConfig_Crop& b) { return change::crop_name_less(a, b); }
bool crop_name_less(const PlanterConfig_CTCrop& a, const PlanterConfig_CTCrop& b) {
  return change::crop_name_less(a, b);
}

void sort_crops_by_name(PlanterConfig& config) { change::sort_crops_by_name(PlainConfigForm(config)); }
void sort_crops_by_name(CTPlanterConfig& config) { change::sort_crops_by_name(TreeConfigForm(config)); }

// Stores explicit zeros through the setters, so the three thresholds are written as values instead
// of being removed.
void clear_crop_loss_thresholds(PlanterConfig_CTCrop& crop) {
  crop.set_loss_good_threshold(0);
  crop.set_loss_alert_threshold(0);
  crop.set_loss_alarm_threshold(0);
}

void apply_electric_drive_defaults(PlanterConfig& config) {
  change::apply_electric_drive_defaults(PlainConfigForm(config));
}
void apply_electric_drive_defaults(CTPlanterConfig& config) {
  change::apply_electric_drive_defaults(TreeConfigForm(config));
}
void apply_electric_drive_defaults(ChangeSet<CTPlanterConfig> handle) {
  change::apply_electric_drive_defaults(ChangeSetConfigForm(handle));
}

}  // namespace veltrin::config
