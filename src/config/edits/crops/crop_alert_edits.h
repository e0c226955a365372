// The editing operations of a crop's alert limits and yield-loss figures,
// and of its populations, default tank and liquid thresholds, the crop
// named by its catalogue type and name ("Invalid crop" when it is missing;
// the default tank says "Invalid Crop"). Values are stored unchanged and
// judged by the validation.
#pragma once

#include <cstdint>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/edits/crops/crop_field_edit.h"

#define ORV_CROP_ALERT_FIELD_EDITS(FIELD, CHOICE)                                                                      \
  FIELD(set_crop_averaging_window_size, uint32_t, &crop, PlanterConfig_CTCrop, averaging_window_size)                  \
  FIELD(set_crop_population_alert_deviation, float, &crop, PlanterConfig_CTCrop, population_alert_deviation)           \
  FIELD(set_crop_population_alarm_low_pct, float, &crop, PlanterConfig_CTCrop, population_alarm_low_pct)               \
  FIELD(set_crop_singulation_alarm_limit, float, &crop, PlanterConfig_CTCrop, singulation_alarm_limit)                 \
  FIELD(set_crop_spacing_alert_limit, float, &crop, PlanterConfig_CTCrop, spacing_alert_limit)                         \
  FIELD(set_crop_ride_quality_alert_limit, float, &crop, PlanterConfig_CTCrop, ride_quality_alert_limit)               \
  FIELD(set_crop_ground_contact_alert_limit, float, &crop, PlanterConfig_CTCrop, ground_contact_alert_limit)           \
  FIELD(set_crop_ear_loss_per_skip, float, &crop, PlanterConfig_CTCrop, ear_loss_per_skip)                             \
  FIELD(set_crop_ear_loss_per_double, float, &crop, PlanterConfig_CTCrop, ear_loss_per_double)                         \
  FIELD(set_crop_ear_loss_per_severe_misplacement, float, &crop, PlanterConfig_CTCrop,                                 \
        ear_loss_per_severe_misplacement)                                                                              \
  FIELD(set_crop_ear_loss_per_moderate_misplacement, float, &crop, PlanterConfig_CTCrop,                               \
        ear_loss_per_moderate_misplacement)                                                                            \
  FIELD(set_crop_ears_per_bushel, float, &crop, PlanterConfig_CTCrop, ears_per_bushel)                                 \
  FIELD(set_crop_price_per_bushel, float, &crop, PlanterConfig_CTCrop, price_per_bushel)                               \
  FIELD(set_crop_loss_good_threshold, float, &crop, PlanterConfig_CTCrop, loss_good_threshold)                         \
  FIELD(set_crop_loss_alert_threshold, float, &crop, PlanterConfig_CTCrop, loss_alert_threshold)                       \
  FIELD(set_crop_loss_alarm_threshold, float, &crop, PlanterConfig_CTCrop, loss_alarm_threshold)                       \
  FIELD(set_crop_moderate_misplacement_threshold, float, &crop, PlanterConfig_CTCrop, moderate_misplacement_threshold) \
  FIELD(set_crop_severe_misplacement_threshold, float, &crop, PlanterConfig_CTCrop, severe_misplacement_threshold)     \
  FIELD(set_crop_sri_alert_threshold, float, &crop, PlanterConfig_CTCrop, sri_alert_threshold)                         \
  FIELD(set_crop_population_auto_target_enabled, bool, &crop, PlanterConfig_CTCrop, population_auto_target_enabled)    \
  CHOICE(set_crop_singulation_spacing_display_mode, PlanterConfig_Crop_SingulationSpacingDisplayMode, &crop,           \
         PlanterConfig_CTCrop, singulation_spacing_display_mode)                                                       \
  FIELD(set_crop_default_population, double, &crop, PlanterConfig_CTCrop, default_population)                          \
  FIELD(set_crop_serial_drive_incremental_change, float, crop.mutable_serial_drive(),                                  \
        PlanterConfig_VariableRate_CTSerialDrive, incremental_change)                                                  \
  FIELD(set_crop_serial_drive_base_population, double, crop.mutable_serial_drive(),                                    \
        PlanterConfig_VariableRate_CTSerialDrive, base_population)                                                     \
  FIELD(set_crop_display_population_adjustment, uint32_t, &crop, PlanterConfig_CTCrop, display_population_adjustment)  \
  FIELD(set_crop_liquid_pressure_threshold_max, float, &crop, PlanterConfig_CTCrop, liquid_pressure_threshold_max)     \
  FIELD(set_crop_liquid_pressure_threshold_min, float, &crop, PlanterConfig_CTCrop, liquid_pressure_threshold_min)     \
  FIELD(set_crop_liquid_flow_deviation_limit, float, &crop, PlanterConfig_CTCrop, liquid_flow_deviation_limit)

namespace veltrin::config {

// The operations ORV_CROP_ALERT_FIELD_EDITS defines.
ValidationResult set_crop_averaging_window_size(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                const std::string& crop_name, uint32_t value);
ValidationResult set_crop_population_alert_deviation(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name, float value);
ValidationResult set_crop_population_alarm_low_pct(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                   const std::string& crop_name, float value);
ValidationResult set_crop_singulation_alarm_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                  const std::string& crop_name, float value);
ValidationResult set_crop_spacing_alert_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, float value);
ValidationResult set_crop_ride_quality_alert_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                   const std::string& crop_name, float value);
ValidationResult set_crop_ground_contact_alert_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name, float value);
ValidationResult set_crop_ear_loss_per_skip(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                            const std::string& crop_name, float value);
ValidationResult set_crop_ear_loss_per_double(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, float value);
ValidationResult set_crop_ear_loss_per_severe_misplacement(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                           const std::string& crop_name, float value);
ValidationResult set_crop_ear_loss_per_moderate_misplacement(ChangeSet<CTPlanterConfig> handle,
                                                             RyzelCrop_Type crop_type, const std::string& crop_name,
                                                             float value);
ValidationResult set_crop_ears_per_bushel(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                          const std::string& crop_name, float value);
ValidationResult set_crop_price_per_bushel(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                           const std::string& crop_name, float value);
ValidationResult set_crop_loss_good_threshold(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, float value);
ValidationResult set_crop_loss_alert_threshold(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, float value);
ValidationResult set_crop_loss_alarm_threshold(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                               const std::string& crop_name, float value);
ValidationResult set_crop_moderate_misplacement_threshold(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                          const std::string& crop_name, float value);
ValidationResult set_crop_severe_misplacement_threshold(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                        const std::string& crop_name, float value);
ValidationResult set_crop_sri_alert_threshold(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, float value);
ValidationResult set_crop_population_auto_target_enabled(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                         const std::string& crop_name, bool value);
ValidationResult set_crop_singulation_spacing_display_mode(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                           const std::string& crop_name,
                                                           PlanterConfig_Crop_SingulationSpacingDisplayMode value);
ValidationResult set_crop_default_population(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, double value);
ValidationResult set_crop_serial_drive_incremental_change(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                          const std::string& crop_name, float value);
ValidationResult set_crop_serial_drive_base_population(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                       const std::string& crop_name, double value);
ValidationResult set_crop_display_population_adjustment(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                        const std::string& crop_name, uint32_t value);
ValidationResult set_crop_liquid_pressure_threshold_max(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                        const std::string& crop_name, float value);
ValidationResult set_crop_liquid_pressure_threshold_min(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                        const std::string& crop_name, float value);
ValidationResult set_crop_liquid_flow_deviation_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                      const std::string& crop_name, float value);

// The singulation alert limit v, and the alarm limit 100 - 2 x (100 - v)
// (in float; 98.5 gives 97, 45 gives -10, left to the validation).
ValidationResult set_crop_singulation_alert_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                  const std::string& crop_name, float limit);

// Any tank number is stored; a missing crop fails with "Invalid Crop".
ValidationResult set_crop_default_tank(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                       const std::string& crop_name, uint32_t tank);

}  // namespace veltrin::config
