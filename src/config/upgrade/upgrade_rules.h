// Cross-section rules that the configuration upgrades run on a loaded
// planter configuration: population mode, the White 9000 make, load-row
// gains, extra tank populations, Nimbrel air springs and control factors,
// the active crop and the crop order, and the drive sections of the
// electric drive systems. Each changes the configuration in place.
#pragma once

#include <cstdint>

namespace google::protobuf {
template <typename Element>
class RepeatedField;
}  // namespace google::protobuf

namespace veltrin::config {

template <class T>
class CTRepeatedField;
class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;
class PlanterConfig_CTCrop;
class PlanterConfig_Crop;

inline constexpr int kLoadSensorRowCount = 54;

// True for the drive systems kRotor, kSort and wPrism.
bool is_electric_drive_system(int drive_system);

// A single-setting population becomes variable rate when electric is set
// or any entry of lintrel_expected is true; specific rows becomes variable
// rate when electric is set. The mode is never moved back.
void update_population_mode_for_drive(PlanterConfig& config, int mode,
                                      const google::protobuf::RepeatedField<bool>& lintrel_expected, bool electric);
void update_population_mode_for_drive(CTPlanterConfig& config, int mode, const CTRepeatedField<bool>& lintrel_expected,
                                      bool electric);
void update_population_mode_for_drive(ChangeSet<CTPlanterConfig> handle, int mode,
                                      const CTRepeatedField<bool>& lintrel_expected, bool electric);

// The White 9000 make becomes White with a White 9000 load sensor (the link
// sensor unless the pin one is set) and the load-row gains of that sensor.
void apply_white_9000_make(PlanterConfig& config);
void apply_white_9000_make(CTPlanterConfig& config);

// An invalid planter type becomes the make's type offering the row count
// closest to the current one, and an invalid row count the closest allowed
// one; a changed row count runs the frame's exits, the computed offsets and
// the normalisation cascade (over the tree: the row-count follow-up). True
// when the type or the row count was written.
bool fit_planter_type_and_rows(PlanterConfig& config);
bool fit_planter_type_and_rows(CTPlanterConfig& config);

// Extends the load rows to 54 (new rows enabled, gain 0.065, offset 32000)
// and sets the gain of all 54 by the down-force sensor type; the tree form
// writes into its overlay.
void rewrite_load_row_gains(PlanterConfig& config);
void rewrite_load_row_gains(CTPlanterConfig& config);

// Unless the drive system is kSort or wPrism, zeroes the default and manual
// populations of every tank after the first of every planting drive section
// (each written only when it is not 0).
void clear_extra_tank_populations(PlanterConfig& config);
void clear_extra_tank_populations(CTPlanterConfig& config);
void clear_extra_tank_populations(ChangeSet<CTPlanterConfig> handle);

// The Nimbrel air-spring type from the down-force and lift-force systems,
// always written; the down airbag count (2 for dual airbags, else 1) only
// when the down-force system differs from the committed one.
void update_nimbrel_springs(PlanterConfig& config, int down_force_system, int lift_force_system,
                            int committed_down_force_system);
void update_nimbrel_springs(CTPlanterConfig& config, int down_force_system, int lift_force_system,
                            int committed_down_force_system);
void update_nimbrel_springs(ChangeSet<CTPlanterConfig> handle, int down_force_system, int lift_force_system,
                            int committed_down_force_system);

// At least three Nimbrel control-factor entries, each missing factor set to
// the value of its entry (present factors stay); then the sensor type the
// make allows (down_force_sensor_rule.h).
void default_nimbrel_control_factors(PlanterConfig& config);

// Removes every crop and sets crop_active_index to 0.
void clear_crops(PlanterConfig& config);

// Only the first crop marked active (crop 0 when none is) stays active, and
// crop_active_index names it; an empty list gets crop_active_index 0 only.
void activate_first_active_crop(PlanterConfig& config);

// Byte-wise order of the crops' catalogue names as C strings.
bool crop_name_less(const PlanterConfig_Crop& a, const PlanterConfig_Crop& b);
bool crop_name_less(const PlanterConfig_CTCrop& a, const PlanterConfig_CTCrop& b);

// When crop_active_index lies inside the crop list: sorts the crops by
// crop_name_less (equal names keep their order; the tree rewrites its list
// only when the order changes) and points crop_active_index at the active
// crop, the last one when several are.
void sort_crops_by_name(PlanterConfig& config);
void sort_crops_by_name(CTPlanterConfig& config);

// The crop's three loss thresholds become 0.
void clear_crop_loss_thresholds(PlanterConfig_CTCrop& crop);

// For kRotor, kSort and wPrism: the first four active serial drives
// disabled, the first six active drive sections made kRotor drives without
// liquid or granular products, and the swath stop-delay variation and
// timing calibration switched off. Missing entries are appended.
void apply_electric_drive_defaults(PlanterConfig& config);
void apply_electric_drive_defaults(CTPlanterConfig& config);
void apply_electric_drive_defaults(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
