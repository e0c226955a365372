// The control plan editor: its toggles edit a working copy with the
// simulated-headlands rule, and apply stores the four switches through one
// change set, asking for the boundary reload only when a boundary or
// headland choice changed.
#include "gui/sections/row_control/row_control_control_plan_section.h"

#include <gtest/gtest.h>

#include "gui/sections/row_control_fixture.h"

namespace Gui::test {
namespace {

using Plan = RowControlControlPlanSection;

// The planter is posted before begin_edit because the working copy is taken from the configuration
// at that moment. It starts with all four switches on.
class ControlPlanSectionTest : public RowControlTest {
 protected:
  void SetUp() override {
    RowControlTest::SetUp();
    post_planter(swath_planter(8, 4, 2));
    section_.begin_edit(gui_data());
  }
  Plan section_;
};

// The rule applies both ways: switching off the last boundary silently clears the simulated
// headlands, while trying to switch them on without a boundary leaves them off and tells the
// operator why.
TEST_F(ControlPlanSectionTest, SimulatedHeadlandsNeedABoundary) {
  section_.button_pressed(Plan::kFieldBoundaryButton);
  EXPECT_TRUE(section_.working().sim_headlands) << "the inner boundary still holds it";
  section_.button_pressed(Plan::kInnerBoundaryButton);
  EXPECT_FALSE(section_.working().sim_headlands) << "the last boundary off takes it off";
  EXPECT_TRUE(popup_messages().empty());

  section_.button_pressed(Plan::kSimHeadlandsButton);
  EXPECT_FALSE(section_.working().sim_headlands);
  EXPECT_EQ(popup_messages(),
            std::vector<std::string>{"Field or Inner Boundaries are required to use Simulated Headlands."});
}

TEST_F(ControlPlanSectionTest, ApplyStoresThePlanAndReloadsTheBoundaryOnlyForBoundaryChanges) {
  struct Case {
    std::vector<int32_t> presses;
    ControlPlan stored;
    bool reload;
  };
  // The stored values stand in the order field boundary, inner boundary, map coverage, simulated
  // headlands. The first case presses nothing, yet apply still commits one change set and only the
  // reload is left out.
  const Case cases[] = {
      {{}, {true, true, true, true}, false},
      {{Plan::kMapCoverageButton}, {true, true, false, true}, false},
      {{Plan::kFieldBoundaryButton}, {false, true, true, true}, true},
      {{Plan::kSimHeadlandsButton}, {true, true, true, false}, true},
  };
  for (const Case& c : cases) {
    // Each case starts a new edit from the configuration, so a toggle from the case before does
    // not carry over.
    section_.begin_edit(gui_data());
    for (int32_t press : c.presses) section_.button_pressed(press);
    EXPECT_TRUE(section_.apply());
    const std::vector<veltrin::config::PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    const auto& swath = changes[0].swath_control();
    EXPECT_EQ((ControlPlan{swath.control_plan_field_boundary(), swath.control_plan_inner_boundary(),
                           swath.control_plan_map_coverage(), swath.control_plan_sim_headlands()}),
              c.stored);
    // Taking the requests here also keeps a reload asked for by one case from being counted in the
    // next.
    EXPECT_EQ(take_mapping_types(),
              c.reload ? std::vector<int32_t>{MAPPING_CONTROL_IN_LOAD_BOUNDARY} : std::vector<int32_t>{});
  }
}

TEST_F(ControlPlanSectionTest, TheTogglesShowTheirWorkingValuesInTheirLabelColours) {
  section_.button_pressed(Plan::kInnerBoundaryButton);
  section_.set_position(nullptr, {171, 51, 200, 230});
  // A height of 230 was requested, but the section sets its own placed height, which the fourth
  // toggle needs.
  EXPECT_EQ(section_.rect().h, kDetailSectionPlacedHeight);
  EXPECT_EQ(pixel_of(section_.buttons()[0].label_box().fg()), kWhitePixel);
  EXPECT_EQ(pixel_of(section_.buttons()[1].label_box().fg()), pixel_of({0.5, 0.5, 0.5}));
  surface_.fill(kBlue);
  section_.draw(surface_.cr());
  // The fourth toggle is sampled at offset 263 + 6, below the 230 requested, and must match the
  // toggle at offset 71. Two unpainted points would match as well, so the next check rules out the
  // blue fill.
  EXPECT_EQ(surface_.at(171 + 12, 51 + 263 + 6), surface_.at(171 + 12, 51 + 71 + 6))
      << "the fourth toggle lies within the placed height";
  EXPECT_NE(surface_.at(171 + 12, 51 + 263 + 6), pixel_of(kBlue));
}

}  // namespace
}  // namespace Gui::test
