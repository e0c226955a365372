#include "config/limits/accept_all_limits.h"

namespace veltrin::config {

namespace {

template <class T>
ValueLimits<T> accept_all_limits() {
  ValueLimits<T> limits;
  limits.accept_all();
  return limits;
}

}  // namespace

ValueLimits<PlanterConfig_VariableRate_DriveSection_CTTank> PlanterConfig_VariableRate_CTDriveSection_tank_limits() {
  return accept_all_limits<PlanterConfig_VariableRate_DriveSection_CTTank>();
}

ValueLimits<PlanterConfig_PlanterSensors_Load_CTRow> PlanterConfig_PlanterSensors_CTLoad_row_limits() {
  return accept_all_limits<PlanterConfig_PlanterSensors_Load_CTRow>();
}

ValueLimits<PlanterConfig_PlanterSensors_Depth_CTRow> PlanterConfig_PlanterSensors_CTDepth_row_limits() {
  return accept_all_limits<PlanterConfig_PlanterSensors_Depth_CTRow>();
}

ValueLimits<PlanterConfig_PlanterSensors_Firmer_CTRow> PlanterConfig_PlanterSensors_CTFirmer_row_limits() {
  return accept_all_limits<PlanterConfig_PlanterSensors_Firmer_CTRow>();
}

ValueLimits<PlanterConfig_PlanterSensors_Retrovel_CTRow> PlanterConfig_PlanterSensors_CTRetrovel_row_limits() {
  return accept_all_limits<PlanterConfig_PlanterSensors_Retrovel_CTRow>();
}

ValueLimits<bool> PlanterConfig_PlanterSensors_Firmer_CTRow_enabled_limits() { return accept_all_limits<bool>(); }
ValueLimits<unsigned int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_gain_limits() {
  return accept_all_limits<unsigned int>();
}
ValueLimits<int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_offset_limits() { return accept_all_limits<int>(); }
ValueLimits<unsigned int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_gain_limits() {
  return accept_all_limits<unsigned int>();
}
ValueLimits<int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_offset_limits() { return accept_all_limits<int>(); }
ValueLimits<unsigned int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_gain_limits() {
  return accept_all_limits<unsigned int>();
}
ValueLimits<int> PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_offset_limits() { return accept_all_limits<int>(); }

ValueLimits<bool> PlanterConfig_PlanterSensors_Retrovel_CTRow_enabled_limits() { return accept_all_limits<bool>(); }
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_gain_lbpv_limits() {
  return accept_all_limits<float>();
}
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_gain_lbpv_limits() {
  return accept_all_limits<float>();
}
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_offset_lb_limits() {
  return accept_all_limits<float>();
}
ValueLimits<float> PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_offset_lb_limits() {
  return accept_all_limits<float>();
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_Fertility_CTProduct_enabled_rows_limits() {
  return accept_all_limits<PlanterConfig_ActiveRows>();
}
ValueLimits<bool> PlanterConfig_Fertility_CTProduct_row_enabled_limits() { return accept_all_limits<bool>(); }
ValueLimits<PlanterConfig_Fertility_Product_DeprecatedPumpStyle>
PlanterConfig_Fertility_CTProduct_deprecated_pump_style_limits() {
  return accept_all_limits<PlanterConfig_Fertility_Product_DeprecatedPumpStyle>();
}
ValueLimits<float> PlanterConfig_Fertility_CTProduct_row_adjustment_limits() { return accept_all_limits<float>(); }
ValueLimits<std::string> PlanterConfig_Fertility_CTProduct_placement_hardware_name_limits() {
  return accept_all_limits<std::string>();
}

ValueLimits<std::string> CTLiquidProduct_blend_name_limits() { return accept_all_limits<std::string>(); }
ValueLimits<double> CTLiquidProduct_total_quantity_limits() { return accept_all_limits<double>(); }
ValueLimits<LiquidProduct_Units> CTLiquidProduct_total_units_limits() {
  return accept_all_limits<LiquidProduct_Units>();
}
ValueLimits<LiquidProduct_CTIngredient> CTLiquidProduct_ingredient_limits() {
  return accept_all_limits<LiquidProduct_CTIngredient>();
}

ValueLimits<CTRyzelLiquidProduct> LiquidProduct_CTIngredient_ryzel_limits() {
  return accept_all_limits<CTRyzelLiquidProduct>();
}
ValueLimits<double> LiquidProduct_CTIngredient_quantity_limits() { return accept_all_limits<double>(); }
ValueLimits<LiquidProduct_Units> LiquidProduct_CTIngredient_units_limits() {
  return accept_all_limits<LiquidProduct_Units>();
}

ValueLimits<RyzelCrop_Type> CTRyzelCrop_type_limits() { return accept_all_limits<RyzelCrop_Type>(); }

ValueLimits<CTRyzelCompany> CTRyzelHybrid_company_limits() { return accept_all_limits<CTRyzelCompany>(); }

ValueLimits<int> CTRyzelInsecticide_id_limits() { return accept_all_limits<int>(); }
ValueLimits<std::string> CTRyzelInsecticide_name_limits() { return accept_all_limits<std::string>(); }
ValueLimits<CTRyzelCompany> CTRyzelInsecticide_company_limits() { return accept_all_limits<CTRyzelCompany>(); }

ValueLimits<int> CTRyzelLiquidProduct_id_limits() { return accept_all_limits<int>(); }
ValueLimits<std::string> CTRyzelLiquidProduct_name_limits() { return accept_all_limits<std::string>(); }
ValueLimits<CTRyzelCompany> CTRyzelLiquidProduct_company_limits() { return accept_all_limits<CTRyzelCompany>(); }

ValueLimits<CTRyzelHybrid> PlanterConfig_Crop_CTSeedHybrid_ryzel_limits() { return accept_all_limits<CTRyzelHybrid>(); }

ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_flow_alert_limits() { return accept_all_limits<unsigned int>(); }
ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_flow_alarm_limits() { return accept_all_limits<unsigned int>(); }
ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_tank_alert_limits() { return accept_all_limits<unsigned int>(); }
ValueLimits<unsigned int> PlanterConfig_Crop_CTProduct_tank_alarm_limits() { return accept_all_limits<unsigned int>(); }
ValueLimits<float> PlanterConfig_Crop_CTProduct_low_pressure_warning_limits() { return accept_all_limits<float>(); }
ValueLimits<float> PlanterConfig_Crop_CTProduct_meridox_target_or_auto_limits() { return accept_all_limits<float>(); }
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_flow_alert_limits() { return accept_all_limits<bool>(); }
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_flow_alarm_limits() { return accept_all_limits<bool>(); }
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_tank_alert_limits() { return accept_all_limits<bool>(); }
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_tank_alarm_limits() { return accept_all_limits<bool>(); }
ValueLimits<bool> PlanterConfig_Crop_CTProduct_enable_low_pressure_warning_limits() {
  return accept_all_limits<bool>();
}
ValueLimits<PlanterConfig_Crop_Product_LiquidRowFailureAction>
PlanterConfig_Crop_CTProduct_row_failure_action_limits() {
  return accept_all_limits<PlanterConfig_Crop_Product_LiquidRowFailureAction>();
}
ValueLimits<PlanterConfig_Crop_Product_LiquidTankAction> PlanterConfig_Crop_CTProduct_tank_alert_alarm_action_limits() {
  return accept_all_limits<PlanterConfig_Crop_Product_LiquidTankAction>();
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_Insecticide_CTInsecticideSection_rows_active_limits() {
  return accept_all_limits<PlanterConfig_ActiveRows>();
}
ValueLimits<bool> PlanterConfig_Insecticide_CTInsecticideSection_rows_enabled_limits() {
  return accept_all_limits<bool>();
}
ValueLimits<CTRyzelInsecticide> PlanterConfig_Insecticide_CTInsecticideSection_product_limits() {
  return accept_all_limits<CTRyzelInsecticide>();
}

}  // namespace veltrin::config
