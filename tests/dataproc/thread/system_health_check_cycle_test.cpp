// The system voltage/current test inside the data processing thread's
// cycle, over its real objects, inboxes, event log and configuration
// manager: the start and stop commands through the thread's inbox, the cab
// switches, the rows' high-speed packets and the Kalvorn modules' answers,
// and what a run sends: planter-control packets, the row modules' data
// requests and Kalvorn commands, the GUI records, the events, the
// completion time and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_packets.h"

namespace {

// At 0.1 s a cycle, the 200-cycle bound given to run_with_answers covers 20 s, which leaves room
// beyond the 15 s a run takes.
constexpr int64_t kSystemCycleStepUs = 100'000;
constexpr int kSystemCycleRows = 2;

// Starts from the shared health check planter with two rows and selects the Kalvorn down force
// system, so that a run has Kalvorn positions to command and to judge as well as rows.
veltrin::config::PlanterConfig system_cycle_planter() {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(kSystemCycleRows);
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  return config;
}

class SystemHealthCheckCycleTest : public HealthCheckCycleTest {
 protected:
  SystemHealthCheckCycleTest() : HealthCheckCycleTest(system_cycle_planter()) {}

  // Both readings travel in hundredths: an idle value of 1300 stands for 13.00 and an active value
  // of 1250 for 12.50. The answer is only queued here; the next cycle() hands it to the thread.
  static void post_voltage_answer(int module, int idle, int active) {
    ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE;
    packet.module = static_cast<uint8_t>(module);
    packet.id = 1;
    packet.status = 1;
    packet.off_x100 = static_cast<uint16_t>(idle);
    packet.on_x100 = static_cast<uint16_t>(active);
    post_cycle_test_packet(packet);
  }

  // Runs one thread cycle and then empties its output inboxes into the members below, which keep
  // growing over the whole test. The clock moves first, so that the work sees the new time, and
  // packets posted before the call are handled in this same run.
  void cycle() {
    clock_.advance_us(kSystemCycleStepUs);
    network_up_with_rows(kSystemCycleRows, 0x02);  // module 0 in the PDM
    record_->run();
    for (const int32_t code : take_planter_control_codes()) planter_control_.push_back(code);
    // A popped command belongs to the caller, so each one is deleted at the end of the loop body,
    // whether or not a cast matched it.
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* request = dynamic_cast<const ThreadComm::comm_in_srm_high_speed_data*>(command)) {
        // Requests with no field bits are left out, so the set holds only the masks of requests
        // that name at least one field.
        if (request->field_bits != 0) device_masks_.insert(request->device_mask);
      }
      if (const auto* test = dynamic_cast<const ThreadComm::comm_in_srm_voltage_current_test*>(command)) {
        kalvorn_.push_back({test->test.enabled, test->test.pressure});
      }
      delete command;
    }
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t type = 0;
      // A GUI packet is a 32-bit type followed directly by its record. Both are copied out with
      // memcpy, since the raw buffer promises neither the type nor the alignment of the record.
      std::memcpy(&type, packet, sizeof type);
      if (type == GUI_DATA_IN_SYSTEM_VOLTAGE_CURRENT_TEST) {
        GuiSystemVoltageCurrentTestRecord record;
        std::memcpy(&record, static_cast<const char*>(packet) + sizeof type, sizeof record);
        gui_states_.insert(record.state);
      }
      release_gui_packet(packet);
    }
  }

  // One packet a cycle, taking turns over each row's Vellox and tank 1
  // drive readings and the three Kalvorn positions' answers.
  void run_with_answers(const SystemVoltageCurrentTest& test, int max_cycles) {
    // Ends as soon as the test leaves Active, so no answers are posted after the outcome. The
    // cycle limit keeps a run that never finishes from hanging; the caller then fails on its state
    // check.
    for (int i = 0; i < max_cycles && test.state() == CheckState::Active; ++i) {
      // Turns 0 and 1 are the Vellox readings of modules 1 and 2, turns 2 and 3 their tank 1
      // readings, and turns 4 to 6 Kalvorn modules 0 to 2. Turn 3, for example, gives module 3 % 2
      // + 1 = 2. Each source is therefore heard once in seven cycles, or 0.7 s.
      const int turn = i % 7;
      if (turn < 4) {
        const auto module = static_cast<uint16_t>(turn % 2 + 1);
        const uint8_t device = turn < 2 ? SystemVoltageCurrentTest::kVelloxDevice : SystemVoltageCurrentTest::kTank1Device;
        post_high_speed(high_speed_sample(module, device, {kHighSpeedVoltage, 520, 540}, {}, 1));
      } else {
        post_voltage_answer(turn - 4, 1300, 1250);
      }
      cycle();
    }
  }

  // The defaulted comparison is what lets std::find and EXPECT_EQ match a whole command, enable
  // and pressure together.
  struct SentKalvorn {
    int enable;
    int pressure;
    bool operator==(const SentKalvorn&) const = default;
  };

  // Kept in sending order with repeats, because the tests check the first code, the last code and
  // how often one occurs.
  std::vector<int32_t> planter_control_;
  std::set<uint16_t> device_masks_;
  std::vector<SentKalvorn> kalvorn_;
  std::set<uint32_t> gui_states_;
};

TEST_F(SystemHealthCheckCycleTest, ARunThroughTheThreadJudgesEveryDeviceAndRecordsItsOutcome) {
  cycle();
  const HealthCheckObjects& checks = services_.work().parts().objects.health_checks;
  const SystemVoltageCurrentTest& test = checks.system_voltage_current;
  post_plain_command(PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST);
  cycle();
  cycle();
  EXPECT_EQ(test.state(), CheckState::WaitingForAutoload);
  // The start command alone leaves the test waiting; holding the autoload switch is what makes it
  // Active.
  post_switches(kAutoloadHeld);
  cycle();
  cycle();
  ASSERT_EQ(test.state(), CheckState::Active);
  run_with_answers(test, 200);
  ASSERT_EQ(test.state(), CheckState::Complete);
  EXPECT_EQ(test.record().pass, 1u);
  EXPECT_EQ(test.record().rows_reporting, 2u);
  EXPECT_EQ(test.record().kalvorn_positions_reporting, 3u);
  cycle();
  // The run is complete but the switch is still held, so -19 must not have been sent yet. It
  // follows once the switches are released below.
  EXPECT_EQ(std::count(planter_control_.begin(), planter_control_.end(), -19), 0);
  post_switches(0);
  cycle();
  cycle();

  EXPECT_EQ(planter_control_.front(), 19);
  EXPECT_EQ(planter_control_.back(), -19);
  EXPECT_EQ(std::count(planter_control_.begin(), planter_control_.end(), -19), 1);
  // A set with one element shows that the data requests of the entire run used the same mask, with
  // bits 0 and 2 set.
  EXPECT_EQ(device_masks_, std::set<uint16_t>{0x0005});
  EXPECT_NE(std::find(kalvorn_.begin(), kalvorn_.end(), SentKalvorn{1, 3100}), kalvorn_.end());
  ASSERT_FALSE(kalvorn_.empty());
  // The last command switches the module off but keeps the pressure of 3100 from the enabled
  // command.
  EXPECT_EQ(kalvorn_.back(), (SentKalvorn{0, 3100}));
  EXPECT_EQ(gui_states_, (std::set<uint32_t>{1, 2, 3}));
  EXPECT_EQ(logged_event_codes(), std::vector<int32_t>{10});
  std::vector<uint32_t> stamps;
  // Other configuration changes may be queued too, so only those that carry health check
  // timestamps are counted; exactly one is expected for a run.
  for (const veltrin::config::PlanterConfig& change : config_manager_->take_queued()) {
    if (change.has_healthcheck_timestamps()) stamps.push_back(change.healthcheck_timestamps().system());
  }
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_GE(stamps[0], 1'700'000'015u);  // the wall clock at the end of the 15 s run
  EXPECT_NE(read_file_text(SystemVoltageCurrentTest::kCsvPath).find(",PDM,Row 1,Row 2\n"), std::string::npos);
}

TEST_F(SystemHealthCheckCycleTest, AStopWhileWaitingEndsPlanterControlsTestModeAtOnce) {
  cycle();
  post_plain_command(PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST);
  cycle();
  // Sent while the test still waits for the autoload switch. Unlike after a completed run, -19
  // goes out in the very next cycle, with no switch release needed.
  post_plain_command(PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST);
  cycle();
  EXPECT_EQ(services_.work().parts().objects.health_checks.system_voltage_current.state(), CheckState::StoppedUser);
  EXPECT_EQ(planter_control_.back(), -19);
  EXPECT_EQ(std::count(planter_control_.begin(), planter_control_.end(), -19), 1);
  EXPECT_EQ(logged_event_codes(), std::vector<int32_t>{12});
  // Holding autoload after the stop must neither revive the test nor send a second -19.
  post_switches(kAutoloadHeld);
  cycle();
  cycle();
  EXPECT_EQ(services_.work().parts().objects.health_checks.system_voltage_current.state(), CheckState::StoppedUser);
  EXPECT_EQ(std::count(planter_control_.begin(), planter_control_.end(), -19), 1);
}

}  // namespace
