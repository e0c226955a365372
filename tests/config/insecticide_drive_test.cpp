// The electric insecticide drive counts only with a section that has rows;
// a missing mass calibration only in a section with a product and a row of
// the planter enabled.
#include "config/drives/insecticide_drive.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

TEST(InsecticideDriveTest, NeedsTheKRotorSystemAndASectionWithRows) {
  using Insecticide = PlanterConfig_Insecticide;
  const struct {
    Insecticide::InsecticideSystem system;
    std::vector<PlanterConfig::ActiveRows> sections;
    bool expected;
  } cases[] = {
      {Insecticide::KROTOR_INSECTICIDE, {PlanterConfig::ACTIVE_ROWS_ALL}, true},
      {Insecticide::KROTOR_INSECTICIDE, {PlanterConfig::ACTIVE_ROWS_NONE, PlanterConfig::ACTIVE_ROWS_CUSTOM}, true},
      {Insecticide::KROTOR_INSECTICIDE, {PlanterConfig::ACTIVE_ROWS_NONE, PlanterConfig::ACTIVE_ROWS_NONE}, false},
      {Insecticide::KROTOR_INSECTICIDE, {}, false},
      {Insecticide::OTHER, {PlanterConfig::ACTIVE_ROWS_ALL}, false},
      {Insecticide::NONE, {PlanterConfig::ACTIVE_ROWS_ODD}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " with " << c.sections.size() << " sections");
    PlanterConfig config;
    config.mutable_insecticide()->set_insecticide_system(c.system);
    for (const auto rows : c.sections) config.mutable_insecticide()->add_section()->set_rows_active(rows);
    EXPECT_EQ(has_insecticide_drive(config), c.expected);
  }
}

TEST(InsecticideDriveTest, AMassCalibrationIsMissingOnlyWhereASectionWithAProductHasAnEnabledPlanterRow) {
  using Insecticide = PlanterConfig_Insecticide;
  const struct {
    const char* name;
    Insecticide::InsecticideSystem system;
    bool product;
    double cal_mass;
    std::vector<bool> rows_enabled;
    bool expected;
  } cases[] = {
      {"uncalibrated", Insecticide::KROTOR_INSECTICIDE, true, 0.0, {false, true}, true},
      {"negative mass", Insecticide::KROTOR_INSECTICIDE, true, -1.0, {true}, true},
      {"calibrated", Insecticide::KROTOR_INSECTICIDE, true, 2.5, {true}, false},
      {"no product", Insecticide::KROTOR_INSECTICIDE, false, 0.0, {true}, false},
      {"no row enabled", Insecticide::KROTOR_INSECTICIDE, true, 0.0, {false, false}, false},
      {"only a row beyond the planter",
       Insecticide::KROTOR_INSECTICIDE,
       true,
       0.0,
       {false, false, false, false, true},
       false},
      {"another system", Insecticide::OTHER, true, 0.0, {true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(4);
    config.mutable_insecticide()->set_insecticide_system(c.system);
    auto* section = config.mutable_insecticide()->add_section();
    if (c.product) section->mutable_product();
    section->set_cal_mass(c.cal_mass);
    for (const bool enabled : c.rows_enabled) section->add_rows_enabled(enabled);
    EXPECT_EQ(insecticide_cal_mass_missing(config), c.expected);
  }
}

}  // namespace
}  // namespace veltrin::config
