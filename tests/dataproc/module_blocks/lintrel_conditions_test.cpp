// The condition-driven Lintrel events of the periodic step, on a clock the
// test moves: module presence and conflict, the lift switch, the height
// band, communication errors, the orientation latch, the unconfigured
// motor, and the drive counts and active rows of the block.
#include "dataproc/module_blocks/lintrel_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "dataproc/module_blocks/lintrel_fixture.h"

namespace {

using lintrel_fixture::lnm_data_packet;
using lintrel_fixture::lnm_put_word;
using lintrel_fixture::LnmPosted;
using Planter = veltrin::config::PlanterConfig_Planter;
using Section = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Adds a way to give module 0 new data. A condition is judged in the periodic step, so a test sets
// its inputs, lets time pass with step_after and then reads the state of an event by module and
// number.
class LintrelConditionsTest : public lintrel_fixture::LintrelBlockTest {
 protected:
  // Module 0's lift flag and height (percent), as its data packet gives them.
  void module_data(bool lifted, float height = 0.0f, float z_accel = 50.0f) {
    auto packet = lnm_data_packet(0, ThreadComm::kSvDataControlFresh | ThreadComm::kSvData50HzFresh);
    packet.hz50[Comm::lnm_hz50::kFlags] = lifted ? Comm::lnm_hz50::kLifted : 0;
    lnm_put_word(packet.control, Comm::lnm_control::kHeight, static_cast<uint16_t>(height * 100.0f));
    // Reverses the block's scaling, which takes 35 off: the default 50 becomes 8500. The value
    // must be at least -35, because the word is unsigned.
    lnm_put_word(packet.hz50, Comm::lnm_hz50::kZAccel, static_cast<uint16_t>((z_accel + 35.0f) * 100.0f));
    block_.update_lintrel_block(packet);
  }
};

// A lost module raises event 701 for itself. An active second module beside an inactive first one
// raises 780, and does so for module 0; a lost first module is no conflict, as the second row
// shows.
TEST_F(LintrelConditionsTest, ALostModuleIsNotPresentAndASecondModuleAloneConflicts) {
  const struct {
    uint8_t first;
    uint8_t second;
    uint8_t not_present_0;
    uint8_t not_present_1;
    uint8_t conflict;
  } cases[] = {{PERIPH_ACTIVE, PERIPH_ACTIVE, 0, 0, 0}, {PERIPH_LOST, PERIPH_ACTIVE, 1, 0, 0},
               {PERIPH_ACTIVE, PERIPH_LOST, 0, 1, 0},   {PERIPH_INACTIVE, PERIPH_ACTIVE, 0, 0, 1},
               {PERIPH_INACTIVE, PERIPH_LOST, 0, 1, 0}, {PERIPH_ACTIVE, PERIPH_ACTIVE, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.first} << "/" << int{c.second});
    info_.lnm[0].periph_state = c.first;
    info_.lnm[1].periph_state = c.second;
    step_after(200'000);
    EXPECT_EQ(state(0, 701), c.not_present_0);
    EXPECT_EQ(state(1, 701), c.not_present_1);
    EXPECT_EQ(state(0, 780), c.conflict);
    EXPECT_EQ(state(1, 780), 0);
  }
  // The last row ends what the earlier rows started, each once.
  const std::vector<LnmPosted> posted = take_posted();
  // Module 1 is lost in the third and fifth rows and back, or no longer lost, in the fourth and
  // sixth, so its event ends twice.
  EXPECT_EQ(std::count(posted.begin(), posted.end(), LnmPosted{701, 1, false, 1}), 2);
  EXPECT_EQ(std::count(posted.begin(), posted.end(), LnmPosted{780, 0, true, 1}), 1);
}

class LintrelLiftSwitchTest : public LintrelConditionsTest {
 protected:
  LintrelLiftSwitchTest() {
    info_.lnm[0].periph_state = PERIPH_ACTIVE;
    info_.planting = 1;
    // At this speed the orientation check stays quiet, so its event cannot mix with the posts
    // compared below.
    speed_.ground_speed = 5.0f;  // no orientation check
  }
};

TEST_F(LintrelLiftSwitchTest, ALiftedSwitchWhilePlantingIsReportedAfterThirtySeconds) {
  module_data(true);
  // Lets the block see the lifted switch and start its wait; the times below count from this step.
  step_after(0);
  // Exactly 30 s is not enough: the wait must be exceeded, which the single microsecond after it
  // does.
  step_after(30'000'000);
  EXPECT_EQ(state(0, 786), 0);
  step_after(1);
  EXPECT_EQ(state(0, 786), 1);
  EXPECT_EQ(take_posted(), (std::vector<LnmPosted>{{786, 0, true, 1}}));
  // Lowered again, the state waits more than 45 s before it ends.
  module_data(false);
  step_after(0);
  step_after(45'000'000);
  EXPECT_EQ(state(0, 786), 1);
  step_after(1);
  EXPECT_EQ(state(0, 786), 0);
}

TEST_F(LintrelLiftSwitchTest, TheSwitchIsNotSuspectedOutsideItsSituation) {
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and get the state to
    // change as arguments.
    void (*change)(system_info_data&, vr_drive_state_t&);
  } cases[] = {
      {"not planting", [](system_info_data& info, vr_drive_state_t&) { info.planting = 0; }},
      {"module not active", [](system_info_data& info, vr_drive_state_t&) { info.lnm[0].periph_state = PERIPH_LOST; }},
      {"demo", [](system_info_data& info, vr_drive_state_t&) { info.flags |= 1; }},
      {"variable-rate flag",
       [](system_info_data&, vr_drive_state_t& drives) { drives.report_flags = kVrAutoloadActive; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from clean inputs and spoils just one of them, so a state that stays 0 can
    // be put down to that one.
    info_ = {};
    info_.lnm[0].periph_state = PERIPH_ACTIVE;
    info_.planting = 1;
    drives_ = {};
    c.change(info_, drives_);
    module_data(true);
    // The second argument forces a restart, so waiting time from the case before does not count.
    step_after(1, 1);
    // Together 40 s, well past the 30 s after which the switch would be reported in the right
    // situation.
    for (int i = 0; i < 4; ++i) step_after(10'000'000);
    EXPECT_EQ(state(0, 786), 0);
  }
}

TEST_F(LintrelLiftSwitchTest, AResetOrFieldChangeEndsTheStateAndRestartsTheWait) {
  module_data(true);
  step_after(0);
  step_after(30'000'001);
  ASSERT_EQ(state(0, 786), 1);
  clock_.advance_us(200'000);
  // The forced step ends the state at once, without the 45 s it takes after the switch is lowered,
  // and although the switch still reads lifted.
  block_.lintrel_event_step(0, 1);
  EXPECT_EQ(state(0, 786), 0);
  step_after(200'000);
  // Counted from the step before, this makes 29 s; the next one brings it to 30.000001 s, just
  // past the limit.
  step_after(29'000'000);
  EXPECT_EQ(state(0, 786), 0);
  step_after(1'000'001);
  EXPECT_EQ(state(0, 786), 1);
}

// The band runs from 5 below the smaller limit to 5 above the larger one, here 20 - 5 to 60 + 5,
// so 64 is inside and 66 outside.
TEST_F(LintrelConditionsTest, AHeightOutsideTheBandForMoreThanTenSecondsStaysReported) {
  config().mutable_sensors()->mutable_lift()->set_lowered_percentage(60.0f);
  config().mutable_sensors()->mutable_lift()->set_lifted_percentage(20.0f);
  // Inside 15 to 65 nothing happens; a short excursion is forgotten.
  module_data(false, 64.0f);
  step_after(0);
  step_after(20'000'000);
  module_data(false, 66.0f);
  step_after(0);
  // 9.8 s outside, then back to 40 before the 10 s are over. If that time were kept, the excursion
  // to 14 would be reported early.
  step_after(9'800'000);
  module_data(false, 40.0f);
  step_after(200'000);
  module_data(false, 14.0f);
  step_after(0);
  step_after(10'000'000);
  EXPECT_EQ(state(0, 787), 0);
  step_after(1);
  EXPECT_EQ(state(0, 787), 1);
  module_data(false, 40.0f);
  // Neither a minute inside the band nor a forced restart ends this state once it is reported.
  step_after(60'000'000, 1);
  EXPECT_EQ(state(0, 787), 1);
}

TEST_F(LintrelConditionsTest, HighCommunicationErrorsAreReportedAfterTwoMinutes) {
  info_.lnm[0].periph_state = PERIPH_ACTIVE;
  info_.lnm[1].periph_state = PERIPH_INACTIVE;
  // The first two figures are added; the third, 99, does not count.
  info_.can_stats[0] = {10.0f, 5.6f, 99.0f};  // 15.6 rounds to 16
  step_after(0);
  // Exactly two minutes is still too short; the next microsecond reports the errors.
  step_after(120'000'000);
  EXPECT_EQ(state(0, 775), 0);
  step_after(1);
  EXPECT_EQ(state(0, 775), 1);
  EXPECT_EQ(state(1, 775), 0);
  const struct {
    float errors;
    uint8_t state;
  } falling[] = {{12.0f, 1}, {7.0f, 1}, {6.4f, 0}, {16.0f, 0}};
  // The state ends at a lower level than the one that starts it: 12.0 and 7.0 keep it, and 6.4,
  // rounded to 6, ends it. Back at 16.0 it stays off, because the two minutes have to pass again.
  for (const auto& c : falling) {
    SCOPED_TRACE(c.errors);
    info_.can_stats[0] = {c.errors, 0.0f, 0.0f};
    step_after(200'000);
    EXPECT_EQ(state(0, 775), c.state);
  }
}

class LintrelOrientationConditionTest : public LintrelConditionsTest {
 protected:
  LintrelOrientationConditionTest() {
    info_.lnm[0].periph_state = PERIPH_ACTIVE;
    config().mutable_lintrel()->set_orientation(veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_LEFT);
    // Slow enough for the orientation to be judged; the tests raise the speed to 5 to stop that.
    speed_.ground_speed = 0.5f;
  }
  // Steps for five seconds.
  void settle() {
    // The first step starts the wait and the second completes it. Exactly 5 s is enough here,
    // unlike the lift switch and height waits, which must be exceeded.
    step_after(200'000);
    step_after(5'000'000);
  }
};

// The sign of the expected Z force depends on the orientation: facing up it must reach about 20,
// so 19 is wrong and 21 right; facing down the same holds at -20. An undefined orientation is
// reported even at 90.
TEST_F(LintrelOrientationConditionTest, TheAxisOfTheOrientationDecidesAfterFiveSeconds) {
  const struct {
    veltrin::config::PlanterConfig_Lintrel::ModuleOrientation orientation;
    float z_accel;
    uint8_t state;
  } cases[] = {
      {veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_REAR, 19.0f, 1},
      {veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_REAR, 21.0f, 0},
      {veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_LEFT, -19.0f, 1},
      {veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_DOWN_LEFT, -21.0f, 0},
      {veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_UNDEFINED, 90.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orientation << " " << c.z_accel);
    config().mutable_lintrel()->set_orientation(c.orientation);
    module_data(false, 0.0f, c.z_accel);
    // The forced step also lifts the latch that would keep the state from rising again after an
    // earlier case.
    step_after(200'000, 1);  // a fresh start
    step_after(200'000);
    step_after(4'999'999);
    EXPECT_EQ(state(0, 744), 0);
    step_after(1);
    EXPECT_EQ(state(0, 744), c.state);
  }
}

TEST_F(LintrelOrientationConditionTest, OnceReportedItRisesAgainOnlyAfterAForce) {
  module_data(false, 0.0f, 10.0f);
  settle();
  ASSERT_EQ(state(0, 744), 1);
  speed_.ground_speed = 5.0f;
  settle();
  ASSERT_EQ(state(0, 744), 0);
  speed_.ground_speed = 0.5f;
  // The axis is still wrong and the speed low again for two full waits, but the state was reported
  // once and needs the forced step to come back.
  settle();
  settle();
  EXPECT_EQ(state(0, 744), 0);
  step_after(200'000, 1);
  settle();
  EXPECT_EQ(state(0, 744), 1);
}

TEST_F(LintrelOrientationConditionTest, DemoModeAndAnInactiveModule) {
  module_data(false, 0.0f, 10.0f);
  settle();
  ASSERT_EQ(state(0, 744), 1);
  // With the module lost, the speed that would otherwise end the state changes nothing.
  info_.lnm[0].periph_state = PERIPH_LOST;  // keeps the state
  speed_.ground_speed = 5.0f;
  settle();
  EXPECT_EQ(state(0, 744), 1);
  // Demo mode wins over that: the state goes to false although the module is still lost.
  info_.flags |= 1;  // demo: false
  settle();
  EXPECT_EQ(state(0, 744), 0);
}

class LintrelMotorTest : public LintrelConditionsTest {
 protected:
  // Sets up everything the motor check asks for: a hydraulic planter, six drive sections and
  // system status 2. The tests then take away one of these at a time.
  LintrelMotorTest() {
    config().mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_HYDRAULIC);
    for (int i = 0; i < 6; ++i) config().mutable_variable_rate()->add_planting_drive_section();
    info_.system_status = 2;
  }
  void motor_present(int record, uint8_t configured_state) {
    drives_.drive[static_cast<std::size_t>(record)].section_state = configured_state;
    // The fresh tank status is what makes a motor count as present, whatever its section state.
    drives_.drive[static_cast<std::size_t>(record)].tank[0].status = kVrTankFresh;
  }
};

// Record 0 has a section state and is skipped. Records 4 and 5 have none, but just the first is
// reported, under module 1, since each module has three drive records.
TEST_F(LintrelMotorTest, AnUnconfiguredMotorIsReportedOncePerRunForTheFirstRecord) {
  motor_present(0, Section::VR_DRIVE_STATE_SEEDING);
  motor_present(4, 0);
  motor_present(5, 0);
  step_after(200'000);
  EXPECT_EQ(take_posted(), (std::vector<LnmPosted>{{707, 1, true, 1}}));
  step_after(200'000);
  // Clearing the block does not allow a second report in the same run.
  block_.clear_lintrel_block();
  step_after(200'000);
  EXPECT_TRUE(take_posted().empty());
}

TEST_F(LintrelMotorTest, OnlyAReadyHydraulicPlanterWithinItsSectionsIsChecked) {
  const struct {
    const char* name;
    Planter::DriveSystem system;
    int status;
    int sections;
  } cases[] = {{"row drives", Planter::DRIVE_SYSTEM_KROTOR, 2, 6},
               {"not ready", Planter::DRIVE_SYSTEM_HYDRAULIC, 1, 6},
               {"beyond the sections", Planter::DRIVE_SYSTEM_HYDRAULIC, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    veltrin::config::PlanterConfig& planter = config();
    planter.mutable_planter()->set_drive_system(c.system);
    // The fixture has already added six sections, and without clearing them the case with four
    // would have ten.
    planter.mutable_variable_rate()->clear_planting_drive_section();
    for (int i = 0; i < c.sections; ++i) planter.mutable_variable_rate()->add_planting_drive_section();
    info_.system_status = c.status;
    motor_present(4, 0);
    step_after(200'000);
    EXPECT_TRUE(take_posted().empty());
  }
}

// The middle row is the active row at half the count: rows 2, 5 and 9 give 3 / 2 = 1, hence row 5.
// With 80 rows it is row 40, while the last row stops at 53. Active marks beyond num_rows are
// ignored, so 4 rows give 1, 2 and 3. No active row gives zeros, and so does a hydraulic drive,
// even with 16 rows. Seven enabled sections are counted as 6.
TEST_F(LintrelConditionsTest, TheBlockCarriesTheDriveCountsAndActiveRows) {
  const auto disabled = Section::VR_DRIVE_STATE_DISABLED;
  const auto seeding = Section::VR_DRIVE_STATE_SEEDING;
  const struct {
    Planter::DriveSystem system;
    int num_rows;
    std::vector<bool> row_active;  // empty: all rows
    std::vector<Section::State> sections;
    int enabled_serials;
    std::array<int, 5> expected;  // sections, serials, first, middle, last
  } cases[] = {
      {Planter::DRIVE_SYSTEM_KROTOR, 16, {}, {seeding, disabled, seeding}, 1, {2, 1, 0, 8, 15}},
      {Planter::DRIVE_SYSTEM_KSORT, 80, {}, {}, 0, {0, 0, 0, 40, 53}},
      {Planter::DRIVE_SYSTEM_WPRISM, 0, {}, {}, 0, {0, 0, 0, 0, 0}},
      {Planter::DRIVE_SYSTEM_WPRISM,
       12,
       {false, false, true, false, false, true, false, false, false, true},
       {},
       0,
       {0, 0, 2, 5, 9}},
      {Planter::DRIVE_SYSTEM_KROTOR, 4, {false, true, true, true, true, true}, {}, 0, {0, 0, 1, 2, 3}},
      {Planter::DRIVE_SYSTEM_KROTOR, 4, {false, false}, {}, 0, {0, 0, 0, 0, 0}},
      {Planter::DRIVE_SYSTEM_HYDRAULIC,
       16,
       {},
       {seeding, seeding, seeding, seeding, seeding, seeding, seeding},
       4,
       {6, 4, 0, 0, 0}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    veltrin::config::PlanterConfig& planter = config();
    // The sections, serial drives and row marks are lists that would otherwise grow from case to
    // case.
    planter.Clear();
    planter.mutable_planter()->set_drive_system(c.system);
    planter.mutable_planter()->set_num_rows(static_cast<uint32_t>(c.num_rows));
    if (!c.row_active.empty()) {
      planter.mutable_planter()->set_active_rows(veltrin::config::PlanterConfig::ACTIVE_ROWS_CUSTOM);
      for (const bool active : c.row_active) planter.mutable_planter()->add_row_active(active);
    }
    for (const auto state : c.sections) planter.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
    for (int s = 0; s < 5; ++s) {
      planter.mutable_variable_rate()->add_planting_serial_drive()->set_state(
          s < c.enabled_serials ? veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED
                                : veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED);
    }
    // The counts and rows are filled in by the periodic step, so the block is read after it.
    step_after(200'000);
    const GuiLintrelBlock& block = block_.block();
    EXPECT_EQ((std::array<int, 5>{block.active_drive_sections, block.enabled_serial_drives, block.first_active_row,
                                  block.middle_active_row, block.last_active_row}),
              c.expected);
  }
}

}  // namespace
