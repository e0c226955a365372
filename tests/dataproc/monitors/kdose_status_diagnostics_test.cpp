// The kDose status records from the module diagnostics packet: running and
// stopped modules, the figures a module gives the rows of its section, the
// pump module, Meridox rows, the volumes between packets, and damaged input.
#include "dataproc/monitors/kdose/kdose_status_diagnostics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/kdose/kdose_status_config.h"
#include "dataproc/system_info/system_info_data.h"
#include "monitor_posts.h"
#include "packets/dc_kdose_packets.h"

namespace kdose_status_diagnostics_test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;
using Fertility = veltrin::config::PlanterConfig_Fertility;
using ThreadComm::DcLiquidStatusPacket;

constexpr uint32_t kDispensingStable = 2;
constexpr uint32_t kNotDetected = 7;
constexpr uint32_t kLost = 6;

// Word 0 of a module entry: status, flow in millionths of a gallon per foot, pressure.
uint32_t module_word0(uint32_t state, uint32_t flow_millionths, uint32_t pressure) {
  return state | flow_millionths << 4 | pressure << 22;
}

// A signed 12-bit field.
uint32_t tenths12(int tenths) { return static_cast<uint32_t>(tenths) & 0xFFFu; }

// A kDose system of 6 rows at 30 in on a 15 ft planter; product 0 has two
// sections of rows 0-2 and 3-5, on modules 1 to 6 (module m serves row m - 1).
PlanterConfig diagnostics_config(Product::ControlStyle style) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(6);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_planter()->set_effective_planter_width(15.0f);
  config.mutable_fertility()->set_fertility_system(Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  Product* product = config.mutable_fertility()->add_product();
  product->set_control_style(style);
  product->set_blend_name("Starter");
  product->set_enabled(true);
  product->set_section_count(2);
  for (int s : {0, 0, 0, 1, 1, 1}) product->add_row_section(s);
  return config;
}

system_info_data rows_on_modules() {
  system_info_data info;
  info.srm_row.fill(255);
  info.row_srm.fill(255);
  for (int r = 0; r < 6; ++r) {
    info.srm_row[static_cast<std::size_t>(r + 1)] = static_cast<uint8_t>(r);
    info.row_srm[static_cast<std::size_t>(r)] = static_cast<uint8_t>(r + 1);
    info.liquid[static_cast<std::size_t>(r + 1)].periph_state = PERIPH_ACTIVE;
  }
  return info;
}

class KDoseStatusDiagnosticsTest : public testing::Test {
 protected:
  void configure(Product::ControlStyle style) {
    config_ = diagnostics_config(style);
    kdose_apply_config(*status_, config_, info_, 0);
    for (KDoseModuleStatus& module : status_->products[0].modules) module.speed = 5.0f;
    packet_->header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS;
    for (auto& entries : packet_->modules)
      for (auto& entry : entries) entry = {kNotDetected, 0};
    for (auto& product : packet_->products)
      for (auto& row : product.rows) row = {0, 0, -1.0f, -1.0f, -1.0f};
  }
  void process(int64_t now_us) { kdose_process_diagnostics(*status_, packet_->header, config_, now_us, info_); }
  const KDoseProductStatus& product() const { return status_->products[0]; }

  MonitorPosts posts_;
  PlanterConfig config_;
  system_info_data info_ = rows_on_modules();
  std::unique_ptr<KDoseStatus> status_ = std::make_unique<KDoseStatus>();
  std::unique_ptr<DcLiquidStatusPacket> packet_ = std::make_unique<DcLiquidStatusPacket>();
};

// A running row module gives every row of its section its rate and its
// share of flow and gallons per minute; its own figures come from its words.
TEST_F(KDoseStatusDiagnosticsTest, ARunningModuleGivesTheRowsOfItsSectionItsFigures) {
  configure(Product::CONTROL_STYLE_KDOSE_HD);
  // Module 4 serves row 3, the first row of section 1 (7.5 ft wide), and
  // no module serves rows 4 and 5.
  info_.srm_row[5] = 255;
  info_.srm_row[6] = 255;
  packet_->modules[4][0] = {module_word0(kDispensingStable, 300, 41),
                            tenths12(-125) | tenths12(310) << 12 | 1u << 25 | 1u << 26};
  process(1'000'000);
  const KDoseModuleStatus& module = product().modules[4];
  EXPECT_EQ(module.state, 2);
  EXPECT_EQ(module.present, 1);
  EXPECT_EQ(product().running_modules, 1);
  EXPECT_FLOAT_EQ(module.flow, 0.0003f);
  EXPECT_FLOAT_EQ(module.gpm, 0.0003f * 5.0f * 60.0f);
  EXPECT_FLOAT_EQ(module.width, 7.5f);
  EXPECT_FLOAT_EQ(module.rate, 0.0003f / 7.5f * 43560.0f);
  EXPECT_FLOAT_EQ(module.pressure, 41.0f);
  EXPECT_FLOAT_EQ(module.ball_position_commanded, -12.5f);
  EXPECT_FLOAT_EQ(module.ball_position_actual, 31.0f);
  EXPECT_EQ(module.row_fail, 1);
  EXPECT_EQ(module.second_flag, 1);
  EXPECT_FLOAT_EQ(product().module_gpm_total, module.gpm);
  EXPECT_EQ(product().sections[1].first_running_module, 4);
  EXPECT_EQ(product().sections[0].first_running_module, -1);
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    const KDoseRowStatus& row = product().rows[static_cast<std::size_t>(r)];
    const bool in_section = r >= 3;
    EXPECT_FLOAT_EQ(row.module_rate, in_section ? module.rate : 0.0f);
    EXPECT_FLOAT_EQ(row.module_flow, in_section ? module.flow / 3.0f : 0.0f);
    EXPECT_FLOAT_EQ(row.module_gpm, in_section ? module.gpm / 3.0f : 0.0f);
    EXPECT_EQ(row.active, in_section ? 1 : 0);
  }
  EXPECT_EQ(product().diagnostics_valid, 1);
  EXPECT_TRUE(status_->kdose_dirty);
}

// Module 0 of a pumped system is the pump: the planter's width, the pump's
// pressure, motor speed and rate.
TEST_F(KDoseStatusDiagnosticsTest, ThePumpModuleGivesTheProductsPumpFigures) {
  configure(Product::CONTROL_STYLE_KDOSE_HD);
  packet_->modules[0][0] = {module_word0(kDispensingStable, 1500, 62), 123456u & 0xFFFFu};
  process(1'000'000);
  EXPECT_FLOAT_EQ(product().pump_pressure, 62.0f);
  EXPECT_FLOAT_EQ(product().pump_motor_rpm, static_cast<float>(123456u & 0xFFFFu) / 100.0f);
  EXPECT_FLOAT_EQ(product().modules[0].width, 15.0f);
  EXPECT_FLOAT_EQ(product().pump_rate, 0.0015f / 15.0f * 43560.0f);
}

// The pump meters for the whole planter and the section modules their
// shares: the measured total counts the pump only where no section runs.
TEST_F(KDoseStatusDiagnosticsTest, TheMeasuredTotalCountsThePumpOnlyWithoutRunningSections) {
  const struct {
    const char* name;
    uint32_t pump;      // flow millionths, 0 = not detected
    uint32_t sections;  // of modules 1 and 4, 0 = not detected
    float total_flow;   // gal/ft
  } cases[] = {
      {"pump and sections", 600, 300, 0.0006f},
      {"pump alone", 1500, 0, 0.0015f},
      {"sections alone", 0, 300, 0.0006f},
      {"nothing runs", 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    status_ = std::make_unique<KDoseStatus>();
    configure(Product::CONTROL_STYLE_KDOSE_HD);
    if (c.pump != 0) packet_->modules[0][0] = {module_word0(kDispensingStable, c.pump, 40), 0};
    if (c.sections != 0) {
      for (int m : {1, 4}) packet_->modules[m][0] = {module_word0(kDispensingStable, c.sections, 30), 0};
    }
    process(1'000'000);
    EXPECT_FLOAT_EQ(product().module_gpm_total, c.total_flow * 5.0f * 60.0f);
  }
}

// Lost and undetected modules stop: their rows lose their figures in the
// same packet and the running count falls, never below 0.
TEST_F(KDoseStatusDiagnosticsTest, AModuleThatStopsClearsItsRowAtOnce) {
  configure(Product::CONTROL_STYLE_KDOSE_HD);
  packet_->modules[1][0] = {module_word0(kDispensingStable, 200, 10), 1u << 25};
  packet_->modules[2][0] = {module_word0(kDispensingStable, 200, 10), 0};
  packet_->products[0].rows[0] = {9, 0, 7.0f, 0.0f, 1.0f};
  process(1'000'000);
  ASSERT_EQ(product().running_modules, 2);
  ASSERT_GT(product().rows[0].module_rate, 0.0f);
  for (uint32_t stopped : {kLost, kNotDetected}) {
    SCOPED_TRACE(stopped);
    packet_->modules[1][0] = {module_word0(stopped, 200, 10), 1u << 25};
    packet_->products[0].rows[0] = {9, 0, -1.0f, -1.0f, -1.0f};
    process(2'000'000);
    EXPECT_EQ(product().modules[1].present, 0);
    EXPECT_EQ(product().modules[1].row_fail, 0);
    EXPECT_EQ(product().modules[1].rate, 0.0f);
    EXPECT_EQ(product().rows[0].module_rate, 0.0f);
    EXPECT_EQ(product().rows[0].module_flow, 0.0f);
    EXPECT_EQ(product().rows[0].monitor_value, 0.0f);
    EXPECT_EQ(product().running_modules, 1);
  }
}

// A Meridox product's modules run by their rows' sensor type (6 or 9), not
// by their state; other products' by their state.
TEST_F(KDoseStatusDiagnosticsTest, WhichModulesRunDependsOnTheStyle) {
  const struct {
    Product::ControlStyle style;
    uint32_t state;
    uint16_t sensor;
    int present;
  } cases[] = {
      {Product::CONTROL_STYLE_MERIDOX, kNotDetected, 6, 1},
      {Product::CONTROL_STYLE_MERIDOX, kNotDetected, 9, 1},
      {Product::CONTROL_STYLE_MERIDOX, kDispensingStable, 5, 0},
      {Product::CONTROL_STYLE_KDOSE_HD, kNotDetected, 6, 0},
      {Product::CONTROL_STYLE_KDOSE_HD, kLost, 0, 0},
      {Product::CONTROL_STYLE_KDOSE_HD, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    SCOPED_TRACE(c.sensor);
    status_ = std::make_unique<KDoseStatus>();
    configure(c.style);
    packet_->modules[2][0] = {module_word0(c.state, 100, 0), 0};
    packet_->products[0].rows[1].sensor_kind = c.sensor;
    process(1'000'000);
    EXPECT_EQ(product().modules[2].present, c.present);
  }
}

// The Meridox readings become the rows' monitored figures (none when the rate
// reading is negative or not a number); from the second packet on, each
// row's flow per minute over the time between packets adds to its volume and
// the product's total.
TEST_F(KDoseStatusDiagnosticsTest, MonitoredReadingsAddVolumeBetweenPackets) {
  configure(Product::CONTROL_STYLE_MERIDOX);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  packet_->products[0].rows[0] = {6, 100, 8.0f, 0.0f, 3.0f};
  packet_->products[0].rows[1] = {6, 100, -1.0f, 0.0f, 3.0f};
  packet_->products[0].rows[2] = {6, 100, nan, 0.0f, 3.0f};
  packet_->products[0].rows[3] = {9, 100, 4.0f, 0.0f, nan};
  process(10'000'000);
  EXPECT_FLOAT_EQ(product().rows[0].monitor_value, 8.0f);
  EXPECT_FLOAT_EQ(product().rows[0].monitor_per_minute, 3.0f);
  EXPECT_EQ(product().rows[0].volume, 0.0);  // the first packet has no time before it
  process(12'000'000);
  const struct {
    int row;
    float value;
    float per_minute;
    double volume;
  } rows[] = {{0, 8.0f, 3.0f, 0.1}, {1, 0.0f, 0.0f, 0.0}, {2, 0.0f, 0.0f, 0.0}, {3, 0.0f, 0.0f, 0.0}};
  for (const auto& c : rows) {
    SCOPED_TRACE(c.row);
    const KDoseRowStatus& row = product().rows[static_cast<std::size_t>(c.row)];
    EXPECT_FLOAT_EQ(row.monitor_value, c.value);
    EXPECT_FLOAT_EQ(row.monitor_per_minute, c.per_minute);
    EXPECT_NEAR(row.volume, c.volume, 1e-9);
  }
  EXPECT_NEAR(product().total_volume, 0.1, 1e-9);
  EXPECT_EQ(status_->last_packet_time_us, 12'000'000);
}

// Each row keeps its flow sensor's kind and pulse count for the screens,
// also when the rate reading is of no use.
TEST_F(KDoseStatusDiagnosticsTest, RowsKeepTheirSensorKindAndPulses) {
  configure(Product::CONTROL_STYLE_MERIDOX);
  packet_->products[0].rows[0] = {6, 37, 8.0f, 0.0f, 3.0f};
  packet_->products[0].rows[1] = {9, 1200, -1.0f, 0.0f, 3.0f};
  process(10'000'000);
  EXPECT_EQ(product().rows[0].meridox_sensor_kind, 6);
  EXPECT_EQ(product().rows[0].meridox_sensor_pulses, 37);
  EXPECT_EQ(product().rows[1].meridox_sensor_kind, 9);
  EXPECT_EQ(product().rows[1].meridox_sensor_pulses, 1200);
  EXPECT_EQ(product().rows[2].meridox_sensor_kind, 0);
}

// Products the configuration lacks are left alone; every bit set in the
// packet and the module map reads within bounds.
TEST_F(KDoseStatusDiagnosticsTest, AbsentProductsAndDamagedInputStayInBounds) {
  configure(Product::CONTROL_STYLE_KDOSE_HD);
  std::memset(static_cast<void*>(packet_.get()), 0xFF, sizeof *packet_);
  packet_->header.type = ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS;
  info_.srm_row.fill(0xFF);
  status_->products[0].section_count = 1000;
  for (KDoseModuleStatus& module : status_->products[0].modules) module.section = 77;
  status_->products[1].modules[3].state = 2;
  process(1'000'000);
  process(2'000'000);
  EXPECT_EQ(status_->products[1].modules[3].state, 2);
  EXPECT_EQ(status_->products[1].diagnostics_valid, 0);
  EXPECT_EQ(product().running_modules, 0);  // every state reads 7
  EXPECT_EQ(product().diagnostics_flag, 0xFF);
  for (const KDoseRowStatus& row : product().rows) EXPECT_TRUE(std::isfinite(row.volume));
  EXPECT_TRUE(std::isfinite(product().total_volume));
}

}  // namespace
}  // namespace kdose_status_diagnostics_test
