// The Lintrel/kRotor control screen (window 77) on the real main window:
// its four sections laid out over the content area and drawn with their
// outlines into a 640x480 image, a tap on a clutch arrow sending its swath
// command with its debug line, and the control plan opened, toggled and
// saved by taps.
#include "gui/lintrel/lintrel_krotor_control_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/sections/lintrel_krotor_control_producer.h"
#include "gui/sections/row_control_fixture.h"
#include "gui/window/current_window.h"

namespace Gui::test {
namespace {

constexpr int kControlWindow = 77;

class LintrelKRotorControlScreenTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    if (IsSkipped()) return;
    const veltrin::config::PlanterConfig config = swath_planter(8, 4, 2);
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    system_info_data info{};
    info.feature_status[kFeatureKrotorDrives] = kFeatureConfigured | kFeatureDetected;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    SwathSectionStatus status{};
    status.swath_mode = 3;
    status.swath_section_count = 4;
    status.controller_section_count = 4;
    for (int s = 0; s < 4; ++s) {
      status.controller_sections[static_cast<std::size_t>(s)].flag_a = 1;
      status.swath_sections[static_cast<std::size_t>(s)].active_count = 1;
    }
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    gui_data()->tick();
    take_posted_commands();
    take_mapping_types();
  }
  void TearDown() override {
    take_posted_commands();
    take_mapping_types();
    take_log_lines();
    manager_.reset();
    ConfigScreenTest::TearDown();
  }
  static LintrelKRotorControlScreen& shown_screen() {
    show_window(5, 0, 0, 1, -1);
    return show_registry_screen<LintrelKRotorControlScreen>(kControlWindow);
  }
  static void post_swath_mode(int32_t mode) {
    SwathSectionStatus status = gui_data()->live().drive_control_status;
    status.swath_mode = mode;
    post_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, status);
    gui_data()->tick();
  }
  static void tap_in(const Rect& r, int dx, int dy) { tap(r.x + dx, r.y + dy + 1); }

  std::optional<ScopedConfigManager> manager_;
  ImageSurface surface_;
};

TEST_F(LintrelKRotorControlScreenTest, TheSectionsFillTheContentAreaWithinTheirOutlines) {
  LintrelKRotorControlScreen& screen = shown_screen();
  ASSERT_EQ(get_current_window(), kControlWindow);
  LintrelKRotorControlSectionsProducer& producer = screen.producer();
  EXPECT_EQ(producer.vr_section().rect(), (Rect{1, 51, 170, 230}));
  EXPECT_EQ(producer.map_section().rect(), (Rect{171, 51, 200, 329}));
  EXPECT_EQ(producer.swath().swath_control().rect(), (Rect{371, 51, 170, 230}));
  EXPECT_EQ(producer.swath().clutches().rect(), (Rect{1, 281, 540, 99}));

  screen.draw(surface_.cr());
  // The swath mode box in manual mode, yellow; the population control box
  // without a seeding rate mode, grey.
  const Rect swath_mode = producer.swath().swath_control().buttons()[1].value_box().rect();
  EXPECT_EQ(surface_.at(swath_mode.x + 3, swath_mode.y + 3), kYellowPixel);
  EXPECT_EQ(text_in(producer.swath().swath_control().buttons()[1].value_box()), "Manual");
  const Rect rate_mode = producer.vr_section().buttons()[0].value_box().rect();
  EXPECT_TRUE(near(surface_.at(rate_mode.x + 3, rate_mode.y + 3), {128, 128, 128}));
  EXPECT_EQ(text_in(producer.vr_section().buttons()[0].value_box()), "No LNM");
  for (const auto& [x, y] : {std::pair{1, 330}, {170, 330}, {371, 330}, {100, 281}, {171, 200}, {370, 200}}) {
    EXPECT_EQ(surface_.at(x, y), kWhitePixel) << x << ", " << y;
  }
}

TEST_F(LintrelKRotorControlScreenTest, ATapOnTheLeftArrowSendsTheFirstSectionOffAndLogsIt) {
  LintrelKRotorControlScreen& screen = shown_screen();
  take_log_lines();
  tap_in(screen.producer().swath().clutches().buttons()[0].rect(), 70, 31);
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.swath.size(), 1u);
  EXPECT_EQ(commands.swath[0].section_index(), 0u);
  ASSERT_EQ(commands.swath[0].section_planting_size(), 1);
  EXPECT_FALSE(commands.swath[0].section_planting(0));
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Lintrel Control Button 0 pressed, state=3, index=-1\n");
}

TEST_F(LintrelKRotorControlScreenTest, TapsOpenToggleAndSaveTheControlPlan) {
  post_swath_mode(2);
  LintrelKRotorControlScreen& screen = shown_screen();
  LintrelKRotorControlSectionsProducer& producer = screen.producer();
  tap_in(producer.swath().swath_control().buttons()[0].rect(), 55, 10);
  gui_data()->tick();
  screen.update(gui_data(), 0);
  ASSERT_EQ(producer.current_detail_section(), &producer.swath().control_plan());
  tap_in(producer.swath().control_plan().buttons()[0].rect(), 96, 25);
  EXPECT_FALSE(producer.swath().control_plan().working().field_boundary);
  tap_in(producer.swath().swath_control().buttons()[0].rect(), 55, 10);
  EXPECT_FALSE(producer.swath().control_plan_shown());
  const std::vector<veltrin::config::PlanterConfig> changes = (*manager_)->take_queued();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].swath_control().control_plan_field_boundary());
  EXPECT_EQ(take_mapping_types(), std::vector<int32_t>{MAPPING_CONTROL_IN_LOAD_BOUNDARY});
}

}  // namespace
}  // namespace Gui::test
