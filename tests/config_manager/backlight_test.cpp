// The backlight: dimming levels from the settings and the light window,
// the gateway command with option omap, and storing the settings.
#include "config_manager/backlight.h"

#include <gtest/gtest.h>

#include <memory>

#include "config/display/display_config.h"
#include "manager_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "support/scoped_option.h"

namespace config_test {
namespace {

DisplayConfig backlight_values(int mode, int intensity, int adjustment) {
  DisplayConfig config;
  config.backlight_mode = static_cast<int8_t>(mode);
  config.manual_backlight_intensity = static_cast<int8_t>(intensity);
  config.automatic_backlight_adjustment = static_cast<int8_t>(adjustment);
  return config;
}

class BacklightTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    reset_backlight();
  }
  void TearDown() override {
    reset_backlight();
    ManagerTest::TearDown();
  }
  static void reset_backlight() {
    {
      std::lock_guard lock(display_config_mutex);
      display_config = display_config_defaults;
    }
    ThreadComm::update_backlight(nullptr, true, 0.0f);
    const DisplayConfig full = backlight_values(0, 100, 0);
    ThreadComm::update_backlight(&full, false, 0.0f);
    ThreadComm::update_backlight(nullptr, true, 0.0f);
  }
};

TEST_F(BacklightTest, DimmingOfTheWorkedValues) {
  struct Case {
    const char* name;
    int hardware_version;
    DisplayConfig values;
    float light;  // one reading before the values are applied
    int dim;
  };
  const Case cases[] = {
      {"manual 100", 0, backlight_values(0, 100, 0), 0.5f, 0},
      {"manual 40", 0, backlight_values(0, 40, 0), 0.5f, 54},
      {"automatic, version 0, 1 V", 0, backlight_values(1, 100, 0), 1.0f, 0},
      {"automatic, version 0, 0.25 V", 0, backlight_values(1, 100, 0), 0.25f, 19},
      {"automatic, version 1, 0.25 V", 1, backlight_values(1, 100, 0), 0.25f, 46},
      {"automatic, version 5 counts as 1", 5, backlight_values(1, 100, 0), 0.25f, 46},
      {"automatic, version 1, 1 V, adjustment -20", 1, backlight_values(1, 100, -20), 1.0f, 45},
      {"readings above 1 V count as 1 V", 0, backlight_values(1, 100, 0), 2.5f, 0},
      {"negative readings count as 0 V: the adjustment alone", 0, backlight_values(1, 100, 0), -1.0f, 90},
      {"automatic at 0 V with adjustment 20", 0, backlight_values(1, 100, 20), 0.0f, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThreadComm::SystemInfo info;
    info.hardware_version = c.hardware_version;
    set_test_system_info(info);
    ThreadComm::update_backlight(nullptr, true, 0.0f);
    ThreadComm::update_backlight(nullptr, false, c.light);
    EXPECT_TRUE(ThreadComm::update_backlight(&c.values, false, 0.0f));  // recomputes from the window
    EXPECT_EQ(ThreadComm::backlight_dim_level(), c.dim);
    EXPECT_EQ(ThreadComm::backlight_percent(), 100 - c.dim * 100 / 90);
  }
}

TEST_F(BacklightTest, TheWindowHoldsTheLast60Readings) {
  const DisplayConfig automatic = backlight_values(1, 100, 0);
  ThreadComm::update_backlight(&automatic, false, 0.0f);  // the first reading, 0 V
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 90);
  for (int i = 0; i < 61; ++i) ThreadComm::update_backlight(nullptr, false, 1.0f);
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 0);  // exactly 1 V: level 100

  // One reading of 1 V among 0 V ones keeps the average above 0 until it leaves.
  for (int i = 0; i < 59; ++i) ThreadComm::update_backlight(nullptr, false, 0.0f);
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 58);  // 1/60 V: level 100 + 16 ln(1/60)
  ThreadComm::update_backlight(nullptr, false, 0.0f);
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 90);  // no light: the adjustment, 0
}

TEST_F(BacklightTest, SwitchingToAutomaticWithoutReadingsRecordsZeroVolts) {
  ASSERT_TRUE(ThreadComm::set_backlight(backlight_values(1, 100, 0)));
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 90);
}

TEST_F(BacklightTest, SetBacklightRefusesValuesOutsideTheirRanges) {
  load_factory_defaults();
  drain_everything();
  struct Case {
    const char* name;
    DisplayConfig values;
    bool accepted;
    int saves;
  };
  const Case cases[] = {
      {"mode 2", backlight_values(2, 50, 0), false, 0},
      {"mode -1", backlight_values(-1, 50, 0), false, 0},
      {"intensity 101", backlight_values(0, 101, 0), false, 0},
      {"intensity -1", backlight_values(0, -1, 0), false, 0},
      {"adjustment 21", backlight_values(1, 50, 21), false, 0},
      {"adjustment -21", backlight_values(1, 50, -21), false, 0},
      {"the stored values", backlight_values(0, 100, 0), true, 0},
      {"intensity 0", backlight_values(0, 0, 0), true, 1},
      {"adjustment -20", backlight_values(1, 0, -20), true, 1},
      {"adjustment 20", backlight_values(1, 0, 20), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayConfig before;
    get_display_config(&before);
    EXPECT_EQ(ThreadComm::set_backlight(c.values), c.accepted);
    EXPECT_EQ(static_cast<int>(take_posted_packets().screenshot_delays.size()), c.saves);
    DisplayConfig after;
    get_display_config(&after);
    const DisplayConfig& expected = c.accepted ? c.values : before;
    EXPECT_EQ(after.backlight_mode, expected.backlight_mode);
    EXPECT_EQ(after.manual_backlight_intensity, expected.manual_backlight_intensity);
    EXPECT_EQ(after.automatic_backlight_adjustment, expected.automatic_backlight_adjustment);
  }
}

TEST_F(BacklightTest, UnchangedValuesNeitherApplyNorSave) {
  load_factory_defaults();
  drain_everything();
  const DisplayConfig manual40 = backlight_values(0, 40, 0);
  ThreadComm::update_backlight(&manual40, false, 0.0f);  // what a preview left
  EXPECT_TRUE(ThreadComm::set_backlight(backlight_values(0, 100, 0)));
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 54);
  EXPECT_TRUE(take_posted_packets().screenshot_delays.empty());
}

TEST_F(BacklightTest, WithOmapTheGatewayGetsOneCommandAndTheDimmingStays) {
  load_factory_defaults();
  drain_everything();
  ScopedOption omap(opt::omap, 1);
  EXPECT_TRUE(ThreadComm::set_backlight(backlight_values(1, 60, -5)));
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 0);
  std::unique_ptr<ThreadComm::CommInPacket> command(ThreadComm::comm_in_wait_pop(0));
  ASSERT_NE(command, nullptr);
  const auto* backlight = dynamic_cast<ThreadComm::comm_in_dug_backlight*>(command.get());
  ASSERT_NE(backlight, nullptr);
  EXPECT_EQ(backlight->type(), ThreadComm::COMM_IN_SUB_INCAB);
  EXPECT_EQ(backlight->command, 4);
  EXPECT_EQ(backlight->mode, 1);
  EXPECT_EQ(backlight->value, 60);
  EXPECT_EQ(static_cast<int16_t>(backlight->level), -5);
  const PostedPackets posted = take_posted_packets();
  EXPECT_TRUE(posted.comm_in.empty());
  EXPECT_EQ(posted.screenshot_delays.size(), 1u);
}

TEST_F(BacklightTest, ApplyingTheStoredValuesUsesTheDisplaySettings) {
  {
    std::lock_guard lock(display_config_mutex);
    display_config.manual_backlight_intensity = 40;
  }
  EXPECT_TRUE(ThreadComm::apply_backlight(nullptr));
  EXPECT_EQ(ThreadComm::backlight_dim_level(), 54);
}

}  // namespace
}  // namespace config_test
