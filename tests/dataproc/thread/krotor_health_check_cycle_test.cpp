// The kRotor health checks inside the data processing thread's cycle, over
// its real objects, inboxes, event log and configuration manager: the start
// commands through the thread's inbox, the cab switches through the in-cab
// packet, high-speed packets of every row, and what the runs send: the
// planter-control and module commands, the GUI records, the events, the
// completion times and the CSV logs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/thread/cycle_test_support.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/health_check_run.h"
#include "support/manual_clock.h"
#include "support/recording_config_manager.h"
#include "support/running_system_event_log.h"
#include "support/temp_dir.h"

namespace {

// Takes the two voltage and current tests from command to logged result, stops one early, and has
// the test logs exported. A step advances the clock, restores the module network, runs the
// thread's record once and drains its outgoing queues into sent_. run_with_answers() repeats that
// step with one drive packet posted ahead of each, choosing the speed from the stage the test is
// in, until the test ends or the step limit is reached. The assertions then read the test objects,
// sent_, the event log, the timestamps and the CSV files.
constexpr int kCycleRows = 2;
constexpr int64_t kCycleStepUs = 100'000;

// What the runs sent to planter control, the row modules and the GUI.
struct SentPackets {
  std::vector<int32_t> planter_control;  // "start" packets as their code, stops as -code
  std::set<uint16_t> device_masks;       // of the data requests that turn the stream on
  int data_offs = 0;
  std::set<int32_t> gui_types;
};

class KRotorHealthCheckCycleTest : public HealthCheckCycleTest {
 protected:
  KRotorHealthCheckCycleTest() : HealthCheckCycleTest(insecticide_health_check_planter({true, true})) {}

  // The module network up with modules 1 and 2 on rows 1 and 2.
  static void network_up() {
    system_info().system_status = 2;
    system_info().incab.entry.periph_state = PERIPH_ACTIVE;
    // The fill has to come first, as it would wipe the two entries set after it. Those map module
    // 1 to row index 0 and module 2 to row index 1.
    system_info().srm_row.fill(0xFF);
    system_info().srm_row[1] = 0;
    system_info().srm_row[2] = 1;
  }

  static void post_command(int32_t type, int32_t value) {
    void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcValuesPacket<1>));
    // Builds the packet directly in the inbox's buffer, so the size asked for above has to be that
    // of this same type.
    new (packet) DataProcValuesPacket<1>{type, {value}};
    ThreadComm::data_proc_in_post(packet);
  }

  // Writing the network state between the clock and the run means the thread sees the modules up
  // in each pass.
  void cycle() {
    clock_.advance_us(kCycleStepUs);
    network_up();
    record_->run();
    collect();
  }

  // Sorts the output by queue and frees each packet after reading it; module commands that are not
  // data requests are dropped.
  void collect() {
    for (const int32_t code : take_planter_control_codes()) sent_.planter_control.push_back(code);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* request = dynamic_cast<const ThreadComm::comm_in_srm_high_speed_data*>(command)) {
        // Just the full field mask 0x000F counts as turning the stream on and 0 as turning it off;
        // a request with other bits would show up in neither record.
        if (request->field_bits == 0x000F) sent_.device_masks.insert(request->device_mask);
        if (request->field_bits == 0) ++sent_.data_offs;
      }
      delete command;
    }
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t type = 0;
      std::memcpy(&type, packet, sizeof type);
      sent_.gui_types.insert(type);
      release_gui_packet(packet);
    }
  }

  // Cycles while the test runs, one high-speed packet a cycle, taking
  // turns over the rows and the two packets of a sound drive.
  template <typename Test>
  void run_with_answers(const Test& test, uint8_t device, const double (&rps)[2], int max_cycles) {
    for (int i = 0; i < max_cycles; ++i) {
      // Up to and including stage kData1 the drive answers with the first speed, afterwards with
      // the second. For the kRotor test that is 30, then 80.
      const double speed = rps[test.stage() <= Test::kData1 ? 0 : 1];
      // Two steps per row: steps 0 and 1 send row 0's two packets, steps 2 and 3 row 1's, and step
      // 4 returns to row 0. Each row's pair is thus renewed every 400 ms.
      const int row = (i / 2) % kCycleRows;
      post_high_speed(sound_drive_samples(static_cast<uint16_t>(row + 1), device, speed)[i % 2]);
      cycle();
      // Ends on Complete or on a state from StoppedUser upwards, which relies on the order of the
      // enum. Running out of steps returns silently, so callers have to check the state
      // themselves.
      if (test.state() == CheckState::Complete || test.state() >= CheckState::StoppedUser) return;
    }
  }

  SentPackets sent_;
};

// Runs the kRotor test and then the insecticide one on the same thread, so the order of timestamps
// and the totals in sent_ cover both.
TEST_F(KRotorHealthCheckCycleTest, BothKRotorTestsRunThroughTheThreadAndRecordTheirOutcome) {
  cycle();
  const HealthCheckObjects& checks = services_.work().parts().objects.health_checks;

  // The value 0 gives the run whose outcome is checked below through the no-load timestamp and the
  // no-load CSV file.
  post_command(PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST, 0);
  cycle();
  // The command alone does not start the drive: the test waits until the in-cab packet reports the
  // autoload switch held.
  EXPECT_EQ(checks.krotor_voltage_current.state(), CheckState::WaitingForAutoload);
  post_switches(kAutoloadHeld);
  cycle();
  cycle();
  ASSERT_EQ(checks.krotor_voltage_current.state(), CheckState::Active);
  const double krotor_rps[2] = {30, 80};
  // 400 steps allow at most 40 s of module time; the insecticide run below gets 300 steps, or 30
  // s.
  run_with_answers(checks.krotor_voltage_current, 9, krotor_rps, 400);
  ASSERT_EQ(checks.krotor_voltage_current.state(), CheckState::Complete);
  EXPECT_EQ(checks.krotor_voltage_current.record().reporting_count, 2u);
  EXPECT_EQ(checks.krotor_voltage_current.record().pass, 1u);

  // No new switch packet is posted, so the autoload switch was last reported as held when this
  // test starts.
  post_command(PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, 0);
  cycle();
  cycle();
  ASSERT_EQ(checks.krotor_insecticide_voltage_current.state(), CheckState::Active);
  const double insecticide_rps[2] = {9.57, 63.8};
  run_with_answers(checks.krotor_insecticide_voltage_current, 11, insecticide_rps, 300);
  ASSERT_EQ(checks.krotor_insecticide_voltage_current.state(), CheckState::Complete);

  // Checks the order as well as the counts: the kRotor start, 17, has to be the first thing
  // planter control receives.
  EXPECT_EQ(sent_.planter_control.front(), 17);
  EXPECT_EQ(std::count(sent_.planter_control.begin(), sent_.planter_control.end(), -17), 1);
  EXPECT_EQ(std::count(sent_.planter_control.begin(), sent_.planter_control.end(), -22), 1);
  EXPECT_EQ(std::count(sent_.planter_control.begin(), sent_.planter_control.end(), 22), 4);
  // The set drops repeats, so this says which devices were asked for data across the two tests,
  // not how often.
  EXPECT_EQ(sent_.device_masks, (std::set<uint16_t>{1, 8}));
  EXPECT_GE(sent_.data_offs, 2);
  EXPECT_TRUE(sent_.gui_types.count(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST));
  EXPECT_TRUE(sent_.gui_types.count(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST));

  const std::vector<int32_t> codes = logged_event_codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 1068), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 1077), 1);

  const auto stamps = timestamp_changes(*config_manager_);
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_GE(stamps[0].krotor_noload(), 1'700'000'029u);
  // The second stamp has to lie at least 17 s after the first, which is 170 of the 300 steps
  // allowed, so a test that skipped its stages would fail here.
  EXPECT_GE(stamps[1].krotor_insecticide(), stamps[0].krotor_noload() + 17u);

  EXPECT_NE(read_file_text(KRotorVoltageCurrentTest::kNoLoadPath).find("DATA_2,speed,maximum,80.2,80.2"),
            std::string::npos);
  EXPECT_NE(read_file_text(KRotorInsecticideVoltageCurrentTest::kCsvPath).find(",63.8,DATA_2,voltage,average,"),
            std::string::npos);
}

// No switch packet is posted, so the test is still waiting when the stop arrives. It must
// nevertheless send its stop and log its event.
TEST_F(KRotorHealthCheckCycleTest, TheStopCommandEndsAWaitingTestWithItsCancelledEvent) {
  cycle();
  const HealthCheckObjects& checks = services_.work().parts().objects.health_checks;
  post_command(PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST, 1);
  cycle();
  post_command(PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST, 0);
  cycle();
  EXPECT_EQ(checks.krotor_voltage_current.state(), CheckState::StoppedUser);
  // Compares the whole ordered list: two starts and one stop, with nothing sent after the stop.
  EXPECT_EQ(sent_.planter_control, (std::vector<int32_t>{17, 17, -17}));
  EXPECT_EQ(logged_event_codes(), std::vector<int32_t>{1073});
  EXPECT_TRUE(timestamp_changes(*config_manager_).empty());
}

// One command copies the six logs into a folder named after the serial number it carries.
TEST_F(KRotorHealthCheckCycleTest, TheExportCommandCopiesTheTestLogsToTheDisplaysFolder) {
  const std::pair<const char*, const char*> logs[] = {
      {"./data/Orvane_Kalvorn_Voltage_Current_Tests.csv", "Orvane_Kalvorn_Voltage_Current_Tests.csv"},
      {"./data/Orvane_Kalvorn_Applied_Force_Tests.csv", "Orvane_Kalvorn_Applied_Force_Tests.csv"},
      {"./data/Orvane_Kalvorn_Advanced_Applied_Force_Tests.csv", "Orvane_Kalvorn_Advanced_Applied_Force_Tests.csv"},
      {KRotorVoltageCurrentTest::kNoLoadPath, "Orvane_kRotor_Voltage_Current_No_Load_Test.csv"},
      {KRotorVoltageCurrentTest::kFullLoadPath, "Orvane_kRotor_Voltage_Current_Full_Load_Test.csv"},
      {"./data/Orvane_Vellox_Voltage_Current_Test.csv", "Orvane_Vellox_Voltage_Current_Test.csv"},
  };
  // Each file contains its own target name, so a copy that ended up under another log's name would
  // be noticed.
  for (const auto& [path, name] : logs) write_file_text(path, name);
  cycle();
  void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcSerialNumberPacket));
  new (packet) DataProcSerialNumberPacket{PROC_CMD_EXPORT_TEST_LOGS, 8210000};
  ThreadComm::data_proc_in_post(packet);
  // A single pass has to do the whole export, as the files are read straight after it.
  cycle();
  for (const auto& [path, name] : logs) {
    EXPECT_EQ(read_file_text(std::string("usb/DisplayUnit_8210000/") + name), name);
  }
}

}  // namespace
