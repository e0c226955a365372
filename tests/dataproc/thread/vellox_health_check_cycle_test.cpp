// The Vellox test inside the data processing thread's cycle, over its real
// objects, inboxes, event log and configuration manager: the start and stop
// commands through the thread's inbox, the rows' high-speed packets, and
// what the runs send: planter-control packets and data requests, the GUI
// records, the events, the minimum ground speed changes, the completion
// time and the log; and the thread's shutdown step during a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_packets.h"

namespace {

// Runs the Vellox test from start command to outcome inside the real thread, one 100 ms step at a
// time. A test posts a command or packet first and calls cycle() after it, because the thread acts
// on its inbox when the record runs. cycle() then empties the outgoing queues into the fixture's
// collections, which grow over the whole test unless cleared. Configuration changes stay queued in
// the configuration manager until a test takes them, so the point of taking decides which changes
// a later check sees.
constexpr int64_t kVelloxCycleStepUs = 100'000;
constexpr int kVelloxCycleRows = 2;

veltrin::config::PlanterConfig vellox_cycle_planter() {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(kVelloxCycleRows);
  // 3.0 is the value a run has to put back at its end. It differs from the 0.5 expected during a
  // run, so the checks can tell the restore from the lowering.
  config.mutable_vellox()->set_ground_speed_min(3.0f);
  config.mutable_vellox()->set_ground_speed_gain(10.0f);
  config.mutable_vellox()->set_ground_speed_offset(0.0f);
  return config;
}

class VelloxHealthCheckCycleTest : public HealthCheckCycleTest {
 protected:
  VelloxHealthCheckCycleTest() : HealthCheckCycleTest(vellox_cycle_planter()) {}

  void cycle() {
    clock_.advance_us(kVelloxCycleStepUs);
    network_up_with_rows(kVelloxCycleRows, 0x03);
    record_->run();
    for (const int32_t code : take_planter_control_codes()) planter_control_.push_back(code);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
      if (const auto* request = dynamic_cast<const ThreadComm::comm_in_srm_high_speed_data*>(command)) {
        // A request with no field bits leaves no mask, so the later comparison with exactly 0x0004
        // covers just the requests that name data.
        if (request->field_bits != 0) device_masks_.insert(request->device_mask);
      }
      delete command;
    }
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t type = 0;
      // The packet arrives untyped with its type in the first four bytes, which must be copied out
      // before the release.
      std::memcpy(&type, packet, sizeof type);
      gui_types_.insert(type);
      release_gui_packet(packet);
    }
  }

  // One packet a cycle, taking turns over the rows and the two packets of
  // a sound belt at the current speed.
  void run_with_answers(const VelloxVoltageCurrentTest& test, int max_cycles) {
    // The cycle limit keeps a run that does not finish from hanging the test; the caller's state
    // check fails instead.
    for (int i = 0; i < max_cycles && test.state() == VelloxState::Active; ++i) {
      const bool fast = test.stage() >= VelloxVoltageCurrentTest::kPreData2;
      // Cycles 0 and 1 go to module 1, 2 and 3 to module 2, 4 and 5 to module 1 again, so four
      // cycles bring both packets of both rows.
      const auto module = static_cast<uint16_t>((i / 2) % kVelloxCycleRows + 1);
      const uint16_t current = fast ? 150 : 20;
      const uint16_t speed = fast ? 733 : 36;
      post_high_speed(i % 2 == 0 ? high_speed_sample(module, 12, {kHighSpeedVoltage, 520, 520}, {kHighSpeedCurrent, current, 0})
                                 : high_speed_sample(module, 12, {kHighSpeedDutyCycle, 205, 205},
                                                     {kHighSpeedSpeed, speed, static_cast<uint16_t>(speed + 1)}));
      cycle();
    }
  }

  static std::vector<float> ground_speed_mins(RecordingConfigManager& manager) {
    std::vector<float> speeds;
    for (const veltrin::config::PlanterConfig& change : manager.take_queued()) {
      if (change.has_vellox()) speeds.push_back(change.vellox().ground_speed_min());
    }
    return speeds;
  }

  std::vector<int32_t> planter_control_;
  std::set<uint16_t> device_masks_;
  std::set<int32_t> gui_types_;
};

int vellox_event_count(int32_t code) {
  const auto& events = RunningSystemEventLog::events();
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [code](const SyslogEventRecord& event) { return event.event_code == code; }));
}

TEST_F(VelloxHealthCheckCycleTest, ARunThroughTheThreadLowersTheMinimumGroundSpeedAndRecordsItsOutcome) {
  cycle();
  const HealthCheckObjects& checks = services_.work().parts().objects.health_checks;
  EXPECT_TRUE(gui_types_.count(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST));  // the idle record
  post_plain_command(PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST);
  cycle();
  ASSERT_EQ(checks.vellox_voltage_current.state(), VelloxState::Active);
  // This takes the 0.5 out of the queue, so the check after the run finds the restored 3.0 alone.
  EXPECT_EQ(ground_speed_mins(*config_manager_), std::vector<float>{0.5f});
  // 1200 cycles of 100 ms give the run at most 120 s of simulated time.
  run_with_answers(checks.vellox_voltage_current, 1200);
  ASSERT_EQ(checks.vellox_voltage_current.state(), VelloxState::Complete);
  EXPECT_EQ(checks.vellox_voltage_current.record().rows_reporting, 2u);
  EXPECT_EQ(checks.vellox_voltage_current.record().pass, 1);
  cycle();

  EXPECT_EQ(planter_control_.front(), 18);
  EXPECT_EQ(planter_control_.back(), -18);
  EXPECT_EQ(std::count(planter_control_.begin(), planter_control_.end(), -18), 1);
  EXPECT_EQ(device_masks_, std::set<uint16_t>{0x0004});
  EXPECT_EQ(vellox_event_count(1264), 1);
  std::vector<float> mins;
  std::vector<uint32_t> stamps;
  // One pass gathers both kinds of change, since taking the queue empties it and
  // ground_speed_mins() would drop the timestamps.
  for (const veltrin::config::PlanterConfig& change : config_manager_->take_queued()) {
    if (change.has_vellox()) mins.push_back(change.vellox().ground_speed_min());
    if (change.has_healthcheck_timestamps()) stamps.push_back(change.healthcheck_timestamps().vellox());
  }
  EXPECT_EQ(mins, std::vector<float>{3.0f});
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_GE(stamps[0], 1'700'000'090u);
  EXPECT_NE(read_file_text(VelloxVoltageCurrentTest::kCsvPath).find(",10.0,146.7,DATA_2,speed,maximum,"),
            std::string::npos);
}

TEST_F(VelloxHealthCheckCycleTest, TheShutdownStepDuringARunStopsItAndRestoresTheMinimumGroundSpeed) {
  cycle();
  post_plain_command(PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST);
  cycle();
  cycle();
  EXPECT_EQ(ground_speed_mins(*config_manager_), std::vector<float>{0.5f});
  // Codes sent up to here are thrown away, so the -18 below has to come from the shutdown step.
  take_planter_control_codes();
  planter_control_.clear();
  services_.finish_health_checks();  // the thread's shutdown step
  // No cycle follows the shutdown step, so its codes are fetched by hand.
  for (const int32_t code : take_planter_control_codes()) planter_control_.push_back(code);
  EXPECT_EQ(services_.work().parts().objects.health_checks.vellox_voltage_current.state(), VelloxState::StoppedUser);
  EXPECT_EQ(planter_control_.back(), -18);
  EXPECT_EQ(vellox_event_count(1266), 1);
  EXPECT_EQ(ground_speed_mins(*config_manager_), std::vector<float>{3.0f});
}

}  // namespace
