// The limits of the fertility section and of its products' setup fields,
// with the liquid blends the section lists, which accept every value.
#pragma once

#define ORV_FERTILITY_OFFSET_UNITS .units = "in", .metric_units = "cm", .factor = 2.54f, .ranges = {{-120, 180}}

#define ORV_FERTILITY_LIMITS(ROW, BUILT, ANY)                                                                      \
  ROW(PlanterConfig_CTFertility, fertility_system, PlanterConfig_Fertility_FertilitySystem,                        \
      .label = "fertility System", .enum_options = true)                                                           \
  ANY(PlanterConfig_CTFertility, product)                                                                          \
  ROW(PlanterConfig_CTFertility, kdose_no_seed_mode, bool, .label = "fertility kDose no seed mode",                \
      .accept_all = true)                                                                                          \
  ANY(PlanterConfig_CTFertility, liquid_blend_list)                                                                \
  ROW(PlanterConfig_Fertility_CTProduct, enabled, bool, .label = "fertility product enabled", .accept_all = true)  \
  ROW(PlanterConfig_Fertility_CTProduct, pump_control_module, PlanterConfig_Fertility_Product_PumpControlModule,   \
      .label = "fertility product pump control module", .enum_options = true)                                      \
  ROW(PlanterConfig_Fertility_CTProduct, row_control_module, PlanterConfig_Fertility_Product_RowControlModule,     \
      .label = "fertility product row control module", .enum_options = true)                                       \
  ROW(PlanterConfig_Fertility_CTProduct, row_monitor_module, PlanterConfig_Fertility_Product_RowMonitorModule,     \
      .label = "fertility product row monitor module", .enum_options = true)                                       \
  ROW(PlanterConfig_Fertility_CTProduct, blend_name, std::string, .label = "fertility product blend name",         \
      .accept_all = true)                                                                                          \
  ROW(PlanterConfig_Fertility_CTProduct, swath_control_style, PlanterConfig_Fertility_Product_SwathControlStyle,   \
      .label = "fertility product swath control style", .enum_options = true)                                      \
  ROW(PlanterConfig_Fertility_CTProduct, section_count, uint32_t, .label = "fertility product section count",      \
      .ranges = {{0, 54}})                                                                                         \
  ROW(PlanterConfig_Fertility_CTProduct, row_section, int32_t, .label = "fertility product row section",           \
      .ranges = {{-1, 54}})                                                                                        \
  ROW(PlanterConfig_Fertility_CTProduct, swath_start_application_offset, float,                                    \
      .label = "fertility product swath start application offset", ORV_FERTILITY_OFFSET_UNITS)                     \
  ROW(PlanterConfig_Fertility_CTProduct, swath_stop_application_offset, float,                                     \
      .label = "fertility product swath stop application offset", ORV_FERTILITY_OFFSET_UNITS)                      \
  ROW(PlanterConfig_Fertility_CTProduct, coverage_pattern, PlanterConfig_Fertility_Product_CoveragePattern,        \
      .label = "fertility product coverage pattern", .enum_options = true)                                         \
  ROW(PlanterConfig_Fertility_CTProduct, coverage_offset, int32_t, .label = "fertility product coverage offset",   \
      .units = "%", .ranges = {{-1000, 1000}})                                                                     \
  ANY(PlanterConfig_Fertility_CTProduct, enabled_rows)                                                             \
  ANY(PlanterConfig_Fertility_CTProduct, row_enabled)                                                              \
  ROW(PlanterConfig_Fertility_CTProduct, application_position, float,                                              \
      .label = "fertility product application position", ORV_FERTILITY_OFFSET_UNITS)                               \
  ROW(PlanterConfig_Fertility_CTProduct, tank_volume, float, .label = "product tank volume", .units = "gallons",   \
      .metric_units = "liters", .factor = 3.785412f, .ranges = {{0, 10000}})                                       \
  ROW(PlanterConfig_Fertility_CTProduct, liquid_swath_control_enabled, bool,                                       \
      .label = "fertility product liquid swath control enabled", .accept_all = true)                               \
  ROW(PlanterConfig_Fertility_CTProduct, control_style, PlanterConfig_Fertility_Product_ControlStyle,              \
      .label = "fertility product control style", .enum_options = true)                                            \
  ROW(PlanterConfig_Fertility_CTProduct, placement_hardware, PlanterConfig_Fertility_Product_PlacementHardware,    \
      .label = "placement hardware", .enum_options = true)                                                         \
  ANY(PlanterConfig_Fertility_CTProduct, placement_hardware_name)                                                  \
  ROW(PlanterConfig_Fertility_CTProduct, flow_measurement_source,                                                  \
      PlanterConfig_Fertility_Product_FlowMeasurementSource, .label = "fertility product flow measurement source", \
      .enum_options = true)                                                                                        \
  ANY(CTLiquidProduct, blend_name)                                                                                 \
  ANY(CTLiquidProduct, total_quantity)                                                                             \
  ANY(CTLiquidProduct, total_units)                                                                                \
  ANY(CTLiquidProduct, ingredient)                                                                                 \
  ANY(LiquidProduct_CTIngredient, ryzel)                                                                           \
  ANY(LiquidProduct_CTIngredient, quantity)                                                                        \
  ANY(LiquidProduct_CTIngredient, units)
