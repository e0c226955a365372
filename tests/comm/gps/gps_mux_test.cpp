// Sentence rates, the choice of primary packet and speed, and fix assembly.
#include "comm/gps/gps_mux.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/gps/sentence_rates.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;

TEST(SentenceRatesTest, RatesFromTheLastFiveSeconds) {
  struct Case {
    const char* name;
    std::vector<int64_t> times;
    bool simulated_line;
    int rate;
  };
  const Case cases[] = {
      {"one sentence", {1'000'000}, false, 0},
      {"five a second", {0, 200'000, 400'000, 600'000, 800'000, 1'000'000}, false, 5},
      {"few within a second", {0, 500'000, 1'000'000}, false, 0},
      {"once a second", {0, 1'000'000, 2'000'000, 3'000'000}, false, 1},
      {"stamped alike, simulated", {1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000}, true, 100},
      {"stamped alike, on a line", {1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000}, false, 0},
      {"older than 5 s drop out", {-9'000'000, -8'000'000, 0, 1'000'000, 2'000'000}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SentenceRates rates;
    for (const int64_t t : c.times) rates.record_sentence("$GPGGA,x*00", t);
    GgaData gga;
    RmcData rmc;
    VtgData vtg;
    ZdaData zda;
    rates.update_rates(c.times.back(), c.simulated_line, gga, rmc, vtg, zda);
    EXPECT_EQ(gga.rate, c.rate);
    EXPECT_EQ(rmc.rate, 0);
  }
}

TEST(SentenceRatesTest, KindsByTheirLetters) {
  EXPECT_EQ(gps_sentence_kind("$GPGGA,"), GPS_KIND_GGA);
  EXPECT_EQ(gps_sentence_kind("$GNRMC,"), GPS_KIND_RMC);
  EXPECT_EQ(gps_sentence_kind("$GPZDA,"), GPS_KIND_ZDA);
  EXPECT_EQ(gps_sentence_kind("$GPGSV,"), GPS_KIND_GSV);
  EXPECT_EQ(gps_sentence_kind("$PAGGA,"), -1);
  EXPECT_EQ(gps_sentence_kind("$GPXYZ,"), -1);
  EXPECT_EQ(gps_sentence_kind("$GP"), -1);
}

TEST(GpsMuxSelectTest, HysteresisOfTwo) {
  struct Case {
    int gga, rmc, vtg;
    bool rmc_preferred;
    bool gga_primary_before;
    bool gga_primary, vtg_speed;
  };
  const Case cases[] = {
      {5, 5, 5, false, true, true, true},    {4, 5, 5, false, true, true, true},  // RMC ahead by 1: stays GGA
      {4, 5, 5, false, false, false, false},                                      // ... or stays RMC
      {3, 5, 5, false, true, false, false},                                       // ahead by 2: RMC
      {5, 4, 0, false, false, true, false},  // GGA at least as fast: GGA; RMC gives speed without VTG
      {5, 5, 2, false, true, true, false},   // VTG more than 2 below RMC
      {5, 5, 3, false, true, true, true},    {0, 1, 0, false, true, false, false},  // GGA stopped
      {5, 1, 0, true, true, false, false},                                          // RMC preferred
      {0, 0, 5, false, false, false, false},                                        // nothing: unchanged
      {5, 0, 0, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "G" << c.gga << " R" << c.rmc << " V" << c.vtg << " before "
                                    << (c.gga_primary_before ? "GGA" : "RMC"));
    GpsMux mux;
    mux.set_rmc_preferred(c.rmc_preferred);
    mux.select(c.gga_primary_before ? 5 : 0, c.gga_primary_before ? 0 : 5, c.gga_primary_before ? 5 : 0);
    ASSERT_EQ(mux.gga_primary(), c.gga_primary_before);
    mux.set_rmc_preferred(c.rmc_preferred);
    mux.select(c.gga, c.rmc, c.vtg);
    EXPECT_EQ(mux.gga_primary(), c.gga_primary);
    EXPECT_EQ(mux.vtg_speed(), c.vtg_speed);
  }
}

class GpsMuxRunTest : public ::testing::Test {
 protected:
  void SetUp() override { mux.reset(fix, gga, rmc, vtg); }

  void new_gga(int64_t at) {
    gga.latitude = 48.1173;
    gga.longitude = 11.516667;
    gga.satellites = 9;
    gga.average_satellites = 8;
    gga.fix_quality = 2;
    gga.altitude = 545.4f;
    gga.hdop = 0.9f;
    gga.epoch_seconds = 1'800'000'000;
    gga.microseconds = 200'000;
    gga.receive_time = at;
    gga.is_new = 1;
  }
  void new_rmc(int64_t at) {
    rmc.latitude = 48.2;
    rmc.longitude = 11.6;
    rmc.gps_time = 1'800'000'000'400'000;
    rmc.speed = 7.5f;
    rmc.course = 91.0f;
    rmc.receive_time = at;
    rmc.is_new = 1;
  }
  void new_vtg(int64_t at) {
    vtg.mph = 6.25f;
    vtg.track_true = 54.7f;
    vtg.receive_time = at;
    vtg.is_new = 1;
  }

  GpsMux mux;
  GpsFix fix;
  GgaData gga;
  RmcData rmc;
  VtgData vtg;
};

TEST_F(GpsMuxRunTest, GgaGivesPositionAndFreshVtgTheSpeed) {
  gga.rate = 5, vtg.rate = 5;
  new_vtg(10'000'000 - 600'000);
  new_gga(10'000'000);
  ASSERT_TRUE(mux.run(10'000'000, fix, gga, rmc, vtg));
  EXPECT_EQ(fix.latitude, 48.1173);
  EXPECT_EQ(fix.satellites, 9);
  EXPECT_EQ(fix.average_satellites, 8);
  EXPECT_EQ(fix.fix_quality, 2);
  EXPECT_FLOAT_EQ(fix.hdop, 0.9f);
  EXPECT_EQ(fix.position_rate, 5);
  EXPECT_EQ(fix.position_time, 10'000'000);
  EXPECT_EQ(fix.gps_time, 1'800'000'000'200'000);
  EXPECT_EQ(fix.speed, 6.25f);
  EXPECT_EQ(fix.heading, 54.7f);
  EXPECT_EQ(gga.is_new, 0);
  EXPECT_NE(fix.events & kGpsEventNewPosition, 0);

  // A VTG older than three periods (600 ms at 5 Hz) leaves the speed as it was.
  vtg.mph = 9.0f;
  vtg.receive_time = 10'000'000 - 1;
  new_gga(10'600'001);
  ASSERT_TRUE(mux.run(10'600'001, fix, gga, rmc, vtg));
  EXPECT_EQ(fix.speed, 6.25f);
}

TEST_F(GpsMuxRunTest, SlowRmcNeverGivesTheSpeedOfFastGga) {
  gga.rate = 5, rmc.rate = 1;
  new_rmc(10'000'000);
  new_gga(10'000'000);
  ASSERT_TRUE(mux.run(10'000'000, fix, gga, rmc, vtg));
  EXPECT_FALSE(mux.vtg_speed());
  EXPECT_EQ(fix.speed, -1.0f);
  EXPECT_EQ(fix.heading, 0.0f);
  EXPECT_EQ(rmc.is_new, 0);
}

TEST_F(GpsMuxRunTest, RmcOnlyFixHasFourSatellitesQualityOneAndNoHdop) {
  rmc.rate = 5;
  new_rmc(10'000'000);
  ASSERT_TRUE(mux.run(10'000'000, fix, gga, rmc, vtg));
  EXPECT_EQ(fix.latitude, 48.2);
  EXPECT_EQ(fix.gps_time, 1'800'000'000'400'000);
  EXPECT_EQ(fix.satellites, 4);
  EXPECT_EQ(fix.average_satellites, 4);
  EXPECT_EQ(fix.fix_quality, 1);
  EXPECT_EQ(fix.hdop, -1.0f);
  EXPECT_EQ(fix.speed, 7.5f);
  EXPECT_EQ(fix.heading, 91.0f);
  EXPECT_EQ(fix.position_rate, 5);

  // With a GGA within 2 periods of it, the GGA's quality figures count.
  gga.rate = 4;
  new_gga(10'150'000);
  gga.is_new = 0;
  new_rmc(10'200'000);
  ASSERT_TRUE(mux.run(10'200'000, fix, gga, rmc, vtg));
  EXPECT_EQ(fix.satellites, 9);
  EXPECT_EQ(fix.fix_quality, 2);
}

TEST_F(GpsMuxRunTest, PositionIsKeptThreePeriodsThenReset) {
  ScopedOption mux_log(opt::d_gps_mux, 1);
  gga.rate = 5;
  new_gga(10'000'000);
  ASSERT_TRUE(mux.run(10'000'000, fix, gga, rmc, vtg));
  take_log_lines();
  EXPECT_FALSE(mux.run(10'600'000, fix, gga, rmc, vtg));
  EXPECT_EQ(fix.latitude, 48.1173);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"GPS Mux: VTG is primary speed - RMC[0] VTG[0]\n"});
  EXPECT_FALSE(mux.run(10'600'001, fix, gga, rmc, vtg));
  EXPECT_EQ(fix.latitude, 0.0);
  EXPECT_EQ(fix.satellites, 0);
  EXPECT_EQ(fix.fix_quality, 0);
  EXPECT_EQ(fix.hdop, -1.0f);
  EXPECT_EQ(fix.speed, -1.0f);
  EXPECT_EQ(fix.heading, -1.0f);
  EXPECT_EQ(fix.position_time, 10'600'001);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"GPS Mux: VTG is primary speed - RMC[0] VTG[0]\n",
                                                        "GPS Mux Error: GGA Freq[5], RMC Freq[0], VTG Freq[0]\n"}));
}

TEST_F(GpsMuxRunTest, ResetKeepsOnlyASimulatedGpsTime) {
  fix.gps_time = kSimulatedGpsTimeLimitUs - 1;
  fix.latitude = 3.0;
  mux.select(0, 5, 0);
  mux.reset(fix, gga, rmc, vtg);
  EXPECT_EQ(fix.gps_time, kSimulatedGpsTimeLimitUs - 1);
  EXPECT_EQ(fix.latitude, 0.0);
  EXPECT_EQ(fix.hdop, -1.0f);
  EXPECT_TRUE(mux.gga_primary());
  fix.gps_time = kSimulatedGpsTimeLimitUs;
  mux.reset(fix, gga, rmc, vtg);
  EXPECT_EQ(fix.gps_time, 0);
}

}  // namespace
