// The limits that accept every value of their field.
#include "config/limits/accept_all_limits.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using veltrin::config::ValueLimits;

// No label, units, decimals, factor or scale of its own, no lists and no
// validator: only the mark. The display name is the translated "value".
template <class T>
void expect_accept_all(const ValueLimits<T>& limits, const char* builder) {
  SCOPED_TRACE(builder);
  EXPECT_TRUE(limits.accepts_all);
  EXPECT_TRUE(limits.english_text.label.empty() && limits.metric_text.label.empty());
  EXPECT_TRUE(limits.english_text.units.empty() && limits.metric_text.units.empty());
  EXPECT_EQ(limits.english_text.decimals + limits.metric_text.decimals, 0);
  EXPECT_EQ(limits.factor, 1.0);
  EXPECT_EQ(limits.scale, 1.0);
  EXPECT_FALSE(limits.validator);
  EXPECT_EQ(limits.get_display_name(), "value");
  if constexpr (ValueLimits<T>::kComparable) {
    EXPECT_TRUE(limits.ranges.empty() && limits.options.empty());
    if constexpr (std::is_same_v<T, std::string>) {
      EXPECT_TRUE(limits.validate("").ok);
      EXPECT_TRUE(limits.validate("\xff any text").ok);
    } else if constexpr (std::is_enum_v<T>) {
      EXPECT_TRUE(limits.validate(static_cast<T>(-1)).ok);
      EXPECT_TRUE(limits.validate(static_cast<T>(std::numeric_limits<int>::max())).ok);
    } else {
      EXPECT_TRUE(limits.validate(std::numeric_limits<T>::lowest()).ok);
      EXPECT_TRUE(limits.validate(std::numeric_limits<T>::max()).ok);
      EXPECT_TRUE(limits.validate(T{}).ok);
      if constexpr (std::numeric_limits<T>::has_quiet_NaN) {
        EXPECT_TRUE(limits.validate(std::numeric_limits<T>::quiet_NaN()).ok);
      }
      EXPECT_TRUE(limits.validate(std::numeric_limits<T>::quiet_NaN()).ok);
    }
  }
}

TEST(AcceptAllLimitsTest, EveryBuilderGivesTheBareMark) {
  expect_accept_all(veltrin::config::PlanterConfig_VariableRate_CTDriveSection_tank_limits(),
                    "PlanterConfig_VariableRate_CTDriveSection_tank_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_CTLoad_row_limits(),
                    "PlanterConfig_PlanterSensors_CTLoad_row_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_CTDepth_row_limits(),
                    "PlanterConfig_PlanterSensors_CTDepth_row_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_CTFirmer_row_limits(),
                    "PlanterConfig_PlanterSensors_CTFirmer_row_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_CTRetrovel_row_limits(),
                    "PlanterConfig_PlanterSensors_CTRetrovel_row_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_enabled_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_enabled_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_gain_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_gain_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_offset_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_aux1_offset_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_gain_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_gain_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_offset_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_aux2_offset_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_gain_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_gain_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_offset_limits(),
                    "PlanterConfig_PlanterSensors_Firmer_CTRow_aux3_offset_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Retrovel_CTRow_enabled_limits(),
                    "PlanterConfig_PlanterSensors_Retrovel_CTRow_enabled_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_gain_lbpv_limits(),
                    "PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_gain_lbpv_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_gain_lbpv_limits(),
                    "PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_gain_lbpv_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_offset_lb_limits(),
                    "PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_top_offset_lb_limits");
  expect_accept_all(veltrin::config::PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_offset_lb_limits(),
                    "PlanterConfig_PlanterSensors_Retrovel_CTRow_strain_bottom_offset_lb_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Fertility_CTProduct_enabled_rows_limits(),
                    "PlanterConfig_Fertility_CTProduct_enabled_rows_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Fertility_CTProduct_row_enabled_limits(),
                    "PlanterConfig_Fertility_CTProduct_row_enabled_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Fertility_CTProduct_row_adjustment_limits(),
                    "PlanterConfig_Fertility_CTProduct_row_adjustment_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Fertility_CTProduct_placement_hardware_name_limits(),
                    "PlanterConfig_Fertility_CTProduct_placement_hardware_name_limits");
  expect_accept_all(veltrin::config::CTLiquidProduct_blend_name_limits(), "CTLiquidProduct_blend_name_limits");
  expect_accept_all(veltrin::config::CTLiquidProduct_total_quantity_limits(), "CTLiquidProduct_total_quantity_limits");
  expect_accept_all(veltrin::config::CTLiquidProduct_total_units_limits(), "CTLiquidProduct_total_units_limits");
  expect_accept_all(veltrin::config::CTLiquidProduct_ingredient_limits(), "CTLiquidProduct_ingredient_limits");
  expect_accept_all(veltrin::config::LiquidProduct_CTIngredient_ryzel_limits(),
                    "LiquidProduct_CTIngredient_ryzel_limits");
  expect_accept_all(veltrin::config::LiquidProduct_CTIngredient_quantity_limits(),
                    "LiquidProduct_CTIngredient_quantity_limits");
  expect_accept_all(veltrin::config::LiquidProduct_CTIngredient_units_limits(),
                    "LiquidProduct_CTIngredient_units_limits");
  expect_accept_all(veltrin::config::CTRyzelCrop_type_limits(), "CTRyzelCrop_type_limits");
  expect_accept_all(veltrin::config::CTRyzelHybrid_company_limits(), "CTRyzelHybrid_company_limits");
  expect_accept_all(veltrin::config::CTRyzelInsecticide_id_limits(), "CTRyzelInsecticide_id_limits");
  expect_accept_all(veltrin::config::CTRyzelInsecticide_name_limits(), "CTRyzelInsecticide_name_limits");
  expect_accept_all(veltrin::config::CTRyzelInsecticide_company_limits(), "CTRyzelInsecticide_company_limits");
  expect_accept_all(veltrin::config::CTRyzelLiquidProduct_id_limits(), "CTRyzelLiquidProduct_id_limits");
  expect_accept_all(veltrin::config::CTRyzelLiquidProduct_name_limits(), "CTRyzelLiquidProduct_name_limits");
  expect_accept_all(veltrin::config::CTRyzelLiquidProduct_company_limits(), "CTRyzelLiquidProduct_company_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTSeedHybrid_ryzel_limits(),
                    "PlanterConfig_Crop_CTSeedHybrid_ryzel_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_flow_alert_limits(),
                    "PlanterConfig_Crop_CTProduct_flow_alert_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_flow_alarm_limits(),
                    "PlanterConfig_Crop_CTProduct_flow_alarm_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_tank_alert_limits(),
                    "PlanterConfig_Crop_CTProduct_tank_alert_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_tank_alarm_limits(),
                    "PlanterConfig_Crop_CTProduct_tank_alarm_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_low_pressure_warning_limits(),
                    "PlanterConfig_Crop_CTProduct_low_pressure_warning_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_meridox_target_or_auto_limits(),
                    "PlanterConfig_Crop_CTProduct_meridox_target_or_auto_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_enable_flow_alert_limits(),
                    "PlanterConfig_Crop_CTProduct_enable_flow_alert_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_enable_flow_alarm_limits(),
                    "PlanterConfig_Crop_CTProduct_enable_flow_alarm_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_enable_tank_alert_limits(),
                    "PlanterConfig_Crop_CTProduct_enable_tank_alert_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_enable_tank_alarm_limits(),
                    "PlanterConfig_Crop_CTProduct_enable_tank_alarm_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_enable_low_pressure_warning_limits(),
                    "PlanterConfig_Crop_CTProduct_enable_low_pressure_warning_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_row_failure_action_limits(),
                    "PlanterConfig_Crop_CTProduct_row_failure_action_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Crop_CTProduct_tank_alert_alarm_action_limits(),
                    "PlanterConfig_Crop_CTProduct_tank_alert_alarm_action_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_rows_active_limits(),
                    "PlanterConfig_Insecticide_CTInsecticideSection_rows_active_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_rows_enabled_limits(),
                    "PlanterConfig_Insecticide_CTInsecticideSection_rows_enabled_limits");
  expect_accept_all(veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_product_limits(),
                    "PlanterConfig_Insecticide_CTInsecticideSection_product_limits");
}

TEST(AcceptAllLimitsTest, AMessageFieldPassesWhateverItsMessageHolds) {
  veltrin::config::RyzelCompany company;
  company.set_id(-7);
  company.set_name("\xff");
  const veltrin::config::CTRyzelCompany wrapper(&company, nullptr, {}, nullptr);
  EXPECT_TRUE(veltrin::config::CTRyzelHybrid_company_limits().validate(wrapper).ok);
  EXPECT_TRUE(veltrin::config::CTRyzelInsecticide_company_limits().validate(wrapper).ok);
}

TEST(AcceptAllLimitsTest, ACopyStaysAcceptAll) {
  const ValueLimits<bool> original = veltrin::config::PlanterConfig_Fertility_CTProduct_row_enabled_limits();
  const ValueLimits<bool> copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_TRUE(copy.accepts_all);
  EXPECT_TRUE(copy.validate(false).ok);
}

}  // namespace
