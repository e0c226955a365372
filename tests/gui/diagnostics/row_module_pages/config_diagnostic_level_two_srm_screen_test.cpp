// The single-row-module page over synthetic GUI data: the supply, bus and
// ride texts, the speed source names, the seed count with its reset, the
// colours of the bus cells in the drawing, where the headers lead and the
// System Log targets behind the cells.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_srm_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_live_records.h"
#include "packets/gui_row_quality_blocks.h"
#include "packets/gui_row_sensor_blocks.h"
#include "support/scoped_option.h"
#include "syslog/component_index.h"

namespace Gui::test {
namespace {

constexpr int kSrmWindow = 101;
constexpr int kSrmSlot = 1;  // the module of row 0

class SrmPageTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    config.mutable_sensors()->mutable_seed()->set_last_seed_mode(
        veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_SRM);
    *srm_status = {};
    *ride = {};
    *counters = {};
    add_module(kSrmSlot, 0);
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_SRM_STATUS, *srm_status);
    post_block(GUI_DATA_IN_RIDE_QUALITY, *ride);
    post_block(GUI_DATA_IN_SEED_COUNTERS, *counters);
  }
  ConfigDiagnosticLevelTwoSrmScreen& refreshed() {
    LevelTwoPageTest::refreshed(page_);
    return page_;
  }
  // The drawn line of displayable 0.
  int first_line() {
    for (int line = 0; line < kLevelTwoMaxLines; ++line)
      if (page_.label_count() > 0 && page_.label_rect(0).y <= page_.layout().cell_rects[line][0].y &&
          page_.layout().cell_rects[line][0].y < page_.label_rect(0).y + page_.label_rect(0).h)
        return line;
    return -1;
  }

  std::unique_ptr<GuiSrmStatusBlock> srm_status = std::make_unique<GuiSrmStatusBlock>();
  std::unique_ptr<RideQualityBlock> ride = std::make_unique<RideQualityBlock>();
  std::unique_ptr<GuiSeedCountersRecord> counters = std::make_unique<GuiSeedCountersRecord>();
  ConfigDiagnosticLevelTwoSrmScreen page_{kSrmWindow};
};

TEST(SrmSpeedSourceNames, NamesEachKnownSourceAndNumbersTheOthers) {
  const char* expected[] = {"none", "gps", "radar", "gps?", "radar?", "wheel", "sim", "accel", "lnm"};
  for (unsigned s = 0; s < 9; ++s) EXPECT_EQ(srm_speed_source_name(s), expected[s]) << s;
  EXPECT_EQ(srm_speed_source_name(9), "9");
  EXPECT_EQ(srm_speed_source_name(200), "200");
}

TEST_F(SrmPageTest, ShowsTheSupplyBusRideAndSeedFigures) {
  srm_status->rows[kSrmSlot][0] = 138;
  srm_status->rows[kSrmSlot][1] = 0;
  srm_status->rows[kSrmSlot][2] = 7;
  ride->status = 1;
  ride->rows[0] = {1, 97.8f};
  ConfigDiagnosticLevelTwoSrmScreen& screen = refreshed();
  ASSERT_GE(screen.displayable_count(), 1) << "every configured row is listed";
  EXPECT_EQ(value(screen, 0, 0), "13.8");
  EXPECT_EQ(value(screen, 0, 1), "0%");
  EXPECT_EQ(value(screen, 0, 2), "7%");
  EXPECT_EQ(value(screen, 0, 3), "97%") << "truncated";
  EXPECT_EQ(value(screen, 0, 4), "none") << "no speed source reported";
  srm_status->speed_source[kSrmSlot] = 1;
  refreshed();
  EXPECT_EQ(value(screen, 0, 4), "gps");
  srm_status->speed_source[kSrmSlot] = 2;
  refreshed();
  EXPECT_EQ(value(screen, 0, 4), "radar");
  EXPECT_EQ(value(screen, 0, 7), "<none>");
  EXPECT_EQ(header(screen, 0), "Supply\nVolts");
  EXPECT_EQ(header(screen, 6), "Seed\nCount");
  ride->rows[0].status = 0;
  refreshed();
  EXPECT_EQ(value(screen, 0, 3), "---") << "the row's ride entry is not valid";
}

TEST_F(SrmPageTest, SeedCountsShowWithSeparatorsAndResetFrom999999) {
  set_module_flags(kSrmSlot, 1u << kSeedKindShift);  // the module counts seeds
  struct Case {
    int32_t count;
    const char* text;
    int resets;
  };
  const Case cases[] = {{999, "999", 0}, {1000, "1,000", 0}, {999998, "999,998", 0}, {999999, "999,999", 1}};
  for (const Case& c : cases) {
    counters->first[0] = c.count;
    ConfigDiagnosticLevelTwoSrmScreen& screen = refreshed();
    take_commands();
    EXPECT_EQ(value(screen, 0, 6), c.text);
    EXPECT_EQ(value(screen, 0, 6), c.text);
    draw(screen);
    EXPECT_EQ(seed_resets(take_commands()), c.resets) << c.count << ": at most one per drawing";
    EXPECT_EQ(header(screen, 6), "Seeds\n(RESET)");
  }
}

// Whether the module counts seeds comes from its device table record, not
// from its detected seed sensor.
TEST_F(SrmPageTest, TheSeedCountFollowsTheModulesDeviceTableRecord) {
  counters->first[0] = 1500;
  struct Case {
    const char* name;
    bool reported;
    uint16_t flags;
    uint8_t sensor_feature;
    const char* shown;
  };
  const Case cases[] = {
      {"no table yet, a sensor detected", false, 0, kFlagsReady, "<none>"},
      {"no seed kind, a sensor detected", true, 1, kFlagsReady, "<none>"},
      {"a seed kind, no sensor detected", true, 1u << kSeedKindShift, 0, "1,500"},
      {"the highest seed kind", true, 0xFu << kSeedKindShift, 0, "1,500"},
      {"only the flag above the kind", true, 1u << (kSeedKindShift + 4), kFlagsReady, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *device_table = {};
    device_table_reported = false;
    if (c.reported) set_module_flags(kSrmSlot, c.flags);
    info->srm_features[kSrmSlot][4] = c.sensor_feature;
    EXPECT_EQ(value(refreshed(), 0, 6), c.shown);
  }
}

TEST_F(SrmPageTest, CountsReadForTheTextsLogBetweenDrawingsResetNothing) {
  set_module_flags(kSrmSlot, 1u << kSeedKindShift);
  counters->first[0] = 40;
  ConfigDiagnosticLevelTwoSrmScreen& screen = refreshed();
  draw(screen);
  counters->first[0] = 999999;
  refreshed();
  take_commands();
  std::vector<std::string> texts;
  screen.collect_shown_texts(&texts);
  ASSERT_NE(std::find(texts.begin(), texts.end(), "999,999"), texts.end());
  counters->first[0] = 40;
  refreshed();
  draw(screen);
  EXPECT_EQ(seed_resets(take_commands()), 0) << "the count had been reset before the drawing";
}

TEST_F(SrmPageTest, TheDrawingColoursBusErrorsYellowAndTheHeadersLeadOn) {
  srm_status->rows[kSrmSlot][0] = 130;
  srm_status->rows[kSrmSlot][1] = 3;
  ConfigDiagnosticLevelTwoSrmScreen& screen = refreshed();
  draw(screen);
  const int line = first_line();
  ASSERT_GE(line, 0);
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][1]), (Pixel{255, 255, 0})) << "planter bus errors";
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][2]), (Pixel{0, 255, 0}));
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][0]), (Pixel{0, 255, 0}));

  tap(screen, screen.layout().header_rects[6]);
  EXPECT_EQ(seed_resets(take_commands()), 1);
  tap(screen, screen.layout().header_rects[4]);
  EXPECT_EQ(get_current_window(), kDriveMotorWindow);
  show_window(kSrmWindow, 0, 0, 1, -1);
  refreshed();
  draw(screen);
  tap(screen, screen.layout().header_rects[5]);
  EXPECT_EQ(get_current_window(), kSeedDataPageWindow);
}

TEST_F(SrmPageTest, CellTargetsFollowTheCabTheModuleAndTheSupplyEvents) {
  ConfigDiagnosticLevelTwoSrmScreen& screen = refreshed();
  const int32_t component = syslog_event_code_flags(gui_data()->config().config, kSrmSlot, -1, -1);
  int system = -1;
  int code = -1;
  int index = -1;
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 5));
  EXPECT_EQ(system, 9);
  EXPECT_EQ(code, 7) << "the seed sensor component";
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 2));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(index, component);
  set_event(925, kSrmSlot);
  refreshed();
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 0));
  EXPECT_EQ(system, 9999);
  EXPECT_EQ(code, 925);
  EXPECT_EQ(screen.get_event_filter(system, code, index, 0, 0, 1), true);
  EXPECT_EQ(code, 1) << "the supply events belong to the supply column";
  set_event(901, kSrmSlot);
  refreshed();
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 0));
  EXPECT_EQ(code, 901);
  info->incab.entry.periph_state = kPeriphStateLost;
  refreshed();
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 3));
  EXPECT_EQ(code, 801);
  {
    const ScopedOption omap(opt::omap, 1);
    ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 3));
    EXPECT_EQ(code, 112);
  }
}

TEST_F(SrmPageTest, TestStandModeShowsCxUltraInGreen) {
  info->system_mode = 4;
  ConfigDiagnosticLevelTwoSrmScreen& screen = refreshed();
  DiagState state = DiagState::NONE;
  EXPECT_EQ(value(screen, 0, 5, 0, &state), "CXUltra");
  EXPECT_EQ(state, DiagState::READY);
}

}  // namespace
}  // namespace Gui::test
