// The hex-shaft population error: the seed interval a drive's target needs
// over the distance travelled against the one reported, averaged per drive,
// limited, withheld under the singulation flags and marked when too few
// periods carry a value; the replayed values and electric drives.
#include "packets/hex_shaft_error.h"

#include <gtest/gtest.h>

#include "dataproc/monitors/population_fixture.h"

namespace population_fixture {

class HexShaftErrorTest : public PopulationMonitorTest {
 protected:
  // One drive at 17,424 seeds on 30-inch rows: one seed a foot, so 100 ms
  // between seeds over 10 ft a second.
  HexShaftErrorTest() {
    config_.mutable_population()->set_mode(veltrin::config::PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
    config_.mutable_population()->set_set_point(0, 17424.0);
    reset();
  }
  // A period whose meters report the planter's seed interval; without meter
  // data the drive has no value.
  void period_reporting(int32_t interval_ms, bool meter_data = true, bool unstable = false) {
    LocationRecord record = seed_period(10);
    record.distance_ft = 10.0f;
    record.planter_seed_interval_ms = interval_ms;
    record.sample_flags = meter_data ? kLocationNominalSpacingPending : 0;
    record.sample_extra = 1;  // quality
    now_us_ += 1'000'000;
    const RowSeedRecord seeds(record);
    monitor_.set_points_update(&seeds, &seeds, nullptr, context(now_us_), unstable, false, 1);
  }
  const hex_shaft_error_t& hex() const { return monitor_.hex_shaft_error(); }
};

TEST_F(HexShaftErrorTest, TheErrorIsThePercentTheReportedIntervalFallsShortOfTheNeededOne) {
  struct Case {
    int32_t interval_ms;
    float pct;
  };
  for (const Case& c : {Case{95, 5.0f}, Case{105, -5.0f}, Case{20, 80.0f}, Case{1000, -99.9f}}) {
    SCOPED_TRACE(c.interval_ms);
    reset();
    for (int i = 0; i < 3; ++i) period_reporting(c.interval_ms);
    EXPECT_EQ(hex().drive_count, 1);
    EXPECT_NEAR(hex().error_pct[0], c.pct, 1e-4f);
    EXPECT_EQ(hex().error_pct[1], kHexShaftNotAvailable);
    EXPECT_EQ(hex().state, 1);
  }
}

TEST_F(HexShaftErrorTest, UnderTheSingulationFlagsTheHistoryFillsButShowsNothing) {
  period_reporting(95, true, true);
  period_reporting(90, true, true);
  EXPECT_EQ(hex().error_pct[0], kHexShaftNotAvailable);
  EXPECT_EQ(hex().state, 0);
  period_reporting(95);
  EXPECT_NEAR(hex().error_pct[0], 20.0f / 3.0f, 1e-4f) << "the three periods averaged";
  posts_.gui<hex_shaft_error_t>(GUI_DATA_IN_HEX_SHAFT);
  period_reporting(95);
  EXPECT_EQ(posts_.gui<hex_shaft_error_t>(GUI_DATA_IN_HEX_SHAFT).size(), 1u) << "sent every period";
}

TEST_F(HexShaftErrorTest, FewerThanOneValueInTenPeriodsOnceAQuarterOfTheWindowIsFullIsAFailure) {
  config_.mutable_crop(0)->set_averaging_window_size(400);  // a quarter: 100 seeds, ten periods
  reset();
  period_reporting(95);
  for (int i = 0; i < 9; ++i) period_reporting(95, false);
  EXPECT_NEAR(hex().error_pct[0], 5.0f, 1e-4f) << "ten entries, one value";
  period_reporting(95, false);
  EXPECT_EQ(hex().error_pct[0], kHexShaftTooFewSamples);
  EXPECT_EQ(hex().state, 4);
}

TEST_F(HexShaftErrorTest, TwoDrivesMeasureTheirOwnRowsAtTheirOwnTargets) {
  auto* vr = config_.mutable_variable_rate();
  for (int d = 0; d < 2; ++d) {
    vr->add_planting_drive_section()->set_state(
        veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  }
  for (int row = 0; row < kRows; ++row) vr->set_row_section(row, row < 4 ? 0 : 1);
  drives_.enabled_drives = 2;
  for (int d = 0; d < 2; ++d) drives_.drive[static_cast<std::size_t>(d)].section_state = 1;
  drives_.drive[0].tank[0].rate = 17424.0;  // 100 ms
  drives_.drive[1].tank[0].rate = 34848.0;  // 50 ms, 40 ms at its scale
  drives_.drive[1].scale = 1.25f;
  PopulationContext c = context();
  c.lintrel_present = c.any_lintrel = true;
  monitor_.reset(c);

  LocationRecord record = seed_period(10);
  record.distance_ft = 10.0f;
  record.sample_flags = kLocationNominalSpacingPending;
  for (int row = 0; row < kRows; ++row) {
    const uint16_t interval = row < 4 ? (row == 0 ? 90 : 100) : 55;  // drive 0 averages 97 ms
    record.row_spacing_words[static_cast<std::size_t>(row)] = static_cast<uint16_t>(interval | (1u << 14));
  }
  record.row_spacing_words[7] = 0;  // no interval: not measured
  const RowSeedRecord seeds(record);
  c.now_us = now_us_ + 1'000'000;
  monitor_.set_points_update(&seeds, &seeds, nullptr, c, false, false, 1);
  EXPECT_EQ(hex().drive_count, 2);
  EXPECT_NEAR(hex().error_pct[0], 3.0f, 1e-4f);
  EXPECT_NEAR(hex().error_pct[1], -37.5f, 1e-4f);
  EXPECT_EQ(hex().error_pct[2], kHexShaftNotAvailable);

  // In demo mode the scale does not count.
  monitor_.reset(c);
  c.demo = true;
  c.now_us += 1'000'000;
  monitor_.set_points_update(&seeds, &seeds, nullptr, c, false, false, 1);
  EXPECT_NEAR(hex().error_pct[1], -10.0f, 1e-4f);
  c.demo = false;

  // A quality of 0 on one row of a drive leaves that drive without a value.
  record.row_spacing_words[4] = 55;
  monitor_.reset(c);
  c.now_us += 1'000'000;
  monitor_.set_points_update(&seeds, &seeds, nullptr, c, false, false, 1);
  EXPECT_NEAR(hex().error_pct[0], 3.0f, 1e-4f);
  EXPECT_EQ(hex().error_pct[1], kHexShaftNotAvailable);
}

TEST_F(HexShaftErrorTest, ReplayShowsTheStoredValuesAndElectricDrivesNone) {
  planting_log_data_t record = replayed(17424);
  record.hex_shaft_error = 4.5f;
  record.hex_shaft_error2 = static_cast<uint16_t>(-123);
  record.hex_shaft_error3 = static_cast<uint16_t>(-10000);
  replay(record);
  EXPECT_FLOAT_EQ(hex().error_pct[0], 4.5f);
  EXPECT_FLOAT_EQ(hex().error_pct[1], -12.3f);
  EXPECT_EQ(hex().error_pct[2], kHexShaftTooFewSamples);
  EXPECT_EQ(hex().state, 4);
  record.hex_shaft_error2 = record.hex_shaft_error3 = 10000;
  record.hex_shaft_error = 1000.0f;
  replay(record);
  EXPECT_EQ(hex().state, 0);

  config_.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  period_reporting(95);
  EXPECT_EQ(hex().drive_count, 0);
  EXPECT_EQ(hex().state, 0);
  for (const float pct : hex().error_pct) EXPECT_EQ(pct, kHexShaftNotAvailable);
}

}  // namespace population_fixture
