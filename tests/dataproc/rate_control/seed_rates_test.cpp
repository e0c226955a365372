// Seed drive commands and serial drive steps against worked figures.
#include "dataproc/rate_control/seed_rates.h"

#include <gtest/gtest.h>

#include <limits>

#include "PlanterConfig.pb.h"

namespace {

using veltrin::config::PlanterConfig;

// One seeding drive section: 30 in rows, 30 seeds per revolution, gear 1.
PlanterConfig seed_rates_planter() {
  // These figures match the worked example in the table below, and changing one of them changes
  // the expected commands.
  PlanterConfig config;
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  auto* drive = config.mutable_variable_rate()->add_planting_drive_section();
  drive->set_state(veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  drive->set_seeds_per_revolution(30);
  drive->set_gear_ratio(1.0f);
  return config;
}

TEST(SeedRatesTest, DriveCommandIsTravelPerRevolutionHeldTo16Bits) {
  const PlanterConfig config = seed_rates_planter();
  // Row spacing and gear ratio enter the calculation as factors or divisors, so a copy with each
  // set to 0 checks that the command becomes 0 and not a held infinity.
  PlanterConfig no_gear = config;
  no_gear.mutable_variable_rate()->mutable_planting_drive_section(0)->set_gear_ratio(0.0f);
  PlanterConfig no_spacing = config;
  no_spacing.mutable_planter()->set_effective_row_spacing(0.0f);
  // Mode 1 counts 10,000 units per foot instead of 100. At 300,000 the travel is 1.7424 ft, hence
  // 17424, while 34,000 would need about 153,741 and is held at 65535. A tiny positive rate is
  // held as well, but zero, negative and NaN rates and a drive index outside the configured
  // sections give 0.
  const struct {
    const PlanterConfig* config;
    int drive;
    double rate;
    int mode;
    uint16_t command;
  } cases[] = {
      // 43560 / 34000 / 2.5 ft = 0.51247 ft per seed; x 30 seeds = 15.374 ft.
      {&config, 0, 34000.0, 0, 1537},
      {&config, 0, 34000.0, 1, 65535},
      {&config, 0, 300000.0, 1, 17424},
      {&config, 0, 0.0, 0, 0},
      {&config, 0, -5.0, 0, 0},
      {&config, 0, 1e-300, 0, 65535},
      {&config, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {&config, 1, 34000.0, 0, 0},
      {&config, -1, 34000.0, 0, 0},
      {&no_gear, 0, 34000.0, 0, 0},
      {&no_spacing, 0, 34000.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "drive " << c.drive << " rate " << c.rate << " mode " << c.mode);
    EXPECT_EQ(seed_drive_command(*c.config, c.drive, c.rate, c.mode), c.command);
  }
}

TEST(SeedRatesTest, SerialStepCountsIncrementsFromTheBasePopulation) {
  PlanterConfig config;
  auto* serial = config.mutable_variable_rate()->add_planting_serial_drive();
  serial->set_base_population(30000.0);
  serial->set_incremental_change(5.0f);
  PlanterConfig no_change = config;
  no_change.mutable_variable_rate()->mutable_planting_serial_drive(0)->set_incremental_change(0.0f);
  // The step is 16 less one for each 1,500 above the base: 28,500 gives 17. Results are held to 0
  // to 31, so a rate of 1, nearly 20 increments below, gives 31 and not 36. Rate 0 is the off
  // value 0x80 without a step. NaN, a serial drive that is not configured and an increment of 0
  // give the neutral 16.
  const struct {
    const PlanterConfig* config;
    int serial;
    double rate;
    int step;
  } cases[] = {
      {&config, 0, 30000.0, 16},
      {&config, 0, 33000.0, 14},
      {&config, 0, 28500.0, 17},
      {&config, 0, 0.0, 0x80},
      {&config, 0, 1e12, 0},
      {&config, 0, 1e300, 0},
      {&config, 0, std::numeric_limits<double>::infinity(), 0},
      {&config, 0, 1.0, 31},
      {&config, 0, -1e300, 31},
      {&config, 0, std::numeric_limits<double>::quiet_NaN(), 16},
      {&config, 1, 33000.0, 16},
      {&config, 4, 33000.0, 16},
      {&no_change, 0, 33000.0, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "serial " << c.serial << " rate " << c.rate);
    EXPECT_EQ(serial_step(*c.config, c.serial, c.rate), c.step);
  }
}

}  // namespace
