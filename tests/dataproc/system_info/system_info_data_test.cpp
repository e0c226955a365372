// The system information record: publication only on change, the season
// packet, the identity hand-over and the setters' refusals and effects.
#include "dataproc/system_info/system_info_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "dataproc/system_info/recording_system_info_effects.h"
#include "dataproc/system_info/system_info_shared.h"
#include "options/options.h"
#include "platform/local_time.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

// The effects member resets the global record and its publication state before and after each
// test, so no test depends on the order they run in.
class SystemInfoDataTest : public ::testing::Test {
 protected:
  // Drops log lines left by earlier tests; the demo mode test compares the complete list of lines
  // and would fail on leftovers.
  SystemInfoDataTest() { take_log_lines(); }

  // Noon local time of the date, in µs.
  static int64_t system_info_noon_us(int year, int month, int day) {
    struct tm date {};
    // struct tm counts years from 1900 and months from 0, but days from 1: 15 January 2017 becomes
    // 117, 0, 15.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    // A negative value leaves it to the time library to work out whether daylight saving applies
    // on that date.
    date.tm_isdst = -1;
    return static_cast<int64_t>(local_time_value(date)) * 1000000;
  }

  RecordingSystemInfoEffects effects_;
  // A reference to the one global record, not a copy: tests write members directly, and such
  // writes stay unseen by the shared readers until publish().
  system_info_data& record_ = system_info();
};

TEST_F(SystemInfoDataTest, PublishesACopyOnlyWhenSomethingChanged) {
  record_.planting = 1;
  EXPECT_TRUE(record_.publish());
  EXPECT_FALSE(record_.publish());
  ASSERT_EQ(effects_.gui_copies.size(), 1u);
  EXPECT_EQ(effects_.gui_copies[0].planting, 1);
  EXPECT_EQ(system_info_shared_copy().planting, 1);

  // A change at the far end of the record must be noticed too, which a comparison that stops short
  // would miss.
  record_.srm_packet_stats[kSystemInfoSrms - 1][1] = 5;  // the record's last word
  EXPECT_TRUE(record_.publish());
  EXPECT_EQ(effects_.gui_copies.size(), 2u);
  EXPECT_EQ(system_info_shared_copy().srm_packet_stats[kSystemInfoSrms - 1][1], 5);
}

TEST_F(SystemInfoDataTest, SharedReadersSeeOnlyThePublishedRecord) {
  record_.system_mode = 2;
  record_.flags = 0x01;
  record_.system_status = 2;
  record_.planting_season = 2016;
  record_.storage_used_percent = 91.5f;
  // The members above are already set in the record, but the shared readers still answer from the
  // last published state.
  EXPECT_EQ(shared_system_mode(), 0);
  EXPECT_FALSE(shared_demo_mode());
  record_.publish();
  // Written after the publish, so shared_system_status() must go on giving 2.
  record_.system_status = 1;  // not yet published
  EXPECT_EQ(shared_system_mode(), 2);
  EXPECT_TRUE(shared_demo_mode());
  EXPECT_EQ(shared_system_status(), 2);
  EXPECT_EQ(shared_planting_season(), 2016);
  EXPECT_FLOAT_EQ(shared_storage_used_percent(), 91.5f);
}

TEST_F(SystemInfoDataTest, SendsANewSeasonOnceAndASeasonOfZeroNever) {
  record_.planting = 1;
  record_.publish();
  EXPECT_TRUE(effects_.calls.empty());
  record_.planting_season = 2017;
  record_.publish();
  record_.publish();
  // Going back to 0 changes the record and so is published, but it adds no season line.
  record_.planting_season = 0;
  record_.publish();
  EXPECT_EQ(effects_.calls, std::vector<std::string>{"season 2017"});
}

TEST_F(SystemInfoDataTest, RetriesARefusedIdentityAndOnlyRemembersItWhenTheLogIsOff) {
  effects_.identity_accepted = false;
  record_.serial_number = 77;
  record_.publish();
  effects_.identity_accepted = true;
  // Planting is flipped before each further publish so that the record differs every time. The
  // refused identity is handed over again here; once accepted, the third publish adds no line,
  // which leaves two in all.
  record_.planting = 1;
  record_.publish();
  record_.planting = 0;
  record_.publish();
  EXPECT_EQ(effects_.calls, (std::vector<std::string>{"identity 0 77", "identity 0 77"}));

  // The recording effects answer system_log_disabled() from this option. With it set, the new
  // serial number 78 is not handed over, neither at once nor at the following publish.
  const ScopedOption log_off(opt::disable_system_log, 1);
  effects_.calls.clear();
  record_.serial_number = 78;
  record_.publish();
  record_.planting = 1;
  record_.publish();
  EXPECT_TRUE(effects_.calls.empty());
}

TEST_F(SystemInfoDataTest, SystemModeAboveFourOrUnchangedIsRefused) {
  EXPECT_FALSE(record_.set_system_mode(5));
  // Mode 0 is accepted when it is a change, as the next test shows; here it is refused because the
  // reset record already holds it.
  EXPECT_FALSE(record_.set_system_mode(0));
  EXPECT_TRUE(effects_.gui_copies.empty());
  EXPECT_TRUE(effects_.calls.empty());
  EXPECT_EQ(record_.system_mode, 0);
}

TEST_F(SystemInfoDataTest, LeavingSidedressModeClearsItsPlantingAndRestartsTheTimer) {
  effects_.now = 1000;
  ASSERT_TRUE(record_.set_system_mode(2));
  record_.set_sidedress_planting(1);
  // The timer started at 1000 µs, so 3,001,000 - 1,000 = 3,000,000 µs gives 3 seconds.
  EXPECT_EQ(record_.sidedress_seconds(3001000), 3.0f);
  effects_.now = 9000;
  // Leaving mode 2 clears the planting flag without a call to set_sidedress_planting(), and the
  // timer start moves to the current 9000.
  ASSERT_TRUE(record_.set_system_mode(0));
  EXPECT_EQ(record_.sidedress_planting, 0);
  EXPECT_EQ(record_.sidedress_timer_start_us, 9000);
  EXPECT_EQ(effects_.calls, (std::vector<std::string>{"mode 2", "mode 0"}));
  EXPECT_EQ(system_info_shared_copy().system_mode, 0);
}

TEST_F(SystemInfoDataTest, SidedressTimerKeepsRunningWhileTheFlagStaysSet) {
  effects_.now = 100;
  record_.set_sidedress_planting(1);
  effects_.now = 200;
  // 1 and 3 both count as set, so this is no transition and the start stays at 100. Going to 0
  // below is one, and it restarts the timer at the clock's 200.
  record_.set_sidedress_planting(3);
  EXPECT_EQ(record_.sidedress_timer_start_us, 100);
  record_.set_sidedress_planting(0);
  EXPECT_EQ(record_.sidedress_timer_start_us, 200);
}

TEST_F(SystemInfoDataTest, DemoModeCannotBeSwitchedOnInTestStandMode) {
  // Written directly, because set_system_mode() would add a mode line and a GUI copy to what the
  // test expects to be empty.
  record_.system_mode = 4;
  EXPECT_FALSE(record_.set_demo_mode(1));
  EXPECT_FALSE(record_.demo_mode());
  EXPECT_TRUE(effects_.calls.empty());
  EXPECT_TRUE(effects_.gui_copies.empty());
  // The request is logged before it is refused, so the line appears although nothing else
  // happened.
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Changing demo mode to 1"});

  record_.system_mode = 0;
  EXPECT_TRUE(record_.set_demo_mode(1));
  EXPECT_TRUE(record_.demo_mode());
  EXPECT_EQ(effects_.calls, (std::vector<std::string>{"sim 1", "demo 1"}));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
}

// Sidedress display mode turns demo mode on and Planting off again: the
// simulation mode the data communication thread gets follows the demo flag
// only where simulation is not forced.
TEST_F(SystemInfoDataTest, LeavingDemoModeKeepsAForcedSimulationOn) {
  struct Case {
    int sim;
    std::vector<std::string> calls;
  };
  // Switching demo mode off sends sim 0 in the first case but sim 1 in the second, where the
  // option forces simulation. The demo line follows the flag in both, and it comes after the sim
  // line.
  const Case cases[] = {{0, {"sim 1", "demo 1", "sim 0", "demo 0"}}, {1, {"sim 1", "demo 1", "sim 1", "demo 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sim);
    const ScopedOption forced(opt::sim, c.sim);
    effects_.calls.clear();
    ASSERT_TRUE(record_.set_demo_mode(1));
    ASSERT_TRUE(record_.set_demo_mode(0));
    EXPECT_EQ(effects_.calls, c.calls);
    EXPECT_FALSE(record_.demo_mode());
  }
}

TEST_F(SystemInfoDataTest, PublishesAChangeAnywhereInTheRecordOnce) {
  record_.rows[kSystemInfoRows - 1].category_levels[2] = 6;
  EXPECT_TRUE(record_.publish());
  EXPECT_FALSE(record_.publish());
  // Even the spare member counts as part of the record, so a change to it alone is published.
  record_.companion.spare = 1;
  EXPECT_TRUE(record_.publish());
  ASSERT_EQ(effects_.gui_copies.size(), 2u);
  EXPECT_EQ(std::memcmp(&effects_.gui_copies[1], &record_, sizeof(system_info_data)), 0);
}

TEST_F(SystemInfoDataTest, OnlyTheUpdatingStatusKeepsTheUpdatingFlags) {
  struct StatusCase {
    int status;
    int32_t rum_updating;
    uint8_t glimora_updating;
    int16_t planting;
  };
  // Status 1 keeps both updating flags, the other values clear them, and 0 clears planting as
  // well. Status 7 shows that a value outside the usual ones is stored and treated like 2.
  const std::vector<StatusCase> cases = {{1, 1, 1, 1}, {2, 0, 0, 1}, {0, 0, 0, 0}, {7, 0, 0, 1}};
  for (const StatusCase& c : cases) {
    // Setting a status equal to the current one returns false, so each case starts from a value
    // that none of them uses.
    record_.system_status = -1;
    record_.rum_updating = 1;
    record_.glimora_updating = 1;
    record_.planting = 1;
    EXPECT_TRUE(record_.set_system_status(c.status)) << c.status;
    EXPECT_EQ(record_.rum_updating, c.rum_updating) << c.status;
    EXPECT_EQ(record_.glimora_updating, c.glimora_updating) << c.status;
    EXPECT_EQ(record_.planting, c.planting) << c.status;
    EXPECT_EQ(effects_.gui_copies.back().system_status, c.status);
  }
}

TEST_F(SystemInfoDataTest, TheModeObserverHearsOfEveryChangedMode) {
  class CountingObserver final : public SystemModeObserver {
   public:
    void system_mode_changed() override { ++changes; }
    int changes = 0;
  } observer;
  set_system_mode_observer(&observer);
  record_.set_system_mode(2);
  record_.set_system_mode(2);
  record_.set_system_mode(5);
  record_.set_system_mode(4);
  // The observer is a local object and must be unregistered before it goes out of scope. The
  // change to mode 0 that follows is therefore not counted: only 0 to 2 and 2 to 4 are, as the
  // repeated 2 and the refused 5 change nothing.
  set_system_mode_observer(nullptr);
  record_.set_system_mode(0);
  EXPECT_EQ(observer.changes, 2);
}

TEST_F(SystemInfoDataTest, StatusZeroClearsPlanting) {
  record_.system_status = 2;
  record_.planting = 1;
  record_.publish();
  EXPECT_FALSE(record_.set_system_status(2));
  EXPECT_TRUE(record_.set_system_status(0));
  EXPECT_EQ(record_.planting, 0);
  // One copy comes from the explicit publish and one from the change to status 0, which publishes
  // by itself; the unchanged status 2 adds none.
  ASSERT_EQ(effects_.gui_copies.size(), 2u);
  EXPECT_EQ(effects_.gui_copies[1].planting, 0);
}

TEST_F(SystemInfoDataTest, KvSerialNumberOutsideItsRangeChangesNothing) {
  // Both refused numbers lie just outside the range, 9,800,000 to 9,899,999, whose upper end is
  // accepted below.
  EXPECT_FALSE(record_.set_kv_serial_number(9900000));
  EXPECT_FALSE(record_.set_kv_serial_number(9799999));
  EXPECT_EQ(record_.kv_serial_number, 0u);
  EXPECT_TRUE(effects_.calls.empty());
  EXPECT_TRUE(record_.set_kv_serial_number(9899999));
  EXPECT_EQ(effects_.calls, std::vector<std::string>{"kv 9899999"});
}

TEST_F(SystemInfoDataTest, SeasonFollowsTheStartMonth) {
  const int64_t january = system_info_noon_us(2017, 1, 15);
  EXPECT_EQ(system_info_data::season_of_time(january), 2017);
  effects_.start_month = 3;
  EXPECT_EQ(system_info_data::season_of_time(january), 2016);
  EXPECT_EQ(system_info_data::season_of_time(system_info_noon_us(2017, 3, 1)), 2017);

  struct SeasonCase {
    uint32_t start_month;
    int month;
    int32_t season;
  };
  // A month before the start month belongs to the previous year's season: February with a March
  // start gives 2016, while March and December give 2017.
  const std::vector<SeasonCase> months = {{3, 2, 2016}, {3, 3, 2017}, {3, 12, 2017}, {1, 1, 2017}, {12, 11, 2016}};
  for (const SeasonCase& c : months) {
    effects_.start_month = c.start_month;
    EXPECT_EQ(system_info_data::season_of_month(c.month, 2017), c.season) << c.start_month << " " << c.month;
  }

  effects_.start_month = 3;
  // update_planting_season() reads the wall clock: January 2017 with a March start is season 2016,
  // and the second call finds it already stored.
  effects_.wall = january;
  EXPECT_TRUE(record_.update_planting_season());
  EXPECT_FALSE(record_.update_planting_season());
  EXPECT_EQ(record_.planting_season, 2016);
}

TEST_F(SystemInfoDataTest, CanStatisticsSumTheGroupsFirstTwoValues) {
  // Each result is ten times the sum, rounded to a whole number: 3.04 gives 30, 0.75 gives 7.5 and
  // so 8, and 15 gives 150. The 9.0 in third place must not count, and a group index outside 0 to
  // 2 yields 0.
  record_.can_stats = {{{1.04f, 2.0f, 9.0f}, {0.5f, 0.25f, 9.0f}, {7.0f, 8.0f, 9.0f}}};
  EXPECT_EQ(record_.can_stat(0), 30);
  EXPECT_EQ(record_.can_stat(1), 8);
  EXPECT_EQ(record_.can_stat(2), 150);
  EXPECT_EQ(record_.can_stat(3), 0);
  EXPECT_EQ(record_.can_stat(-1), 0);
}

}  // namespace
