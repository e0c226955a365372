// The kDose quick test, the kDose pump calibration and the kRotor
// insecticide calibration test inside the data processing thread's cycle,
// over its real objects, inboxes, event log and configuration manager: the
// start commands through the thread's inbox, the kDose packets 111 and 112
// (module flows included) and the high-speed packets as the modules send them, and what the runs
// send: the planter-control and row-module commands, the GUI records, the
// events and the completion times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "support/kdose_check_run.h"

namespace {

// Drives the three calibration and quick-test runs by posting a start command to the thread's
// inbox and then stepping the thread 100 ms at a time. The clock moves first, the module network
// is written as up, the thread's record runs once, and the outgoing queues are emptied into sent_.
// Module packets for a step have to be posted before that step, since the run reads them there.
// The tests watch the run's state through checks() after each step, then compare sent_, the event
// log and the stored timestamps with what the run should have left behind.
constexpr int kKDoseCycleRows = 2;
// At 0.1 s a step, a loop limit of 60 steps gives a run 6 s of module time and a limit of 80 gives
// it 8 s.
constexpr int64_t kKDoseCycleStepUs = 100'000;
// This and the next constant are state codes for the low four bits of a module's word0; the flow
// starts at bit 4.
constexpr uint32_t kModuleNotDetected = 7;
constexpr uint32_t kModuleDispensingStable = 2;

// Two kDose HD rows with short stages, and a named insecticide product on both.
veltrin::config::PlanterConfig kdose_cycle_planter() {
  veltrin::config::PlanterConfig config = kdose_health_check_planter(kKDoseCycleRows);
  KDoseProductConfig* product = config.mutable_fertility()->mutable_product(0);
  // 0.2 s is two steps of the cycle, so each of these calibration stages passes within the loop
  // limits below.
  product->set_pump_cal_stepped_to_off_time(0.2f);
  product->set_pump_cal_at_rate_settling_time(0.2f);
  product->set_pump_cal_at_rate_recording_time(0.2f);
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
  auto* section = insecticide->add_section();
  section->mutable_product()->set_name("Bugbane");
  // The flags are positional, one appended per row, so the loop has to add as many as the planter
  // has rows.
  for (int row = 0; row < kKDoseCycleRows; ++row) section->add_rows_enabled(true);
  return config;
}

// What the runs sent.
struct KDoseSent {
  std::vector<int32_t> planter_control;  // starts as their code, stops as -code
  std::vector<int> pwm_overrides;        // the percentage, -1 for off
  std::set<uint16_t> data_requests;      // the device masks that turn the stream on
  std::set<int32_t> gui_types;
};

class KDoseHealthCheckCycleTest : public HealthCheckCycleTest {
 protected:
  KDoseHealthCheckCycleTest() : HealthCheckCycleTest(kdose_cycle_planter()) {}

  // The module network up; modules 1 and 2 on rows 1 and 2, serving product 0.
  static void network_up() {
    // Copies just the fields listed here into the live system info; the rest of it keeps what the
    // thread put there.
    const auto info = kdose_health_check_info(kKDoseCycleRows);
    system_info().system_status = info->system_status;
    system_info().incab.entry.periph_state = PERIPH_ACTIVE;
    system_info().srm_row = info->srm_row;
    system_info().row_srm = info->row_srm;
    system_info().liquid = info->liquid;
  }

  // Copies the command byte for byte into a buffer from the inbox, so Packet has to be a plain
  // struct whose first bytes are its command code. The buffer is handed over by the post and is
  // not released here.
  template <typename Packet>
  static void post_command(const Packet& command) {
    void* packet = ThreadComm::data_proc_in_alloc(sizeof command);
    std::memcpy(packet, &command, sizeof command);
    ThreadComm::data_proc_in_post(packet);
  }

  // The kDose packets of a system whose row modules are not detected.
  static void post_kdose_packets(int cycle) {
    // Even steps send one packet type and odd steps the other, so both arrive within any two
    // steps. The struct and type names cross: the status struct travels as the diagnostics type,
    // and the diagnostics struct as the status type.
    if (cycle % 2 == 0) {
      ThreadComm::DcLiquidStatusPacket status{};
      status.header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS;
      // A zeroed word0 would carry state 0 instead of "not detected", so both entries of each
      // module are set explicitly.
      for (auto& module : status.modules) module[0].word0 = module[1].word0 = kModuleNotDetected;
      post_cycle_test_packet(status);
    } else {
      ThreadComm::DcLiquidDiagnosticsPacket diagnostics{};
      diagnostics.header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_STATUS;
      post_cycle_test_packet(diagnostics);
    }
  }

  // Modules 1 and 2 dispensing rate_gpa over a row spacing of 2.5 ft.
  static void post_dispensing(float rate_gpa) {
    ThreadComm::DcLiquidStatusPacket status{};
    status.header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS;
    for (auto& module : status.modules) module[0].word0 = module[1].word0 = kModuleNotDetected;
    // Gallons per acre times feet of row width, over the 43560 square feet of an acre, gives
    // gallons per foot travelled; the packet carries millionths of that. For 10 GPA: 10 * 2.5 /
    // 43560 * 1e6 = 573.9, rounded to 574. Rounding costs at most half a unit, about 0.009 GPA.
    const auto flow_units = static_cast<uint32_t>(std::lround(rate_gpa * 2.5 / 43560.0 * 1e6));
    // State in the low four bits, flow above them: 574 units give 2 | (574 << 4) = 9186. This
    // overwrites the "not detected" code for modules 1 and 2; the others keep it.
    for (const int module : {1, 2}) status.modules[module][0].word0 = kModuleDispensingStable | (flow_units << 4);
    post_cycle_test_packet(status);
  }

  // The insecticide drive of a row's module answering with its speed.
  static void post_insecticide_answer(uint16_t module) {
    ThreadComm::DcSrmHighSpeedDataPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA;
    packet.field_count = 1;
    packet.module = module;
    const uint64_t word = 11 | (uint64_t{4} << 8) | (uint64_t{320} << 16);
    // Stores the word lowest byte first whatever the host's byte order: 320 (0x140) in bits 16 and
    // up becomes record[2] = 0x40 and record[3] = 0x01.
    for (int i = 0; i < 8; ++i) packet.record[i] = static_cast<uint8_t>(word >> (8 * i));
    post_cycle_test_packet(packet);
  }

  // The network state is written again before each run, so whatever the previous pass did to these
  // fields cannot take the modules down. Collecting last means sent_ already holds this step's
  // output when the caller looks at it.
  void cycle() {
    clock_.advance_us(kKDoseCycleStepUs);
    network_up();
    record_->run();
    collect();
  }

  // Empties three queues, each with its own way to free a packet: a release function for planter
  // control, delete for module commands and another release function for the GUI. A packet not
  // freed here would leak.
  void collect() {
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      // The queue hands out untyped memory, so the two leading words are copied out rather than
      // read through a cast pointer. This needs packets of at least eight bytes.
      int32_t words[2] = {};
      std::memcpy(words, packet, sizeof words);
      if (words[0] == PLANTER_CONTROL_IN_START_CAL_OR_TEST) sent_.planter_control.push_back(words[1]);
      // The minus sign keeps starts and stops of one code apart in a single ordered list: 24 is a
      // start, -24 its stop.
      if (words[0] == PLANTER_CONTROL_IN_STOP_CAL_OR_TEST) sent_.planter_control.push_back(-words[1]);
      release_planter_control_packet(packet);
    }
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      // The cast gives null for other kinds of command, which are then dropped without a record.
      if (const auto* pwm = dynamic_cast<const ThreadComm::comm_in_srm_override_kdose_pump_pwm*>(command)) {
        sent_.pwm_overrides.push_back(pwm->enabled != 0 ? pwm->percent : -1);
      }
      if (const auto* request = dynamic_cast<const ThreadComm::comm_in_srm_high_speed_data*>(command)) {
        // A request with no field bits turns the stream off and is left out, so the set holds just
        // the devices that were asked for data.
        if (request->field_bits != 0) sent_.data_requests.insert(request->device_mask);
      }
      delete command;
    }
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t words[2] = {};
      std::memcpy(words, packet, sizeof words);
      sent_.gui_types.insert(words[0]);
      // The second word of the three run records is checked on each packet as it is drained, so a
      // single bad record fails the test even though gui_types keeps just the type.
      if (words[0] == GUI_DATA_IN_KDOSE_QUICK_TEST || words[0] == GUI_DATA_IN_KDOSE_PUMP_CALIBRATION ||
          words[0] == GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST) {
        EXPECT_EQ(words[1], 0) << "type " << words[0];
      }
      release_gui_packet(packet);
    }
  }

  const HealthCheckObjects& checks() { return services_.work().parts().objects.health_checks; }

  int started_with(int32_t code) const {
    return static_cast<int>(std::count(sent_.planter_control.begin(), sent_.planter_control.end(), code));
  }

  // Events of the GPS monitor are filtered out because the tests compare exact event counts and
  // positions.
  static std::vector<std::pair<int32_t, std::string>> events() {
    std::vector<std::pair<int32_t, std::string>> all;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events())
      if (!gps_monitor_event(event)) all.emplace_back(event.event_code, event.text);
    return all;
  }

  KDoseSent sent_;
};

// Runs the three one after another on a single thread, so it also shows that a finished run leaves
// the thread able to start the next. The kDose modules stay undetected throughout, which the quick
// test survives and the pump calibration does not.
TEST_F(KDoseHealthCheckCycleTest, AllThreeRunThroughTheThreadAndRecordTheirOutcome) {
  opt::d_krotor_health_check = 1;  // a 4.5 s insecticide run
  post_switches(0);
  cycle();
  cycle();

  post_command(DataProcValuesPacket<1>{PROC_CMD_START_KDOSE_QUICK_TEST, {0}});
  // The first two steps run whatever the state is: the command has not been read yet, so the state
  // is not ACTIVE and the loop would otherwise end at once.
  for (int i = 0; i < 60 && (i < 2 || checks().kdose_quick.state() == KDoseQuickTest::ACTIVE); ++i) {
    post_kdose_packets(i);
    cycle();
  }
  ASSERT_EQ(checks().kdose_quick.state(), KDoseQuickTest::COMPLETE);
  EXPECT_EQ(checks().kdose_quick.record().rows_targeted, 2u);
  cycle();

  post_command(DataProcPumpCalibrationPacket{PROC_CMD_START_KDOSE_PUMP_CALIBRATION, 3, 0, 3.0f, 3.0f, 10.0f, 5.0f});
  for (int i = 0; i < 60 && (i < 2 || checks().kdose_pump_calibration.state() == KDosePumpCalibration::ACTIVE); ++i) {
    post_kdose_packets(i);
    cycle();
  }
  // The same packets that let the quick test complete abort the calibration, as no module in them
  // is detected.
  ASSERT_EQ(checks().kdose_pump_calibration.state(), KDosePumpCalibration::ABORTED_NO_KDOSE_DATA);
  // Gives the thread one more pass after the abort before the next start command is posted.
  cycle();

  DataProcRowFlagsPacket rows{PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST, {}};
  rows.rows[0] = rows.rows[1] = 1;
  post_command(rows);
  for (int i = 0; i < 80 && (i < 2 || checks().krotor_insecticide_calibration.state() ==
                                          KRotorInsecticideCalibrationTest::ACTIVE); ++i) {
    // Modules 1 and 2 take turns, so each answers every second step, or every 200 ms.
    post_insecticide_answer(static_cast<uint16_t>(1 + i % 2));
    cycle();
  }
  ASSERT_EQ(checks().krotor_insecticide_calibration.state(), KRotorInsecticideCalibrationTest::COMPLETE);
  cycle();

  // Starts are repeated while a run goes on, so they have lower bounds; stops are counted exactly,
  // so one too many also fails.
  EXPECT_GE(started_with(24), 6);
  EXPECT_EQ(started_with(-24), 1);
  EXPECT_GE(started_with(26), 2);
  EXPECT_EQ(started_with(-26), 2);  // at the abort and on acting on it
  EXPECT_GE(started_with(21), 2);
  EXPECT_EQ(started_with(-21), 1);
  // The first step's off period, its settling at 0 %, then the release of the
  // uncontrolled pump at its manual duty cycle, twice.
  ASSERT_FALSE(sent_.pwm_overrides.empty());
  // The last override has to be the "off" one, or the pump would stay at a forced duty cycle after
  // the run. The order of the list matters here.
  EXPECT_EQ(sent_.pwm_overrides.back(), -1);
  EXPECT_NE(std::find(sent_.pwm_overrides.begin(), sent_.pwm_overrides.end(), 25), sent_.pwm_overrides.end());
  EXPECT_EQ(sent_.data_requests, std::set<uint16_t>{8});
  // A set's count is 0 or 1, so the sum reaches 3 just when each of the three record types was
  // sent.
  EXPECT_EQ(sent_.gui_types.count(GUI_DATA_IN_KDOSE_QUICK_TEST) + sent_.gui_types.count(GUI_DATA_IN_KDOSE_PUMP_CALIBRATION) +
                sent_.gui_types.count(GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST),
            3u);

  const auto logged = events();
  ASSERT_EQ(logged.size(), 3u);
  // The quick test reached COMPLETE with no module reporting, and is logged as 1369; the passing
  // run in the next test logs 1368.
  EXPECT_EQ(logged[0], (std::pair<int32_t, std::string>{1369, " - 0 of 2 modules reporting"}));
  EXPECT_EQ(logged[1].first, 1372);
  // Compares the start of the text alone, since the remaining time follows it.
  EXPECT_EQ(logged[1].second.rfind("- error - remain ", 0), 0u) << logged[1].second;
  EXPECT_EQ(logged[2], (std::pair<int32_t, std::string>{1080, " - 2 of 2 SRMs reporting"}));

  const auto stamps = timestamp_changes(*config_manager_);
  // Three runs but two timestamps: the aborted calibration records none, while the quick test
  // records one even though no module reported.
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_GE(stamps[0].kdose(), 1'700'000'000u);
  EXPECT_GE(stamps[1].krotor(), stamps[0].kdose());
  EXPECT_NE(read_file_text(KRotorInsecticideCalibrationTest::kCsvPath).find(",100.0,,responses,"), std::string::npos);
}

// Feeds back the rate each stage asks for, so both rows should pass on every measure.
TEST_F(KDoseHealthCheckCycleTest, RowsDispensingTheCommandedRatesPassTheQuickTest) {
  post_switches(0);
  cycle();
  post_command(DataProcValuesPacket<1>{PROC_CMD_START_KDOSE_QUICK_TEST, {0}});
  // Takes the start command in before the loop, whose condition has no allowance for a run that is
  // not yet ACTIVE.
  cycle();
  for (int i = 0; i < 60 && checks().kdose_quick.state() == KDoseQuickTest::ACTIVE; ++i) {
    const KDoseQuickTestRecord& record = checks().kdose_quick.record();
    // The remainder keeps the index within nine table entries whatever the stage number: stage 12
    // would read entry 3.
    post_dispensing(record.stage_table[record.stage % 9].rate_end);
    cycle();
  }
  ASSERT_EQ(checks().kdose_quick.state(), KDoseQuickTest::COMPLETE);
  const KDoseQuickTestRecord& record = checks().kdose_quick.record();
  EXPECT_EQ(record.modules_reporting, 2u);
  // The packet's rounding turns 10 GPA into 574 units, which read back as about 10.001, inside the
  // 0.01 tolerance.
  EXPECT_NEAR(record.flow_set_row[1][1].average, 10.0, 0.01);
  EXPECT_EQ(record.all_passed, 1);
  const auto logged = events();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], (std::pair<int32_t, std::string>{1368, " - 2 of 2 modules reporting"}));
}

// Stops each run a step or two after its start. A user stop has its own event code and, unlike a
// completed run, leaves no timestamp.
TEST_F(KDoseHealthCheckCycleTest, TheStopCommandsEndTheRunsWithTheirCancelledEvents) {
  post_switches(0);
  cycle();
  post_command(DataProcValuesPacket<1>{PROC_CMD_START_KDOSE_QUICK_TEST, {0}});
  cycle();
  cycle();
  post_command(DataProcValuesPacket<0>{PROC_CMD_STOP_KDOSE_QUICK_TEST, {}});
  cycle();
  EXPECT_EQ(checks().kdose_quick.state(), KDoseQuickTest::STOPPED_USER);
  post_command(DataProcPumpCalibrationPacket{PROC_CMD_START_KDOSE_PUMP_CALIBRATION, 4, 0, 3.0f, 3.0f, 10.0f, 5.0f});
  cycle();
  post_command(DataProcValuesPacket<0>{PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION, {}});
  cycle();
  EXPECT_EQ(checks().kdose_pump_calibration.state(), KDosePumpCalibration::STOPPED_USER);
  const auto logged = events();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].first, 1370);
  EXPECT_EQ(logged[0].second.rfind("- user stopped - remain ", 0), 0u) << logged[0].second;
  EXPECT_EQ(logged[1].first, 1373);
  // The event text carries 3.0 and 10.0, values that were also posted in the start command.
  EXPECT_NE(logged[1].second.find(" - ratess 3.0 10.0 GPA"), std::string::npos) << logged[1].second;
  EXPECT_TRUE(timestamp_changes(*config_manager_).empty());
}

}  // namespace
