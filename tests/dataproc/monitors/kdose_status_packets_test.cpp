// The kDose status records from the status packet (stabilities, counts,
// duty cycle and temperatures, by their valid bits, the pump module standing
// in for its own entry) and from the SRM status packet (module speeds).
#include "dataproc/monitors/kdose_status_packets.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"

namespace kdose_status_packets_test {
namespace {

using Fertility = veltrin::config::PlanterConfig_Fertility;

// Word 0: valid bit, temperature byte 2, flow stability bits 24-30; word 1:
// pressure stability bits 0-6 and the two 12-bit counts from bits 8 and 20.
ThreadComm::LiquidDiagnosticsEntry kdose_status_entry(bool valid, uint32_t temperature, uint32_t flow_stability,
                                                      uint32_t pressure_stability, uint32_t low, uint32_t total) {
  return {(valid ? 1u : 0u) | temperature << 16 | flow_stability << 24, pressure_stability | low << 8 | total << 20};
}

TEST(KDoseStatusPacketsTest, TheStatusPacketFillsValidEntriesAndClearsTheOthers) {
  auto packet = std::make_unique<ThreadComm::DcLiquidDiagnosticsPacket>();
  packet->header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_STATUS;
  packet->pump[0] = kdose_status_entry(true, 0, 127, 45, 4095, 2048);
  packet->pump_percent[0] = 1u | 100u << 1;
  packet->pump[1] = kdose_status_entry(false, 0, 90, 90, 9, 9);
  packet->pump_percent[1] = 100u << 1;  // not valid
  packet->modules[3][0] = kdose_status_entry(true, 212, 80, 7, 12, 4000);
  packet->modules[4][0] = kdose_status_entry(false, 99, 99, 99, 99, 99);

  KDoseStatus status;
  status.products[0].modules[4].temperature = 55.0f;  // cleared by an entry without its valid bit
  kdose_process_status(status, packet->header, 0);
  const KDoseProductStatus& first = status.products[0];
  EXPECT_EQ(first.pump_flow_stability, 127);
  EXPECT_EQ(first.pump_pressure_stability, 45);
  EXPECT_EQ(first.pump_flow_turbine_count, 4095);
  EXPECT_EQ(first.pump_motor_encoder_count, 2048);
  EXPECT_EQ(first.pump_pwm_duty_cycle, 100.0f);

  struct ModuleCase {
    int module;
    int32_t flow_stability;
    int32_t pressure_stability;
    int32_t low;
    int32_t total;
    float temperature;
  };
  const ModuleCase modules[] = {
      {3, 80, 7, 12, 4000, 212.0f},  // its own valid entry
      {0, 127, 45, 0, 0, 0.0f},      // the pump module stands in with the pump's stabilities
      {4, 0, 0, 0, 0, 0.0f},         // not valid
      {54, 0, 0, 0, 0, 0.0f},
  };
  for (const ModuleCase& c : modules) {
    SCOPED_TRACE(c.module);
    const KDoseModuleStatus& module = first.modules[static_cast<std::size_t>(c.module)];
    EXPECT_EQ(module.flow_stability, c.flow_stability);
    EXPECT_EQ(module.pressure_stability, c.pressure_stability);
    EXPECT_EQ(module.low_flow_count, c.low);
    EXPECT_EQ(module.total_flow_count, c.total);
    EXPECT_EQ(module.temperature, c.temperature);
  }
  // Product 1's pump word is not valid: its figures are 0 and its pump module does not stand in.
  const KDoseProductStatus& second = status.products[1];
  EXPECT_EQ(second.pump_flow_stability, 0);
  EXPECT_EQ(second.pump_motor_encoder_count, 0);
  EXPECT_EQ(second.pump_pwm_duty_cycle, 0.0f);
  EXPECT_EQ(second.modules[0].flow_stability, 0);
  EXPECT_TRUE(status.dirty);
}

TEST(KDoseStatusPacketsTest, ThePumpModuleIsModuleZeroOfAPumpedSystem) {
  struct Case {
    Fertility::FertilitySystem system;
    int pump;
  };
  const Case cases[] = {{Fertility::FERTILITY_SYSTEM_KDOSE, 0},
                        {Fertility::FERTILITY_SYSTEM_KDOSE_HD, 0},
                        {Fertility::FERTILITY_SYSTEM_MERIDOX, 0},
                        {Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID, -1},
                        {Fertility::FERTILITY_SYSTEM_NONE, -1}};
  for (const Case& c : cases) {
    veltrin::config::PlanterConfig config;
    config.mutable_fertility()->set_fertility_system(c.system);
    EXPECT_EQ(kdose_pump_module(config), c.pump) << c.system;
  }
}

TEST(KDoseStatusPacketsTest, SrmStatusGivesEveryModuleItsSpeedInBothProducts) {
  ThreadComm::DcSrmStatusPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA;
  packet.modules[0].ground_speed_fps_x100 = 733;
  packet.modules[54].ground_speed_fps_x100 = 65535;
  KDoseStatus status;
  status.products[1].modules[7].speed = 3.0f;
  kdose_set_module_speeds(status, packet.header);
  for (const KDoseProductStatus& product : status.products) {
    EXPECT_FLOAT_EQ(product.modules[0].speed, 7.33f);
    EXPECT_FLOAT_EQ(product.modules[54].speed, 655.35f);
    EXPECT_EQ(product.modules[7].speed, 0.0f);
  }
}

}  // namespace
}  // namespace kdose_status_packets_test
