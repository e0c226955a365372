// The Lintrel health checks inside the data processing thread's cycle, over
// its real objects, inboxes, event log and configuration manager: the start
// and cancel commands through the thread's inbox, the variable-rate state,
// the module data and new-seed packets and the cab switches as the modules
// send them, and what the runs send: the planter-control packets, the GUI
// records, the events, the completion time and the test log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/thread/cycle_test_support.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_new_seed_packet.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"
#include "support/recording_config_manager.h"
#include "support/running_system_event_log.h"
#include "support/temp_dir.h"

namespace {

using Swath = veltrin::config::PlanterConfig_SwathControl;
// Runs five Lintrel checks through the data processing thread: commands and module packets go into
// its inboxes, a cycle runs, and collect() moves what came out into sent_. The start and cancel
// commands carry the check's id: 5 for power, 6 for wiring, 8 for stability, 9 for orientation and
// 10 for the purge. Time moves by the manual clock alone, so a test that needs seconds must run
// enough cycles. The expectations then compare the check's state number with the packets, events,
// time stamps and log file that the run left.
constexpr int64_t kLintrelCycleUs = 100'000;

// What the runs sent to planter control and the GUI.
struct LintrelSent {
  // The first word of each packet in the order it was taken, so a test can look for types that are
  // not unpacked further.
  std::vector<int32_t> control_types;
  std::vector<int32_t> starts;  // the codes
  std::vector<int32_t> stops;
  std::vector<PlanterControlCalRowsPacket> clutches;
  std::vector<int32_t> gui_types;
  // Overwritten by each test log record, so it shows the newest one; gui_count() tells how many
  // there were.
  GuiLintrelTestLogRecord last_log{};
};

// Two rows on one seeding drive, each row its own swath section.
veltrin::config::PlanterConfig lintrel_cycle_planter() {
  using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  // Both rows point to drive section 0, while their swath sections differ (0 and 1). The wiring
  // test depends on that split: one row's section can be switched off while the other stays on.
  veltrin::config::PlanterConfig config;
  auto* planter = config.mutable_planter();
  planter->set_num_rows(2);
  planter->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  for (int row = 0; row < 2; ++row) planter->add_row_active(true);
  DriveSection* drive = config.mutable_variable_rate()->add_planting_drive_section();
  // The power test expects to find a configured drive, and this seeding section is the single one
  // in the configuration.
  drive->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  drive->add_tank()->set_default_population(34000);
  for (int row = 0; row < 2; ++row) config.mutable_variable_rate()->add_row_section(0);
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(Swath::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(Swath::CLUTCH_TYPE_ELECTRIC);
  swath->set_section_count(2);
  swath->add_row_swath_section(0);
  swath->add_row_swath_section(1);
  return config;
}

// Adds the Lintrel packets and the collecting of the output to the common health check fixture.
// Each test gets a new object, so sent_ starts empty.
class LintrelHealthCheckCycleTest : public HealthCheckCycleTest {
 protected:
  LintrelHealthCheckCycleTest() : HealthCheckCycleTest(lintrel_cycle_planter()) {}

  // Called before each run by cycle(), so a run starts from an active cab module and an active
  // module 0 whatever the run before left in the system info.
  static void modules_up() {
    system_info().system_status = 2;
    system_info().incab.entry.periph_state = PERIPH_ACTIVE;
    system_info().lnm[0].periph_state = PERIPH_ACTIVE;
  }

  // The packet is built in place in memory from the inbox's own allocator, and posting hands it to
  // the thread, so it must not be touched or freed here afterwards.
  static void post_calibration(int32_t type, int32_t id) {
    void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcCalibrationPacket));
    new (packet) DataProcCalibrationPacket{type, id, 0};
    ThreadComm::data_proc_in_post(packet);
  }

  // An interval of 0 is used where the packet merely has to keep a cycle supplied or carry the
  // autoload flag; the wiring test sends 20.
  static void post_vr_state(bool autoload, int32_t interval_ms) {
    ThreadComm::DcVrReportPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE;
    packet.flags = autoload ? ThreadComm::kVrReportAutoloadActive : 0;
    packet.seed_interval_ms = interval_ms;
    post_cycle_test_packet(packet);
  }

  static void post_seeds(const std::vector<int>& rows) {
    // The packet starts zeroed, so rows that are not listed report no seeds. The row numbers index
    // seed_count directly and must lie within it.
    ThreadComm::DcNewSeedPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA;
    for (const int row : rows) packet.seed_count[row] = 3;
    post_cycle_test_packet(packet);
  }

  // Module 0's data with a forward acceleration of 2.5 and the early start set.
  static void post_module_data() {
    ThreadComm::DcSvDataPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
    // The values go in by byte offset from the start of the packet, header included, so a change
    // to the packet's layout breaks this helper without a compile error. The acceleration is the
    // difference of the two words in hundredths: 3750 - 3500 = 250, which the check reads as 2.5.
    auto* bytes = reinterpret_cast<unsigned char*>(&packet);
    const uint16_t forward = 3750;
    const uint16_t reference = 3500;
    std::memcpy(bytes + 110, &forward, 2);
    std::memcpy(bytes + 112, &reference, 2);
    bytes[99] = 0x80;
    post_cycle_test_packet(packet);
  }

  // The order matters: the clock moves first so that the run sees the new time, the modules are
  // marked active before the run, and the output is collected after it. Packets for a cycle must
  // therefore be posted before this call.
  void cycle(int64_t step_us = kLintrelCycleUs) {
    clock_.advance_us(step_us);
    modules_up();
    record_->run();
    collect();
  }

  // Module 0's data with its first drive turning: speed 123.4, stability
  // 0.3, average error 12, absolute error 300.
  static void post_turning_drive() {
    using namespace Comm::lnm_drive;
    ThreadComm::DcSvDataPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SV_DATA;
    // Without this flag the drive block counts as not arrived and the drive's earlier figures
    // stay.
    packet.flags = ThreadComm::kSvData50HzFresh;
    uint8_t* block = packet.hz50 + Comm::lnm_hz50::kDrive;
    block[kFlags] = kFound | kPresent;
    block[kMotorStability] = 30;
    // The average error is sent with 127 added, so that one unsigned byte can carry negative
    // errors: 139 means 12. The absolute error below is sent in tens, so 30 means 300.
    block[kAvgFollowError] = 127 + 12;
    block[kAbsFollowError] = 30;
    const uint16_t speed_x10 = 1234;
    std::memcpy(block + kActualMotorSpeed, &speed_x10, sizeof speed_x10);
    post_cycle_test_packet(packet);
  }

  // Empties both inboxes and adds to sent_ without clearing it, so the counts in a test cover
  // everything since its start. Packets are copied out before they are released, because their
  // memory goes back with the release.
  void collect() {
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      int32_t words[2] = {};
      // The first word is the packet type. The second is kept just for the start and stop packets,
      // where it is the code of the check.
      std::memcpy(words, packet, sizeof words);
      sent_.control_types.push_back(words[0]);
      if (words[0] == PLANTER_CONTROL_IN_START_CAL_OR_TEST) sent_.starts.push_back(words[1]);
      if (words[0] == PLANTER_CONTROL_IN_STOP_CAL_OR_TEST) sent_.stops.push_back(words[1]);
      if (words[0] == PLANTER_CONTROL_IN_TEST_CLUTCH_OUTPUTS) {
        PlanterControlCalRowsPacket clutches{};
        std::memcpy(&clutches, packet, sizeof clutches);
        sent_.clutches.push_back(clutches);
      }
      release_planter_control_packet(packet);
    }
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t type = 0;
      std::memcpy(&type, packet, sizeof type);
      sent_.gui_types.push_back(type);
      if (type == GUI_DATA_IN_LINTREL_TEST_LOG) {
        // The record lies directly behind the four type bytes, hence the offset and the copy
        // instead of a cast.
        std::memcpy(&sent_.last_log, static_cast<const char*>(packet) + sizeof type, sizeof sent_.last_log);
      }
      release_gui_packet(packet);
    }
  }

  int gui_count(int32_t type) const {
    return static_cast<int>(std::count(sent_.gui_types.begin(), sent_.gui_types.end(), type));
  }

  // Counts events with code 788 whose text contains the given part, so "Power: Failed" matches
  // wherever it stands in the text.
  static int events_with(const std::string& text) {
    int count = 0;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events()) {
      if (event.event_code == 788 && event.text.find(text) != std::string::npos) ++count;
    }
    return count;
  }

  // Looks into the thread's own check objects, so the state numbers in the tests are those of the
  // running checks and not of copies.
  const HealthCheckObjects& checks() { return services_.work().parts().objects.health_checks; }

  LintrelSent sent_;
};

// Starts from a log that already holds an orientation result, to show that storing the power
// result keeps the other sections.
TEST_F(LintrelHealthCheckCycleTest, ThePowerTestRunsThroughTheThreadAndIsStoredInTheLog) {
  write_file_text(LintrelTestLog::kDefaultPath,
                  "[Lintrel Health Check Orientation Test]\ntest_state=,Complete\nlnm_orientation=,6\n");
  cycle();
  // Loading posts the log to the GUI outside a cycle, so collect() is called by hand. The word
  // Complete in the file comes back as state 4.
  services_.load_lintrel_test_log();
  collect();
  ASSERT_EQ(gui_count(GUI_DATA_IN_LINTREL_TEST_LOG), 1);
  EXPECT_EQ(sent_.last_log.orientation.lnm_orientation, 6);
  EXPECT_EQ(sent_.last_log.orientation.test_state, 4);

  post_calibration(PROC_CMD_START_CALIBRATION, 5);
  cycle();
  EXPECT_EQ(checks().lintrel_power.state(), 2);  // a drive is configured: waits for the switches
  // The state packet comes with every cycle, so that no cycle waits for a packet.
  for (int i = 0; i < 400 && checks().lintrel_power.state() != 19; ++i) {
    post_vr_state(true, 0);
    cycle();
  }
  // The loop also ends after 400 cycles of 100 ms, which is 40 s on the manual clock; this check
  // tells a finished test from one that ran out of cycles.
  ASSERT_EQ(checks().lintrel_power.state(), 19);
  post_vr_state(true, 0);
  cycle();  // the tick that takes the finished state records the completion

  EXPECT_EQ(sent_.starts, std::vector<int32_t>{5});
  EXPECT_EQ(sent_.stops, std::vector<int32_t>{5});
  EXPECT_NE(std::count(sent_.control_types.begin(), sent_.control_types.end(), PLANTER_CONTROL_IN_TEST_MOTOR_OUTPUTS),
            0);
  EXPECT_NE(std::count(sent_.control_types.begin(), sent_.control_types.end(), PLANTER_CONTROL_IN_TEST_SENSOR_OUTPUTS),
            0);
  EXPECT_GE(gui_count(GUI_DATA_IN_LNM_POWER_TEST), 7);
  EXPECT_EQ(events_with("Power: Failed"), 1);  // the module reported no readings
  // One record came from the load and the second from the completion. That second record carries
  // the whole log, so the orientation of 6 is still in it.
  EXPECT_EQ(gui_count(GUI_DATA_IN_LINTREL_TEST_LOG), 2);
  EXPECT_EQ(sent_.last_log.power.test_state, 7);
  EXPECT_EQ(sent_.last_log.orientation.lnm_orientation, 6);

  const auto stamps = timestamp_changes(*config_manager_);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_GE(stamps[0].lintrel(), 1'700'000'000u);

  RecordingHealthCheckOutputs outputs;
  // A separate holder is cleared and then loaded, so the values below can come from nowhere but
  // the file that the thread wrote.
  LintrelTestHolder reloaded(outputs);
  reloaded.clear();
  ASSERT_EQ(reloaded.load(), 1);
  EXPECT_EQ(reloaded.records().power.test_state, 7);
  EXPECT_EQ(reloaded.records().power.lnm_count, 1);
  EXPECT_EQ(reloaded.records().orientation.lnm_orientation, 6);
}

// Constant drive figures go in for the whole run, so all four subtests must measure the same
// values.
TEST_F(LintrelHealthCheckCycleTest, TheStabilityTestMeasuresADriveThatTheModuleDataReportsTurning) {
  cycle();
  post_calibration(PROC_CMD_START_CALIBRATION, 8);
  cycle();
  ASSERT_EQ(checks().lintrel_stability.state(), 2);
  // Four subtests of the default lengths (40, 20, 20 and 20 s) after the 4 s
  // wait; the thread takes one packet a cycle.
  for (int i = 0; i < 130 && checks().lintrel_stability.state() != 10; ++i) {
    // Drive data and state packets take turns, one in each half-second cycle, so one pass is one
    // second. The 130 passes leave room above the 100 s of subtests and the wait.
    post_turning_drive();
    cycle(500'000);
    post_vr_state(false, 0);
    cycle(500'000);
  }
  ASSERT_EQ(checks().lintrel_stability.state(), 10);

  const LintrelStabilityTestResults& record = checks().lintrel_stability.record();
  EXPECT_EQ(record.drive_motor_stalled[0], 0);
  EXPECT_EQ(record.drive_motor_tested[0], 1);
  for (int subtest = 0; subtest < 4; ++subtest) {
    SCOPED_TRACE(subtest);
    // The block's byte of 30 is a stability of 0.3, which the record keeps as 30.
    EXPECT_FLOAT_EQ(record.stability[0][subtest], 30.0f);
    EXPECT_FLOAT_EQ(record.average_error[0][subtest], 12.0f);
    EXPECT_FLOAT_EQ(record.absolute_error[0][subtest], 300.0f);
  }
  EXPECT_EQ(record.test_passed, 1);
  EXPECT_EQ(events_with("Motor: Passed"), 1);
  // The start packet goes out once for each of the four subtests, the stop packet once for the
  // whole test.
  EXPECT_EQ(sent_.starts, (std::vector<int32_t>{8, 8, 8, 8}));
  EXPECT_EQ(sent_.stops, std::vector<int32_t>{8});

  RecordingHealthCheckOutputs outputs;
  LintrelTestHolder reloaded(outputs);
  reloaded.clear();
  ASSERT_EQ(reloaded.load(), 1);
  EXPECT_EQ(reloaded.records().stability.drive_motor_tested[0], 1);
  // Index 3 is the last subtest, so the stored record was written after all four had been
  // measured.
  EXPECT_FLOAT_EQ(reloaded.records().stability.stability[0][3], 30.0f);
}

// Follows the wiring test as far as its first reaction to seeds, then ends it early by the cancel
// command with the same id.
TEST_F(LintrelHealthCheckCycleTest, TheWiringTestPrimesOnNewSeedsAndIsCanceledByItsCommand) {
  cycle();
  post_calibration(PROC_CMD_START_CALIBRATION, 6);
  cycle();
  post_vr_state(true, 20);
  cycle();
  // Row 1 reports no seeds, so the two clutches must differ in the next clutch packet: 0 for row 0
  // and 1 for row 1.
  post_seeds({0});
  cycle();
  ASSERT_FALSE(sent_.clutches.empty());
  EXPECT_EQ(sent_.clutches.back().rows[0], 0);  // row 0 delivered: its section is off
  EXPECT_EQ(sent_.clutches.back().rows[1], 1);
  post_calibration(PROC_CMD_CANCEL_CALIBRATION, 6);
  cycle();
  EXPECT_EQ(checks().lintrel_wiring.state(), 15);
  EXPECT_EQ(sent_.starts, std::vector<int32_t>{6});
  // A canceled test still has to send its stop, and exactly once, or planter control would be left
  // in the test.
  EXPECT_EQ(sent_.stops, std::vector<int32_t>{6});
  EXPECT_EQ(events_with("Wiring: Canceled"), 1);
  EXPECT_GE(gui_count(GUI_DATA_IN_LNM_WIRING_TEST), 2);
}

// Shows that a module data packet reaches the running check within the same cycle, then cancels
// it.
TEST_F(LintrelHealthCheckCycleTest, TheOrientationTestTakesTheModuleData) {
  cycle();
  post_calibration(PROC_CMD_START_CALIBRATION, 9);
  cycle();
  ASSERT_EQ(checks().lintrel_orientation.state(), 1);
  post_module_data();
  cycle();
  // The tolerance allows for the float arithmetic on the difference of the two raw words.
  EXPECT_NEAR(checks().lintrel_orientation.record().starting_max_accel, 2.5f, 0.01f);
  EXPECT_EQ(checks().lintrel_orientation.record().early_start_set, 1);
  post_calibration(PROC_CMD_CANCEL_CALIBRATION, 9);
  cycle();
  EXPECT_EQ(checks().lintrel_orientation.state(), 7);
  EXPECT_EQ(sent_.stops, std::vector<int32_t>{9});
  EXPECT_EQ(events_with("Orientation: Canceled"), 1);
  EXPECT_GE(gui_count(GUI_DATA_IN_LNM_ORIENTATION_TEST), 2);
}

TEST_F(LintrelHealthCheckCycleTest, ThePurgeRunsWhileTheSwitchesAreHeldAndStopsOnce) {
  // The switches are posted before the first cycle, so that they are already held when the start
  // command arrives.
  post_switches(kAutoloadHeld);
  cycle();
  post_calibration(PROC_CMD_START_CALIBRATION, 10);
  cycle();
  // The switches are posted again for each cycle. The 15 cycles cover 1.5 s on the manual clock,
  // after which the purge must have reached its end state, 3.
  for (int i = 0; i < 15; ++i) {
    post_switches(kAutoloadHeld);
    cycle();
  }
  EXPECT_EQ(checks().lintrel_hydraulic_motor_purge.state(), 3);
  EXPECT_EQ(sent_.starts, std::vector<int32_t>{10});
  // A single stop in the list shows that cycles run after the end do not send it again.
  EXPECT_EQ(sent_.stops, std::vector<int32_t>{10});
  EXPECT_EQ(events_with("Hydraulic Motor Purge: Stopped"), 1);
  EXPECT_GE(gui_count(GUI_DATA_IN_LINTREL_MOTOR_PURGE), 3);
  const auto stamps = timestamp_changes(*config_manager_);
  // The finished purge writes one time stamp to the configuration, as the finished power test
  // does.
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_TRUE(stamps[0].has_lintrel());
}

}  // namespace
