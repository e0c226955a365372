// The kDose flow alarms inside the data processing thread's cycle: a
// Meridox product's diagnostics packets through the thread's inbox close a
// second of module time, the evaluation's jump reaches the GUI inbox and
// its detailed lines the debug log, and the seed reports of the next 4 s
// take the raised alarm into the thread's alarm summary.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/thread/health_check_cycle_fixture.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_jump_packet.h"
#include "support/debug_log_lines.h"

namespace {

using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

// A Meridox product on row 0 of two rows, its crop target 10 gallons per
// acre; the tank counters start empty.
veltrin::config::PlanterConfig meridox_planter() {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(2);
  auto* fertility = config.mutable_fertility();
  fertility->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_MERIDOX);
  FertilityProduct* product = fertility->add_product();
  product->set_control_style(FertilityProduct::CONTROL_STYLE_MERIDOX);
  product->add_row_enabled(true);
  config.add_crop()->add_product()->set_meridox_target_or_auto(10.0f);
  return config;
}

class KDoseFlowAlarmCycleTest : public HealthCheckCycleTest {
 protected:
  KDoseFlowAlarmCycleTest() : HealthCheckCycleTest(meridox_planter()) {}

  // A diagnostics packet of module time `time_us`: row 0's low-flow sensor reads `rate`.
  static void post_diagnostics(int64_t time_us, float rate) {
    auto packet = std::make_unique<ThreadComm::DcLiquidStatusPacket>();
    packet->header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS;
    packet->header.time = time_us;
    packet->products[0].rows[0].sensor_kind = 6;
    packet->products[0].rows[0].gallons_per_acre = rate;
    post_cycle_test_packet(*packet);
  }

  static void post_row_status() {
    ThreadComm::DcTkRowStatusPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA;
    post_cycle_test_packet(packet);
  }

  void cycle(int64_t step_us = 100'000) {
    clock_.advance_us(step_us);
    record_->speed.ground_speed = 5.0f;
    record_->run();
    while (void* packet = ThreadComm::gui_in_pop()) {
      int32_t type = 0;
      std::memcpy(&type, packet, sizeof type);
      if (type == GUI_DATA_IN_JUMP_TO_WINDOW) {
        GuiJumpToWindowPacket jump{};
        std::memcpy(&jump, packet, sizeof jump);
        jumps_.push_back({jump.window, jump.param1, jump.param2});
      }
      release_gui_packet(packet);
    }
  }

  std::vector<std::vector<int32_t>> jumps_;
};

TEST_F(KDoseFlowAlarmCycleTest, ANewSecondOfDiagnosticsJumpsToTheTankAndLogsTheLowFlow) {
  opt::d_detailed_log = 1;
  for (int i = 0; i < 3; ++i) cycle();
  take_log_lines();
  jumps_.clear();

  post_diagnostics(400'000, 4.0f);
  cycle();
  post_diagnostics(700'000, 6.0f);
  cycle();
  EXPECT_TRUE(jumps_.empty()) << "the first second is still open";
  post_diagnostics(1'100'000, 5.0f);
  cycle();
  const std::vector<std::vector<int32_t>> tank_jump{{195, 0, 0}};
  EXPECT_EQ(jumps_, tank_jump);
  std::vector<std::string> lines;
  for (const std::string& line : take_log_line_texts()) {
    if (line.rfind("kDose 0 -> ", 0) == 0) lines.push_back(line);
  }
  const std::vector<std::string> expected{"kDose 0 -> 5 BL ALARM 0 5.0000 < 10.0000 * 0.700",
                                          "kDose 0 -> 6 ALARM 5.0000 < 10.0000 * 0.700"};
  EXPECT_EQ(lines, expected);

  jumps_.clear();
  post_diagnostics(2'300'000, 10.0f);
  cycle();
  EXPECT_TRUE(jumps_.empty()) << "the tank state did not change";
  take_log_lines();
}

// The flag stays set with no further evaluation: only its age ends it.
TEST_F(KDoseFlowAlarmCycleTest, SeedReportsTakeTheFlowAlarmForFourSecondsAfterItRose) {
  for (int i = 0; i < 3; ++i) cycle();
  post_row_status();
  cycle();
  EXPECT_EQ(record_->alarm.recent_alarm, 0);

  post_diagnostics(400'000, 4.0f);
  cycle();
  post_diagnostics(1'100'000, 5.0f);
  cycle();  // the alarm rises now
  post_row_status();
  cycle(3'899'999);
  EXPECT_EQ(record_->alarm.recent_alarm, 1) << "3.9 s after it rose";
  EXPECT_EQ(record_->alarm.recent_alert, 0);
  EXPECT_TRUE(record_->alarm.alarm());

  post_row_status();
  cycle(100'001);
  EXPECT_EQ(record_->alarm.recent_alarm, 0) << "4 s after it rose";
  EXPECT_FALSE(record_->alarm.alarm());
}

}  // namespace
