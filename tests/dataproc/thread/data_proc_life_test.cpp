// The data processing thread's start-up and shut-down over recording
// services: their order and lines, the start modes, the mapping control
// thread and the stop between cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/recording_cycle_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "thread_comm/stop_flag.h"

namespace {

using LifeCalls = std::vector<std::string>;

int life_count(const LifeCalls& calls, const std::string& call) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Members are built in declaration order: the options are fixed first, then the services, then the
// record under test. They are destroyed in reverse, so record_ goes before the services it was
// built over.
class DataProcLifeTest : public ::testing::Test {
 protected:
  DataProcLifeTest() {
    reset_system_info();
    // The constructor body runs after the members are built, so this also drops lines that
    // building record_ may have logged.
    take_log_lines();
  }
  ~DataProcLifeTest() override { reset_system_info(); }

  // Hands back the calls recorded up to the end of start-up and leaves the recorder empty, so a
  // later take_calls() holds only what came after, such as the shut-down alone.
  LifeCalls start() {
    record_->start();
    return services_.take_calls();
  }

  ScopedOption threads_{opt::d_threads, 1};
  ScopedOption cxultra_{opt::cxultra, 0};
  ScopedOption x86_{opt::x86, 0};
  RecordingCycleServices services_;
  // Held by pointer so that a test can replace it with a fresh record once it has changed the
  // settings or the system record.
  std::unique_ptr<data_proc> record_ = std::make_unique<data_proc>(services_);
};

TEST_F(DataProcLifeTest, ConstructionWritesTheIdleStateWithTheDetailedLog) {
  // Lines from earlier work are dropped, so the empty list expected below speaks for this one
  // construction.
  take_log_lines();
  data_proc quiet(services_);
  EXPECT_EQ(take_log_line_texts(), LifeCalls{});
  // The option is raised between the two constructions, so the same constructor is seen once
  // without its line and once with it.
  const ScopedOption detailed(opt::d_detailed_log, 1);
  data_proc logged(services_);
  EXPECT_EQ(take_log_line_texts(), LifeCalls{"FieldMap: -> Idle"});
  uint32_t location_word = 0;
  // The location is read as raw bytes; copying bytes 20 to 23 into a word avoids assuming that
  // they are aligned for a uint32_t.
  std::memcpy(&location_word, logged.planter_location.data() + 20, sizeof(location_word));
  EXPECT_EQ(location_word, 655360000u);
  EXPECT_EQ(logged.previous_system_mode, -1);
  EXPECT_EQ(logged.sounds.alarm_sound_on, 1);
  EXPECT_EQ(logged.pending.reset_all_pending, 1);
  EXPECT_EQ(logged.field_map.field_map_restart_request, 1);
}

TEST_F(DataProcLifeTest, StartUpRunsItsStepsInOrder) {
  // A distinct clock value, set before the start, so that the two seed times checked below can
  // only have come from this clock.
  services_.now = 4000000;
  services_.display.log_memory_stats = 1;
  // With the companion setting left on, start-up has no reason to switch the companion off, and
  // that call stays out of the expected list.
  services_.display.companion_comm_enabled = 1;
  // The whole list is compared, so a missing, extra or moved step fails. The display settings are
  // read twice, and both reads belong to the sequence.
  const LifeCalls expected = {
      "load_field_selection",
      "backup_config",
      "rename_field_folders",
      "send_peripheral_config",
      "reload_thread_config",
      "update_planting_season",
      "read_display_settings",
      "memory_stats_set_enabled 1",
      "read_display_settings",
      "prepare_neighbours",
      "start_remote_display",
      "system_event 2 ' v2017.1.3'",
      "init_down_force_control",
      "configure_tests",
      "load_lintrel_test_log",
      "report_last_software_update",
      "start_field_map_services",
      "start_mapping_thread",
  };
  EXPECT_EQ(start(), expected);
  EXPECT_EQ(record_->config_received, 1);
  EXPECT_EQ(record_->seeds.last_new_seed_time_us, 4000000);
  EXPECT_EQ(record_->seeds.last_planting_time_us, 4000000);
  EXPECT_EQ(take_log_line_texts(), LifeCalls{"THREADS: Starting mapping control thread"});
}

TEST_F(DataProcLifeTest, AFailedBackupIsLoggedAndStartUpGoesOn) {
  services_.backup_ok = false;
  services_.display.companion_comm_enabled = 1;
  const LifeCalls calls = start();
  // The last step of a normal start is still reached, which shows that the failed backup did not
  // end start-up early.
  EXPECT_EQ(calls.back(), "start_mapping_thread");
  const LifeCalls lines = take_log_line_texts();
  ASSERT_FALSE(lines.empty());
  // The warning has to be the first line, ahead of anything the later steps log.
  EXPECT_EQ(lines[0], "WARNING: Failed to back up configuration");
}

TEST_F(DataProcLifeTest, CompanionIsSwitchedOffUnlessBothTheSettingAndTheProgramWantIt) {
  // One row has both wishes on and keeps the companion; each of the others has one of them off.
  // With setting 1 and wanted false, for example, one call and one log line are expected.
  const struct {
    uint8_t setting;
    bool wanted;
    bool disabled;
  } cases[] = {{1, true, false}, {0, true, true}, {1, false, true}};
  for (const auto& c : cases) {
    // A uint8_t would be streamed as a character, so it is widened to show as a number in the
    // trace.
    SCOPED_TRACE(static_cast<int>(c.setting));
    SCOPED_TRACE(c.wanted);
    // Each case starts a record of its own, so nothing a previous start left in the record can
    // decide the outcome.
    record_ = std::make_unique<data_proc>(services_);
    services_.display.companion_comm_enabled = c.setting;
    services_.companion = c.wanted;
    take_log_lines();
    const LifeCalls calls = start();
    EXPECT_EQ(life_count(calls, "set_companion_enabled 0"), c.disabled ? 1 : 0);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Disabling companion app on startup"), c.disabled ? 1 : 0);
  }
}

TEST_F(DataProcLifeTest, TestStandOptionStartsInModeFourWithDemoOff) {
  // Overrides the 0 that the fixture set for the same option, for this test only.
  const ScopedOption stand(opt::cxultra, 1);
  // Start-up has to bring this 2 down to 0; starting from 0 would prove nothing.
  system_info().system_status = 2;
  system_info().flags = 1;
  const LifeCalls calls = start();
  EXPECT_EQ(record_->system_mode, 4);
  EXPECT_FALSE(system_info().demo_mode());
  EXPECT_EQ(system_info().system_status, 0);
  const auto demo_off = std::find(calls.begin(), calls.end(), "set_demo_mode 0");
  // The iterator is dereferenced below, so the test must end here if the call was not made. The
  // offsets 1 and 2 then require the mode and status calls to follow it directly.
  ASSERT_NE(demo_off, calls.end());
  EXPECT_EQ(*(demo_off + 1), "set_system_mode 4");
  EXPECT_EQ(*(demo_off + 2), "set_system_status 0");
}

TEST_F(DataProcLifeTest, SavedSidedressModeIsRestoredOnlyFromNormalMode) {
  // The saved mode is 2 in every row. From mode 0 the record starts in 2, while modes 1 and 3 stay
  // as they were; the second row differs from the first only in the x86 option, and there demo
  // mode is expected as well.
  const struct {
    uint8_t mode;
    int x86;
    int32_t started_mode;
    bool demo;
  } cases[] = {{0, 0, 2, false}, {0, 1, 2, true}, {1, 0, 1, false}, {3, 0, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const ScopedOption desktop(opt::x86, c.x86);
    // The reset has to come before the mode is set, or it would wipe the case's value.
    reset_system_info();
    system_info().system_mode = c.mode;
    record_ = std::make_unique<data_proc>(services_);
    services_.display.saved_system_mode = 2;
    take_log_lines();
    start();
    EXPECT_EQ(record_->system_mode, c.started_mode);
    EXPECT_EQ(system_info().demo_mode(), c.demo);
    // No row begins in mode 2, so ending in 2 means that the saved mode was restored, and the line
    // is expected in just those rows.
    EXPECT_EQ(count_lines_containing(take_log_lines(), "Restoring sidedress mode on startup"),
              c.started_mode == 2 ? 1 : 0);
  }
}

TEST_F(DataProcLifeTest, ShutDownClosesTheFilesAndWaitsForTheMappingThread) {
  start();
  // Gives the shut-down a field map record and a location to let go of; both are checked at the
  // end.
  record_->field_map.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
  record_->locations.records.emplace_back();
  take_log_lines();
  record_->shutdown();
  // The mapping thread is asked to stop near the beginning but joined only after the files are
  // closed, and the field map services stop last of all.
  const LifeCalls expected = {
      "system_event 4 ''",    "request_mapping_thread_stop", "publish stop 0",      "stop_replay",
      "save_field_state",     "finish_test_stand",           "finish_health_checks", "finish_software_update",
      "close_config_file",    "close_user_notes_file",       "close_file_copy",      "free_backlight_readings",
      "join_mapping_thread",  "stop_field_map_services",
  };
  EXPECT_EQ(services_.take_calls(), expected);
  // The parentheses around the list keep the macro from taking its commas as argument separators.
  EXPECT_EQ(take_log_line_texts(),
            (LifeCalls{"Shutting down data processing thread...", "Waiting for the configuration file to be closed...",
                       "Waiting for the user notes file to be closed...", "Waiting for the file copy to finish...",
                       "Waiting for mapping control thread...", "Mapping control thread done."}));
  EXPECT_TRUE(record_->field_map.legacy_record == nullptr);
  EXPECT_TRUE(record_->locations.records.empty());
}

TEST_F(DataProcLifeTest, WithoutAMappingThreadStartUpSaysSoAndShutDownDoesNotWait) {
  services_.mapping_thread = false;
  // The failure message goes to the error stream and not to the log, so capturing has to begin
  // before the start.
  testing::internal::CaptureStderr();
  start();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Failed to create mapping control thread: no mapping control thread\n");
  // A normal start logs a line with the words "mapping control thread", so start-up's lines are
  // dropped before the shut-down's are searched for them.
  take_log_lines();
  record_->shutdown();
  const LifeCalls calls = services_.take_calls();
  EXPECT_EQ(life_count(calls, "join_mapping_thread"), 0);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "mapping control thread"), 0);
}

TEST_F(DataProcLifeTest, AStopDuringACycleEndsTheLoopAfterItAndShutsDownOnce) {
  StopFlag stop;
  int cycles = 0;
  // The stop is requested from inside the loop, at the second wait. Two waits and two rounds of
  // periodic tasks then show that no third cycle began.
  services_.on_wait = [&] {
    if (++cycles == 2) stop.request();
  };
  services_.display.companion_comm_enabled = 1;
  // This runs the whole life from start-up to shut-down by itself; the fixture's record_ takes no
  // part.
  run_data_proc(services_, stop);
  const LifeCalls calls = services_.take_calls();
  EXPECT_EQ(cycles, 2);
  EXPECT_EQ(life_count(calls, "periodic_tasks"), 2);
  // Closing the configuration file is a shut-down step, so a count of one stands for a single
  // shut-down.
  EXPECT_EQ(life_count(calls, "close_config_file"), 1);
  EXPECT_EQ(calls.back(), "stop_field_map_services");
}

}  // namespace
