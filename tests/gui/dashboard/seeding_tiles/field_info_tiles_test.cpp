// The field information tiles: weight management, memo, date and time,
// the acre counters and their combination, and the quick start with its
// countdown and its commands.
#include "gui/dashboard/seeding_tiles/field_info_tiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "packets/data_proc_packets.h"
#include "support/local_zone.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;

// 2023-11-14 22:13:20 UTC, a Tuesday.
constexpr int64_t kWallSeconds = 1'700'000'000;

// What the data processing inbox holds: +1 begin, -1 cancel per command.
std::vector<int> take_quick_start_commands() {
  std::vector<int> commands;
  // Popping until the inbox yields null leaves it empty, so a second call reports just what was
  // sent in between. Packets of other kinds are taken out and dropped as well, without a trace in
  // the result.
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    // The leading 32-bit word tells the kind of packet. The cast to the variable rate struct on
    // the next line is valid only after this match.
    if (*static_cast<const int32_t*>(packet) == PROC_CMD_VARIABLE_RATE_COMMAND) {
      const auto& command = static_cast<const VariableRateCommandPacket*>(packet)->command;
      // A command must ask for exactly one of the two. If both or neither were set, this
      // expectation fails the running test, and the list still gets an entry so its length stays
      // the number of commands.
      EXPECT_NE(command.begin_quick_start(), command.cancel_quick_start());
      commands.push_back(command.begin_quick_start() ? 1 : -1);
    }
    // The popped pointer belongs to this loop, so the packet is released whether it matched or
    // not. The command is a reference into the packet and must be read before this point.
    release_data_proc_packet(packet);
  }
  return commands;
}

// Fixture for the tiles of this group: a known wall time, UTC as local zone, an empty command
// inbox, and helpers that post the records the tiles read. A test posts its data first and then
// places or updates a tile.
class FieldInfoTileTest : public FigureTileTest {
 protected:
  void SetUp() override {
    FigureTileTest::SetUp();
    // The inbox is reached through free functions and is not owned by the fixture, so a command
    // left there earlier would be counted as this test's own.
    take_quick_start_commands();
    // The clock takes microseconds. kWallSeconds is a 64-bit value, so the product 1.7e15 is
    // computed in 64 bits and does not overflow an int.
    clock_.set_wall_us(kWallSeconds * 1'000'000);
  }
  void TearDown() override {
    take_quick_start_commands();
    FigureTileTest::TearDown();
  }

  // All three figures are given in acres. Counters A and B travel in one record as entries 0 and
  // 1, while the field total comes from the separate summary record, so both must be posted.
  void post_counters(double a, double b, double field) {
    GuiFieldCountersRecord counters{};
    counters.counters[0].acres = a;
    counters.counters[1].acres = b;
    post_record(GUI_DATA_IN_FIELD_COUNTERS, counters);
    GuiSummaryFiguresRecord summary{};
    summary.acres = field;
    post_record(GUI_DATA_IN_SUMMARY_FIGURES, summary);
  }

  // Posts a fresh configuration in which only the drive system is set; the other settings have
  // their protobuf defaults.
  void post_drive_system(PlanterConfig_Planter::DriveSystem drive) {
    PlanterConfig config;
    config.mutable_planter()->set_drive_system(drive);
    post_config(config);
  }

  // The start time is 64 bits wide but the record carries 32-bit words, so it is split with the
  // low word first. 4,500,000 becomes {4500000, 0}, and -1 becomes two words of 0xFFFFFFFF.
  // Converting to unsigned before the shift keeps the bit pattern of negative times.
  void post_drive_flags(uint8_t flags, int64_t quick_start_time) {
    vr_drive_state_t drives{};
    drives.report_flags = flags;
    const auto time = static_cast<uint64_t>(quick_start_time);
    drives.report_values = {static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32)};
    post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  }

  // The expected clock texts hold in UTC only. As a member it is in force before SetUp runs and
  // until the fixture is destroyed.
  ScopedLocalZone zone_{"UTC"};
};

// The index of the one shown box, -1 for none or several.
template <typename Tile>
int only_shown_box(Tile& tile, int count) {
  int shown_box = -1;
  for (int i = 0; i < count; ++i) {
    if (tile.box(i).hidden()) continue;
    // A second visible box ends the search at once, so boxes 2 and 5 shown together give -1 and
    // not 2.
    if (shown_box >= 0) return -1;
    shown_box = i;
  }
  return shown_box;
}

// The wide cell has room for seconds, weekday and year, so box 2 stays empty. The small cell drops
// the seconds and the weekday and moves the year into box 2. 22:13:20 UTC reads as 10:13 PM on the
// 12-hour clock.
TEST_F(FieldInfoTileTest, DateAndTimeUseTheFormsOfTheSizeClass) {
  struct Case {
    int layout;
    int slot;
    const char* time;
    const char* date;
    const char* year;
  };
  const Case cases[] = {
      {kSixTilesLayout, 6, "10:13:20 PM", "Tue Nov 14 2023", ""},
      {kLargeTilesLayout, 6, "10:13 PM", "Nov 14", "2023"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // A new tile for each case keeps the texts of one size class from being carried into the next.
    DashboardDateTime tile(clock_);
    place_in_cell(tile, c.layout, c.slot);
    EXPECT_EQ(shown(tile.box(0)), c.time);
    EXPECT_EQ(shown(tile.box(1)), c.date);
    EXPECT_EQ(shown(tile.box(2)), c.year);
    EXPECT_EQ(paint_in_cell(tile, c.layout, c.slot), 1);
    EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
  }
}

// Two things are needed before the run's date replaces the clock: the run record with its end
// time, and the state that says a completed test is selected. They are posted one after the other
// to show that the record alone changes nothing.
TEST_F(FieldInfoTileTest, TheTestStandWithAPreviousRunShowsThatRunsDate) {
  DashboardDateTime tile(clock_);
  post_system_mode(kTestStandMode);
  CalvexUltraTestRecord run{};
  run.test_end_time = 1'600'000'000;  // Sun Sep 13 2020 12:26:40 UTC
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, run);
  place_in_cell(tile, kSixTilesLayout, 6);
  EXPECT_EQ(shown(tile.box(1)), "Tue Nov 14 2023");  // no previous run selected
  CalvexUltraTestStatus state{};
  state.completed_test_selected = 1;
  post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, state);
  // The tile is already placed, so an update is enough to switch both boxes from the wall clock to
  // the end of the run.
  tile.update(gui_data(), false);
  EXPECT_EQ(shown(tile.box(0)), "12:26:40 PM");
  EXPECT_EQ(shown(tile.box(1)), "Sun Sep 13 2020");
  release_at(tile, 600, 20);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{171});
}

// The records stay in acres and the tile converts for display at about 0.4047 hectares per acre:
// 12.5 gives 5.06, shown as 5.1; 40 gives 16.19, shown as 16.2; 100 gives 40.47, shown as 40.5.
TEST_F(FieldInfoTileTest, AcresTilesShowTheirCounterInTheUnitsOfTheDisplay) {
  struct Case {
    uint32_t id;
    int layout;
    int slot;
    int units;
    const char* line_0;
    const char* line_1;
    const char* value;
  };
  const Case cases[] = {
      {kAcresATileId, kSixTilesLayout, 6, 0, "Acres A", "", "12.5"},
      {kAcresATileId, kSixTilesLayout, 6, 1, "Hectares A", "", "5.1"},
      {kAcresBTileId, kSixTilesLayout, 8, 0, "Acres B", "", "40.0"},
      {kFieldAcresTileId, kSixTilesLayout, 10, 1, "Field Hectares", "", "40.5"},
      {kAcresATileId, kLargeTilesLayout, 6, 0, "Acres", "A", "12.5"},
      {kAcresBTileId, kLargeTilesLayout, 7, 1, "Hectares", "B", "16.2"},
      {kFieldAcresTileId, kLargeTilesLayout, 8, 0, "Field", "Acres", "100.0"},
      {kFieldAcresTileId, kLargeTilesLayout, 8, 1, "Field", "Hectares", "40.5"},
  };
  // The counters are posted once for the whole table. Just the units and the tile change from case
  // to case, so a wrong value points at the conversion or at the choice of counter.
  post_counters(12.5, 40.0, 100.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.layout << " " << c.units);
    post_units(c.units);
    DashboardAcres tile(c.id);
    place_in_cell(tile, c.layout, c.slot);
    EXPECT_EQ(text_of(tile.box(0)), c.line_0);
    // The small cell splits the title over boxes 0 and 1. In the wide cell the whole title is in
    // box 0 and box 1 is recognised by its zero width, not by its hidden flag.
    if (c.layout == kLargeTilesLayout) {
      EXPECT_EQ(text_of(tile.box(1)), c.line_1);
    } else {
      EXPECT_EQ(tile.box(1).rect().w, 0);  // not shown in the wide cell
    }
    EXPECT_EQ(shown(tile.box(2)), c.value);
  }
}

// Box 0 holds the title, boxes 1 to 3 the row labels, and boxes 4 to 6 the figures of A, B and the
// field in that order.
TEST_F(FieldInfoTileTest, CombinedAcresShowAllThreeCountersAndOpenTheDetails) {
  DashboardCombinedAcres tile;
  post_counters(12.5, 40.0, 100.0);
  place_in_cell(tile, kLargeTilesLayout, 9);
  EXPECT_EQ(text_of(tile.box(0)), "Acres");
  EXPECT_EQ(text_of(tile.box(1)), "A:");
  EXPECT_EQ(text_of(tile.box(3)), "F:");
  EXPECT_EQ(shown(tile.box(4)), "12.5");
  EXPECT_EQ(shown(tile.box(5)), "40.0");
  EXPECT_EQ(shown(tile.box(6)), "100.0");
  post_units(1);
  // The change of units reaches the title and the figures through an update, without placing the
  // tile again: 100.0 acres becomes 40.5 hectares.
  tile.update(gui_data(), false);
  EXPECT_EQ(text_of(tile.box(0)), "Hectares");
  EXPECT_EQ(shown(tile.box(6)), "40.5");
  EXPECT_EQ(paint_in_cell(tile, kLargeTilesLayout, 9), 1);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
  release_at(tile, tile.rect().x + 10, tile.rect().y + 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{10});
}

// The test walks one tile through four situations in turn: available without a valid block, valid,
// veiled by the system mode, and unavailable. Each step builds on the records posted before it, so
// the order matters.
TEST_F(FieldInfoTileTest, WeightManagementShowsTheControlStateWhileAvailable) {
  system_info_data info{};
  info.feature_status[7] = 0x1;
  post_info(info);
  PlanterConfig config;
  config.mutable_weight_management()->set_control_enabled(true);
  config.mutable_weight_management()->set_auto_mode_enabled(false);
  post_config(config);
  GuiCpmWheelWeightBlock block{};
  // The block is posted with its present field still 0. The tile then counts as available but
  // shows dashes, although the configuration already says that control is enabled.
  post_record(GUI_DATA_IN_WEIGHT_MANAGEMENT, block);

  DashboardWeightMgmt tile;
  place_in_cell(tile, kSixTilesLayout, 6);
  EXPECT_TRUE(tile.available());
  EXPECT_EQ(text_of(tile.box(0)), "Weight Management");
  EXPECT_EQ(shown(tile.box(1)), "--");
  EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), kNeutralTileStatus);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(kNeutralTileStatus));
  // The point (22, 36) inside the tile lies in the state box. The comparison allows a small
  // difference, unlike the exact check for green further down.
  EXPECT_TRUE(near(at_in(tile, 22, 36), {128, 128, 128})) << at_in(tile, 22, 36);  // grey state box

  block.present = 1;  // the block is valid
  post_record(GUI_DATA_IN_WEIGHT_MANAGEMENT, block);
  tile.update(gui_data(), false);
  // With a valid block the configured values appear: control enabled reads "Enabled", and
  // automatic mode off reads "Manual".
  EXPECT_EQ(shown(tile.box(1)), "Enabled");
  EXPECT_EQ(shown(tile.box(2)), "Manual");
  // The surface still holds the previous picture after an update, so the tile must be painted
  // again before its pixel is read.
  paint_in_cell(tile, kSixTilesLayout, 6);
  EXPECT_EQ(at_in(tile, 22, 36), kGreenPixel);

  // Veiled in sidedress mode, but it still opens the control.
  info.system_mode = kSidedressMode;
  // The same info record is posted again with only the mode changed, so the feature bit set at the
  // start is kept. A fresh record would have cleared it.
  post_info(info);
  tile.update(gui_data(), false);
  EXPECT_FALSE(tile.enabled());
  release_at(tile, tile.rect().x + 10, tile.rect().y + 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{132});

  // Stale planting data makes it unavailable: no boxes, no release.
  post_planting_data_state(kReplayNothingRecorded);
  tile.update(gui_data(), false);
  EXPECT_FALSE(tile.available());
  EXPECT_TRUE(tile.box(0).hidden());
  EXPECT_TRUE(tile.box(2).hidden());
  release_at(tile, tile.rect().x + 10, tile.rect().y + 10);
  // The earlier 132 was already taken from the list, so an empty list here means this release
  // opened nothing.
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{});
}

// The memo tile needs no posted record: its text and its neutral status are there as soon as it is
// placed.
TEST_F(FieldInfoTileTest, MemoOpensTheNotes) {
  DashboardMemo tile;
  place_in_cell(tile, kLargeTilesLayout, 6);
  EXPECT_EQ(text_of(tile.box()), "Record\nMemo");
  EXPECT_EQ(paint_in_cell(tile, kLargeTilesLayout, 6), kNeutralTileStatus);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(kNeutralTileStatus));
  release_at(tile, tile.rect().x + 10, tile.rect().y + 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{2});
}

// Ground drive knows two states, idle and 0x80 with a countdown. The other drives know three:
// idle, 0x40 counting down, and 0x80 active without a countdown. WPRISM and KSORT share the boxes
// 2, 5 and 7.
TEST_F(FieldInfoTileTest, QuickStartShowsTheBoxOfItsDriveAndState) {
  struct Case {
    PlanterConfig_Planter::DriveSystem drive;
    uint8_t flags;
    int text_box;  // the one box besides the countdown
    bool countdown;
    const char* text;
  };
  const Case cases[] = {
      {PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0, 0, false, "Low Speed\nStart"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0x80, 3, true, "Low Speed\nStart Active"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0, 1, false, "kRotor\nQuick Start"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0x40, 4, true, "kRotor\nStarting in"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0x80, 6, false, "kRotor Quick\nStart Active"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, 0, 2, false, "kPrism Select\nQuick Start"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, 0x40, 5, true, "kPrism Select\nStarting in"},
      {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, 0x80, 7, false, "kPrism Select\nQuick Start\nActive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    post_drive_system(c.drive);
    // The time is set to now because this test looks only at which boxes are visible; the seconds
    // themselves have a test of their own.
    post_drive_flags(c.flags, clock_.monotonic_us());
    DashboardQuickStart tile(clock_);
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_FALSE(tile.box(c.text_box).hidden());
    EXPECT_EQ(text_of(tile.box(c.text_box)), c.text);
    EXPECT_EQ(tile.box(DashboardQuickStart::kCountdownBox).hidden(), !c.countdown);
    // The text boxes have the indices below kCountdownBox, so the loop covers each of them and
    // exactly one may be visible.
    for (int i = 0; i < DashboardQuickStart::kCountdownBox; ++i) {
      if (i != c.text_box) {
        EXPECT_TRUE(tile.box(i).hidden()) << i;
      }
    }
  }
  // The small cell's texts break into more lines.
  post_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM);
  post_drive_flags(0, 0);
  DashboardQuickStart tile(clock_);
  place_in_cell(tile, kLargeTilesLayout, 6);
  // The search runs over kBoxCount and so includes the countdown box. The answer 2 therefore also
  // proves that the countdown is hidden.
  EXPECT_EQ(only_shown_box(tile, DashboardQuickStart::kBoxCount), 2);
  EXPECT_EQ(text_of(tile.box(2)), "kPrism\nSelect\nQuick\nStart");
}

// For ground drive the posted time is the start and the countdown shows what is left of the run.
// For kRotor it is the end, so 4.5 s ahead reads "4 sec". Once the time has run out both stay at
// "0 sec" and do not go negative.
TEST_F(FieldInfoTileTest, QuickStartCountsTheSecondsOfItsStart) {
  struct Case {
    const char* name;
    PlanterConfig_Planter::DriveSystem drive;
    uint8_t flags;
    int64_t quick_start_offset_us;  // from now
    const char* countdown;
  };
  const Case cases[] = {
      {"low speed start 3.2 s ago", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0x80, -3'200'000, "5 sec"},
      {"low speed start 9 s ago", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0x80, -9'000'000, "0 sec"},
      {"kRotor ends in 4.5 s", PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0x40, 4'500'000, "4 sec"},
      {"kRotor ended 2 s ago", PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0x40, -2'000'000, "0 sec"},
      {"a time far in the past", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0x80, INT64_MIN / 2, "0 sec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_drive_system(c.drive);
    const int64_t now = clock_.monotonic_us();
    // INT64_MIN / 2 in the table is only a marker: it is replaced by INT64_MIN itself and not
    // added to now. The distance from that value to a clock at or above 0 does not fit in 64
    // signed bits, yet the tile must show "0 sec".
    post_drive_flags(c.flags, c.quick_start_offset_us == INT64_MIN / 2 ? INT64_MIN : now + c.quick_start_offset_us);
    DashboardQuickStart tile(clock_);
    place_in_cell(tile, kSixTilesLayout, 6);
    EXPECT_EQ(shown(tile.box(DashboardQuickStart::kCountdownBox)), c.countdown);
  }
}

TEST_F(FieldInfoTileTest, QuickStartBlinksYellowWhileActive) {
  post_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  post_drive_flags(0x80, clock_.monotonic_us());
  DashboardQuickStart tile(clock_);
  place_in_cell(tile, kSixTilesLayout, 6);
  // Status 4 belongs to blink phase 1. In the other phase the expectations below would not apply,
  // so the test stops here.
  ASSERT_EQ(gui_data()->blink_phase_slow(), 1);
  EXPECT_EQ(tile.status(), 4);
  EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), 4);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(4));
  // With the flags cleared an update alone brings the tile back to status 1, in the same blink
  // phase.
  post_drive_flags(0, 0);
  tile.update(gui_data(), false);
  EXPECT_EQ(tile.status(), 1);
  EXPECT_EQ(paint_in_cell(tile, kSixTilesLayout, 6), 1);
  EXPECT_EQ(at_in(tile, 1, 1), status_pixel(1));
}

// A release sends one command that depends on the state: begin when idle, cancel while counting
// down or active. A running low speed start is the exception and sends nothing.
TEST_F(FieldInfoTileTest, QuickStartReleaseBeginsOrCancels) {
  struct Case {
    const char* name;
    PlanterConfig_Planter::DriveSystem drive;
    uint8_t flags;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {"kRotor counting down", PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0x40, {-1}},
      {"kPrism Select active", PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, 0x80, {-1}},
      {"kRotor idle", PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 0, {1}},
      {"ground drive idle", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0, {1}},
      {"low speed start running", PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 0x80, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_drive_system(c.drive);
    post_drive_flags(c.flags, clock_.monotonic_us());
    DashboardQuickStart tile(clock_);
    place_in_cell(tile, kSixTilesLayout, 6);
    release_at(tile, tile.rect().x + 10, tile.rect().y + 10);
    // Taking the commands also empties the inbox, so each case sees only what its own release
    // sent.
    EXPECT_EQ(take_quick_start_commands(), c.commands);
    EXPECT_EQ(windows_.take_windows(), std::vector<int>{});
  }
}

}  // namespace
}  // namespace Gui::test
