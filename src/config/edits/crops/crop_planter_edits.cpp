/*
 * Edits the planter settings a crop keeps for itself. The crop operations share one shape: find
 * the crop in the change tree, refuse with invalid_crop when there is none, write, and validate
 * once at the end. Make, row count and row sections come from the main planter, so that the crop's
 * settings fit the machine in use. A change of seeds per revolution can also reach outside the
 * crop, rescaling the stop delay variation of the main swath control when the crop is active.
 */
#include "config/edits/crops/crop_planter_edits.h"

#include <span>
#include <utility>

#include "config/edits/crops/crop_lookup.h"
#include "config/limits/limit_tables.h"
#include "config/limits/dependent/planter_limits.h"
#include "config/planter/row_flags.h"
#include "config/swath/swath_coverage_pattern.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

ValidationResult invalid_crop(const ChangeSet<CTPlanterConfig>& handle) {
  return handle.fail(translate("Invalid crop"));
}

// Writes x, y and z of the seed exit offset `exit` of the crop's planter.
ValidationResult set_crop_exit_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                      const std::string& crop_name,
                                      PlanterConfig_CTOffset* (PlanterConfig_CTPlanter::*exit)(), float x, float y,
                                      float z) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  // The member pointer selects exit 1 or exit 2, which lets both public setters share this body.
  // It is called once the crop is known to exist, as the mutable accessors are for writing.
  PlanterConfig_CTOffset& offset = *(crop->mutable_planter_config()->mutable_planter()->*exit)();
  offset.set_x(x);
  offset.set_y(y);
  offset.set_z(z);
  return handle.validate();
}

// lo when lo is not below the value, else the smaller of hi and the value.
float clamp_to_limits(float value, const ValueLimits<float>& limits) {
  // A limit whose call returns false does not bind, so a value without limits comes back
  // unchanged. With limits 0 and 5, the value 7 gives 5, -1 gives 0 and 3 stays 3.
  float lo = value;
  float hi = value;
  if (limits.lowest_allowed(&lo) && lo >= value) return lo;
  if (limits.highest_allowed(&hi) && hi < value) return hi;
  return value;
}

}  // namespace

// Expands the table into the bodies of set_sidedress_hitch_type and set_sidedress_frame_type. They
// take no crop, the sidedress settings belonging to the configuration's root.
ORV_DEFINE_FIELD_EDITS(ORV_SIDEDRESS_PLANTER_FIELD_EDITS)

ValidationResult set_crop_planter_type_and_row_count(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name,
                                                     PlanterConfig_Planter_PlanterType planter_type, unsigned rows) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  // Checked before writing, so that the refused count is not judged again
  // by later validations of the failed change set.
  if (!PlanterConfig_CTPlanter_num_rows_limits(*handle).validate(rows).ok) {
    return handle.fail(translate("Invalid row count."));
  }
  PlanterConfig_CTPlanter& planter = *crop->mutable_planter_config()->mutable_planter();
  planter.set_make(handle->planter().make());
  planter.set_type(planter_type);
  planter.set_num_rows(rows);
  planter.set_model("");
  // With the custom table off, applying this crop switches the main table off too and copies no
  // row offsets.
  planter.set_row_y_offset_custom_table(false);
  return handle.validate();
}

ValidationResult set_crop_planter_active_rows_option(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name, PlanterConfig_ActiveRows choice) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  PlanterConfig_CTPlanter& planter = *crop->mutable_planter_config()->mutable_planter();
  // copy_crop_rows fills the main flags from this choice again when the crop is applied, so a main
  // row count changed in the meantime is taken into account there.
  planter.set_active_rows(choice);
  fill_row_flags(choice, handle->planter().num_rows(), planter.mutable_row_active());
  return handle.validate();
}

ValidationResult set_crop_planter_custom_rows(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, const std::array<bool, 54>& rows) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  PlanterConfig_CTPlanter& planter = *crop->mutable_planter_config()->mutable_planter();
  // The choice has to be custom for the flags below to last: under another choice, applying the
  // crop would derive the flags from the choice and drop these.
  planter.set_active_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  // All 54 flags are written whatever the planter's row count, so a shorter planter also gets
  // defined values for the rows it lacks.
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    set_row_flag(planter.mutable_row_active(), row, rows[static_cast<size_t>(row)]);
  }
  return handle.validate();
}

ValidationResult set_crop_swath_control_coverage_pattern(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                         const std::string& crop_name,
                                                         PlanterConfig_SwathControl_CoveragePattern pattern) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  // What is stored is the fitted pattern, so reading the crop back may give another pattern than
  // the one asked for.
  const auto fitting = coverage_pattern_for_sections(pattern, handle->planter().num_rows(),
                                                     row_values(handle->swath_control().row_swath_section()));
  crop->mutable_planter_config()->mutable_swath_control()->set_coverage_pattern(fitting);
  return handle.validate();
}

ValidationResult set_crop_swath_control_coverage_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                        const std::string& crop_name, int16_t offset) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  // The field is unsigned and holds the two's complement form: -2 is stored as 4294967294, which
  // cast back to int32_t is -2 again, while 5 stays 5.
  crop->mutable_planter_config()->mutable_swath_control()->set_coverage_offset(
      static_cast<uint32_t>(static_cast<int32_t>(offset)));
  return handle.validate();
}

ValidationResult set_crop_planter_exit1_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, float x, float y, float z) {
  return set_crop_exit_offset(std::move(handle), crop_type, crop_name, &PlanterConfig_CTPlanter::mutable_exit1_offset,
                              x, y, z);
}

ValidationResult set_crop_planter_exit2_offset(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, float x, float y, float z) {
  return set_crop_exit_offset(std::move(handle), crop_type, crop_name, &PlanterConfig_CTPlanter::mutable_exit2_offset,
                              x, y, z);
}

void rescale_stop_delay_variation(int new_seeds_per_revolution, int old_seeds_per_revolution, CTPlanterConfig& root) {
  const auto scaled = [&](float value) {
    // Going from 30 to 60 seeds turns a variation of 1.5 into 60 * 1.5 / 30 = 3. The old count is
    // the divisor and must not be 0; set_crop_vr_drive_seeds_per_revolution checks that before
    // calling.
    return static_cast<float>(new_seeds_per_revolution) * value / static_cast<float>(old_seeds_per_revolution);
  };
  PlanterConfig_CTSwathControl& swath = *root.mutable_swath_control();
  const float variation =
      clamp_to_limits(scaled(swath.stop_delay_variation()), PlanterConfig_CTSwathControl_stop_delay_variation_limits());
  // Scaled from its own former value, not from the new variation, and held to its own limits, so
  // the two may end up apart in ratio when one of them is clamped.
  const float recommendation =
      clamp_to_limits(scaled(swath.stop_delay_variation_recommendation()),
                      PlanterConfig_CTSwathControl_stop_delay_variation_recommendation_limits());
  swath.set_stop_delay_variation(variation);
  swath.set_stop_delay_variation_recommendation(recommendation);
}

void set_crop_vr_drive_seeds_per_revolution(PlanterConfig_CTCrop& crop, unsigned seeds_per_revolution,
                                            CTPlanterConfig& root) {
  // Read before the write below, which would otherwise leave no old count to scale from.
  const unsigned old_seeds_per_revolution = crop.vr_drive().seeds_per_revolution();
  crop.mutable_vr_drive()->set_seeds_per_revolution(seeds_per_revolution);
  // An old count of 0 would divide by zero, and a new count of 0 would scale both values to 0
  // before clamping, losing what later ratios need. An inactive crop just stores its count,
  // because the stop delay values belong to the main configuration.
  if (crop.active() && seeds_per_revolution != old_seeds_per_revolution && seeds_per_revolution != 0 &&
      old_seeds_per_revolution != 0) {
    rescale_stop_delay_variation(static_cast<int>(seeds_per_revolution), static_cast<int>(old_seeds_per_revolution),
                                 root);
  }
}

ValidationResult set_crop_seeds_per_revolution(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, unsigned seeds_per_revolution) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return invalid_crop(handle);
  // Count and rescaled values land in the same tree before validation, so they are judged
  // together.
  set_crop_vr_drive_seeds_per_revolution(*crop, seeds_per_revolution, *handle);
  return handle.validate();
}

}  // namespace veltrin::config
