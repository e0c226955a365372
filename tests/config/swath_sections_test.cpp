// The swath section of a planter row under each swath control style.
#include "config/swath_sections.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using SwathSettings = PlanterConfig_SwathControl;

struct SwathSectionCase {
  SwathSettings::ControlStyle style;
  SwathSettings::ClutchType clutch;
  int row;
  int section;
};

TEST(SwathSectionsTest, EachStyleGivesTheRowItsSectionOrNone) {
  const SwathSectionCase cases[] = {
      {SwathSettings::CONTROL_KROTOR, SwathSettings::CLUTCH_TYPE_DISABLED, 0, 0},
      {SwathSettings::CONTROL_KROTOR, SwathSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 53, 53},
      {SwathSettings::CONTROL_ROW_CLUTCHES, SwathSettings::CLUTCH_TYPE_ELECTRIC, 7, 7},
      {SwathSettings::CONTROL_ROW_CLUTCHES, SwathSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 7, 3},
      {SwathSettings::CONTROL_ROW_CLUTCHES, SwathSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL, 8, 4},
      {SwathSettings::CONTROL_ROW_CLUTCHES, SwathSettings::CLUTCH_TYPE_AIR, 7, -1},
      {SwathSettings::CONTROL_ROW_CLUTCHES, SwathSettings::CLUTCH_TYPE_ELECTRIC_MERGER, 7, -1},
      {SwathSettings::CONTROL_DISABLED, SwathSettings::CLUTCH_TYPE_ELECTRIC, 7, -1},
      {SwathSettings::CONTROL_HYDRAULIC_DRIVE, SwathSettings::CLUTCH_TYPE_ELECTRIC, 7, -1},
      {SwathSettings::CONTROL_KROTOR, SwathSettings::CLUTCH_TYPE_DISABLED, -1, -1},
  };
  for (const SwathSectionCase& c : cases) {
    PlanterConfig config;
    config.mutable_swath_control()->set_control_style(c.style);
    config.mutable_swath_control()->set_clutch_type(c.clutch);
    EXPECT_EQ(swath_section_for_row(config, c.row), c.section)
        << SwathSettings::ControlStyle_Name(c.style) << " " << SwathSettings::ClutchType_Name(c.clutch) << " row "
        << c.row;
  }
}

}  // namespace
}  // namespace veltrin::config
