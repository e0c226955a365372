// The swath control panel and its producer: the mode texts and colours,
// which of the control plan area and the manual section button shows, the
// swath mode presses and refusals, and the control plan editor opened and
// saved from the panel, drawn with its outline in a 640x480 image.
#include "gui/sections/row_control/row_control_swath_control_section.h"

#include <gtest/gtest.h>

#include "gui/sections/row_control/row_control_swath_sections_producer.h"
#include "gui/sections/row_control_fixture.h"

namespace Gui::test {
namespace {

using Planter = veltrin::config::PlanterConfig_Planter;
using SwathPanel = RowControlSwathControlSection;

constexpr Rect kPanelRect{371, 51, kSideSectionWidth, kSideSectionHeight};

// The panel is tested through its producer and not alone, because the producer also owns the
// control plan editor that the panel opens, saves and closes.
class SwathControlSectionTest : public RowControlTest {
 protected:
  void SetUp() override {
    RowControlTest::SetUp();
    post_planter(swath_planter(8, 4, 2));
    post_row_control(true);
  }
  // The update runs through the producer, so the panel gets its data and its editing state in the
  // same way as on the control screen. Tests call this after each post or press whose effect on
  // the display they check.
  void refresh() {
    producer_.update(gui_data());
    panel().set_position(nullptr, kPanelRect);
  }
  SwathPanel& panel() { return producer_.swath_control(); }
  TextBox& mode_box() { return panel().buttons()[SwathPanel::kSwathModeButton].value_box(); }
  TextBox& plan_title() { return panel().text_boxes()[0]; }
  std::string mode_text() { return text_in(mode_box()); }

  RowControlSwathSectionsProducer producer_;
};

TEST_F(SwathControlSectionTest, TheModeTextFollowsTheSwathModeAndTheDetectedSections) {
  struct Case {
    bool row_control;
    int32_t mode;
    bool detected;
    bool electric;
    const char* text;
    RgbColor background;
  };
  const RgbColor grey{0.5, 0.5, 0.5};
  // The cases show which condition wins. Without row control the text is No LNM, or No kRotor for
  // that drive system, even with the swath mode at 2 and sections detected. Mode 0 also reads No
  // LNM, and mode 2 reads No Swath when no section is detected.
  const Case cases[] = {
      {true, 1, true, false, "Switch Off", kRed},   {true, 2, true, false, "Enabled", kGreen},
      {true, 3, true, false, "Manual", kYellow},    {true, 4, true, false, "Auto Hold", kYellow},
      {true, 2, false, false, "No Swath", grey},    {true, 0, true, false, "No LNM", grey},
      {false, 2, true, true, "No kRotor", grey},    {false, 2, true, false, "No LNM", grey},
  };
  for (const Case& c : cases) {
    // The configuration is built anew for each case, so the drive system set for one does not stay
    // for the next.
    veltrin::config::PlanterConfig config = swath_planter(8, 4, 2);
    if (c.electric) config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
    post_planter(config);
    post_row_control(c.row_control);
    post_swath(c.mode, c.detected ? 4 : 0, 4);
    refresh();
    EXPECT_EQ(mode_text(), c.text) << c.mode;
    EXPECT_EQ(pixel_of(mode_box().bg()), pixel_of(c.background)) << c.text;
  }
}

// The two buttons trade styles, 11 for the one on show and 13 for the other, so exactly one of
// them is visible in each mode. The text boxes belong to the control plan area and are hidden
// together with its button.
TEST_F(SwathControlSectionTest, ManualModeShowsTheManualSectionButtonInPlaceOfTheControlPlan) {
  for (int32_t mode : {2, 3, 4}) {
    post_swath(mode, 4, 4);
    refresh();
    const bool manual = mode == 3;
    EXPECT_EQ(panel().buttons()[SwathPanel::kManualSectionsButton].style(), manual ? 11 : 13) << mode;
    EXPECT_EQ(panel().buttons()[SwathPanel::kControlPlanButton].style(), manual ? 13 : 11) << mode;
    for (TextBox& box : panel().text_boxes()) EXPECT_EQ(box.hidden(), manual) << mode;
  }
}

// Auto hold, mode 4, counts as automatic, so the first press asks for manual, with every section
// on. From manual the press asks for mode 2 and sends no section list, leaving the sections to the
// automatic control.
TEST_F(SwathControlSectionTest, TheModeButtonSwitchesBetweenManualAndAutomatic) {
  post_swath(4, 4, 4);
  refresh();
  panel().button_pressed(SwathPanel::kSwathModeButton);
  // Sending a command does not change the posted record, so the new mode has to be posted before
  // the second press can go the other way.
  post_swath(3, 4, 4);
  refresh();
  panel().button_pressed(SwathPanel::kSwathModeButton);
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.swath.size(), 2u);
  EXPECT_EQ(commands.swath[0].new_swath_mode(), 3u);
  ASSERT_EQ(commands.swath[0].section_planting_size(), kSwathStatusEntries);
  for (bool planting : commands.swath[0].section_planting()) EXPECT_TRUE(planting);
  EXPECT_EQ(commands.swath[1].new_swath_mode(), 2u);
  EXPECT_EQ(commands.swath[1].section_planting_size(), 0);
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(SwathControlSectionTest, TheModeButtonExplainsWhatIsMissing) {
  struct Case {
    bool row_control;
    int32_t mode;
    int configured_entries;
    bool detected;
    const char* message;
  };
  // Each case fails one condition, and the message names that one. The last two both have no
  // detected section and differ only in the configured count: 4 means configured but not found, 0
  // means not configured at all.
  const Case cases[] = {
      {false, 2, 4, true, "No drive system is detected."},
      {true, 0, 4, true, "Lintrel is not present"},
      {true, 1, 4, true,
       "The switch on your switchbox is down. To enable swath control, toggle the Swath Control switch UP."},
      {true, 2, 4, false,
       "None of the configured swath sections were detected.  Please refer to Setup / Diagnose / Lintrel for more "
       "details."},
      {true, 2, 0, false, "To enable Swath Control, it must first be configured in Setup / Systems / Lintrel Setup."},
  };
  for (const Case& c : cases) {
    post_row_control(c.row_control);
    SwathSectionStatus status{};
    status.swath_mode = c.mode;
    // This count stays at 4 in every case, so the message about missing configuration must come
    // from the controller's count below.
    status.swath_section_count = 4;
    status.controller_section_count = c.configured_entries;
    // One flagged controller section is enough to count as detected; without it all entries stay
    // zero from the initialisation.
    if (c.detected) status.controller_sections[0].flag_a = 1;
    post_swath_status(status);
    refresh();
    panel().button_pressed(SwathPanel::kSwathModeButton);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.message});
    // A refused press must not send a mode command along with its message.
    EXPECT_TRUE(take_posted_commands().swath.empty()) << c.message;
  }
}

TEST_F(SwathControlSectionTest, TheControlPlanOpensAsTheDetailPanelAndIsSavedFromThePanel) {
  post_swath(2, 4, 4);
  refresh();
  EXPECT_EQ(producer_.current_detail_section(), nullptr);
  EXPECT_EQ(text_in(plan_title()), "Control\nPlan");

  // The same button opens and saves: the first press starts the edit and shows the editor as the
  // detail panel, and the second stores the plan and closes it. The title tells the operator which
  // of the two comes next.
  panel().button_pressed(SwathPanel::kControlPlanButton);
  refresh();
  EXPECT_EQ(producer_.current_detail_section(), &producer_.control_plan());
  EXPECT_EQ(text_in(plan_title()), "Save Control\nPlan");
  EXPECT_EQ(pixel_of(plan_title().fg()), kYellowPixel);
  surface_.fill(kBlue);
  panel().draw(surface_.cr());
  const Rect& plan_button = panel().buttons()[SwathPanel::kControlPlanButton].rect();
  // The sample lies 2 pixels left of the button's own rectangle, where only the outline can have
  // painted yellow over the blue fill.
  EXPECT_EQ(surface_.at(plan_button.x - 2, plan_button.y + 40), kYellowPixel) << "the editing outline";

  // The toggle is pressed on the editor itself, while saving goes through the panel, which shows
  // that both work on the same plan.
  producer_.control_plan().button_pressed(RowControlControlPlanSection::kMapCoverageButton);
  panel().button_pressed(SwathPanel::kControlPlanButton);
  refresh();
  EXPECT_EQ(producer_.current_detail_section(), nullptr);
  EXPECT_EQ(text_in(plan_title()), "Control\nPlan");
  const std::vector<veltrin::config::PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].swath_control().control_plan_map_coverage());
  EXPECT_TRUE(take_mapping_types().empty()) << "map coverage alone reloads nothing";
}

// One press has two effects. The open plan is saved first, so the edit is not lost, with a
// boundary reload because the field boundary changed; then the mode goes from 2 to manual as it
// would without an editor.
TEST_F(SwathControlSectionTest, TheModeButtonWhileEditingSavesThePlanThenSwitchesTheMode) {
  post_swath(2, 4, 4);
  refresh();
  panel().button_pressed(SwathPanel::kControlPlanButton);
  refresh();
  producer_.control_plan().button_pressed(RowControlControlPlanSection::kFieldBoundaryButton);
  panel().button_pressed(SwathPanel::kSwathModeButton);
  // No refresh comes before this check, so the editor must be closed by the press itself.
  EXPECT_FALSE(producer_.control_plan_shown());
  ASSERT_EQ(committed().size(), 1u);
  EXPECT_EQ(take_mapping_types(), std::vector<int32_t>{MAPPING_CONTROL_IN_LOAD_BOUNDARY});
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.swath.size(), 1u);
  EXPECT_EQ(commands.swath[0].new_swath_mode(), 3u);
}

// The detail panel is not in this list; the owner of the screen asks for it through
// current_detail_section and places it among the others itself.
TEST_F(SwathControlSectionTest, TheProducerHandsOutThePanelAndTheClutchStrip) {
  refresh();
  std::vector<Section*> sections;
  producer_.produce(sections);
  EXPECT_EQ(sections, (std::vector<Section*>{&producer_.swath_control(), &producer_.clutches()}));
}

}  // namespace
}  // namespace Gui::test
