// The planter control thread's news between fixes: calibration start and
// stop rules, stale speed sources, the in-cab switch and radar, module
// presence, speed selectors and the gyro packet.
#include "dataproc/planter_control/control_inputs.h"

#include <gtest/gtest.h>

#include <string>

#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

// Checks how ControlInputState takes in each kind of news and what it derives from it: the active
// calibration, the speed sources, switch and presence flags, and motion peaks. Each test passes in
// its own times in microseconds, so the age limits can be hit exactly. News is stored first, and a
// separate call later drops what is too old or carries out a pending stop. The base time of 100 s
// leaves room to subtract the largest age used, 9 s, without going below zero.
constexpr int64_t kInputsNow = 100'000'000;

class ControlInputsTest : public CleanOptionsTest {
 protected:
  ControlInputState inputs_;
};

struct CalStartCase {
  const char* name;
  int32_t active;
  int32_t request;
  bool accepted;
  int32_t active_after;
};

// Needs no option or log handling, so it is a plain parameterized test that builds its own state
// for each case.
class ControlInputsCalStartTest : public testing::TestWithParam<CalStartCase> {};

TEST_P(ControlInputsCalStartTest, StartRules) {
  ControlInputState inputs;
  inputs.active_cal = GetParam().active;
  EXPECT_EQ(inputs.accept_start(GetParam().request), GetParam().accepted);
  EXPECT_EQ(inputs.active_cal, GetParam().active_after);
}

// A start is accepted when nothing is active, when the same id is already active, or when 2
// replaces 1. In the other cases here it is dropped and the active id stays.
INSTANTIATE_TEST_SUITE_P(Requests, ControlInputsCalStartTest,
                         testing::Values(CalStartCase{"none_active", 0, 5, true, 5},
                                         CalStartCase{"same_id_continues", 5, 5, true, 5},
                                         CalStartCase{"two_replaces_one", 1, 2, true, 2},
                                         CalStartCase{"three_over_one_dropped", 1, 3, false, 1},
                                         CalStartCase{"one_over_two_dropped", 2, 1, false, 2},
                                         CalStartCase{"any_over_other_dropped", 23, 4, false, 23}),
                         [](const testing::TestParamInfo<CalStartCase>& param_info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // use only letters, digits and underscores.
                           return std::string(param_info.param.name);
                         });

// A stop takes two steps: request_stop records it only if its id is active, and take_due_stop
// later returns the id and clears the active calibration. A return of 0 means that nothing is due.
TEST_F(ControlInputsTest, StopOfAnIdNotActiveChangesNothing) {
  ASSERT_TRUE(inputs_.accept_start(5));
  inputs_.request_stop(6);
  EXPECT_EQ(inputs_.pending_stop, 0);
  EXPECT_EQ(inputs_.take_due_stop(false), 0);
  EXPECT_EQ(inputs_.active_cal, 5);

  inputs_.request_stop(5);
  EXPECT_EQ(inputs_.take_due_stop(false), 5);
  EXPECT_EQ(inputs_.active_cal, 0);
  EXPECT_EQ(inputs_.take_due_stop(false), 0);  // carried out once
}

TEST_F(ControlInputsTest, StopOf23WaitsWhileAutoloadRuns) {
  ASSERT_TRUE(inputs_.accept_start(23));
  inputs_.request_stop(23);
  // The stop stays pending rather than being lost, so the same request is carried out on the first
  // call after auto-load ends.
  EXPECT_EQ(inputs_.take_due_stop(true), 0);
  EXPECT_EQ(inputs_.active_cal, 23);
  EXPECT_EQ(inputs_.pending_stop, 23);
  EXPECT_EQ(inputs_.take_due_stop(false), 23);
  EXPECT_EQ(inputs_.active_cal, 0);
  EXPECT_EQ(inputs_.pending_stop, 0);

  ASSERT_TRUE(inputs_.accept_start(22));  // other ids never wait
  inputs_.request_stop(22);
  EXPECT_EQ(inputs_.take_due_stop(true), 22);
}

TEST_F(ControlInputsTest, PendingStopDroppedWhenItsIdWasReplaced) {
  ASSERT_TRUE(inputs_.accept_start(1));
  inputs_.request_stop(1);
  ASSERT_TRUE(inputs_.accept_start(2));
  // The stop was meant for 1, which 2 has since replaced. Carrying it out would end the wrong
  // calibration, so it is discarded and 2 stays active.
  EXPECT_EQ(inputs_.take_due_stop(false), 0);
  EXPECT_EQ(inputs_.pending_stop, 0);
  EXPECT_EQ(inputs_.active_cal, 2);
}

// Ages are subtracted from kInputsNow to give the time stamps, so an age of -1 lies 1 us in the
// future.
struct StaleSourceCase {
  const char* name;
  int32_t source;
  int64_t radar_age_us;
  int64_t module_age_us;
  int64_t vr_data_age_us;  // negative: from the future
  int32_t source_after;
};

// Adds only the parameter interface, since ControlInputsTest already brings in the test base class
// and TestWithParam would bring in a second one.
class ControlInputsStaleTest : public ControlInputsTest, public testing::WithParamInterface<StaleSourceCase> {};

// Source 1 depends on the radar time and source 2 on the module speed time, and both also need
// fresh VR data. Exactly 4 s is still fresh, while an older or future time switches to source 0,
// which does not go stale.
TEST_P(ControlInputsStaleTest, LintrelSourceFallsBackToGpsOnce) {
  const StaleSourceCase& c = GetParam();
  ScopedOption gps_log(opt::d_gps, 1);
  inputs_.take_lnm_vr_data(c.source, kInputsNow - c.vr_data_age_us);
  inputs_.radar_time_us = kInputsNow - c.radar_age_us;
  inputs_.take_lnm_module_speed(100, kInputsNow - c.module_age_us);
  inputs_.drop_stale_sources(kInputsNow);
  EXPECT_EQ(inputs_.lintrel_speed_source, c.source_after);
  const bool switched = c.source_after != c.source;
  // The source is already GPS if the first call switched it, so a second call must not log the
  // line again.
  inputs_.drop_stale_sources(kInputsNow);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Stale LNM Packet - switching LNM speed source to GPS"),
            switched ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, ControlInputsStaleTest,
    testing::Values(StaleSourceCase{"radar_fresh", 1, 3'900'000, 9'000'000, 1'000'000, 1},
                    StaleSourceCase{"radar_at_limit", 1, 4'000'000, 0, 4'000'000, 1},
                    StaleSourceCase{"radar_old", 1, 4'100'000, 0, 1'000'000, 0},
                    StaleSourceCase{"radar_from_future", 1, -1, 0, 1'000'000, 0},
                    StaleSourceCase{"radar_vr_data_old", 1, 0, 0, 4'100'000, 0},
                    StaleSourceCase{"radar_vr_data_from_future", 1, 0, 0, -1, 0},
                    StaleSourceCase{"module_uses_its_own_speed", 2, 9'000'000, 3'900'000, 1'000'000, 2},
                    StaleSourceCase{"module_old", 2, 0, 4'100'000, 1'000'000, 0},
                    StaleSourceCase{"module_vr_data_old", 2, 0, 0, 4'100'000, 0},
                    StaleSourceCase{"gps_never_stale", 0, 9'000'000, 9'000'000, 9'000'000, 0}),
    [](const testing::TestParamInfo<StaleSourceCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(ControlInputsTest, DriveSourceFallsBackToGpsAfterFourSeconds) {
  // The upper four bits are ignored: 0xF3 & 0x0F = 3.
  inputs_.take_srm_status(0xF3, kInputsNow);  // low four bits: code 3
  EXPECT_EQ(inputs_.drive_speed_source, 3);
  inputs_.drop_stale_sources(kInputsNow + 4'000'000);
  EXPECT_EQ(inputs_.drive_speed_source, 3);
  inputs_.drop_stale_sources(kInputsNow + 4'000'001);
  EXPECT_EQ(inputs_.drive_speed_source, kDriveSpeedGps);
  EXPECT_TRUE(take_log_lines().empty());  // neither d_gps nor d_detailed_log

  ScopedOption detailed(opt::d_detailed_log, 1);
  inputs_.take_srm_status(0x04, kInputsNow);
  // A status time 1 us ahead of now counts as stale, so the source falls back at once instead of
  // waiting for the clock to catch up.
  inputs_.drop_stale_sources(kInputsNow - 1);  // a status from the future
  EXPECT_EQ(inputs_.drive_speed_source, kDriveSpeedGps);
  inputs_.drop_stale_sources(kInputsNow + 9'000'000);  // already GPS: no second line
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Stale kRotor data - switching kRotor speed source to GPS"), 1);
}

ThreadComm::PlanterControlIncabStatusPacket incab_packet(int64_t time_us, float fps, int32_t valid, uint8_t switches) {
  ThreadComm::PlanterControlIncabStatusPacket packet{};
  packet.type = PLANTER_CONTROL_IN_INCAB_STATUS;
  // The packet carries time as whole seconds and a remainder, so 100'200'000 us becomes 100 s and
  // 200'000 us.
  packet.seconds = static_cast<int32_t>(time_us / 1'000'000);
  packet.microseconds = static_cast<int32_t>(time_us % 1'000'000);
  packet.radar_velocity = fps;
  packet.stable = valid;
  packet.switch_status = switches;
  return packet;
}

struct IncabSwitchCase {
  uint8_t switches;
  bool planting;
  bool master_off;
};

// 0x22 is bits 1 and 5 together, and an extra bit 0 as in 0x23 does no harm. Bit 3 (0x2A) or bit 7
// (0xA2) blocks planting, and bit 7 also reports master off, even by itself as in 0x80.
TEST_F(ControlInputsTest, PlantingSwitchNeedsBitsOneAndFiveWithoutThreeAndSeven) {
  const IncabSwitchCase cases[] = {{0x22, true, false}, {0x23, true, false},  {0x2A, false, false},
                                   {0xA2, false, true}, {0x02, false, false}, {0x20, false, false},
                                   {0x80, false, true}, {0x00, false, false}};
  for (const IncabSwitchCase& c : cases) {
    inputs_.take_incab_status(incab_packet(kInputsNow, 0.0f, 0, c.switches));
    EXPECT_EQ(inputs_.planting_switch, c.planting) << int{c.switches};
    EXPECT_EQ(inputs_.master_off, c.master_off) << int{c.switches};
  }
}

TEST_F(ControlInputsTest, IncabStatusKeepsSwitchHistoryAndValidRadar) {
  inputs_.take_incab_status(incab_packet(kInputsNow, 10.0f, 1, 0x01));
  EXPECT_EQ(inputs_.previous_switch_byte, 0x01);  // the first packet is its own predecessor
  EXPECT_TRUE(inputs_.radar_valid);
  EXPECT_NEAR(inputs_.radar_mph, 6.818182f, 1e-5);
  EXPECT_EQ(inputs_.radar_time_us, kInputsNow);

  // This invalid report updates the switch bytes and the history but keeps the last valid speed
  // and its time. 20 ft/s is 13.636 mph, so the mean over both reports is about 10.227 mph.
  inputs_.take_incab_status(incab_packet(kInputsNow + 200'000, 20.0f, 0, 0x00));
  EXPECT_EQ(inputs_.previous_switch_byte, 0x01);
  EXPECT_EQ(inputs_.switch_byte, 0x00);
  EXPECT_FALSE(inputs_.radar_valid);
  EXPECT_NEAR(inputs_.radar_mph, 6.818182f, 1e-5);  // an invalid report keeps the speed
  EXPECT_EQ(inputs_.radar_time_us, kInputsNow);
  // The history takes every report, valid or not.
  EXPECT_NEAR(inputs_.radar_history.mean(kInputsNow - 1, kInputsNow + 200'000), (6.818182 + 13.636364) / 2, 1e-4);
}

TEST_F(ControlInputsTest, SpeedConversions) {
  EXPECT_NEAR(ControlInputState::cpm_speed_mph(2235), 5.0f, 1e-3);
  EXPECT_EQ(ControlInputState::cpm_speed_mph(0), 0.0f);
  // The speed comes in hundredths of a foot per second: 1000 is 10 ft/s, and 10 * 3600 / 5280 =
  // 6.818 mph.
  inputs_.take_lnm_module_speed(1000, kInputsNow);  // 10 ft/s
  EXPECT_NEAR(inputs_.lintrel_module_mph, 6.818182f, 1e-5);
  EXPECT_EQ(inputs_.lintrel_module_us, kInputsNow);
}

// With electric drives only the drive code counts: 2 and 4 select 1, while 1 and 3 select 0.
// Without them the drive code is ignored and the Lintrel source is passed through.
TEST_F(ControlInputsTest, AlternateSpeedSelector) {
  const struct {
    int32_t drive_code;
    int32_t lintrel_source;
    bool electric;
    int32_t selector;
  } cases[] = {{2, 0, true, 1},  {4, 2, true, 1},  {1, 2, true, 0}, {3, 1, true, 0},
               {2, 0, false, 0}, {4, 1, false, 1}, {1, 2, false, 2}};
  for (const auto& c : cases) {
    inputs_.drive_speed_source = c.drive_code;
    inputs_.lintrel_speed_source = c.lintrel_source;
    EXPECT_EQ(inputs_.alternate_speed_selector(c.electric), c.selector)
        << c.drive_code << " " << c.lintrel_source << " " << c.electric;
  }
}

// The first module being active or flag 0x02 makes Lintrel present. The in-cab unit counts as
// present through lnm_any or either of flags 0x01 and 0x02, but not through the first module
// alone. The upper six flag bits have no effect, as 0xFC shows.
TEST_F(ControlInputsTest, PresenceFromPresencePacketAndControlFlags) {
  const struct {
    int32_t lnm1_active;
    int32_t lnm_any;
    uint8_t control_flags;
    bool lintrel;
    bool incab;
  } cases[] = {{0, 0, 0x00, false, false}, {1, 0, 0x00, true, false}, {0, 1, 0x00, false, true},
               {0, 0, 0x01, false, true},  {0, 0, 0x02, true, true},  {0, 0, 0xFC, false, false}};
  for (const auto& c : cases) {
    inputs_.take_lnm_presence({PLANTER_CONTROL_IN_LNM_PRESENCE, c.lnm1_active, c.lnm_any, 1});
    inputs_.take_lnm_control_flags(c.control_flags);
    // Has to follow both pieces of news, because incab_present is a stored result that this call
    // refreshes.
    inputs_.update_incab_presence();
    EXPECT_EQ(inputs_.lintrel_present(), c.lintrel) << c.lnm1_active << c.lnm_any << int{c.control_flags};
    EXPECT_EQ(inputs_.incab_present, c.incab) << c.lnm1_active << c.lnm_any << int{c.control_flags};
  }
}

TEST_F(ControlInputsTest, SpacingNewsAgesAfterOneSecond) {
  inputs_.note_spacing_news(kInputsNow);
  // Exactly one second is still fresh. News stamped later than now counts as stale.
  EXPECT_FALSE(inputs_.spacing_news_stale(kInputsNow + 1'000'000));
  EXPECT_TRUE(inputs_.spacing_news_stale(kInputsNow + 1'000'001));
  EXPECT_TRUE(inputs_.spacing_news_stale(kInputsNow - 1));
}

TEST_F(ControlInputsTest, CalHoldIsSetByAZeroFlag) {
  // The flag works in reverse: 0 sets the hold to 1, and a nonzero value such as 5 clears it.
  inputs_.take_cal_hold(0);
  EXPECT_EQ(inputs_.cal_hold, 1);
  inputs_.take_cal_hold(5);
  EXPECT_EQ(inputs_.cal_hold, 0);
}

TEST_F(ControlInputsTest, GyroPacketFeedsBothPeaksAndExpires) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  PlanterControlSrmGyroPacket packet{};
  packet.type = PLANTER_CONTROL_IN_SRM_GYRO;
  packet.yaw_a = -250;
  packet.status = 2;
  packet.valid_a = 1;
  packet.time_a = kInputsNow;
  packet.yaw_b = 40;
  packet.valid_b = 1;
  packet.time_b = kInputsNow - 1'000'000;
  inputs_.take_gyro(packet);
  packet.yaw_a = 100;
  packet.status = 3;
  // Peaks go by magnitude and keep their sign. Here -90 replaces 40, while the gyro's 100 does not
  // replace -250, whose status 2 is kept along with it.
  packet.yaw_b = -90;
  inputs_.take_gyro(packet);
  EXPECT_EQ(inputs_.gyro.peak(), -250);
  EXPECT_EQ(inputs_.gyro.status(), 2);
  EXPECT_EQ(inputs_.accel.peak(), -90);
  const auto lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 2u);
  // For the gyro the line gives the latest and peak values, then the latest and peak status,
  // followed by the valid flag and time. The accelerometer part has no status.
  EXPECT_EQ(lines[1], "PC gyro 100 -250  3 2  1 " + std::to_string(kInputsNow) + "  accel -90 -90 1 " +
                          std::to_string(kInputsNow - 1'000'000));

  // The gyro reading is 1.5 s old here and survives, but the accelerometer's is 2.5 s old and
  // expires.
  inputs_.expire_motion(kInputsNow + 1'500'000);  // the accelerometer's time is a second older
  EXPECT_TRUE(inputs_.gyro.latest_present());
  EXPECT_FALSE(inputs_.accel.latest_present());
  inputs_.restart_motion();
  // 1 is far smaller than the earlier -250, so it can only become the peak if the restart cleared
  // the old one.
  packet.yaw_a = 1;
  inputs_.take_gyro(packet);
  EXPECT_EQ(inputs_.gyro.peak(), 1);
}

}  // namespace
