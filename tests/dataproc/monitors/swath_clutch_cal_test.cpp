// The swath clutch calibration's run: starting, waiting for the meters to
// load and the sensors to get ready, the time-outs and the switch check,
// and the finish that stops the reports and the planter-control run.
#include "dataproc/monitors/calibrations/swath_clutch_cal.h"

#include <gtest/gtest.h>

#include "dataproc/monitors/clutch_cal_rig.h"
#include "options/options.h"
#include "packets/gui_packets.h"

namespace {

// GoogleTest builds a new fixture for each test, so rig_ has no popups, commands or stops from an
// earlier test. The time-out table builds a separate ClutchRig per case for the same reason: its
// exact lists of popups and stops would otherwise grow from case to case.
class SwathClutchCalTest : public ::testing::Test {
 protected:
  // The option is a global that outlives the fixture, so a value left set could change the row
  // check in later tests of the same program.
  void TearDown() override { opt::disable_swath_cal_min_rows_check = 0; }
  ClutchRig rig_;
};

TEST_F(SwathClutchCalTest, AStartTurnsTheReportsSectionsAndMetersOn) {
  rig_.start();
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_WAITING_FOR_AUTOLOAD);
  EXPECT_TRUE(rig_.cal.active());
  EXPECT_EQ(rig_.links.seed_reports, std::vector<bool>{true});
  ASSERT_EQ(rig_.links.section_commands.size(), 1u);
  for (uint8_t on : rig_.links.section_commands[0]) EXPECT_EQ(on, 1);
  ASSERT_EQ(rig_.outputs.starts.size(), 1u);
  EXPECT_EQ(rig_.outputs.starts[0].id, 4);
  EXPECT_FLOAT_EQ(rig_.outputs.starts[0].speed, -1.0f);
  EXPECT_EQ(rig_.cal.status().seeding_drives, 1);
  EXPECT_EQ(rig_.outputs.gui_types.back(), GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION);
}

// The conditions are lifted one at a time on the same rig. The first call lacks initialize(), the
// second passes false as its last argument, and the third starts. The fourth must leave the
// running calibration alone, so the count of starts stays at one.
TEST_F(SwathClutchCalTest, StartsOnlyWhenInitialisedIdleAndWithDrivesOrALintrelModule) {
  rig_.cal.start_calibration(clutch_planter(), 30, true);
  EXPECT_TRUE(rig_.outputs.starts.empty()) << "before initialisation";
  rig_.cal.initialize();
  rig_.cal.start_calibration(clutch_planter(), 30, false);
  EXPECT_TRUE(rig_.outputs.starts.empty()) << "neither electric drives nor a Lintrel module";
  rig_.cal.start_calibration(clutch_planter(), 30, true);
  rig_.cal.start_calibration(clutch_planter(), 30, true);
  EXPECT_EQ(rig_.outputs.starts.size(), 1u) << "a second start while running";
}

TEST_F(SwathClutchCalTest, WithoutSwathSectionsTheRunEndsFailedWithoutStarting) {
  rig_.start(0);
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_IDLE_FAILED);
  EXPECT_FALSE(rig_.cal.active());
  EXPECT_TRUE(rig_.outputs.starts.empty());
}

TEST_F(SwathClutchCalTest, TimeOutsFailWithTheirMessageAndFinish) {
  struct Case {
    const char* name;
    std::function<void(ClutchRig&)> reach;
    int64_t limit_us;
    const char* popup;
  };
  const Case cases[] = {
      {"auto-load", [](ClutchRig&) {}, 20'000'000,
       "Error:  Calibration timed out waiting for Auto Load to finish 1.5 revolutions."},
      {"Glimora sensors", [](ClutchRig& t) { t.switches(true, true); }, 40'000'000,
       "Error:  Calibration timed out while preparing Glimora sensors."},
      {"seeds stopping",
       [](ClutchRig& t) {
         t.seeds(0);
         t.switches(true, true);
       },
       15'000'000, "Error:  Calibration timed out attempting to detect seeds stopping."},
  };
  // Each limit is exclusive: after exactly 20,000,000 us the auto-load case still waits, and one
  // microsecond more raises the popup. Ending takes two passes, because CLUTCH_CAL_FAILED turns
  // into CLUTCH_CAL_IDLE_FAILED on the next advance; by then the planter-control run is stopped
  // and the seed reports are off.
  for (const Case& c : cases) {
    ClutchRig rig;
    rig.glimora.all_prepared = 0;
    rig.start();
    c.reach(rig);
    // A pass without moving the clock lets the run settle in the state that reach() leads to, so
    // the limit is measured from that state and not from the start.
    rig.advance(0);
    const int32_t waiting = rig.cal.state();
    rig.advance(c.limit_us);
    EXPECT_EQ(rig.cal.state(), waiting) << c.name << ": not before the limit";
    EXPECT_TRUE(rig.links.popups.empty()) << c.name;
    rig.advance(1);
    EXPECT_EQ(rig.links.popups, std::vector<std::string>{c.popup}) << c.name;
    EXPECT_EQ(rig.cal.state(), CLUTCH_CAL_FAILED) << c.name;
    rig.advance(0);
    EXPECT_EQ(rig.cal.state(), CLUTCH_CAL_IDLE_FAILED) << c.name;
    EXPECT_EQ(rig.outputs.stops, std::vector<int32_t>{4}) << c.name;
    EXPECT_EQ(rig.links.seed_reports, (std::vector<bool>{true, false})) << c.name;
    EXPECT_FALSE(rig.cal.active()) << c.name;
  }
}

TEST_F(SwathClutchCalTest, LoadedMetersStartTheFirstCycleWithTheSectionsOff) {
  rig_.glimora.all_prepared = 1;
  rig_.start();
  rig_.seeds(0);
  rig_.advance(1'000'000);
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_WAITING_FOR_AUTOLOAD) << "held but not loaded";
  rig_.switches(true, true);
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_WAITING_FOR_STOP);
  EXPECT_EQ(rig_.cal.cycle_count(), 1);
  // Entry 0 is the all-on command sent by the start, so the command that begins the cycle is entry
  // 1.
  ASSERT_EQ(rig_.links.section_commands.size(), 2u);
  const auto& off = rig_.links.section_commands[1];
  EXPECT_EQ(off[0], 0);
  EXPECT_EQ(off[1], 0);
  EXPECT_EQ(off[2], 1) << "sections beyond the configured ones stay on";
}

TEST_F(SwathClutchCalTest, ReleasingTheSwitchesOrCancellingEndsTheRun) {
  rig_.glimora.all_prepared = 1;
  rig_.start();
  rig_.seeds(0);
  rig_.switches(true, true);
  ASSERT_EQ(rig_.cal.state(), CLUTCH_CAL_WAITING_FOR_STOP);
  // One released switch is enough to cancel, even with the other still lifted. The popup comes at
  // once, and the next pass brings the run to idle.
  rig_.switches(false, true);
  EXPECT_EQ(rig_.links.popups,
            std::vector<std::string>{"Calibration canceled due to the auto-load switches not remaining lifted."});
  rig_.advance(0);
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_IDLE_FAILED);

  rig_.cal.cancel_calibration();
  EXPECT_EQ(rig_.outputs.stops.size(), 1u) << "cancelling while idle does nothing";
  rig_.cal.start_calibration(clutch_planter(), 30, true);
  // A cancel reaches the idle state by itself, with no advance in between.
  rig_.cal.cancel_calibration();
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_IDLE_FAILED);
  EXPECT_EQ(rig_.outputs.stops.size(), 2u);
}

TEST_F(SwathClutchCalTest, WithoutASeedingDriveTheMetersCountAsLoadedAfterFiveSeconds) {
  // The configuration is copied because its drive section is removed on the next line.
  auto config = std::make_shared<veltrin::config::PlanterConfig>(clutch_planter().config());
  config->mutable_variable_rate()->clear_planting_drive_section();
  rig_.glimora.all_prepared = 1;
  rig_.cal.initialize();
  rig_.seeds(0);
  rig_.cal.start_calibration({config, nullptr}, 30, true);
  // This pass begins the five-second wait. At 5,000,000 us after it the run still waits, and at
  // 5,000,001 it goes on, although no switch was reported lifted.
  rig_.advance(0);
  rig_.advance(5'000'000);
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_WAITING_FOR_AUTOLOAD);
  rig_.advance(1);
  EXPECT_EQ(rig_.cal.state(), CLUTCH_CAL_WAITING_FOR_STOP);
}

}  // namespace
