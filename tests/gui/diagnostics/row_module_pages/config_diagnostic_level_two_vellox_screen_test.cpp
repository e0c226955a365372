// The Vellox level-two page over synthetic GUI data: the belt and drive
// values of a row (rounding cases), the alerts that turn boxes yellow and
// the log filters behind them, the seed counts of the rows whose modules
// report a seed sensor with their reset at 999,999 (once per drawing), the
// seed count header and its reset tap, the drawn page and where Enter
// leads.
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_vellox_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_page_fixture.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"
#include "packets/gui_row_sensor_blocks.h"
#include "packets/gui_status_packets.h"
#include "syslog/component_index.h"

namespace Gui::test {
namespace {

constexpr int kVelloxPageWindow = 99;
constexpr int kVelloxSlot = 1;
constexpr std::size_t kVelloxFeatureByte = 3;
constexpr uint16_t kPresentFlag = 1;
// Bits 7 and 8 (3 << 7 = 384). Combined with the present flag below, this is a module that reports
// a device but no seed sensor, so the count must stay hidden.
constexpr uint16_t kKalvornFlags = 3u << 7;
constexpr auto kModuleSeeds = veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_SRM;
constexpr auto kConnectorSeeds = veltrin::config::PlanterConfig_PlanterSensors_Seed::SEED_MODE_TESSIK_CONN;

class VelloxLevelTwoTest : public LevelTwoPageTest {
 protected:
  // Gives row 0 one healthy Vellox: a module in slot 1, its feature byte ready and its peripheral
  // active. Nothing is posted here, so a test can still change any member before it calls
  // refreshed().
  void SetUp() override {
    LevelTwoPageTest::SetUp();
    config.mutable_sensors()->mutable_seed()->set_last_seed_mode(kModuleSeeds);
    add_module(kVelloxSlot, 0);
    info->row_srm[0] = kVelloxSlot;
    info->srm_features[kVelloxSlot][kVelloxFeatureByte] = kFlagsReady;
    info->vellox[kVelloxSlot].periph_state = kPeriphStateActive;
    // The values separate rounding from truncation. 2.54 and 2.46 both print as 2.5, 41.6 rounds
    // up to 42%, and 0.999 must print as 99% where rounding would give 100%.
    belts->rows[0] = {2.54f, 2.46f, 0, 41.6f, 0.999f};
    // Both figures depend on the 0.005 added before printing with two decimals: 11.994 becomes
    // 11.999 and shows 12.00 instead of 11.99, and 1.2345 becomes 1.2395 and shows 1.24 instead of
    // 1.23.
    readings->vellox[0] = {1, 11.994f, 0, 1.2345f, 0, 0};
  }
  void post_page_data() override {
    post_block(GUI_DATA_IN_VELLOX_STATUS, *belts);
    post_block(GUI_DATA_IN_SEED_COUNTERS, *counts);
  }
  // A second Vellox row on its own module.
  void add_second_row(int slot) {
    // Repeats the module steps of SetUp for row index 1. The slot is stored as int8_t in row_srm,
    // so it has to fit that type.
    add_module(slot, 1);
    info->row_srm[1] = static_cast<int8_t>(slot);
    info->srm_features[static_cast<std::size_t>(slot)][kVelloxFeatureByte] = kFlagsReady;
    info->vellox[static_cast<std::size_t>(slot)].periph_state = kPeriphStateActive;
  }
  // Empties the whole queue and keeps only the system commands; packets of other kinds are
  // released and lost. Each command is copied out before its packet is released.
  static std::vector<veltrin::protobuf::SystemCommand> take_system_commands() {
    std::vector<veltrin::protobuf::SystemCommand> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // The packet's leading int32_t is its type, and it is checked before the cast to
      // SystemCommandPacket.
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_SYSTEM_COMMAND)
        commands.push_back(static_cast<const SystemCommandPacket*>(packet)->command);
      release_data_proc_packet(packet);
    }
    return commands;
  }

  std::unique_ptr<GuiVelloxBlock> belts = std::make_unique<GuiVelloxBlock>();
  std::unique_ptr<GuiSeedCountersRecord> counts = std::make_unique<GuiSeedCountersRecord>();
  ConfigDiagnosticLevelTwoRaveltScreen screen_{kVelloxPageWindow};
};

TEST_F(VelloxLevelTwoTest, TheRowShowsBeltSpeedsStabilityAndTheDrive) {
  ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
  ASSERT_EQ(screen.displayable_count(), 1);
  EXPECT_EQ(value(screen, 0, 0), "2.5");
  EXPECT_EQ(value(screen, 0, 1), "2.5");
  EXPECT_EQ(value(screen, 0, 2), "99%") << "0.999 is truncated";
  EXPECT_EQ(value(screen, 0, 3), "12.00") << "0.005 is added before printing";
  EXPECT_EQ(value(screen, 0, 4), "1.24");
  EXPECT_EQ(value(screen, 0, 5), "42%");
  EXPECT_EQ(value(screen, 0, 6), "<none>") << "the modules have reported no device table";
  EXPECT_EQ(value(screen, 0, 7), "<none>");
  EXPECT_EQ(state_of(screen, 0, 3), DiagState::READY);

  // With the peripheral lost, the belt speed must disappear although the posted belt values are
  // unchanged.
  info->vellox[kVelloxSlot].periph_state = kPeriphStateLost;
  refreshed(screen_);
  EXPECT_EQ(value(screen, 0, 0), "<none>") << "a red Vellox shows no values";
}

TEST_F(VelloxLevelTwoTest, AlertsTurnTheirBoxesYellowAndTapsOpenThem) {
  // yellow lists the full set of columns an alert colours, so the remaining columns up to 6 must
  // stay READY. tapped is one of the yellow columns, whose filter must lead to that same alert.
  const struct {
    int32_t code;
    std::vector<int> yellow;
    int tapped;
  } cases[] = {
      {1234, {3}, 3}, {1233, {3}, 3}, {1239, {4}, 4}, {1236, {0, 2, 4, 5}, 2}, {1241, {0, 2, 4, 5}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Fresh flags drop the alert of the case before. Without this the colours would add up, and
    // 1239 would still show column 3 yellow from 1234.
    events = std::make_unique<RowEventFlags>();
    set_event(c.code, kVelloxSlot);
    refreshed(screen_);
    for (int column = 0; column < 7; ++column) {
      const bool yellow = std::find(c.yellow.begin(), c.yellow.end(), column) != c.yellow.end();
      EXPECT_EQ(screen_.cell_colour(0, column), yellow ? DiagState::PROBLEM : DiagState::READY) << column;
    }
    const LevelTwoFilter f = filter(screen_, 0, 0, c.tapped);
    EXPECT_EQ(f.system, 9999);
    EXPECT_EQ(f.event, c.code);
    EXPECT_EQ(f.component, syslog_event_code_flags(gui_data()->config().config, kVelloxSlot, -1, -1));
    EXPECT_EQ(filter(screen_, 0, 0, 1).system, -1) << "the commanded speed has no alert";
  }
  // With no alert set, column 6 falls back to system 12. Once 1201 is set, both the belt itself
  // (column -1) and the seed count must open that event instead.
  events = std::make_unique<RowEventFlags>();
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, 0, 6).system, 12) << "the seed count opens the seed log";
  set_event(1201, kVelloxSlot);
  refreshed(screen_);
  EXPECT_EQ(filter(screen_, 0, -1, -1).event, 1201);
  EXPECT_EQ(filter(screen_, 0, 0, 6).event, 1201) << "the belt's own event first";
}

TEST_F(VelloxLevelTwoTest, SeedCountsShowWhereTheModuleReportsASeedSensor) {
  counts->first[0] = 1500;
  struct Case {
    const char* name;
    bool reported;
    uint16_t flags;
    bool connector_seeds;
    const char* shown;
  };
  // The shift binds tighter than the |, so the third case is the present flag plus seed kind 1.
  // Kinds 1, 3 and 4 show the count; the last case repeats kind 3 and differs only in the seed
  // mode, which hides it.
  const Case cases[] = {
      {"no table yet", false, 0, false, "<none>"},
      {"no seed sensor", true, kPresentFlag | kKalvornFlags, false, "<none>"},
      {"a seed sensor", true, kPresentFlag | 1u << kSeedKindShift, false, "1,500"},
      {"a belt", true, 3u << kSeedKindShift, false, "1,500"},
      {"any sensor", true, 4u << kSeedKindShift, false, "1,500"},
      {"the row's seeds come from a connector", true, 3u << kSeedKindShift, true, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *device_table = {};
    // Cleared along with the table so that flags from an earlier case don't remain. Only cases
    // marked as reported set them again.
    device_table_reported = false;
    if (c.reported) set_module_flags(kVelloxSlot, c.flags);
    // Set in both directions each time, so the connector mode can't carry over into another case.
    config.mutable_sensors()->mutable_seed()->set_last_seed_mode(c.connector_seeds ? kConnectorSeeds : kModuleSeeds);
    ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
    EXPECT_EQ(value(screen, 0, 6), c.shown);
    EXPECT_EQ(value(screen, 0, 0), "2.5") << "the belt's values stay";
  }
}

TEST_F(VelloxLevelTwoTest, CountsFrom999999ResetOncePerDrawing) {
  // The second row lets a case reach the limit in either row or in both at once.
  add_second_row(2);
  set_module_flags(kVelloxSlot, 3u << kSeedKindShift);
  set_module_flags(2, 3u << kSeedKindShift);
  struct Case {
    int32_t first;
    int32_t second;
    const char* text;
    int resets;
  };
  // 999,998 is the last count that resets nothing. In the last case row 0 holds just 12, and row 1
  // with 1,000,000 must trigger the reset alone; with both rows at the limit there is still one.
  const Case cases[] = {
      {0, 0, "0", 0},
      {999, 0, "999", 0},
      {999998, 1000, "999,998", 0},
      {999999, 5, "999,999", 1},
      {999999, 999999, "999,999", 1},
      {12, 1000000, "12", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    counts->first[0] = c.first;
    counts->first[1] = c.second;
    ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
    // Throws away whatever was posted up to here, so the two checks below count only what reading
    // the text and drawing the page post.
    take_commands();
    ASSERT_EQ(screen.displayable_count(), 2);
    EXPECT_EQ(value(screen, 0, 6), c.text);
    EXPECT_EQ(seed_resets(take_commands()), 0) << "the reset waits for the drawing";
    draw(screen_);
    EXPECT_EQ(seed_resets(take_commands()), c.resets) << "one reset per drawing, not one per row";
  }
  // The counts of the last case (12 and 1,000,000) are still in place and nothing was refreshed,
  // so a second drawing must ask again.
  draw(screen_, "vellox-page-counts");
  EXPECT_EQ(seed_resets(take_commands()), 1) << "and again while the count lasts";
}

// Reading the texts at 999,999 must not leave a reset pending for a later drawing. The count is
// back at 40 before the next draw, so a command here could only come from that earlier reading.
TEST_F(VelloxLevelTwoTest, CountsReadForTheTextsLogResetNothing) {
  set_module_flags(kVelloxSlot, 3u << kSeedKindShift);
  counts->first[0] = 40;
  refreshed(screen_);
  draw(screen_);
  counts->first[0] = 999999;
  refreshed(screen_);
  // Empties the queue before the texts are read, so a reset posted by the reading itself would
  // also be counted at the end.
  take_commands();
  std::vector<std::string> texts;
  screen_.collect_shown_texts(&texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "999,999"), texts.end());
  counts->first[0] = 40;
  refreshed(screen_);
  draw(screen_);
  EXPECT_EQ(seed_resets(take_commands()), 0) << "the count had been reset before the drawing";
}

TEST_F(VelloxLevelTwoTest, TheSeedCountHeaderResetsTheCounts) {
  ConfigDiagnosticLevelTwoScreen& screen = refreshed(screen_);
  EXPECT_EQ(header(screen, 6), "Seed\nCount");
  // Any count above zero serves here: the header offers the reset once there is something to
  // reset, and at zero it stays a plain title.
  counts->first[0] = 1500;
  refreshed(screen_);
  EXPECT_EQ(header(screen, 6), "Seeds\n(RESET)");
  // 1234 colours column 3 alone, which leaves column 0 as the green cell to compare with.
  set_event(1234, kVelloxSlot);
  refreshed(screen_);
  draw(screen_, "vellox-page");
  EXPECT_TRUE(near(fill_of(cell_rect(screen_, 0, 3)), kYellowPixel)) << fill_of(cell_rect(screen_, 0, 3));
  EXPECT_TRUE(near(fill_of(cell_rect(screen_, 0, 0)), kGreenPixel)) << fill_of(cell_rect(screen_, 0, 0));
  EXPECT_TRUE(near(fill_of(header_rect(screen_, 3)), kYellowPixel)) << "the header takes its column's worst";
  // Drops earlier commands so that the one found after the tap must come from the tap.
  take_system_commands();
  tap(screen_, header_rect(screen_, 6));
  const auto commands = take_system_commands();
  ASSERT_EQ(commands.size(), 1u);
  ASSERT_EQ(commands[0].reset_counter_size(), 1);
  EXPECT_EQ(commands[0].reset_counter(0), veltrin::protobuf::SystemCommand::SEED_COUNTER);
  screen_.browse_enter();
  EXPECT_EQ(opened(), (WindowEntry{142, -1, -1, -1}));
}

}  // namespace
}  // namespace Gui::test
