// The limits of a crop's seed hybrids and of the catalogue entries that name
// a crop, hybrid, company, insecticide or liquid product. Seeds per pound and
// pounds per unit carry no unit text: only their labels and bounds change
// with the unit system.
#pragma once

#define ORV_SEED_HYBRID_CATALOGUE_LIMITS(ROW, BUILT, ANY)                                                              \
  ANY(PlanterConfig_Crop_CTSeedHybrid, ryzel)                                                                          \
  ROW(PlanterConfig_Crop_CTSeedHybrid, active, int32_t, .label = "seed variety active", .accept_all = true)            \
  ROW(PlanterConfig_Crop_CTSeedHybrid, active_tank, uint32_t, .label = "seed variety active tank", .ranges = {{0, 1}}) \
  ROW(PlanterConfig_Crop_CTSeedHybrid, rows, PlanterConfig_Crop_SeedHybrid_AssignedRows, .label = "seed variety rows", \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_Crop_CTSeedHybrid, row_active, bool, .label = "seed variety active row list", .accept_all = true)  \
  ROW(PlanterConfig_Crop_CTSeedHybrid, lot_number, std::string, .label = "seed variety lot number",                    \
      .accept_all = true)                                                                                              \
  ROW(PlanterConfig_Crop_CTSeedHybrid, shape, std::string, .label = "seed variety shape", .accept_all = true)          \
  ROW(PlanterConfig_Crop_CTSeedHybrid, seeds_per_unit, uint32_t, .label = "seeds per unit", .ranges = {{0, 1000000}})  \
  ROW(PlanterConfig_Crop_CTSeedHybrid, seeds_per_pound, double, .label = "seeds per pound",                            \
      .metric_label = "seeds per kilogram", .factor = 2.2045855893678765, .ranges = {{0, 100000}})                     \
  ROW(PlanterConfig_Crop_CTSeedHybrid, pounds_per_unit, double, .label = "pounds per unit",                            \
      .metric_label = "kilograms per unit", .factor = 0.4536f, .ranges = {{0, 500}})                                   \
  ROW(PlanterConfig_Crop_CTSeedHybrid, size_setting, PlanterConfig_Crop_SeedHybrid_SeedSizeSetting,                    \
      .label = "seed variety size setting", .enum_options = true)                                                      \
  ROW(CTRyzelCrop, id, int32_t, .label = "crop Ryzel ID", .accept_all = true)                                          \
  ROW(CTRyzelCrop, name, std::string, .label = "crop Ryzel name", .accept_all = true)                                  \
  ANY(CTRyzelCrop, type)                                                                                               \
  ROW(CTRyzelHybrid, id, int32_t, .label = "seed hybrid Ryzel ID", .accept_all = true)                                 \
  ROW(CTRyzelHybrid, name, std::string, .label = "seed hybrid Ryzel name", .accept_all = true)                         \
  ANY(CTRyzelHybrid, company)                                                                                          \
  ROW(CTRyzelCompany, id, int32_t, .label = "company Ryzel ID", .accept_all = true)                                    \
  ROW(CTRyzelCompany, name, std::string, .label = "company Ryzel name", .accept_all = true)                            \
  ANY(CTRyzelInsecticide, id)                                                                                          \
  ANY(CTRyzelInsecticide, name)                                                                                        \
  ANY(CTRyzelInsecticide, company)                                                                                     \
  ANY(CTRyzelLiquidProduct, id)                                                                                        \
  ANY(CTRyzelLiquidProduct, name)                                                                                      \
  ANY(CTRyzelLiquidProduct, company)
