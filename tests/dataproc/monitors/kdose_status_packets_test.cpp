// The kDose status records from the status packet (stabilities, counts,
// duty cycle and temperatures, by their valid bits, the pump module standing
// in for its own entry) and from the SRM status packet (module speeds).
#include "dataproc/monitors/kdose/kdose_status_packets.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_vr_report_packet.h"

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
  EXPECT_TRUE(status.kdose_dirty);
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

// The variable-rate state: each product's modes and tests, and per row the
// target of its section with the flows it means at its module's speed.
TEST(KDoseStatusPacketsTest, TheVariableRateStateGivesRowsAndModulesTheirTargets) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE);
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  system_info_data info;
  info.row_srm.fill(255);
  info.row_srm[0] = 10;
  info.row_srm[1] = 11;
  info.row_srm[2] = 12;
  KDoseStatus status;
  for (KDoseProductStatus& product : status.products) {
    product.section_count = 2;
    product.sections[1].row_count = 2;
    product.rows[0].section = 0;
    product.rows[1].section = 1;
    product.rows[2].section = 1;
    product.rows[3].section = 2;  // beyond the section count
    for (KDoseModuleStatus& module : product.modules) module.speed = 4.0f;
  }
  auto packet = std::make_unique<ThreadComm::DcVrReportPacket>();
  packet->header.type = ThreadComm::DC_PACKET_TYPE_VARIABLE_RATE_STATE;
  packet->kdose_modes = {{{3, 9}, {2, 1}}};
  packet->kdose[0][0] = {8.712f, 1.0f, 250, 0};
  packet->kdose[0][1] = {17.424f, 2.0f, 1234, 1};
  packet->kdose[0][2] = {99.0f, 0.0f, 0, 0};
  packet->kdose[1][0] = {5.0f, 0.0f, 0, 0};
  kdose_process_vr_state(status, packet->header, config, info);

  const KDoseProductStatus& first = status.products[0];
  EXPECT_EQ(first.vr_mode, 3);
  EXPECT_EQ(first.vr_state_byte, 9);
  EXPECT_FLOAT_EQ(first.first_section_target, 8.712f);       // a kDose product
  EXPECT_EQ(status.products[1].first_section_target, 0.0f);  // a kDose HD product
  EXPECT_EQ(status.products[1].vr_mode, 2);
  struct RowCase {
    int row;
    float target;
    int commanded;
  };
  const RowCase rows[] = {{0, 8.712f, 1}, {1, 17.424f, 0}, {2, 17.424f, 0}, {3, 0.0f, 0}, {4, 0.0f, 0}};
  for (const RowCase& c : rows) {
    SCOPED_TRACE(c.row);
    const KDoseRowStatus& row = first.rows[static_cast<std::size_t>(c.row)];
    EXPECT_FLOAT_EQ(row.vr_target, c.target);
    EXPECT_EQ(row.commanded, c.commanded);
    EXPECT_FLOAT_EQ(row.target_flow, c.target / 43560.0f * 2.5f);
    EXPECT_FLOAT_EQ(row.target_gpm, c.row <= 2 ? row.target_flow * 4.0f * 60.0f : 0.0f);
  }
  // Module 11 serves row 1 of the two-row section 1.
  const KDoseModuleStatus& module = first.modules[11];
  EXPECT_FLOAT_EQ(module.target_rate, 17.424f);
  EXPECT_FLOAT_EQ(module.target_flow, 2.0f * first.rows[1].target_flow);
  EXPECT_FLOAT_EQ(module.target_gpm, 2.0f * first.rows[1].target_gpm);
  EXPECT_FLOAT_EQ(module.vr_target_value, 12.34f);
  EXPECT_FLOAT_EQ(module.vr_target_aux, 2.0f);
  EXPECT_FLOAT_EQ(first.modules[10].target_flow, first.rows[0].target_flow);
  EXPECT_FLOAT_EQ(first.target_gpm_total,
                  first.rows[0].target_gpm + first.rows[1].target_gpm + first.rows[2].target_gpm);
  EXPECT_TRUE(status.kdose_dirty);
}

// Test code 23 with its active bit is the pump test; codes 24 to 26 the
// kDose tests; each only for the product the state names.
TEST(KDoseStatusPacketsTest, TheTestsUnderWayMarkTheirProduct) {
  struct Case {
    uint8_t code;
    int8_t product;
    bool active;
    uint8_t pump_test[2];
    uint8_t kdose_test[2];
  };
  const Case cases[] = {
      {23, 0, true, {1, 0}, {0, 0}}, {23, 1, false, {0, 0}, {0, 0}}, {24, 1, false, {0, 0}, {0, 1}},
      {26, 0, true, {0, 0}, {1, 0}}, {27, 0, true, {0, 0}, {0, 0}},  {25, -1, true, {0, 0}, {0, 0}},
  };
  const veltrin::config::PlanterConfig config;
  const system_info_data info;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    auto packet = std::make_unique<ThreadComm::DcVrReportPacket>();
    packet->cal_id = c.code;
    packet->cal_product = c.product;
    packet->flags = c.active ? ThreadComm::kVrReportAutoloadActive : 0;
    KDoseStatus status;
    kdose_process_vr_state(status, packet->header, config, info);
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(status.products[static_cast<std::size_t>(p)].pump_test_active, c.pump_test[p]) << p;
      EXPECT_EQ(status.products[static_cast<std::size_t>(p)].kdose_test_active, c.kdose_test[p]) << p;
    }
  }
}

}  // namespace
}  // namespace kdose_status_packets_test
