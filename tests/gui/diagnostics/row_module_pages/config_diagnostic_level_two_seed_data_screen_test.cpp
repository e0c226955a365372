// The seed data page over synthetic GUI data: the connector source texts,
// singulation and SRI, the seed count with its reset at 999,999 once per
// drawing, the header tap that resets, the drawn states, the actual
// population in the colours of the only tank a two-tank planter commands,
// a switched-off row without values, where the row module's cells lead,
// and the Seed Sensor column on the test stand.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_seed_data_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "packets/gui_live_records.h"
#include "packets/gui_row_quality_blocks.h"
#include "packets/population_status.h"
#include "packets/vr_drive_state.h"

namespace Gui::test {
namespace {

constexpr int kSeedDataWindow = 98;
constexpr int kSeedSlot = 1;  // the module of row 0
constexpr int kTestStandMode = 4;

class SeedDataPageTest : public LevelTwoPageTest {
 protected:
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    config.mutable_sensors()->mutable_seed()->set_last_seed_mode(
        veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_SRM);
    *singulation = {};
    *counters = {};
    add_module(kSeedSlot, 0);
    info->srm_features[kSeedSlot][4] = kFlagsReady;
    info->row_srm.fill(0xFF);
    info->row_srm[0] = kSeedSlot;
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_ROW_SINGULATION, *singulation);
    post_block(GUI_DATA_IN_SEED_COUNTERS, *counters);
    post_block(GUI_DATA_IN_ROW_POPULATION, *population);
    post_block(GUI_DATA_IN_MANUAL_RATE, *drives);
  }
  ConfigDiagnosticLevelTwoSeedDataScreen& refreshed() {
    LevelTwoPageTest::refreshed(page_);
    return page_;
  }
  int first_line() {
    for (int line = 0; line < kLevelTwoMaxLines; ++line) {
      const Rect& cell = page_.layout().cell_rects[line][0];
      if (page_.label_count() > 0 && cell.h > 0 && page_.label_rect(0).y <= cell.y &&
          cell.y < page_.label_rect(0).y + page_.label_rect(0).h)
        return line;
    }
    return -1;
  }

  std::unique_ptr<SingulationBlock> singulation = std::make_unique<SingulationBlock>();
  std::unique_ptr<GuiSeedCountersRecord> counters = std::make_unique<GuiSeedCountersRecord>();
  std::unique_ptr<population_status_t> population = std::make_unique<population_status_t>();
  ConfigDiagnosticLevelTwoSeedDataScreen page_{kSeedDataWindow};
};

TEST(SeedSourceConnectorText, NamesConnectorAndHalfForPortsZeroToThree) {
  const char* expected[] = {"TK 1A", "TK 1B", "TK 2A", "TK 2B"};
  for (int port = 0; port < 4; ++port) EXPECT_EQ(seed_source_connector_text(port), expected[port]);
  EXPECT_EQ(seed_source_connector_text(4), "Tessik Conn");
  EXPECT_EQ(seed_source_connector_text(-1), "Tessik Conn");
}

TEST_F(SeedDataPageTest, SingulationAndSriFollowTheStatusBytes) {
  singulation->rows[0].singulation = 98.25f;
  singulation->rows[0].sri = 3.44f;
  struct Case {
    uint8_t status;
    uint8_t unstable;
    const char* singulation;
    const char* sri;
  };
  const Case cases[] = {{0, 1, "Unstable", "--"}, {0, 0, "--", "--"}, {13, 1, "--", "--"}, {2, 0, "98.2%", "3.4"}};
  for (const Case& c : cases) {
    singulation->status = c.status;
    singulation->sri_suppressed = c.unstable;
    ConfigDiagnosticLevelTwoSeedDataScreen& screen = refreshed();
    ASSERT_GE(screen.displayable_count(), 1);
    EXPECT_EQ(value(screen, 0, 4), c.singulation) << int{c.status};
    EXPECT_EQ(value(screen, 0, 5), c.sri) << int{c.status};
  }
  EXPECT_EQ(value(page_, 0, 0), "SRM") << "the source module's label";
  EXPECT_EQ(header(page_, 4), "Singulation");
}

TEST_F(SeedDataPageTest, RowsAt999999ResetOncePerDrawingAndCountsReadForTheTextsLogResetNothing) {
  add_module(kSeedSlot + 1, 1);
  info->srm_features[kSeedSlot + 1][4] = kFlagsReady;
  info->row_srm[1] = kSeedSlot + 1;
  counters->first[0] = 999999;
  counters->first[1] = 1'000'000;
  ConfigDiagnosticLevelTwoSeedDataScreen& screen = refreshed();
  take_commands();
  ASSERT_EQ(value(screen, 1, 6), "1,000,000");
  draw(screen);
  EXPECT_EQ(seed_resets(take_commands()), 1) << "one reset for the drawing, not one per row";

  std::vector<std::string> texts;
  screen.collect_shown_texts(&texts);
  EXPECT_EQ(seed_resets(take_commands()), 0);
  counters->first[0] = 12;
  counters->first[1] = 0;
  refreshed();
  draw(screen);
  EXPECT_EQ(seed_resets(take_commands()), 0) << "the texts read at 999,999 before the reset came";
}

TEST_F(SeedDataPageTest, SeedCountsResetOncePerDrawingFrom999999AndOnTheHeaderTap) {
  counters->first[0] = 999999;
  ConfigDiagnosticLevelTwoSeedDataScreen& screen = refreshed();
  take_commands();
  EXPECT_EQ(value(screen, 0, 6), "999,999");
  EXPECT_EQ(value(screen, 0, 6), "999,999");
  EXPECT_EQ(seed_resets(take_commands()), 0) << "the reset waits for the drawing";
  draw(screen);
  EXPECT_EQ(seed_resets(take_commands()), 1) << "one reset per drawing";
  draw(screen);
  EXPECT_EQ(seed_resets(take_commands()), 1) << "and again while it lasts";
  EXPECT_EQ(header(screen, 6), "Seeds\n(RESET)");
  counters->first[0] = 1000;
  refreshed();
  EXPECT_EQ(value(screen, 0, 6), "1,000");
  EXPECT_EQ(seed_resets(take_commands()), 0);
  draw(screen);
  take_commands();
  tap(screen, screen.layout().header_rects[6]);
  EXPECT_EQ(seed_resets(take_commands()), 1);
  counters->first[0] = 0;
  refreshed();
  EXPECT_EQ(header(screen, 6), "Seed\nCount");
}

TEST_F(SeedDataPageTest, TheDrawingShowsTheRowInItsStatesAndASwitchedOffRowWithoutValues) {
  counters->first[0] = 5;
  ConfigDiagnosticLevelTwoSeedDataScreen& screen = refreshed();
  draw(screen);
  const int line = first_line();
  ASSERT_GE(line, 0);
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][0]), (Pixel{0, 255, 0})) << "Source";
  EXPECT_EQ(fill_of(screen.layout().cell_rects[line][6]), (Pixel{0, 255, 0})) << "the count in the row's state";
  EXPECT_EQ(value(screen, 0, 6), "5");
  config.mutable_planter()->set_row_active(0, false);
  refreshed();
  for (int c = 0; c < kSeedDataPageColumns; ++c) EXPECT_EQ(value(screen, 0, c), "<none>") << c;
}

TEST_F(SeedDataPageTest, TheActualPopulationTakesTheColoursOfTheOnlyTankCommandedOnATwoTankPlanter) {
  constexpr int kNoTank = -1;
  struct Case {
    Planter::DriveSystem drive;
    double tank_0;
    double tank_1;
    uint8_t row_state;
    int coloured_by;
  };
  const Case cases[] = {
      {Planter::DRIVE_SYSTEM_KSORT, 34000.0, 0.0, kRowStateNormal, 0},
      {Planter::DRIVE_SYSTEM_KSORT, 0.0, 34000.0, kRowStateNormal, 1},
      {Planter::DRIVE_SYSTEM_KSORT, 30000.0, 4000.0, kRowStateNormal, kNoTank},
      {Planter::DRIVE_SYSTEM_KSORT, 0.0, 0.0, kRowStateNormal, kNoTank},
      {Planter::DRIVE_SYSTEM_KSORT, 34000.0, 0.0, kRowStateAlarm, kNoTank},
      {Planter::DRIVE_SYSTEM_WPRISM, 0.0, 34000.0, kRowStateNormal, 1},
      {Planter::DRIVE_SYSTEM_KROTOR, 0.0, 34000.0, kRowStateNormal, kNoTank},
      {Planter::DRIVE_SYSTEM_HYDRAULIC, 0.0, 34000.0, kRowStateNormal, kNoTank},
  };
  config.mutable_variable_rate()->add_row_section(0);
  population->row_count = 16;
  population->row[0].population = 33900.0f;
  population->row[0].target = 34000.0f;
  for (const Case& c : cases) {
    config.mutable_planter()->set_drive_system(c.drive);
    population->row[0].state = c.row_state;
    drives->drive[0].tank[0].rate = c.tank_0;
    drives->drive[0].tank[1].rate = c.tank_1;
    ConfigDiagnosticLevelTwoSeedDataScreen& screen = refreshed();
    draw(screen);
    const int line = first_line();
    ASSERT_GE(line, 0);
    const Pixel expected = c.coloured_by == kNoTank
                               ? kGreenPixel
                               : pixel_of(veltrin::config::tank_colors(c.coloured_by).background);
    EXPECT_EQ(fill_of(cell_rect(screen, line, 2)), expected) << c.drive << " " << c.tank_0 << " " << c.tank_1;
    EXPECT_EQ(fill_of(cell_rect(screen, line, 3)), kGreenPixel) << "Pop Cmd keeps its state's colours";
    if (c.row_state == kRowStateNormal) {
      EXPECT_EQ(value(screen, 0, 3), "34000") << "Pop Cmd over both tanks";
    }
  }
}

// On the test stand the page's Seed Sensor column names the stand, also
// while the row's sensor is being updated.
TEST_F(SeedDataPageTest, OnTheTestStandTheSeedSensorReadsCxUltraBeforeTheUpdate) {
  set_module_flags(kSeedSlot, 1u << kSeedKindShift);
  refreshed();
  EXPECT_EQ(value(page_, 0, 1), "DICKEY-john");
  info->glimora_updating = 1;
  refreshed();
  EXPECT_EQ(value(page_, 0, 1), "update");
  info->system_mode = kTestStandMode;
  refreshed();
  EXPECT_EQ(value(page_, 0, 1), "CXUltra");
  info->glimora_updating = 0;
  refreshed();
  EXPECT_EQ(value(page_, 0, 1), "CXUltra");
}

TEST_F(SeedDataPageTest, ARowModuleCellLeadsToTheModuleLostEvent) {
  ConfigDiagnosticLevelTwoSeedDataScreen& screen = refreshed();
  int system = -1;
  int code = -1;
  int index = -1;
  EXPECT_FALSE(screen.get_event_filter(system, code, index, 0, 0, 1)) << "no event active";
  set_event(901, kSeedSlot);
  refreshed();
  ASSERT_TRUE(screen.get_event_filter(system, code, index, 0, 0, 1));
  EXPECT_EQ(system, 9999);
  EXPECT_EQ(code, 901);
}

}  // namespace
}  // namespace Gui::test
