// Limits that accept every value: the message-typed fields checked field by
// field inside, and the scalar fields whose value is not restricted. Each
// record has no label (its display name is "value"), no units, ranges,
// options or validator, and the accept-all mark.
#pragma once

#include <string>

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_VariableRate_DriveSection_CTTank> PlanterConfig_VariableRate_CTDriveSection_tank_limits();

ValueLimits<PlanterConfig_PlanterSensors_Load_CTRow> PlanterConfig_PlanterSensors_CTLoad_row_limits();

ValueLimits<PlanterConfig_PlanterSensors_Depth_CTRow> PlanterConfig_PlanterSensors_CTDepth_row_limits();

ValueLimits<PlanterConfig_PlanterSensors_Firmer_CTRow> PlanterConfig_PlanterSensors_CTFirmer_row_limits();

ValueLimits<PlanterConfig_PlanterSensors_Retrovel_CTRow> PlanterConfig_PlanterSensors_CTRetrovel_row_limits();

ValueLimits<bool> PlanterConfig_PlanterSensors_Firmer_CTRow_enabled_limits();
ValueLimits<unsigned int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_gain_limits();
ValueLimits<int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_offset_limits();
ValueLimits<unsigned int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_gain_limits();
ValueLimits<int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_offset_limits();
ValueLimits<unsigned int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_gain_limits();
ValueLimits<int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_offset_limits();

ValueLimits<bool> PlanterConfig_PlanterSensors_Retrovel_CTRow_enabled_limits();
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_gain_lbpv_limits();
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_gain_lbpv_limits();
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_offset_lb_limits();
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_offset_lb_limits();

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_Fertility_CTProduct_enabled_rows_limits();
ValueLimits<bool> PlanterConfig_Fertility_CTProduct_row_enabled_limits();
ValueLimits<PlanterConfig_Fertility_Product_DeprecatedPumpStyle>
PlanterConfig_Fertility_CTProduct_deprecated_pump_style_limits();
ValueLimits<float> PlanterConfig_Fertility_CTProduct_row_adjustment_limits();
ValueLimits<std::string> PlanterConfig_Fertility_CTProduct_placement_hardware_name_limits();

ValueLimits<std::string> CTLiquidProduct_blend_name_limits();
ValueLimits<double> CTLiquidProduct_total_quantity_limits();
ValueLimits<LiquidProduct_Units> CTLiquidProduct_total_units_limits();
ValueLimits<LiquidProduct_CTIngredient> CTLiquidProduct_ingredient_limits();

ValueLimits<CTRyzelLiquidProduct> LiquidProduct_CTIngredient_ryzel_limits();
ValueLimits<double> LiquidProduct_CTIngredient_quantity_limits();
ValueLimits<LiquidProduct_Units> LiquidProduct_CTIngredient_units_limits();

ValueLimits<RyzelCrop_Type> CTRyzelCrop_type_limits();

ValueLimits<CTRyzelCompany> CTRyzelHybrid_company_limits();

ValueLimits<int> CTRyzelInsecticide_id_limits();
ValueLimits<std::string> CTRyzelInsecticide_name_limits();
ValueLimits<CTRyzelCompany> CTRyzelInsecticide_company_limits();

ValueLimits<int> CTRyzelLiquidProduct_id_limits();
ValueLimits<std::string> CTRyzelLiquidProduct_name_limits();
ValueLimits<CTRyzelCompany> CTRyzelLiquidProduct_company_limits();

ValueLimits<CTRyzelHybrid> PlanterConfig_Crop_CTSeedHybrid_ryzel_limits();

ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_flow_alert_limits();
ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_flow_alarm_limits();
ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_tank_alert_limits();
ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_tank_alarm_limits();
ValueLimits<float> PlanterConfig_Crop_CTProduct_low_pressure_warning_limits();
ValueLimits<float> PlanterConfig_Crop_CTProduct_meridox_target_or_auto_limits();
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_flow_alert_limits();
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_flow_alarm_limits();
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_tank_alert_limits();
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_tank_alarm_limits();
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_low_pressure_warning_limits();
ValueLimits<PlanterConfig_Crop_Product_LiquidRowFailureAction> PlanterConfig_Crop_CTProduct_row_failure_action_limits();
ValueLimits<PlanterConfig_Crop_Product_LiquidTankAction> PlanterConfig_Crop_CTProduct_tank_alert_alarm_action_limits();

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_Insecticide_CTInsecticideSection_rows_active_limits();
ValueLimits<bool> PlanterConfig_Insecticide_CTInsecticideSection_rows_enabled_limits();
ValueLimits<CTRyzelInsecticide> PlanterConfig_Insecticide_CTInsecticideSection_product_limits();

}  // namespace veltrin::config
