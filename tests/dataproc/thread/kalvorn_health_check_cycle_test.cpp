// The Kalvorn module tests inside the data processing thread's cycle, over
// its real objects, inboxes, event log and configuration manager: the start
// commands with their values through the thread's inbox, the cab switches
// through the in-cab packet, the row modules' answers as they arrive, and
// what the runs send: planter-control packets, the row modules' test
// commands, the GUI records, the events, the completion times and the logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/kalvorn/kalvorn_tests.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"

namespace {

// The clock moves by 100 ms per cycle, so ten cycles make one second of test time.
constexpr int64_t kKalvornCycleStepUs = 100'000;

// A two-row planter with the Kalvorn down force system; row_enabled gets one entry for each row.
veltrin::config::PlanterConfig kalvorn_cycle_planter() {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(2);
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  config.mutable_kalvorn()->add_row_enabled(true);
  config.mutable_kalvorn()->add_row_enabled(true);
  return config;
}

// A row module's test command as the row-module driver takes it.
struct SentTest {
  int32_t sub_command;
  int enable;
  int pressure;
  // Lets std::find and the expectations compare whole commands, so sub-command, enable and
  // pressure must all match.
  bool operator==(const SentTest&) const = default;
};

// A test posts commands, switches or answers, then calls cycle(), which runs the thread once and
// gathers what it sent. The three vectors keep growing over the whole test, so the expectations at
// the end see every cycle in order.
class KalvornHealthCheckCycleTest : public HealthCheckCycleTest {
 protected:
  KalvornHealthCheckCycleTest() : HealthCheckCycleTest(kalvorn_cycle_planter()) {}

  // The module network up with modules 1 and 2 on rows 1 and 2, both
  // present by their records.
  static void network_up() {
    system_info().system_status = 2;
    system_info().incab.entry.periph_state = PERIPH_ACTIVE;
    // 0xFF stands for a module without a row. The fill comes first, and the loop then gives
    // modules 1 and 2 the zero-based rows 0 and 1.
    system_info().srm_row.fill(0xFF);
    for (int module = 1; module <= 2; ++module) {
      system_info().srm_row[static_cast<std::size_t>(module)] = static_cast<uint8_t>(module - 1);
      system_info().srm_features[static_cast<std::size_t>(module)][0] = 0x01;
    }
  }

  // N is deduced from the braced list, so the packet has exactly as many values as the command was
  // given: four for the applied force test, three for the voltage test.
  template <int N>
  static void post_command(int32_t type, const int32_t (&values)[N]) {
    void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcValuesPacket<N>));
    auto* command = new (packet) DataProcValuesPacket<N>{type, {}};
    std::copy(std::begin(values), std::end(values), command->values.begin());
    // Posting hands the packet to the thread's inbox; it is neither used nor released here
    // afterwards.
    ThreadComm::data_proc_in_post(packet);
  }

  // A stop has no values of its own, so it travels as a one-value packet holding 0.
  static void post_stop(int32_t type) {
    void* packet = ThreadComm::data_proc_in_alloc(sizeof(DataProcValuesPacket<1>));
    new (packet) DataProcValuesPacket<1>{type, {0}};
    ThreadComm::data_proc_in_post(packet);
  }

  static void post_force_answer(int32_t type, int module, int status, int percent) {
    ThreadComm::DcSrmForceTestResponsePacket packet{};
    packet.header.type = type;
    packet.module = static_cast<uint8_t>(module);
    packet.data[0] = 1;
    packet.data[1] = static_cast<uint8_t>(status);
    packet.data[2] = static_cast<uint8_t>(percent);
    post_cycle_test_packet(packet);
  }

  // Voltages are given in hundredths: an idle value of 1300 is 13.00 and an active value of 1250
  // is 12.50, as the log file later shows them.
  static void post_voltage_answer(int module, int status, int idle, int active) {
    ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE;
    packet.module = static_cast<uint8_t>(module);
    packet.id = 1;
    packet.status = static_cast<uint8_t>(status);
    packet.off_x100 = static_cast<uint16_t>(idle);
    packet.on_x100 = static_cast<uint16_t>(active);
    packet.percent = 50;
    post_cycle_test_packet(packet);
  }

  // Whatever was posted before the call is there for this run. The network state is written again
  // each time, so a change made to those fields by one run does not carry over into the next.
  void cycle() {
    clock_.advance_us(kKalvornCycleStepUs);
    network_up();
    record_->run();
    collect();
  }

  // Empties the three outgoing queues after each run. Packets taken from them belong to the test,
  // which has to release or delete each one.
  void collect() {
    for (const int32_t code : take_planter_control_codes()) planter_control_.push_back(code);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      // The cast gives null for any other command, so only the three kinds of test command are
      // recorded; the rest are just deleted.
      if (const auto* test = dynamic_cast<const ThreadComm::comm_in_srm_applied_force_test*>(command)) {
        tests_.push_back({ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST, test->test.enabled, test->test.pressure});
      }
      if (const auto* test = dynamic_cast<const ThreadComm::comm_in_srm_voltage_current_test*>(command)) {
        tests_.push_back({ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST, test->test.enabled, test->test.pressure});
      }
      if (const auto* test = dynamic_cast<const ThreadComm::comm_in_srm_air_purge_test*>(command)) {
        tests_.push_back({ThreadComm::COMM_IN_SRM_AIR_PURGE_TEST, test->test.enabled, test->test.pressure});
      }
      delete command;
    }
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t type = 0;
      int32_t test_state = 0;
      std::memcpy(&type, packet, sizeof type);
      // The second word is read from every GUI packet, whatever its type. It is a test state only
      // for the test records, which is why gui_states() filters by type.
      std::memcpy(&test_state, static_cast<const char*>(packet) + sizeof type, sizeof test_state);
      gui_.push_back({type, test_state});
      release_gui_packet(packet);
    }
  }

  // The test states of the GUI packets of type.
  std::vector<int32_t> gui_states(int32_t type) const {
    // The order of sending is kept, so front() is the first state posted and back() the latest.
    std::vector<int32_t> states;
    for (const auto& [sent_type, state] : gui_) {
      if (sent_type == type) states.push_back(state);
    }
    return states;
  }

  std::vector<int32_t> planter_control_;
  std::vector<SentTest> tests_;
  std::vector<std::pair<int32_t, int32_t>> gui_;
};

TEST_F(KalvornHealthCheckCycleTest, TheForceAndVoltageTestsRunThroughTheThreadAndRecordTheirOutcome) {
  // One cycle before any command, so that the idle records are posted and can be checked by
  // themselves.
  cycle();
  const HealthCheckObjects& checks = services_.work().parts().objects.health_checks;
  // Every Kalvorn test posts its idle record once.
  for (const int32_t type : {GUI_DATA_IN_KALVORN_AIR_PURGE_TEST, GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST,
                             GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST, GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST}) {
    EXPECT_EQ(gui_states(type), std::vector<int32_t>{0}) << type;
  }

  // The first value, 1500, is the pressure that appears again in the commands to the row modules
  // below.
  post_command(PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST, {1500, 10, 5, 2});
  cycle();
  cycle();
  // Without the switch the test stays in the waiting state; the switch packet below lets it go on.
  EXPECT_EQ(checks.kalvorn_applied_force.state(), KalvornState::WaitingForAutoload);
  post_switches(kAutoloadHeld);
  cycle();
  cycle();
  ASSERT_EQ(checks.kalvorn_applied_force.state(), KalvornState::Active);
  // Both modules answer with status 1 and then both with status 2, one answer per cycle. The test
  // is complete after these four answers.
  for (const int status : {1, 2}) {
    for (int module = 1; module <= 2; ++module) {
      post_force_answer(ThreadComm::DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE, module, status, 50);
      cycle();
    }
  }
  ASSERT_EQ(checks.kalvorn_applied_force.state(), KalvornState::Complete);
  EXPECT_EQ(checks.kalvorn_applied_force.run_record().pass, 1);

  post_command(PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST, {1000, 8, 12});
  cycle();
  cycle();
  // No switch packet is posted for this test; two cycles after the command it is already active.
  ASSERT_EQ(checks.kalvorn_voltage_current.state(), KalvornState::Active);
  post_voltage_answer(1, 1, 1300, 1250);
  cycle();
  // Module 2 reports an active voltage of 9.00 against 12.50 from module 1, which leads to the
  // event counted below.
  post_voltage_answer(2, 1, 1300, 900);
  cycle();
  post_voltage_answer(1, 2, 1300, 1250);
  cycle();
  post_voltage_answer(2, 2, 1300, 900);
  cycle();
  ASSERT_EQ(checks.kalvorn_voltage_current.state(), KalvornState::Complete);

  // A start is recorded as its code and a stop as the code negated, so each test was started and
  // stopped once, and the force test (15) had stopped before the voltage test (14) began.
  EXPECT_EQ(planter_control_, (std::vector<int32_t>{15, -15, 14, -14}));
  const auto force = ThreadComm::COMM_IN_SRM_APPLIED_FORCE_TEST;
  // Ends the test before front() and back() could be called on an empty vector.
  ASSERT_GE(tests_.size(), 4u);
  // The first command carries the pressure of 1500 with enable still 0. A command with enable 1
  // and the same pressure and one with both at 0 must also be found.
  EXPECT_EQ(tests_.front(), (SentTest{force, 0, 1500}));
  EXPECT_NE(std::find(tests_.begin(), tests_.end(), SentTest{force, 1, 1500}), tests_.end());
  EXPECT_NE(std::find(tests_.begin(), tests_.end(), SentTest{force, 0, 0}), tests_.end());
  EXPECT_EQ(tests_.back(), (SentTest{ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST, 0, 0}));
  // Only the first state, the last one and a 1 somewhere between are fixed, so the number of
  // records sent during the run is left open.
  const std::vector<int32_t> force_states = gui_states(GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST);
  EXPECT_EQ(force_states.front(), 0);
  EXPECT_EQ(force_states.back(), 3);
  EXPECT_NE(std::find(force_states.begin(), force_states.end(), 1), force_states.end());
  EXPECT_EQ(gui_states(GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST).back(), 3);

  const std::vector<int32_t> codes = logged_event_codes();
  // Other events may be in the log too; what matters is that each of these two was logged exactly
  // once.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 974), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 967), 1);  // module 2's active voltage is low

  const auto stamps = timestamp_changes(*config_manager_);
  ASSERT_EQ(stamps.size(), 2u);
  // The manual clock's second start value is 1'700'000'000'000'000 microseconds, which is
  // 1'700'000'000 seconds, so a completion time cannot lie before it.
  EXPECT_GE(stamps[0].kalvorn_applied_force(), 1'700'000'000u);
  // The changes come in the order in which the tests finished, so the voltage test's time is not
  // earlier than the force test's.
  EXPECT_GE(stamps[1].kalvorn(), stamps[0].kalvorn_applied_force());

  EXPECT_EQ(read_file_text("data/Orvane_Kalvorn_Applied_Force_Tests.csv"),
            "[Kalvorn Applied Force Health Check]\nrow,results_recieved,status\nlift,0,unresponsive\n1,2,responded\n");
  // Row 1 with its two results: 13.00 idle less 12.50 active gives the drop of 0.50. The leading
  // line break ties the match to the start of a line.
  EXPECT_NE(read_file_text("data/Orvane_Kalvorn_Voltage_Current_Tests.csv").find("\n1,2,13.00,12.50,0.50,pass\n"),
            std::string::npos);
}

TEST_F(KalvornHealthCheckCycleTest, TheStopCommandEndsAWaitingTestWithItsCancelledEvent) {
  cycle();
  const HealthCheckObjects& checks = services_.work().parts().objects.health_checks;
  post_command(PROC_CMD_START_KALVORN_AIR_PURGE_TEST, {1200, 5, 10, 3});
  cycle();
  cycle();
  // No switch packet is posted in this test, so the run is still waiting when the stop arrives.
  ASSERT_EQ(checks.kalvorn_air_purge.state(), KalvornState::WaitingForAutoload);
  post_stop(PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST);
  cycle();
  cycle();
  EXPECT_EQ(checks.kalvorn_air_purge.state(), KalvornState::StoppedUser);
  // Even a run that never became active is started and stopped once at the planter control.
  EXPECT_EQ(planter_control_, (std::vector<int32_t>{13, -13}));
  // The last command to the row modules has enable and pressure at 0, so the stop leaves the air
  // purge switched off.
  EXPECT_EQ(tests_.back(), (SentTest{ThreadComm::COMM_IN_SRM_AIR_PURGE_TEST, 0, 0}));
  EXPECT_EQ(gui_states(GUI_DATA_IN_KALVORN_AIR_PURGE_TEST).back(), 4);
  const std::vector<int32_t> codes = logged_event_codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 965), 1);
  // A cancelled run leaves no completion time in the configuration.
  EXPECT_TRUE(timestamp_changes(*config_manager_).empty());
}

}  // namespace
