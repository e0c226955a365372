// The swath section of a planter row under each swath control style.
#include "config/swath_sections.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Swath = PlanterConfig_SwathControl;

struct SwathSectionCase {
  Swath::ControlStyle style;
  Swath::ClutchType clutch;
  int row;
  int section;
};

TEST(SwathSectionsTest, EachStyleGivesTheRowItsSectionOrNone) {
  const SwathSectionCase cases[] = {
      {Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_DISABLED, 0, 0},
      {Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 53, 53},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, 7, 7},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 7, 3},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 8, 4},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 7, -1},
      {Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC_MERGER, 7, -1},
      {Swath::CONTROL_DISABLED, Swath::CLUTCH_TYPE_ELECTRIC, 7, -1},
      {Swath::CONTROL_HYDRAULIC_DRIVE, Swath::CLUTCH_TYPE_ELECTRIC, 7, -1},
      {Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_DISABLED, -1, -1},
  };
  for (const SwathSectionCase& c : cases) {
    PlanterConfig config;
    config.mutable_swath_control()->set_control_style(c.style);
    config.mutable_swath_control()->set_clutch_type(c.clutch);
    EXPECT_EQ(swath_section_for_row(config, c.row), c.section)
        << Swath::ControlStyle_Name(c.style) << " " << Swath::ClutchType_Name(c.clutch) << " row " << c.row;
  }
}

}  // namespace
}  // namespace veltrin::config
