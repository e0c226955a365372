// The GGA, RMC, VTG and ZDA parsers: fields, coordinates, dates, midnight
// and the spacing of accepted time stamps.
#include <gtest/gtest.h>

#include <string>

#include "comm/gps/gps_time_state.h"
#include "comm/gps/nmea_fields.h"
#include "comm/gps/nmea_sentences.h"

namespace {

using namespace Comm;

// Parses single sentences straight into their data structs, without a port or unit, and checks
// fields, refusals and dating. A GpsTimeState carries what lasts between sentences, such as the
// day count and the date source, and the GGA, RMC and ZDA structs are passed to each other's
// parsers because one sentence can date another. The order of sentences on one state therefore
// matters, and table tests use a new state for each case.
constexpr int kDay2026 = 20'454;  // 2026-01-01
constexpr char kGga[] = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// The helpers pass the same state and structs on each call, so sentences within one test build on
// each other. The receive time is fixed unless a test gives its own.
class NmeaParserTest : public ::testing::Test {
 protected:
  int gga(const std::string& sentence, int64_t time = 5'000'000) {
    return state.parse_gga(time, sentence, gga_data, rmc, zda, window, false);
  }
  int rmc_parse(const std::string& sentence, int64_t time = 5'000'000) {
    return state.parse_rmc(time, sentence, rmc, gga_data, zda, false);
  }

  GpsTimeState state{kDay2026};
  GgaData gga_data;
  RmcData rmc;
  ZdaData zda;
  SatelliteWindow window;
};

TEST_F(NmeaParserTest, GgaGivesPositionQualitySatellitesHdopAndAltitude) {
  ASSERT_EQ(gga(kGga, 7'000'000), 1);
  EXPECT_NEAR(gga_data.latitude, 48.1173, 1e-9);
  EXPECT_NEAR(gga_data.longitude, 11.516667, 1e-6);
  EXPECT_EQ(gga_data.fix_quality, 1);
  EXPECT_EQ(gga_data.satellites, 8);
  EXPECT_FLOAT_EQ(gga_data.hdop, 0.9f);
  EXPECT_FLOAT_EQ(gga_data.altitude, 545.4f);
  EXPECT_EQ(gga_data.average_satellites, 8);
  EXPECT_EQ(gga_data.is_new, 1);
  EXPECT_EQ(gga_data.receive_time, 7'000'000);
  // No date from RMC or ZDA: the unit's day count dates it.
  EXPECT_EQ(state.date_source(), GPS_DATE_NONE);
  EXPECT_EQ(gga_data.epoch_seconds, kDay2026 * 86'400u + 12 * 3600 + 35 * 60 + 19);
  // Widened before multiplying, because microseconds since 1970 do not fit in 32 bits.
  EXPECT_EQ(gga_data.gps_time, int64_t{gga_data.epoch_seconds} * 1'000'000);
}

TEST_F(NmeaParserTest, GgaFieldCases) {
  struct Case {
    const char* body;
    int result;
    double latitude;
    double longitude;
    int quality;
    int is_new;
  };
  // Results of 0 come in two kinds. With a short time the position and quality are already stored
  // but is_new stays 0, while too few commas leave the struct untouched. Qualities 6 and -3 are
  // both stored as 0, and 0000.300 is 0.3 / 60 = 0.005 degrees, which becomes 0.
  const Case cases[] = {
      {"GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,", 1, -48.1173, -11.516667, 1, 1},
      {"GPGGA,123519.50,4807.038,N,01131.000,E,6,08,0.9,545.4,M,46.9,M,,", 1, 48.1173, 11.516667, 0, 1},
      {"GPGGA,123519,4807.038,N,01131.000,E,-3,08,0.9,545.4,M,46.9,M,,", 1, 48.1173, 11.516667, 0, 1},
      {"GNGGA,123519,0000.300,N,00000.300,E,1,08,0.9,545.4,M,", 1, 0.0, 0.0, 1, 1},  // within 0.01: exactly 0
      {"GPGGA,12351,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", 0, 48.1173, 11.516667, 1, 0},
      {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4", 0, 0.0, 0.0, 0, 0},  // 9 commas
      {"GPGGA,,,,,,,,,,", 0, 0.0, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A new state and struct keep one case's time stamp from affecting whether the next is
    // accepted.
    GpsTimeState fresh{kDay2026};
    GgaData data;
    int64_t time = 1'000'000;
    EXPECT_EQ(fresh.parse_gga(time, nmea(c.body), data, rmc, zda, window, false), c.result);
    EXPECT_NEAR(data.latitude, c.latitude, 1e-6);
    EXPECT_NEAR(data.longitude, c.longitude, 1e-6);
    EXPECT_EQ(data.fix_quality, c.quality);
    EXPECT_EQ(data.is_new, c.is_new);
  }
}

TEST_F(NmeaParserTest, RepeatedGgaChangesNothing) {
  ASSERT_EQ(gga(kGga), 1);
  // Cleared by hand, so that a repeat setting it again would be noticed.
  gga_data.is_new = 0;
  gga_data.rate = 5;
  // The repeat still returns 1, so a caller has to look at is_new to tell a new position from a
  // repeated one.
  EXPECT_EQ(gga(kGga, 9'000'000), 1);
  EXPECT_EQ(gga_data.is_new, 0);
  EXPECT_EQ(gga_data.receive_time, 5'000'000);
}

TEST_F(NmeaParserTest, CloseGgaKeepsFieldsButNotItsTimeStamp) {
  // At 10 Hz half a period is 50 ms, so the fixed floor of 199 ms decides here.
  gga_data.rate = 10;
  ASSERT_EQ(gga(nmea("GPGGA,123519.0,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")), 1);
  const int64_t accepted = gga_data.gps_time;
  // 100 ms later at 10 Hz: below the 199 ms floor.
  EXPECT_EQ(gga(nmea("GPGGA,123519.1,4807.038,N,01131.000,E,1,09,0.9,545.4,M,46.9,M,,"), 6'000'000), 1);
  EXPECT_EQ(gga_data.is_new, 0);
  // The return value and fields such as the satellite count follow the newest sentence even when
  // its time stamp is not accepted.
  EXPECT_EQ(gga_data.satellites, 9);
  EXPECT_EQ(gga_data.gps_time, accepted);
  EXPECT_EQ(gga_data.receive_time, 5'000'000);
  // 200 ms after the accepted one: taken.
  EXPECT_EQ(gga(nmea("GPGGA,123519.2,4807.038,N,01131.000,E,1,09,0.9,545.4,M,46.9,M,,"), 7'000'000), 1);
  EXPECT_EQ(gga_data.is_new, 1);
  EXPECT_EQ(gga_data.gps_time, accepted + 200'000);
}

TEST(GpsSpacingTest, FloorHalfPeriodBackwardsAndRateZero) {
  struct Case {
    int64_t last;
    uint32_t seconds;
    uint32_t microseconds;
    int rate;
    int accepted;
  };
  // The needed gap is the larger of 199 ms and half a period: at 10 Hz the floor wins over 50 ms,
  // at 1 Hz half a period is 500 ms. A stamp before the last one is accepted at once.
  const Case cases[] = {
      {10'000'000, 10, 198'999, 10, 0},                                   // below the floor
      {10'000'000, 10, 199'000, 10, 1},                                   // at the floor
      {10'000'000, 10, 499'999, 1, 0},                                    // below half of 1 s
      {10'000'000, 10, 500'000, 1, 1},  {10'000'000, 9, 999'999, 10, 1},  // backwards: a new day or a replay
      {10'000'000, 10, 0, 10, 0},                                         // the same stamp again
      {10'000'000, 10, 1, 0, 1},                                          // no rate measured yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << "." << c.microseconds << " at " << c.rate << " Hz");
    // A copy, because the call moves it forward to the new stamp when it accepts one.
    int64_t last = c.last;
    double latitude = 45.0, longitude = 9.0;
    EXPECT_EQ(check_spacing(last, c.seconds, c.microseconds, latitude, longitude, c.rate), c.accepted);
    EXPECT_EQ(last, c.accepted ? int64_t{c.seconds} * 1'000'000 + c.microseconds : c.last);
  }
}

TEST_F(NmeaParserTest, RmcDatesAndRefusals) {
  struct Case {
    const char* time;
    const char* date;
    int result;
    int year;
    int month;
    int day;
  };
  // Years are 2000 plus the two digits, so 94 gives 2094, and months count from 0, so 03 is stored
  // as 2. A refused sentence leaves the date at zero.
  const Case cases[] = {
      {"123519", "230394", 1, 2094, 2, 23}, {"123519", "170726", 1, 2026, 6, 17},
      {"123519", "", 1, 0, 0, 0},        // no date: accepted
      {"123519", "2303", 0, 0, 0, 0},    // 4 characters
      {"123519", "230094", 0, 0, 0, 0},  // month 00
      {"123519", "231394", 0, 0, 0, 0},  // month 13
      {"12351", "230394", 0, 0, 0, 0},   // short time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " " << c.date);
    GpsTimeState fresh{kDay2026};
    RmcData data;
    int64_t time = 1'000'000;
    const std::string body =
        std::string("GPRMC,") + c.time + ",A,4807.038,N,01131.000,E,022.4,084.4," + c.date + ",003.1,W";
    EXPECT_EQ(fresh.parse_rmc(time, nmea(body), data, gga_data, zda, false), c.result);
    EXPECT_EQ(data.is_new, c.result);
    EXPECT_EQ(data.year, c.year);
    EXPECT_EQ(data.month, c.month);
    EXPECT_EQ(data.day, c.day);
  }
}

TEST_F(NmeaParserTest, RmcSpeedCourseAndDatedTime) {
  ASSERT_EQ(rmc_parse(nmea("GPRMC,225446.25,A,4916.45,N,12311.12,W,000.5,054.7,191126,020.3,E")), 1);
  // 4916.45 is 49 + 16.45 / 60, and 12311.12 is 123 + 11.12 / 60, negative for west.
  EXPECT_NEAR(rmc.latitude, 49.274167, 1e-6);
  EXPECT_NEAR(rmc.longitude, -123.185333, 1e-6);
  EXPECT_NEAR(rmc.speed, 0.5 * kMphPerKnot, 1e-6);
  EXPECT_FLOAT_EQ(rmc.course, 54.7f);
  EXPECT_EQ(state.date_source(), GPS_DATE_FROM_RMC);
  // 2026-11-19 22:54:46.25 UTC
  EXPECT_EQ(rmc.gps_time, 1'795'128'886'250'000);
}

TEST_F(NmeaParserTest, GgaJustAfterMidnightGainsADayWhileTheRmcDateIsStillYesterday) {
  // The RMC dates the day as 2026-12-31. The GGA's hour 0 against the RMC's 23 shows that midnight
  // has passed, so the GGA takes the next day.
  ASSERT_EQ(rmc_parse(nmea("GPRMC,235959,A,4807.038,N,01131.000,E,0,0,311226,,")), 1);
  ASSERT_EQ(gga(nmea("GPGGA,000000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")), 1);
  // 2027-01-01 00:00:00 UTC
  EXPECT_EQ(gga_data.epoch_seconds, 1'798'761'600u);
}

TEST_F(NmeaParserTest, UndatedHoursGoingBackCountANewDay) {
  gga_data.rate = 1;
  ASSERT_EQ(gga(nmea("GPGGA,235959,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")), 1);
  // Neither sentence has a date, so the hour falling from 23 to 0 is the only sign of a new day.
  ASSERT_EQ(gga(nmea("GPGGA,000000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")), 1);
  EXPECT_EQ(state.day_count(), kDay2026 + 1);
  EXPECT_EQ(gga_data.epoch_seconds, (kDay2026 + 1) * 86'400u);
  // An RMC catching up after the GGA does not count the day again.
  rmc.rate = 1;
  ASSERT_EQ(rmc_parse(nmea("GPRMC,235959,A,4807.038,N,01131.000,E,0,0,,,")), 1);
  // The RMC crosses the same midnight later than the GGA did, and counting it again would put the
  // unit a day ahead.
  ASSERT_EQ(rmc_parse(nmea("GPRMC,000000,A,4807.038,N,01131.000,E,0,0,,,")), 1);
  EXPECT_EQ(state.day_count(), kDay2026 + 1);
}

TEST_F(NmeaParserTest, ZdaDatesSentencesWhenTheRmcHasNone) {
  ASSERT_EQ(state.parse_zda(nmea("GPZDA,201530.00,04,07,2002,00,00"), zda, rmc, gga_data), 1);
  EXPECT_EQ(zda.year, 2002);
  // Months count from 0 here as in the RMC data, so July is 6.
  EXPECT_EQ(zda.month, 6);
  EXPECT_EQ(zda.day, 4);
  EXPECT_EQ(zda.hour, 20);
  ASSERT_EQ(gga(nmea("GPGGA,201531,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")), 1);
  EXPECT_EQ(state.date_source(), GPS_DATE_FROM_ZDA);
  EXPECT_EQ(gga_data.epoch_seconds, 1'025'813'731u);  // 2002-07-04 20:15:31 UTC
  // Years outside 2001 to 2037 date nothing.
  ZdaData old;
  // The parser accepts the year 2000. The year limit applies only when a date is chosen for
  // another sentence.
  ASSERT_EQ(state.parse_zda(nmea("GPZDA,201530.00,04,07,2000,00,00"), old, rmc, gga_data), 1);
  int64_t time = 0;
  // Passes old in place of zda, so the valid 2002 date is out of reach and the date source falls
  // back to none.
  ASSERT_EQ(state.parse_gga(time, nmea("GPGGA,201532,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), gga_data, rmc,
                            old, window, false),
            1);
  EXPECT_EQ(state.date_source(), GPS_DATE_NONE);
}

TEST_F(NmeaParserTest, ZdaRefusals) {
  // In order: a time of four digits, month 00, month 13 and a sentence one comma short.
  for (const char* body : {"GPZDA,2015,04,07,2002,00,00", "GPZDA,201530.00,04,00,2002,00,00",
                           "GPZDA,201530.00,04,13,2002,00,00", "GPZDA,201530.00,04,07,2002,00"}) {
    SCOPED_TRACE(body);
    ZdaData data;
    EXPECT_EQ(state.parse_zda(nmea(body), data, rmc, gga_data), 0);
    EXPECT_EQ(data.year, 0);
  }
}

TEST(VtgParserTest, SpeedFromKnotsElseKilometres) {
  struct Case {
    const char* sentence;
    int result;
    double mph;
    double track;
  };
  // Knots win when present: 5.5 knots are used although 10.2 km/h is given too. Without them 10
  // km/h gives 6.213712 mph. The signed rows carry the same checksums as the unsigned ones and
  // still parse, so parse_vtg itself does not test the checksum.
  const Case cases[] = {
      {"$GPVTG,054.7,T,034.4,M,,N,010.0,K*64", 1, 6.213712, 54.7},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", 1, 5.5 * kMphPerKnot, 54.7},
      {"$GPVTG,054.7,T,034.4,M,-005.5,N,010.2,K*48", 1, 5.5 * kMphPerKnot, 54.7},  // sign dropped
      {"$GPVTG,054.7,T,034.4,M,,N,-010.0,K*64", 1, 6.213712, 54.7},
      {"$GPVTG,054.7,T,034.4,M,,N,010.0", 0, 0.0, 0.0},  // 7 commas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    VtgData vtg;
    EXPECT_EQ(parse_vtg(3'000'000, c.sentence, vtg), c.result);
    EXPECT_NEAR(vtg.mph, c.mph, 1e-5);
    EXPECT_NEAR(vtg.track_true, c.track, 1e-5);
    EXPECT_EQ(vtg.is_new, c.result);
    EXPECT_EQ(vtg.receive_time, c.result ? 3'000'000 : 0);
  }
}

// Receivers stamping whole seconds five times a second get made-up
// fractions, each unit its own.
TEST(RmcSubsecondTest, FractionsOfWholeSecondStampsArePerUnit) {
  GpsTimeState first{kDay2026};
  GpsTimeState second{kDay2026};
  RmcData a, b;
  GgaData gga;
  ZdaData zda;
  a.rate = 5;
  b.rate = 5;
  const std::string sentence = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,0,0,170726,,");
  // The extra comma makes the text differ while the time stamp stays the same, so this is not an
  // identical sentence sent twice.
  const std::string again = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,0,0,170726,,,");
  int64_t time = 0;
  ASSERT_EQ(first.parse_rmc(time, sentence, a, gga, zda, false), 1);
  ASSERT_EQ(first.parse_rmc(time, again, a, gga, zda, false), 1);
  // The second stamp within the same second at 5 Hz gets 1/5 s = 200,000 µs.
  EXPECT_EQ(a.microseconds, 200'000u);
  ASSERT_EQ(second.parse_rmc(time, sentence, b, gga, zda, false), 1);
  ASSERT_EQ(second.parse_rmc(time, again, b, gga, zda, false), 1);
  // A count shared between units would have gone on from the first unit's sentences instead of
  // starting again at 200,000.
  EXPECT_EQ(b.microseconds, 200'000u);
}

TEST(NmeaFieldsTest, NumbersStopAtTheFirstUnusableCharacter) {
  EXPECT_EQ(Nmea::read_double("12.5K"), 12.5);
  EXPECT_EQ(Nmea::read_double(""), 0.0);
  EXPECT_EQ(Nmea::read_double("nan"), 0.0);
  // A value too large for a double reads as 0, not infinity, so it cannot spread through later
  // arithmetic.
  EXPECT_EQ(Nmea::read_double("1e999"), 0.0);
  // Read as decimal in spite of the leading zero, which the two-digit NMEA fields often have.
  EXPECT_EQ(Nmea::read_int("08"), 8);
  // Too large for an int, so it gives 0 rather than the largest int.
  EXPECT_EQ(Nmea::read_int("99999999999"), 0);
  const Nmea::TimeOfDay time = Nmea::read_time_of_day("235958.75");
  EXPECT_EQ(time.hour, 23);
  EXPECT_EQ(time.minute, 59);
  EXPECT_EQ(time.second, 58);
  EXPECT_EQ(time.microseconds, 750'000u);
  EXPECT_EQ(Nmea::days_from_civil(1970, 1, 1), 0);
  // Ties the constant used throughout these tests to the calendar function.
  EXPECT_EQ(Nmea::days_from_civil(2026, 1, 1), kDay2026);
}

}  // namespace
