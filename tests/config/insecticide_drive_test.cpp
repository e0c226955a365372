// The electric insecticide drive counts only with a section that has rows.
#include "config/insecticide_drive.h"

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

}  // namespace
}  // namespace veltrin::config
