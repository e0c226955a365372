// The down-force module's configuration block: the control-mode codes, the
// bytes taken from the configuration and from the sub-commands' words, and
// the row-bus request with its CRC.
#include "comm/drivers/nbm_config_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlanterConfig.pb.h"
#include "util/crc16.h"

namespace {

using namespace Comm;
using DownForce = veltrin::config::PlanterConfig_DownForce;

TEST(NbmConfigBlockTest, ControlModeCodes) {
  struct Case {
    int mode;
    int gain;
    uint8_t code;
  };
  const std::vector<Case> cases = {
      {DownForce::CONTROL_MODE_LIGHT, DownForce::CONTROL_GAIN_STABLE, 0},
      {DownForce::CONTROL_MODE_STANDARD, DownForce::CONTROL_GAIN_STABLE, 1},
      {DownForce::CONTROL_MODE_HEAVY, DownForce::CONTROL_GAIN_AGGRESSIVE, 2},
      {DownForce::CONTROL_MODE_MANUAL, DownForce::CONTROL_GAIN_MODERATE, 4},
      {DownForce::CONTROL_MODE_CUSTOM, DownForce::CONTROL_GAIN_STABLE, 5},
      {DownForce::CONTROL_MODE_CUSTOM, DownForce::CONTROL_GAIN_MODERATE, 6},
      {DownForce::CONTROL_MODE_CUSTOM, DownForce::CONTROL_GAIN_AGGRESSIVE, 7},
      {DownForce::CONTROL_MODE_CUSTOM, 9, 3},
      {17, DownForce::CONTROL_GAIN_STABLE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << "/" << c.gain);
    EXPECT_EQ(nbm_control_mode_code(c.mode, c.gain), c.code);
  }
}

veltrin::config::PlanterConfig sample_config() {
  veltrin::config::PlanterConfig config;
  auto* down_force = config.mutable_down_force();
  down_force->set_control_mode(DownForce::CONTROL_MODE_CUSTOM);
  down_force->set_control_gain(DownForce::CONTROL_GAIN_MODERATE);
  down_force->set_margin_target(45.9F);
  down_force->set_ground_contact_target(90);
  down_force->set_down_pressure_target(41.7F);
  down_force->set_lift_pressure_target(12.2F);
  auto* nimbrel = config.mutable_nimbrel();
  nimbrel->set_compressor_type(veltrin::config::PlanterConfig_Nimbrel::COMPRESSOR_TYPE_ELECTRIC);
  nimbrel->set_compressor_max_duty_cycle(80.6F);
  nimbrel->set_air_spring_type(veltrin::config::PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT);
  nimbrel->set_down_airbag_count(2);
  nimbrel->set_tank_pressure_target(150.9F);
  nimbrel->set_tank_pressure_sensor_gain(300.5F);
  nimbrel->set_tank_pressure_zero_offset(-3);
  nimbrel->set_down_pressure_sensor_gain(1000.0F);
  nimbrel->set_lift_pressure_zero_offset(513);
  nimbrel->set_control_min_force(-200);
  nimbrel->set_control_max_force(400);
  nimbrel->set_disable_events(true);
  for (int i = 0; i < 2; ++i) {
    auto* factors = nimbrel->add_control_factors();
    factors->set_integral_down(10 + i);
    factors->set_integral_lift(20 + i);
    factors->set_ground_contact(30 + i);
    factors->set_proportional(40 + i);
  }
  config.mutable_planter()->set_make(veltrin::config::PlanterConfig_Planter::PLANTER_MAKE_KINZE);
  return config;
}

TEST(NbmConfigBlockTest, ConfigurationBytes) {
  NbmConfigBlock block{};
  block[9] = 77;  // another source's byte stays
  nbm_fill_planter_config(block, sample_config());
  struct Case {
    std::size_t offset;
    int value;
  };
  const std::vector<Case> cases = {
      {0, 34},    {1, 6},   {7, 45},  {8, 90},  {9, 77},  {11, 0x80}, {12, 0},  {13, 80}, {14, 1},    {15, 2},
      {16, 150},  {17, 41}, {18, 12}, {19, 11}, {20, 21}, {21, 31},   {22, 44}, {23, 1},  {24, 0xFD}, {25, 0xFF},
      {26, 0xE8}, {27, 3},  {32, 1},  {33, 2},  {34, 41}, {38, 0xEC}, {39, 40}, {41, 3},  {42, 0},    {63, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(block[c.offset], c.value);
  }
}

TEST(NbmConfigBlockTest, MissingControlFactorsSendZeros) {
  veltrin::config::PlanterConfig config = sample_config();
  config.mutable_down_force()->set_control_gain(DownForce::CONTROL_GAIN_AGGRESSIVE);
  NbmConfigBlock block{};
  nbm_fill_planter_config(block, config);
  for (const std::size_t offset : {19u, 20u, 21u, 34u}) EXPECT_EQ(block[offset], 0) << offset;
}

TEST(NbmConfigBlockTest, OutOfRangeFloatsSaturate) {
  veltrin::config::PlanterConfig config = sample_config();
  config.mutable_down_force()->set_margin_target(-5.0F);
  config.mutable_down_force()->set_down_pressure_target(1.0e9F);
  config.mutable_nimbrel()->set_tank_pressure_target(std::numeric_limits<float>::quiet_NaN());
  config.mutable_nimbrel()->set_tank_pressure_sensor_gain(-4.0F);
  config.mutable_nimbrel()->set_down_pressure_sensor_gain(1.0e12F);
  config.mutable_nimbrel()->set_control_min_force(-1.0e6F);
  config.mutable_nimbrel()->set_control_max_force(std::numeric_limits<float>::infinity());
  NbmConfigBlock block{};
  nbm_fill_planter_config(block, config);
  EXPECT_EQ(block[7], 0);
  EXPECT_EQ(block[17], 255);
  EXPECT_EQ(block[16], 0);
  EXPECT_EQ(block[22] | (block[23] << 8), 0);
  EXPECT_EQ(block[26] | (block[27] << 8), 65535);
  EXPECT_EQ(static_cast<int8_t>(block[38]), -128);
  EXPECT_EQ(block[39], 255);
}

TEST(NbmConfigBlockTest, SubCommandWordsSetOnlyTheirBytesAndBits) {
  NbmConfigBlock block{};
  block[11] = 0x80;
  nbm_fill_control_data(block, {1, 1, 4, 5, 6, 0});
  EXPECT_EQ(block[11], 0x80 | 0x10 | 0x04);
  EXPECT_EQ(block[37], 4);
  EXPECT_EQ(block[35], 5);
  EXPECT_EQ(block[36], 6);
  nbm_fill_status_data(block, {1, 1, 1, 3, 2, 0});
  EXPECT_EQ(block[11], 0x80 | 0x10 | 0x04 | 0x01 | 0x02 | 0x08);
  EXPECT_EQ(block[40], 0x01);
  nbm_fill_down_force_data(block, {0x1234, 0, 7, 0x0506, 1, 1});
  EXPECT_EQ(block[2], 0x06);
  EXPECT_EQ(block[3], 0x05);
  EXPECT_EQ(block[4], 0x34);
  EXPECT_EQ(block[5], 0x12);
  EXPECT_EQ(block[6], 7);
  EXPECT_EQ(block[11] & 0x60, 0x60);
  nbm_fill_control_data(block, {0, 2, 0, 0, 0, 0});
  EXPECT_EQ(block[11] & 0x14, 0);
  nbm_fill_voltage_data(block, {12, 13, 0, 0, 0, 0});
  EXPECT_EQ(block[9], 12);
  EXPECT_EQ(block[10], 13);
}

TEST(NbmConfigBlockTest, RequestIsTheBlockAndItsCrcLowByteFirst) {
  NbmConfigBlock block{};
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(3 * i);
  const auto request = nbm_config_request(block);
  ASSERT_EQ(request.size(), 66u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), request.begin()));
  const uint16_t crc = crc16_ccitt(block);
  EXPECT_EQ(request[64], crc & 0xFF);
  EXPECT_EQ(request[65], crc >> 8);
}

}  // namespace
