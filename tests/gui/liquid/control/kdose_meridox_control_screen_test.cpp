// The Meridox control screen (window 195) on the real main window: the
// tank level entry param2 opens, its command, its range check, the return
// for the second product, and where up, down and the flow tile lead.
#include <gtest/gtest.h>

#include "gui/liquid/control/kdose_meridox_control_screen.h"
#include "gui/liquid/kdose_control_commands.h"
#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "packets/gui_live_records.h"

namespace Gui::test {
namespace {

constexpr int kMeridoxControlWindow = 195;
using MeridoxControl = KDoseMeridoxControlScreen;

class KDoseMeridoxControlScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    if (IsSkipped()) return;
    post_planter(kdose_planter({KDoseTestProduct::CONTROL_STYLE_MERIDOX, KDoseTestProduct::CONTROL_STYLE_MERIDOX}));
    GuiTankLevelsRecord levels{};
    levels.remaining_gallons = {50.0, 80.0};
    post_block(GUI_DATA_IN_TANK_LEVELS, levels);
    gui_data()->tick();
    take_control_commands();
  }
  void TearDown() override {
    take_control_commands();
    KDoseSetupFixture::TearDown();
  }
  MeridoxControl& control(int product, int item = 0) { return shown<MeridoxControl>(kMeridoxControlWindow, product, item); }
};

TEST_F(KDoseMeridoxControlScreenTest, TheTankEntryOpensWithTheLevelAndSendsIt) {
  post_display(true, false);
  MeridoxControl& screen = control(0, MeridoxControl::kTankLevelEntry);
  ASSERT_EQ(screen.item(), MeridoxControl::kTankLevelEntry);
  EXPECT_EQ(screen.selection_window().edit_text(), "189.3");
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Current Tank Level (liters)");
  screen.selection_window().set_edit_text(-1, "100");
  tap_enter();
  const ControlCommands commands = take_control_commands();
  ASSERT_EQ(commands.system.size(), 1u);
  EXPECT_NEAR(commands.system[0].set_counter(0).value(), 26.4172, 1e-3);
  EXPECT_EQ(screen.item(), MeridoxControl::kControlView);
  EXPECT_EQ(get_current_window(), kMeridoxControlWindow);
}

TEST_F(KDoseMeridoxControlScreenTest, ARefusedLevelSendsNothingAndKeepsTheEntry) {
  MeridoxControl& screen = control(0, MeridoxControl::kTankLevelEntry);
  for (const char* typed : {"-5", "10001"}) {
    SCOPED_TRACE(typed);
    screen.selection_window().set_edit_text(-1, typed);
    tap_enter();
    EXPECT_TRUE(take_control_commands().system.empty());
    EXPECT_EQ(popup_texts().size(), 1u);
    EXPECT_EQ(screen.item(), MeridoxControl::kTankLevelEntry);
  }
}

TEST_F(KDoseMeridoxControlScreenTest, TheSecondProductsEntryReturnsToThePreviousWindow) {
  MeridoxControl& screen = control(1, MeridoxControl::kTankLevelEntry);
  EXPECT_EQ(screen.product_index(), 1);
  screen.selection_window().set_edit_text(-1, "20");
  tap_enter();
  const ControlCommands commands = take_control_commands();
  ASSERT_EQ(commands.system.size(), 1u);
  EXPECT_EQ(commands.system[0].set_counter(0).index(), 1u);
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(KDoseMeridoxControlScreenTest, UpDownAndTheFlowTileLeadOn) {
  struct Case {
    const char* what;
    int product;
    int act;  // 0 up, 1 down, 2 flow tile
    int window;
    int param1;
    int param3;
  };
  const Case cases[] = {{"alerts", 1, 0, 185, -1, 1},  {"setup", 1, 1, 189, 1, -1},
                        {"details 1", 0, 2, 167, -1, -1}, {"details 2", 1, 2, 168, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    control(c.product);
    if (c.act == 0) tap_up();
    if (c.act == 1) tap_down();
    if (c.act == 2) tap(MeridoxControl::kFlowTileRect.x + 50, MeridoxControl::kFlowTileRect.y + 50);
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(box_int("param1"), c.param1);
    EXPECT_EQ(box_int("param3"), c.param3);
  }
}

}  // namespace
}  // namespace Gui::test
