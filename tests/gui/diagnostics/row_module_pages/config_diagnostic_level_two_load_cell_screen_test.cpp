// The load sensor page over synthetic GUI data: the reading, source, status
// and reference texts, a switched-off row drawn black, "Zero\nAll" posting
// one command 18, and the Status press that ignores a row after asking or
// stops ignoring it through a change set and command 18.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_load_cell_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "PlanterConfig.pb.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "packets/down_force_blocks.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

constexpr int kLoadCellWindow = 95;
constexpr int kLoadSlot = 1;  // the module of row 0

using LoadCellDownForce = veltrin::config::PlanterConfig_DownForce;

class LoadCellPageTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    *down_force = {};
    add_module(kLoadSlot, 0);
    info->row_srm.fill(0xFF);
    info->row_srm[0] = kLoadSlot;
    sensor(0) = kLoadSensorPresent;
    row(0).module_state = 1;
    row(0).average_load = 123.9f;
    row(0).zero_offset = 1234;
    manager_.emplace(config);
  }
  void TearDown() override {
    take_gui_inbox();
    LevelTwoPageTest::TearDown();
  }
  void post_page_data() override { post_block(GUI_DATA_IN_DOWN_FORCE, *down_force); }
  ConfigDiagnosticLevelTwoLoadCellScreen& refreshed() {
    LevelTwoPageTest::refreshed(page_);
    return page_;
  }
  DownForceRowStatus& row(int r) { return down_force->rows[static_cast<std::size_t>(r)]; }
  uint8_t& sensor(int r) { return row(r).sensor_flags; }
  // The drawn line of row 0's location (its label).
  int status_line(ConfigDiagnosticLevelTwoLoadCellScreen& screen) {
    for (int line = 0; line < kLevelTwoMaxLines; ++line) {
      const Rect& cell = screen.layout().cell_rects[line][kLoadCellStatusColumn];
      if (screen.label_count() > 0 && cell.h > 0 && screen.label_rect(0).y <= cell.y &&
          cell.y < screen.label_rect(0).y + screen.label_rect(0).h)
        return line;
    }
    return -1;
  }

  std::unique_ptr<DownForceStatus> down_force = std::make_unique<DownForceStatus>();
  std::optional<ScopedConfigManager> manager_;
  ConfigDiagnosticLevelTwoLoadCellScreen page_{kLoadCellWindow};
};

TEST_F(LoadCellPageTest, ShowsTheReadingSourceStatusAndReference) {
  ConfigDiagnosticLevelTwoLoadCellScreen& screen = refreshed();
  ASSERT_GE(screen.displayable_count(), 1);
  EXPECT_EQ(value(screen, 0, 0), "123");
  EXPECT_EQ(value(screen, 0, 1), "SRM");
  EXPECT_EQ(value(screen, 0, 2), "Active");
  EXPECT_EQ(value(screen, 0, 3), "1.23");
  EXPECT_EQ(header(screen, 0), "Reading\nLBS");
  struct Case {
    uint8_t flags;
    const char* status;
  };
  const Case cases[] = {{kLoadSensorPresent | kLoadSensorDisabled | kLoadSensorFaulted, "Ignored"},
                        {kLoadSensorPresent | kLoadSensorFaulted, "Faulted"},
                        {kLoadSensorFaulted, "Faulted"}};
  for (const Case& c : cases) {
    sensor(0) = c.flags;
    refreshed();
    EXPECT_EQ(value(screen, 0, 2), c.status) << int{c.flags};
  }
}

TEST_F(LoadCellPageTest, KalvornRowsReadFromTheirModuleAndASwitchedOffRowIsBlack) {
  config.mutable_down_force()->set_down_force_system(LoadCellDownForce::DOWN_FORCE_SYSTEM_KALVORN);
  row(0).module_state = 0;
  ConfigDiagnosticLevelTwoLoadCellScreen& screen = refreshed();
  EXPECT_EQ(value(screen, 0, 1), "SRM") << "Kalvorn reads every row from its module";
  config.mutable_planter()->set_row_active(0, false);
  refreshed();
  draw(screen);
  const int line = status_line(screen);
  ASSERT_GE(line, 0);
  for (int c = 0; c < kLoadCellPageColumns; ++c) {
    DiagState state = DiagState::NONE;
    screen.get_value_text(0, 0, c, nullptr, &state);
    EXPECT_EQ(state, DiagState::DISABLED) << c;
  }
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][3]), (Pixel{0, 0, 0}));
}

TEST_F(LoadCellPageTest, ZeroAllAsksThenPostsOneCommand18) {
  ConfigDiagnosticLevelTwoLoadCellScreen& screen = refreshed();
  take_gui_inbox();
  screen.browse_enter();
  const GuiInboxContent inbox = take_gui_inbox();
  ASSERT_EQ(inbox.popups.size(), 1u);
  EXPECT_NE(inbox.popups[0].popup.message.find("calibrate all of the down force sensors to zero"), std::string::npos);
  EXPECT_TRUE(take_commands().empty()) << "nothing before the answer";
  screen.on_popup_answer(kLoadCellZeroPopupTag, 2);
  EXPECT_TRUE(take_commands().empty()) << "No";
  screen.on_popup_answer(kLoadCellZeroPopupTag, 1);
  const std::vector<PostedPageCommand> commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].type, PROC_CMD_DOWN_FORCE_COMMAND);
  EXPECT_TRUE(commands[0].down_force.auto_zero_all_load_sensors());
  EXPECT_EQ(commands[0].down_force.row_size(), 0);
}

TEST_F(LoadCellPageTest, StatusPressOnAnActiveRowAsksAndIgnoresItThroughAChangeSet) {
  ConfigDiagnosticLevelTwoLoadCellScreen& screen = refreshed();
  draw(screen);
  const int line = status_line(screen);
  ASSERT_GE(line, 0);
  take_gui_inbox();
  tap(screen, screen.layout().cell_rects[line][kLoadCellStatusColumn]);
  EXPECT_EQ(screen.pending_row(), 0);
  const GuiInboxContent inbox = take_gui_inbox();
  ASSERT_EQ(inbox.popups.size(), 1u);
  EXPECT_NE(inbox.popups[0].popup.message.find("disable the load sensor on row 1?"), std::string::npos);
  EXPECT_NE(inbox.popups[0].popup.message.find("Nimbrel control."), std::string::npos);
  EXPECT_TRUE((*manager_)->take_queued().empty());
  screen.on_popup_answer(kLoadCellIgnorePopupTag, 1);
  const auto queued = (*manager_)->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  ASSERT_GE(queued[0].sensors().load().row_size(), 1);
  EXPECT_FALSE(queued[0].sensors().load().row(0).enabled());
  EXPECT_TRUE(take_commands().empty()) << "ignoring posts no command";
}

TEST_F(LoadCellPageTest, StatusPressOnAnIgnoredRowStopsIgnoringItWithoutAsking) {
  sensor(0) = kLoadSensorPresent | kLoadSensorDisabled;
  ConfigDiagnosticLevelTwoLoadCellScreen& screen = refreshed();
  draw(screen);
  const int line = status_line(screen);
  ASSERT_GE(line, 0);
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][kLoadCellStatusColumn]), (Pixel{0, 0, 0})) << "ignored: black";
  take_gui_inbox();
  tap(screen, screen.layout().cell_rects[line][kLoadCellStatusColumn]);
  EXPECT_TRUE(take_gui_inbox().popups.empty()) << "no question";
  const auto queued = (*manager_)->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_TRUE(queued[0].sensors().load().row(0).enabled());
  const std::vector<PostedPageCommand> commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].type, PROC_CMD_DOWN_FORCE_COMMAND);
  ASSERT_EQ(commands[0].down_force.row_size(), 1);
  EXPECT_EQ(commands[0].down_force.row(0).planter_row(), 0u);
  EXPECT_TRUE(commands[0].down_force.row(0).stop_ignoring_load_sensor());
  EXPECT_FALSE(commands[0].down_force.has_auto_zero_all_load_sensors());
}

}  // namespace
}  // namespace Gui::test
