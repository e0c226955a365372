// The simulated GPS receiver: the sentences of a location record, their
// formatting and rounding, and their release in order once due.
#include "comm/sources/gps_sim_data_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/gps/gps_fix.h"
#include "comm/gps/nmea_sentences.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace {

using namespace Comm;
using veltrin::protobuf::SystemLocationData;

constexpr int64_t kMarch16At123519Us = 1'489'667'719'000'000;
constexpr int64_t kDec31At235959Us = 1'483'228'799'000'000;

// Sets only time and position. The fields left out show up in the expected sentences as their
// defaults, such as quality 0 and altitude -0.1.
SystemLocationData location(int64_t gps_time_us, double latitude, double longitude) {
  SystemLocationData record;
  auto* gps = record.mutable_gps();
  gps->set_gps_time_usec(gps_time_us);
  gps->mutable_location()->set_latitude(latitude);
  gps->mutable_location()->set_longitude(longitude);
  return record;
}

TEST(GpsSimSentencesTest, RecordsBecomeGgaAndRmcWithTheirExactFormatting) {
  // The raw values are scaled integers: altitude 5454 prints as 545.4 and heading 545 as 54.5.
  // Speed 11508 prints as 10.000, since 11.508 miles per hour are 10 knots.
  SystemLocationData full = location(kMarch16At123519Us + 250'000, 48.1173, 11.516667);
  auto* gps = full.mutable_gps();
  gps->set_fix_quality(1);
  gps->set_satellite_count(8);
  gps->set_hdop_x10(9);
  gps->set_altitude_x10(5454);
  gps->set_speed_x1000(11508);
  gps->set_heading_x10(545);

  struct Case {
    const char* name;
    SystemLocationData record;
    std::string gga_body;
    std::string rmc_body;
  };
  // Positions are degrees times 100 plus minutes, without leading zeros: 48.1173 has 0.1173 * 60 =
  // 7.038 minutes and gives 4807.038, while 0.5 gives just 30. Zero counts as south and west.
  // Times round to hundredths before they are split, so 19.994999 s stays 19.99, but 19.995 s
  // becomes 20.00, and a carry can reach the date.
  const Case cases[] = {
      {"every field", full, "GPGGA,123519.25,4807.03800000,N,1131.00002000,E,1,8,0.9,545.4,M,,",
       "GPRMC,123519.25,A,4807.03800000,N,1131.00002000,E,10.000,54.5,160317,,,D"},
      {"no reading: defaults", SystemLocationData(), "GPGGA,000000.00,0.00000000,S,0.00000000,W,0,0,0.0,-0.1,M,,",
       "GPRMC,000000.00,A,0.00000000,S,0.00000000,W,-0.001,-0.1,010170,,,D"},
      {"south and zero longitude", location(kMarch16At123519Us, -45.5, 0.0),
       "GPGGA,123519.00,4530.00000000,S,0.00000000,W,0,0,0.0,-0.1,M,,",
       "GPRMC,123519.00,A,4530.00000000,S,0.00000000,W,-0.001,-0.1,160317,,,D"},
      {"west", location(kMarch16At123519Us + 994'999, 0.5, -120.25),
       "GPGGA,123519.99,30.00000000,N,12015.00000000,W,0,0,0.0,-0.1,M,,",
       "GPRMC,123519.99,A,30.00000000,N,12015.00000000,W,-0.001,-0.1,160317,,,D"},
      {"rounding carries into the next day", location(kDec31At235959Us + 996'000, 1.0, 1.0),
       "GPGGA,000000.00,100.00000000,N,100.00000000,E,0,0,0.0,-0.1,M,,",
       "GPRMC,000000.00,A,100.00000000,N,100.00000000,E,-0.001,-0.1,010117,,,D"},
      {"exactly half a hundredth carries", location(kMarch16At123519Us + 995'000, 1.0, 1.0),
       "GPGGA,123520.00,100.00000000,N,100.00000000,E,0,0,0.0,-0.1,M,,",
       "GPRMC,123520.00,A,100.00000000,N,100.00000000,E,-0.001,-0.1,160317,,,D"},
      {"the last time of a fix carries past it", location(kGpsFixTimeLimitUs - 1, 1.0, 1.0),
       "GPGGA,062816.00,100.00000000,N,100.00000000,E,0,0,0.0,-0.1,M,,",
       "GPRMC,062816.00,A,100.00000000,N,100.00000000,E,-0.001,-0.1,070206,,,D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<GpsSimSentences> sentences = gps_sim_sentences(c.record);
    ASSERT_TRUE(sentences.has_value());
    // The table holds bare bodies; nmea() adds the framing, and the line end is added here.
    EXPECT_EQ(sentences->gga, nmea(c.gga_body) + "\r\n");
    EXPECT_EQ(sentences->rmc, nmea(c.rmc_body) + "\r\n");
  }
}

class GpsSimDataSourceTest : public testing::Test {
 protected:
  std::string read_text() {
    std::array<uint8_t, 128> buffer{};
    // A count of 0 or -1 comes back as text, so one comparison covers both sentences and results.
    // The two cannot be confused, because a sentence begins with '$'.
    const int count = source_.read(buffer);
    return count > 0 ? std::string(buffer.begin(), buffer.begin() + count) : std::to_string(count);
  }
  // The monotonic time plus the offset given to add_location decides when a record is due; the GPS
  // time only goes into the text.
  SystemLocationData at(int64_t monotonic_us, int64_t gps_time_us) {
    SystemLocationData record = location(gps_time_us, 48.0, 11.0);
    record.set_monotonic_time_usec(static_cast<uint64_t>(monotonic_us));
    return record;
  }

  // Starts at 50 s, so records due at 1 s are long overdue, and a record of 40 s with an offset of
  // 10 s is due exactly now.
  ManualClock clock_{50'000'000};
  GpsSimDataSource source_{clock_};
};

TEST_F(GpsSimDataSourceTest, SentencesAreReleasedInQueueOrderStrictlyAfterTheirDueTime) {
  const SystemLocationData first = at(40'000'000, kMarch16At123519Us);
  const SystemLocationData second = at(39'000'000, kMarch16At123519Us + 200'000);  // due earlier, queued later
  source_.add_location(first, 10'000'000);                                         // due at 50 s
  source_.add_location(second, 10'000'000);
  // The second record was due at 49 s, yet it is held back too, because it waits behind the first.
  EXPECT_EQ(read_text(), "0");  // due now, not before now
  clock_.advance_us(1);
  const GpsSimSentences a = gps_sim_sentences(first).value();
  const GpsSimSentences b = gps_sim_sentences(second).value();
  // One read hands over one sentence even though the buffer has room for more, and a record's GGA
  // comes before its RMC.
  EXPECT_EQ(read_text(), a.gga);
  EXPECT_EQ(read_text(), a.rmc);
  EXPECT_EQ(read_text(), b.gga);
  EXPECT_EQ(read_text(), b.rmc);
  EXPECT_EQ(read_text(), "0");
}

TEST_F(GpsSimDataSourceTest, TheEndIsReportedOnceAfterTheQueueEmptiesAndANewRecordClearsIt) {
  source_.add_location(at(1'000'000, kMarch16At123519Us), 0);
  // The mark does not cut the queue short: both sentences still come out, then -1 once, then 0 as
  // for an idle source.
  source_.mark_end_of_data();
  EXPECT_EQ(read_text().substr(0, 6), "$GPGGA");
  EXPECT_EQ(read_text().substr(0, 6), "$GPRMC");
  EXPECT_EQ(read_text(), "-1");
  EXPECT_EQ(read_text(), "0");

  source_.mark_end_of_data();
  // Adding a record after the mark takes the mark back, so the queue ends with 0 below and not
  // with -1.
  source_.add_location(at(1'000'000, kMarch16At123519Us), 0);
  read_text();
  read_text();
  EXPECT_EQ(read_text(), "0");
}

TEST_F(GpsSimDataSourceTest, AShortBufferTakesTheStartOfASentenceAndLosesTheRest) {
  const SystemLocationData record = at(1'000'000, kMarch16At123519Us);
  source_.add_location(record, 0);
  std::array<uint8_t, 10> small{};
  ASSERT_EQ(source_.read(small), 10);
  EXPECT_EQ(std::string(small.begin(), small.end()), gps_sim_sentences(record).value().gga.substr(0, 10));
  // The remaining bytes of the GGA are gone: the next read starts with the RMC.
  EXPECT_EQ(read_text(), gps_sim_sentences(record).value().rmc);
  std::array<uint8_t, 4> out{};
  // The simulated receiver takes no bytes and has no handle to wait on.
  EXPECT_EQ(source_.write(out), 0);
  int handle = -1;
  EXPECT_FALSE(source_.get_handle(handle));
}

// Recorded times come from a file: the due time wraps instead of overflowing.
TEST_F(GpsSimDataSourceTest, AnyRecordedTimeAndOffsetGiveADueTime) {
  struct Case {
    const char* name;
    uint64_t recorded_us;
    int64_t offset_us;
    bool due_now;
  };
  // The sum wraps at 64 bits and is then compared as a signed time. INT64_MAX + 1 becomes the
  // lowest time and UINT64_MAX + 2 becomes 1 us, both long past. UINT64_MAX + 60'000'000 becomes
  // 59'999'999 us, which is still ahead of the clock's 50 s.
  const Case cases[] = {
      {"largest signed time moved on", uint64_t{INT64_MAX}, 1, true},
      {"largest time moved on", UINT64_MAX, 2, true},
      {"lowest time moved back", 0, INT64_MIN, true},
      {"wraps past the clock", UINT64_MAX, 60'000'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own source, so a sentence still waiting in one cannot delay another.
    GpsSimDataSource source(clock_);
    SystemLocationData record = location(kMarch16At123519Us, 48.0, 11.0);
    record.set_monotonic_time_usec(c.recorded_us);
    source.add_location(record, c.offset_us);
    std::array<uint8_t, 128> buffer{};
    EXPECT_EQ(source.read(buffer) > 0, c.due_now);
  }
}

// Recorded GPS times come from a file too: one that no fix can have gives
// no sentences, and the log says so once for each run of such records and
// again after the replay was closed.
TEST_F(GpsSimDataSourceTest, AGpsTimeNoFixCanHaveIsLeftOutAndLoggedOnce) {
  const std::string left_out = " us is outside the times of a fix: its sentences are left out";
  struct Case {
    const char* name;
    int64_t gps_time_us;
  };
  // The limit itself is refused, while the formatting test above accepts the microsecond before
  // it. Negative times are refused as well.
  const Case cases[] = {
      {"just below the largest signed time", INT64_MAX - 127},
      {"the largest signed time", INT64_MAX},
      {"the lowest signed time", INT64_MIN},
      {"before 1970", -1},
      {"the first second past 32 bits", kGpsFixTimeLimitUs},
  };
  take_log_lines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsSimDataSource source(clock_);
    EXPECT_FALSE(gps_sim_sentences(at(1'000'000, c.gps_time_us)).has_value());
    // The first two bad records form one run and log one line. The good record ends that run, so
    // the bad one after it logs a second line.
    source.add_location(at(1'000'000, c.gps_time_us), 0);
    source.add_location(at(1'100'000, c.gps_time_us), 0);
    source.add_location(at(1'200'000, kMarch16At123519Us), 0);
    source.add_location(at(1'300'000, c.gps_time_us), 0);
    const std::string logged = "GPS sim: recorded GPS time " + std::to_string(c.gps_time_us) + left_out + "\n";
    EXPECT_EQ(take_log_lines(), (std::vector<std::string>{logged, logged}));
    std::array<uint8_t, 128> buffer{};
    const int count = source.read(buffer);
    ASSERT_GT(count, 0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + count), gps_sim_sentences(at(0, kMarch16At123519Us))->gga);
    // Takes the RMC of the one good record, which leaves the queue empty for the next check.
    source.read(buffer);
    EXPECT_EQ(source.read(buffer), 0) << "only the record with a fix's time was queued";
    // The last record added was a bad one, so without this call the next bad record would continue
    // its run and log nothing.
    source.discard_queued();
    source.add_location(at(1'400'000, c.gps_time_us), 0);
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{logged}) << "a closed replay starts its runs anew";
  }
}

}  // namespace
