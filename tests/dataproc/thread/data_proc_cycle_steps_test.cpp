// One cycle of the data processing thread's record over recording
// services: the order of its steps, the remote viewer and system mode
// changes, module resets, the field-map records and the checks after the
// packet.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/recording_cycle_services.h"
#include "options/options.h"
#include "platform/local_time.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using CycleCalls = std::vector<std::string>;

// The whole string has to match, arguments included: "comm tk reset 0" isn't found where the cycle
// recorded "comm tk reset 1". A check that a call is absent therefore rules out only that exact
// text.
bool cycle_has(const CycleCalls& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Each test drives one data_proc over services that record its calls as strings, and sets up state
// by writing to the record, the services or system_info() between cycles. A test usually runs a
// first cycle before its own setup, because the first one makes a full reset that would hide the
// effect under test.
class DataProcCycleTest : public ::testing::Test {
 protected:
  // System info and the captured log lines outlive a single test, so both are emptied here.
  // Without that, the tests comparing the complete log text could see lines from an earlier test.
  DataProcCycleTest() {
    reset_system_info();
    take_log_lines();
  }
  ~DataProcCycleTest() override { reset_system_info(); }

  // Returns the calls of this one cycle. Calls recorded since the last cycle, for instance while a
  // test builds a new record, are dropped first.
  CycleCalls cycle() {
    services_.calls.clear();
    record_->run();
    return services_.take_calls();
  }

  // Declared ahead of the services and the record, so the options are set before the record is
  // constructed and stay set until after it is destroyed.
  ScopedOption companion_{opt::send_companion_data, 1};
  // Zero turns the lack-of-seeds reset off. Taken as a limit of no seconds it would fall due in
  // each cycle, yet the first test expects reset_all_pending to stay 0.
  ScopedOption reset_timeout_{opt::inactive_tk_reset_timeout, 0};
  RecordingCycleServices services_;
  // Must follow services_, which it is constructed from and which must still exist when the record
  // is destroyed.
  std::unique_ptr<data_proc> record_ = std::make_unique<data_proc>(services_);
};

// The complete list is compared, so an added, missing or swapped step fails. A new record treats
// its mode and format as changed, which is why the replay stop, the format event and the resets
// come before the ordinary steps from field_map_request_step on.
TEST_F(DataProcCycleTest, FirstCycleRunsEveryStepInOrder) {
  const CycleCalls expected = {
      "stop_replay",
      "post_replay_state 0",
      "liquid_set_system_mode 0",
      "publish format 0 0 0",
      "snapshot_reset",
      "clear_singulation_block",
      "reset_ride_quality_block",
      "clear_spacing_block",
      "clear_yield_loss_block",
      "down_force_reset 0 0",
      "clear_lintrel_block",
      "manual_vr_reset",
      "swath_status_reset",
      "clear_row_table",
      "liquid_reset",
      "active_row_counter_clear",
      "kdose_flow_reset",
      "krotor_insecticide_reset",
      "clear_wprism_block",
      "clear_tessikfirmer_block",
      "snapshot_reset_gps_history",
      "population_reset",
      "send_live_planting_data forced",
      "field_map_request_step",
      "wait_dc_packet",
      "audio 8",
      "audio 13",
      "replay_step",
      "location_step",
      "gps_monitor_step",
      "send_live_planting_data unforced 1000000",
      "field_map_logging_step",
      "periodic_tasks",
  };
  EXPECT_EQ(cycle(), expected);
  EXPECT_EQ(record_->previous_system_mode, 0);
  EXPECT_EQ(record_->pending.reset_all_pending, 0);
  EXPECT_EQ(record_->field_map.field_map_restart_request, 1);
  EXPECT_EQ(record_->field_map.field_map_stop_request, 1);
  EXPECT_EQ(record_->singulation_not_applicable, 1);
  EXPECT_TRUE(record_->field_map.legacy_record != nullptr);
  EXPECT_EQ(record_->sounds.alarm_sound_on, 0);
  EXPECT_EQ(record_->sounds.alert_sound_on, 0);

  // Nothing changed: no format check, no reset.
  const CycleCalls second = cycle();
  EXPECT_FALSE(cycle_has(second, "stop_replay"));
  EXPECT_FALSE(cycle_has(second, "snapshot_reset"));
}

// The viewer switches the system to mode 3 and back to 0. Both changes reset the snapshot, but
// only the way back sends the module reset, and the master time offset is cleared with it: 55
// survives switching on and becomes 0 after switching off.
TEST_F(DataProcCycleTest, RemoteViewerOnResetsWithoutAModuleResetAndOffSendsOne) {
  cycle();
  services_.viewer = true;
  record_->master_time_offset_us = 55;
  CycleCalls calls = cycle();
  EXPECT_TRUE(cycle_has(calls, "set_system_mode 3"));
  EXPECT_TRUE(cycle_has(calls, "snapshot_reset"));
  EXPECT_FALSE(cycle_has(calls, "comm tk reset 0"));
  EXPECT_EQ(record_->system_mode, 3);
  EXPECT_EQ(record_->master_time_offset_us, 55);

  services_.viewer = false;
  calls = cycle();
  EXPECT_TRUE(cycle_has(calls, "set_system_mode 0"));
  EXPECT_TRUE(cycle_has(calls, "comm tk reset 0"));
  EXPECT_TRUE(cycle_has(calls, "snapshot_reset"));
  EXPECT_EQ(record_->master_time_offset_us, 0);
  EXPECT_EQ(record_->field_map.field_map_stop_for_reset, 1);
}

TEST_F(DataProcCycleTest, LeavingTestStandModeForNormalModeResetsTheConnectors) {
  const struct {
    int to_mode;
    bool reset;
  } cases[] = {{0, true}, {2, false}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to_mode);
    reset_system_info();
    // A new record per case makes the entering cycle a first cycle again, with nothing carried
    // over from the previous case.
    record_ = std::make_unique<data_proc>(services_);
    system_info().system_mode = 4;
    const CycleCalls entering = cycle();
    EXPECT_TRUE(cycle_has(entering, "set_demo_mode 0"));
    system_info().system_mode = static_cast<uint8_t>(c.to_mode);
    system_info().system_status = 2;
    const CycleCalls calls = cycle();
    EXPECT_EQ(cycle_has(calls, "comm tk reset 0"), c.reset);
    EXPECT_EQ(cycle_has(calls, "set_system_status 0"), c.reset);
  }
}

// The link must be stopped directly before the demo mode call, hence the look at the very next
// entry rather than a search.
TEST_F(DataProcCycleTest, TestStandModeStopsAnActiveSharingLink) {
  services_.sharing_active = true;
  system_info().system_mode = 4;
  const CycleCalls calls = cycle();
  const auto stop = std::find(calls.begin(), calls.end(), "remote_display_request_stop");
  ASSERT_NE(stop, calls.end());
  EXPECT_EQ(*(stop + 1), "set_demo_mode 0");
}

// The second cycle shows that the reset was discarded, not put off until later.
TEST_F(DataProcCycleTest, ViewerModeDropsAPendingModuleReset) {
  system_info().system_mode = 3;
  record_->pending.tk_reset_pending = 1;
  const CycleCalls calls = cycle();
  EXPECT_FALSE(cycle_has(calls, "comm tk reset 0"));
  EXPECT_EQ(record_->pending.tk_reset_pending, 0);
  EXPECT_FALSE(cycle_has(cycle(), "comm tk reset 0"));
}

TEST_F(DataProcCycleTest, ACommandWithAModuleResetSendsBothResetsInTheSameCycle) {
  cycle();
  system_info().system_status = 2;
  // The callback runs while the cycle handles the command, so the flags are raised in mid-cycle.
  // The resets must still follow in that cycle, not in the next.
  services_.on_command = [this](int) {
    record_->pending.comm_reset_pending = 1;
    record_->pending.tk_reset_pending = 1;
  };
  services_.commands.push_back(new int(8));
  record_->slot_notices = {1, 1, 1, 1};
  record_->loss_of_power_reported = 1;
  record_->daisy_chain_event_posted = 1;
  services_.now = 7000000;
  const CycleCalls calls = cycle();
  const auto command = std::find(calls.begin(), calls.end(), "command 8");
  ASSERT_NE(command, calls.end());
  // Takes the five calls right after the command. The module reset carries 1 here, where a
  // communication reset is pending too; the tests with a module reset alone see 0.
  const CycleCalls resets(command + 1, command + 6);
  EXPECT_EQ(resets, (CycleCalls{"comm tk reset 1", "comm 1", "reset_peak_tracker", "srm_row_tracker_reset_rows",
                                "set_system_status 0"}));
  EXPECT_EQ(record_->slot_notices, (std::array<int32_t, 4>{}));
  EXPECT_EQ(record_->loss_of_power_reported, 0);
  EXPECT_EQ(record_->daisy_chain_event_posted, 0);
  EXPECT_EQ(record_->seeds.last_new_seed_time_us, 7000000);
  EXPECT_EQ(record_->field_map.field_map_stop_request, 1);
}

// With the seed source bit set, a module reset alone leaves the system status as it is. Adding
// comm_reset_pending makes the reset full, and the status goes to 0.
TEST_F(DataProcCycleTest, ResetWithTheSeedSourceSetKeepsTheStatusUnlessFull) {
  cycle();
  system_info().flags = 1u << 1;  // seed source 1
  record_->pending.tk_reset_pending = 1;
  EXPECT_FALSE(cycle_has(cycle(), "set_system_status 0"));
  record_->pending.tk_reset_pending = 1;
  record_->pending.comm_reset_pending = 1;
  EXPECT_TRUE(cycle_has(cycle(), "set_system_status 0"));
}

// Both queues hold two entries, and the second of each must wait for the next cycle. The packet is
// handled with the service clock's time, 2000000.
TEST_F(DataProcCycleTest, OneCommandAndOnePacketPerCycle) {
  cycle();
  services_.commands = {new int(9), new int(10)};
  services_.dc_packets = {new int(5), new int(31)};
  services_.now = 2000000;
  CycleCalls calls = cycle();
  EXPECT_TRUE(cycle_has(calls, "command 9"));
  EXPECT_FALSE(cycle_has(calls, "command 10"));
  EXPECT_TRUE(cycle_has(calls, "packet 5 at 2000000"));
  EXPECT_FALSE(cycle_has(calls, "packet 31 at 2000000"));
  calls = cycle();
  EXPECT_TRUE(cycle_has(calls, "command 10"));
  EXPECT_TRUE(cycle_has(calls, "packet 31 at 2000000"));
}

// The kRotor drive alone turns the format into 0 1 1 and leaves no record. Forcing protobuf also
// leaves none, although the published format stays 0 0 0, so the format event doesn't tell the two
// 0 0 0 cases apart.
TEST_F(DataProcCycleTest, ProcessedFormatKeepsNoRecordAndSidedressModeTheSidedressOne) {
  veltrin::config::PlanterConfig electric;
  electric.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR);
  const struct {
    const char* name;
    int mode;
    bool electric;
    int force_protobuf;
    bool legacy;
    bool sidedress;
    const char* format;
  } cases[] = {
      {"legacy", 0, false, 0, true, false, "publish format 0 0 0"},
      {"sidedress", 2, false, 0, false, true, "publish format 2 0 0"},
      {"processed", 0, true, 0, false, false, "publish format 0 1 1"},
      {"forced protobuf", 0, false, 1, false, false, "publish format 0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Scoped to the loop body, so the forced value of the last case can't leak into later tests.
    const ScopedOption force(opt::force_protobuf_field_map, c.force_protobuf);
    reset_system_info();
    record_ = std::make_unique<data_proc>(services_);
    record_->config.config = veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(
                                                            c.electric ? electric : veltrin::config::PlanterConfig{}),
                                                        nullptr);
    system_info().system_mode = static_cast<uint8_t>(c.mode);
    EXPECT_TRUE(cycle_has(cycle(), c.format));
    EXPECT_EQ(record_->field_map.legacy_record != nullptr, c.legacy);
    EXPECT_EQ(record_->field_map.sidedress_record != nullptr, c.sidedress);
  }
}

TEST_F(DataProcCycleTest, ChangingToSidedressDropsTheLegacyRecordAndAsksARestart) {
  cycle();
  ASSERT_TRUE(record_->field_map.legacy_record != nullptr);
  // The first cycle leaves this request at 1, so it is cleared to prove that the mode change
  // raises it again. The record time gets a nonzero value for the same reason.
  record_->field_map.field_map_restart_request = 0;
  record_->field_map.record_time_us = 5;
  system_info().system_mode = 2;
  cycle();
  EXPECT_TRUE(record_->field_map.legacy_record == nullptr);
  EXPECT_TRUE(record_->field_map.sidedress_record != nullptr);
  EXPECT_EQ(record_->field_map.field_map_restart_request, 1);
  EXPECT_EQ(record_->field_map.record_time_us, 0);
  EXPECT_EQ(record_->replay_lookup, 1);
}

// The limit is exclusive: a gap of exactly 2000000 µs stays silent, and one microsecond more is
// logged with the gap's length.
TEST_F(DataProcCycleTest, GapsBetweenCyclesOfMoreThanTwoSecondsAreLogged) {
  cycle();
  take_log_lines();
  services_.now += 2000000;
  cycle();
  EXPECT_EQ(take_log_line_texts(), CycleCalls{});
  services_.now += 2000001;
  cycle();
  EXPECT_EQ(take_log_line_texts(), CycleCalls{"data_proc long run(): 2000001"});
}

// The limit of 30 s counts from the last new seed at 1000000 µs, so it falls due at 31000000,
// inclusive; 30999999 is one microsecond short. The check runs after the cycle's reset step: the
// due cycle only raises the flags, and the next one sends the reset and restarts the count from
// its own time.
TEST_F(DataProcCycleTest, LackOfNewSeedsResetsTheConnectorsAtTheTimeout) {
  const ScopedOption timeout(opt::inactive_tk_reset_timeout, 30);
  record_->seeds.last_new_seed_time_us = 1000000;
  cycle();
  services_.now = 30999999;
  cycle();
  EXPECT_EQ(record_->pending.tk_reset_pending, 0);
  // The long jump of the clock before this is itself logged as a gap, so its line is dropped
  // before the exact comparison below.
  take_log_lines();
  services_.now = 31000000;
  cycle();
  EXPECT_EQ(record_->pending.tk_reset_pending, 1);
  EXPECT_EQ(record_->pending.reset_all_pending, 1);
  EXPECT_EQ(take_log_line_texts(), CycleCalls{"Resetting Tessik connectors due to lack of new seeds..."});
  services_.now = 31000001;
  const CycleCalls calls = cycle();
  EXPECT_TRUE(cycle_has(calls, "comm tk reset 0"));
  EXPECT_EQ(record_->seeds.last_new_seed_time_us, 31000001);
}

// The cycle clears the option itself, which is why the second of the two cycles writes nothing.
TEST_F(DataProcCycleTest, TestPrintIsWrittenOnceAndTheOptionCleared) {
  cycle();
  take_log_lines();
  const ScopedOption print(opt::d_testprint, 1);
  cycle();
  cycle();
  EXPECT_EQ(take_log_line_texts(), CycleCalls{"printing test print"});
  EXPECT_EQ(opt::d_testprint, 0);
}

// Counts, samples and totals are sums and go; the nominal rate of the row isn't one and must keep
// its value.
TEST_F(DataProcCycleTest, AGpsClearRequestEmptiesTheSeedSums) {
  cycle();
  record_->seeds.row_seed_counts[3] = 9;
  record_->seeds.row_population_samples[3] = 2;
  record_->seeds.total_seeds = 40;
  record_->seeds.spacing_samples.push_back(12);
  record_->seeds.row_nominal_rate[3] = 0.8f;
  services_.clear_seed_sums = true;
  cycle();
  EXPECT_EQ(record_->seeds.row_seed_counts[3], 0);
  EXPECT_EQ(record_->seeds.row_population_samples[3], 0);
  EXPECT_EQ(record_->seeds.total_seeds, 0);
  EXPECT_TRUE(record_->seeds.spacing_samples.empty());
  EXPECT_EQ(record_->seeds.row_nominal_rate[3], 0.8f);
}

// The alarm row is set after the first cycle, so the calls checked belong to the cycle that first
// sees it. The row comes back as the 6 in the jump.
TEST_F(DataProcCycleTest, AlarmJumpAndSoundsFollowTheAlarmSummary) {
  cycle();
  record_->alarm.alarm_row = 6;
  record_->display_settings.row_failure_details_mode = 0;
  const CycleCalls calls = cycle();
  EXPECT_TRUE(cycle_has(calls, "audio 12"));
  EXPECT_TRUE(cycle_has(calls, "jump 5 6 0"));
}

// Noon local time of the first of the month, in µs.
int64_t cycle_noon_us(int year, int month) {
  // Years count from 1900 and months from 0, so June 2017 is stored as 117 and 5. Noon keeps the
  // date clear of a day boundary.
  struct tm date {};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = 1;
  date.tm_hour = 12;
  // A negative value leaves it to the time conversion to find out whether daylight saving applies
  // on that date.
  date.tm_isdst = -1;
  // Widened to 64 bits before the multiplication, since the microseconds of a present-day date
  // don't fit in 32.
  return static_cast<int64_t>(local_time_value(date)) * 1000000;
}

// Calls the check directly, without a cycle, so nothing but its own calls is recorded. A repeated
// check in the same season makes none. In system mode 1 a new season also posts the replay state
// and reads the field map index again, after the two calls made in either mode.
TEST_F(DataProcCycleTest, ANewPlantingSeasonIsPublishedAndReplayLooksAgain) {
  services_.wall = cycle_noon_us(2017, 6);
  record_->check_planting_season();
  EXPECT_EQ(system_info().planting_season, 2017);
  EXPECT_EQ(services_.take_calls(), (CycleCalls{"publish_system_info", "refresh_field_summary_config"}));
  record_->check_planting_season();
  EXPECT_EQ(services_.take_calls(), CycleCalls{});

  record_->system_mode = 1;
  services_.wall = cycle_noon_us(2018, 2);
  record_->check_planting_season();
  EXPECT_EQ(system_info().planting_season, 2018);
  EXPECT_EQ(services_.take_calls(), (CycleCalls{"publish_system_info", "refresh_field_summary_config",
                                                "post_replay_state 1", "read_field_map_index"}));
}

}  // namespace
