// The trace lines of a row module's configuration payloads and motor
// commands, from hand-made payloads and from a computed setup.
#include "comm/periph/srm_config_trace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_planter_setup.h"
#include "config_manager/module_row_map.h"

namespace Comm {
namespace {

TEST(SrmConfigTraceTest, RetrovelValuesAreScaledAndTheOffsetsSigned) {
  // 5000, 2500, -1000, 0
  const std::array<uint8_t, 8> payload = {0x88, 0x13, 0xC4, 0x09, 0x18, 0xFC, 0x00, 0x00};
  EXPECT_EQ(srm_retrovel_calibration_trace(3, payload), "SRM: RetrovelCalibration[3]:  1.000  0.500  -1.000   0.000");
}

TEST(SrmConfigTraceTest, MotorCommandFieldsComeFromTheirBits) {
  // word 0 = 0x0001C00A, word 1 = 0x000C0064
  const std::array<uint8_t, 8> command = {0x0A, 0xC0, 0x01, 0x00, 0x64, 0x00, 0x0C, 0x00};
  EXPECT_EQ(srm_motor_command_trace(0x21, command), "SRM[21]: motor[2]: DTE: 0.03, CS: 7, FS: 100, mode: 0x1");
}

TEST(SrmConfigTraceTest, SmallPayloadsTraceTheirValues) {
  const std::array<uint8_t, 2> seed = {40, 25};
  const std::array<uint8_t, 2> soy = {0x2E, 0x09};
  const std::array<uint8_t, 6> wprism = {80, 0, 0x2C, 0x01, 30, 0};
  const std::array<uint8_t, 12> firmer = {1, 0, 2, 0, 0xFF, 0xFF, 4, 0, 5, 0, 6, 0};
  EXPECT_EQ(srm_seed_sensor_config_trace(0, seed), "SRM: SeedSensorConfig[0]:  misp = 4.0 2.5");
  EXPECT_EQ(srm_ravelt_sensor_config_trace(1, soy), "SRM: JCSensorConfig[1]:  soy seeds/lb = 2350");
  EXPECT_EQ(srm_wprism_config_trace(2, wprism), "SRM: wPrismConfig[2]:  0.80 3.00 30");
  EXPECT_EQ(srm_firmer_calibration_trace(4, firmer), "SRM: FirmerCal[4]:  1 2 65535 4");
}

// The lines of a computed setup: a 4-row planter's second row one foot
// thirty behind the bar, with the configuration's defaults elsewhere.
TEST(SrmConfigTraceTest, ComputedPayloadsTraceAsTheirFieldsWereSet) {
  veltrin::config::PlanterConfig config;
  auto* planter = config.mutable_planter();
  planter->set_num_rows(4);
  for (float offset : {0.0f, -1.3f, 0.0f, 0.0f}) {
    planter->add_row_active(true);
    planter->add_row_y_offset(offset);
  }
  config.mutable_gps()->set_primary_speed_source(veltrin::config::PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR);
  config.mutable_krotor()->set_start_seeding_offset(-2.6f);
  ThreadComm::ModuleRowMap map;
  ThreadComm::row_module_map_update(map, config);
  const SrmPlanterSetup setup = compute_srm_setup(config, 2, map, {});

  EXPECT_EQ(srm_general_config_trace(2, setup.general.bytes),
            "SRM: GeneralConfig[2]:  -16 30.0 1 1 0 1 63 0 0.650 0.025");
  EXPECT_EQ(srm_kalvorn_port_config_trace(2, setup.kalvorn_port.bytes),
            "SRM: KvPortConfig[2]:  0 1 0 0  0.0000 0 0 0.000  0 1");
  EXPECT_EQ(srm_krotor_config_trace(2, setup.krotor.bytes),
            "SRM: kRotorConfig[2][A]:  ratio = 0.00 0.00  seeds = 0 0  delay = 0.500 0.500 0.000 0.500 0.500 0.000  "
            "load rev = 1.5  gyro = 1 1  offsets = -3 0  0  0  flow = 0 0 0");
  EXPECT_EQ(srm_ravelt_config_trace(2, setup.ravelt.bytes),
            "SRM: JCConfig[2]:  ground speed min = 0.7  offset = -5.2  gain = 9.2  min flights/seed = 1.80  "
            "stop when lifted = 0");
}

}  // namespace
}  // namespace Comm
