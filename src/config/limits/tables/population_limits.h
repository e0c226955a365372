// The limits of the population section. The mode, the liquid rate and the
// section as a whole read other settings: population_limits.h.
#pragma once

#define ORV_POPULATION_LIMITS(ROW, BUILT, ANY)                                                                         \
  BUILT(PlanterConfig_CTPopulation, mode)                                                                              \
  ROW(PlanterConfig_CTPopulation, set_point, double, .label = "population set point", .units = "seeds/acre",           \
      .metric_units = "seeds/hectare", .factor = 2.471053816137119, .ranges = {{0, 1000000}})                          \
  BUILT(PlanterConfig_CTPopulation, liquid_rate)                                                                       \
  ROW(PlanterConfig_CTPopulation, assigned_rows, PlanterConfig_Population_AssignedRows,                                \
      .label = "population assigned rows", .enum_options = true)                                                       \
  ROW(PlanterConfig_CTPopulation, row_list, PlanterConfig_Population_CTRowList, .label = "population row list",        \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_CTPopulation, singulation_adjustment_meter_revs, uint32_t, .label = "population averaging window", \
      .units = "revs", .options = {0, 1, 2, 5, 10, 15, 20, 25})                                                        \
  ROW(PlanterConfig_Population_CTRowList, row_active, bool, .label = "population active row list", .accept_all = true) \
  BUILT(CTPlanterConfig, population)
