// The editing operations of a crop's liquid products (0 to 2) and of the
// default populations of its drive's tanks (0 to 2), the crop named by its
// catalogue type and name, and the restoring of its alert defaults. An
// index above 2 fails with the operation's own text before the crop is
// looked up ("Invalid crop" when it is missing); a list that lacks the
// index grows to it, each new element with every field at its default.
#pragma once

#include <cstdint>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/edits/crops/crop_field_edit.h"

// PRODUCT(op, T, f, refusal) for scalar fields, PRODUCT_CHOICE for enum ones.
#define ORV_CROP_PRODUCT_FIELD_EDITS(PRODUCT, PRODUCT_CHOICE)                                                        \
  PRODUCT(set_crop_product_flow_alert, uint32_t, flow_alert, "Invalid product when setting the flow alert")          \
  PRODUCT(set_crop_product_flow_alarm, uint32_t, flow_alarm, "Invalid product when setting the flow alarm")          \
  PRODUCT(set_crop_product_tank_alert, uint32_t, tank_alert, "Invalid product when setting the tank alert")          \
  PRODUCT(set_crop_product_tank_alarm, uint32_t, tank_alarm, "Invalid product when setting the tank alarm")          \
  PRODUCT(set_crop_product_low_pressure_warning, float, low_pressure_warning,                                        \
          "Invalid product when setting the low pressure warning")                                                   \
  PRODUCT(set_crop_product_meridox_target_or_auto, float, meridox_target_or_auto,                                    \
          "Invalid product when setting the Meridox target or auto")                                                 \
  PRODUCT(set_crop_product_enable_flow_alert, bool, enable_flow_alert,                                               \
          "Invalid product when setting the enable/dsable flow alert")                                               \
  PRODUCT(set_crop_product_enable_flow_alarm, bool, enable_flow_alarm,                                               \
          "Invalid product when setting the enable/dsable flow alarm")                                               \
  PRODUCT(set_crop_product_enable_tank_alert, bool, enable_tank_alert,                                               \
          "Invalid product when setting the enable/dsable tank alert")                                               \
  PRODUCT(set_crop_product_enable_tank_alarm, bool, enable_tank_alarm,                                               \
          "Invalid product when setting the enable/dsable tank alarm")                                               \
  PRODUCT(set_crop_product_enable_low_pressure_warning, bool, enable_low_pressure_warning,                           \
          "Invalid product when setting the enable/dsable low pressure warning")                                     \
  PRODUCT_CHOICE(set_crop_product_row_failure_action, PlanterConfig_Crop_Product_LiquidRowFailureAction,             \
                 row_failure_action, "Invalid product when setting the row failure action")                          \
  PRODUCT_CHOICE(set_crop_product_tank_action, PlanterConfig_Crop_Product_LiquidTankAction, tank_alert_alarm_action, \
                 "Invalid product when setting the tank alert/alarm action")

namespace veltrin::config {

// The operations ORV_CROP_PRODUCT_FIELD_EDITS defines.
ValidationResult set_crop_product_flow_alert(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, unsigned product, uint32_t value);
ValidationResult set_crop_product_flow_alarm(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, unsigned product, uint32_t value);
ValidationResult set_crop_product_tank_alert(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, unsigned product, uint32_t value);
ValidationResult set_crop_product_tank_alarm(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, unsigned product, uint32_t value);
ValidationResult set_crop_product_low_pressure_warning(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                       const std::string& crop_name, unsigned product, float value);
ValidationResult set_crop_product_meridox_target_or_auto(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                         const std::string& crop_name, unsigned product, float value);
ValidationResult set_crop_product_enable_flow_alert(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                    const std::string& crop_name, unsigned product, bool value);
ValidationResult set_crop_product_enable_flow_alarm(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                    const std::string& crop_name, unsigned product, bool value);
ValidationResult set_crop_product_enable_tank_alert(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                    const std::string& crop_name, unsigned product, bool value);
ValidationResult set_crop_product_enable_tank_alarm(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                    const std::string& crop_name, unsigned product, bool value);
ValidationResult set_crop_product_enable_low_pressure_warning(ChangeSet<CTPlanterConfig> handle,
                                                              RyzelCrop_Type crop_type, const std::string& crop_name,
                                                              unsigned product, bool value);
ValidationResult set_crop_product_row_failure_action(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                     const std::string& crop_name, unsigned product,
                                                     PlanterConfig_Crop_Product_LiquidRowFailureAction value);
ValidationResult set_crop_product_tank_action(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                              const std::string& crop_name, unsigned product,
                                              PlanterConfig_Crop_Product_LiquidTankAction value);

// The default population of tank `tank` of the crop's drive; a tank above
// 2 fails with "Invalid tank when setting the variable rate drive default
// population".
ValidationResult set_crop_vr_drive_default_population(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                      const std::string& crop_name, unsigned tank, double population);

// The crop's alert limits, loss figures and liquid thresholds, and the
// alerts and alarms of products 0 and 1 (made when missing), written at
// their defaults; with the zero-loss flag the three loss thresholds are 0.
// The singulation alarm limit, the display settings, the populations, the
// products' actions and any later product keep their values.
ValidationResult restore_crop_alert_defaults(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, bool zero_loss);

}  // namespace veltrin::config
