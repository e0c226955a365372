// The GPS data log: its epochs and the text of their lines, and the file it
// opens, re-opens and refuses, read back from the data logging inbox.
#include "dataproc/gps_data_log/gps_data_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "datalog/data_log_packets.h"
#include "support/debug_log_lines.h"

namespace {

constexpr char kGpsLogUuid[] = "3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c";
constexpr char kGpsLogPath[] = "./data/3f2a9c1e-7b4d-4e8a-9f10-2c6d8e0a1b3c/gps_data.log";

// Unit `unit` a quarter second after the first: 1700000000.000 s plus
// unit / 4, longitude -93.1234567 + unit, latitude 41.7654321 + unit.
GpsUnitRecord gps_log_unit(int unit) {
  GpsUnitRecord record;
  record.unit_index = static_cast<uint8_t>(unit);
  // Times are in microseconds: unit 2 gets 500,000 more and is printed as 1700000000.500.
  record.fix_time_us = 1'700'000'000'000'000 + static_cast<uint64_t>(unit) * 250'000;
  record.longitude = -93.1234567 + unit;
  record.latitude = 41.7654321 + unit;
  record.column1_value = 1.5f;
  record.column5_value = 5.5f;
  record.column6_value = -7;
  return record;
}

// A full line has nine fields for unit 0 and three for each of the other six units, 27 in all and
// so 26 commas, whichever units are present.
int gps_log_commas(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ',')); }

// Each test starts with a closed log and with the packet inbox and the log lines emptied, since
// both are read through free functions and could still hold what an earlier test left.
class GpsDataLogTest : public ::testing::Test {
 protected:
  GpsDataLogTest() {
    take_data_log_packets();
    take_log_lines();
  }
  void TearDown() override {
    // Closing an open log posts a packet itself, so the inbox is emptied after this and not
    // before.
    log_.close();
    take_data_log_packets();
  }

  // The texts of the lines written since the last call.
  static std::vector<std::string> written_lines() {
    // Expects nothing but writes to the first file in the inbox, so a test has to take the packet
    // of an open before calling this.
    std::vector<std::string> lines;
    for (const LogPacket& packet : take_data_log_packets()) {
      EXPECT_EQ(packet.type, LOGGING_IN_WRITE);
      EXPECT_EQ(packet.name, kGpsLogPath);
      lines.push_back(packet.text);
    }
    return lines;
  }

  GpsDataLog log_;
};

TEST_F(GpsDataLogTest, SevenUnitsOnceGiveOneLineOfTwentySevenFields) {
  log_.open_for_field(kGpsLogUuid, 0);
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_OPEN, 0, kGpsLogPath, ""}}));
  // Six of the seven units leave the epoch incomplete, so nothing is written. The 9.0 values must
  // not appear in the line later.
  for (int unit = 0; unit < 6; ++unit) log_.add(9.0f, 9.0f, gps_log_unit(unit), 9.0f);
  EXPECT_TRUE(written_lines().empty());
  // The call that completes the epoch gives unit 0's second to fourth extra columns.
  log_.add(2.25f, 3.125f, gps_log_unit(6), 4.0f);
  const std::vector<std::string> lines = written_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "1700000000.000,-93.1234567,41.7654321,1.500,2.250,3.125,4.000,5.500,-7,"
            "1700000000.250,-92.1234567,42.7654321,1700000000.500,-91.1234567,43.7654321,"
            "1700000000.750,-90.1234567,44.7654321,1700000001.000,-89.1234567,45.7654321,"
            "1700000001.250,-88.1234567,46.7654321,1700000001.500,-87.1234567,47.7654321\n");
  EXPECT_EQ(gps_log_commas(lines[0]), 26);
  // The epoch is over: the next unit starts a new one.
  log_.add(0.0f, 0.0f, gps_log_unit(3), 0.0f);
  EXPECT_TRUE(written_lines().empty());
}

TEST_F(GpsDataLogTest, ARepeatedUnitEndsTheEpochWithOnlyTheUnitsHeld) {
  log_.open_for_field(kGpsLogUuid, 0);
  take_data_log_packets();
  GpsUnitRecord first = gps_log_unit(0);
  log_.add(1.0f, 2.0f, first, 3.0f);
  GpsUnitRecord second = gps_log_unit(0);
  // The shifted time shows that the repeated record is not lost: it ends the first epoch and then
  // opens the second, whose line begins with .100.
  second.fix_time_us += 100'000;
  log_.add(1.0f, 2.0f, second, 3.0f);
  log_.add(1.0f, 2.0f, gps_log_unit(2), 3.0f);
  // Ends the second epoch in turn. This last record begins a third one, which stays unwritten, so
  // four calls give two lines.
  log_.add(1.0f, 2.0f, gps_log_unit(2), 3.0f);
  const std::vector<std::string> lines = written_lines();
  // Missing units keep their commas. The first line has 8 within unit 0 and 3 for each of six
  // absent units, 8 + 18 = 26. In the second, unit 1 is empty between units 0 and 2, and the 12 at
  // the end stand for units 3 to 6.
  const std::vector<std::string> expected = {
      "1700000000.000,-93.1234567,41.7654321,1.500,1.000,2.000,3.000,5.500,-7" + std::string(18, ',') + "\n",
      "1700000000.100,-93.1234567,41.7654321,1.500,1.000,2.000,3.000,5.500,-7,,,,"
      "1700000000.500,-91.1234567,43.7654321" +
          std::string(12, ',') + "\n",
  };
  EXPECT_EQ(lines, expected);
  for (const std::string& line : lines) EXPECT_EQ(gps_log_commas(line), 26);
}

TEST_F(GpsDataLogTest, WithoutUnitZeroItsGroupAndItsSixValuesAreEmpty) {
  log_.open_for_field(kGpsLogUuid, 0);
  take_data_log_packets();
  log_.add(1.0f, 2.0f, gps_log_unit(1), 3.0f);
  log_.add(1.0f, 2.0f, gps_log_unit(1), 3.0f);
  const std::vector<std::string> lines = written_lines();
  ASSERT_EQ(lines.size(), 1u);
  // Nine commas stand for unit 0's nine empty fields. The values 1, 2 and 3 passed to add() belong
  // to that group and are left out with it.
  EXPECT_EQ(lines[0], ",,,,,,,,,1700000000.250,-92.1234567,42.7654321" + std::string(15, ',') + "\n");
  EXPECT_EQ(gps_log_commas(lines[0]), 26);
}

TEST_F(GpsDataLogTest, UnitsAboveSixAndRecordsWhileClosedAreDropped) {
  // A full set of units would give a line at once if the log were open, so an empty inbox shows
  // that they were dropped.
  for (int unit = 0; unit < GpsDataLog::kUnits; ++unit) log_.add(1.0f, 2.0f, gps_log_unit(unit), 3.0f);
  EXPECT_TRUE(take_data_log_packets().empty());
  log_.open_for_field(kGpsLogUuid, 0);
  take_data_log_packets();
  // Just above the highest unit, and the largest value a uint8_t index can hold.
  for (int unit : {7, 8, 255}) log_.add(1.0f, 2.0f, gps_log_unit(unit), 3.0f);
  log_.add(1.0f, 2.0f, gps_log_unit(4), 3.0f);
  log_.add(1.0f, 2.0f, gps_log_unit(4), 3.0f);
  // Only unit 4: nothing held from before the file was open, nothing of units 7 and up.
  const std::vector<std::string> lines = written_lines();
  ASSERT_EQ(lines.size(), 1u);
  // The 18 leading commas are nine for unit 0 and three each for units 1 to 3; the six at the end
  // are units 5 and 6.
  EXPECT_EQ(lines[0], std::string(8, ',') + ",,,,,,,,,,1700000001.000,-89.1234567,45.7654321,,,,,,\n");
  EXPECT_EQ(gps_log_commas(lines[0]), 26);
  log_.close();
  take_data_log_packets();
  log_.add(1.0f, 2.0f, gps_log_unit(4), 3.0f);
  // On an open log a repeated unit would force a line out, so the pair proves that closing stopped
  // the recording.
  log_.add(1.0f, 2.0f, gps_log_unit(4), 3.0f);
  EXPECT_TRUE(take_data_log_packets().empty());
}

TEST_F(GpsDataLogTest, ReopeningClosesTheOpenFileFirstAndPassesTheModeOn) {
  const std::string other_uuid = "0123-abcd";
  const std::string other_path = "./data/0123-abcd/gps_data.log";
  log_.open_for_field(kGpsLogUuid, 0);
  log_.open_for_field(other_uuid, DATA_LOG_TRUNCATE);
  EXPECT_TRUE(log_.is_open());
  log_.close();
  // A second close must post nothing, which the exact list of four packets below confirms.
  log_.close();
  EXPECT_FALSE(log_.is_open());
  EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{
                                         {LOGGING_IN_OPEN, 0, kGpsLogPath, ""},
                                         {LOGGING_IN_CLOSE, 0, kGpsLogPath, ""},
                                         {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE, other_path, ""},
                                         {LOGGING_IN_CLOSE, 0, other_path, ""},
                                     }));
}

TEST_F(GpsDataLogTest, AFolderNameThatIsNoUuidOpensNothingAndClosesTheOpenFile) {
  // shown is the name as the log line prints it, with the NUL and the newline replaced by question
  // marks.
  struct Case {
    std::string uuid;
    std::string shown;
  };
  // The name with a NUL needs its length of 5 given, as the literal would otherwise end after
  // "ab". The last name has only harmless letters but 65 of them. A full UUID is not demanded: the
  // test above opens "0123-abcd".
  const Case cases[] = {
      {"", ""},
      {"..", ".."},
      {"a/b", "a/b"},
      {"a\\b", "a\\b"},
      {"../etc", "../etc"},
      {std::string("ab\0cd", 5), "ab?cd"},
      {"ab\ncd", "ab?cd"},
      {std::string(65, 'a'), std::string(65, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Opened again for every case, because the refused name closes this file as well; without it
    // the expected close packet would appear only once.
    log_.open_for_field(kGpsLogUuid, 0);
    take_data_log_packets();
    log_.open_for_field(c.uuid, 0);
    EXPECT_FALSE(log_.is_open());
    EXPECT_EQ(take_data_log_packets(), (std::vector<LogPacket>{{LOGGING_IN_CLOSE, 0, kGpsLogPath, ""}}));
    EXPECT_EQ(take_log_line_texts(),
              std::vector<std::string>{"GPS data log: field folder refused for uuid \"" + c.shown + "\""});
    // The same unit twice would write a line if any file were still open.
    log_.add(1.0f, 2.0f, gps_log_unit(0), 3.0f);
    log_.add(1.0f, 2.0f, gps_log_unit(0), 3.0f);
    EXPECT_TRUE(take_data_log_packets().empty());
  }
}

TEST_F(GpsDataLogTest, ExtremeValuesStillGiveWholeLines) {
  log_.open_for_field(kGpsLogUuid, 0);
  take_data_log_packets();
  const double huge = std::numeric_limits<double>::max();
  const float huge_float = std::numeric_limits<float>::max();
  for (int unit = 0; unit < GpsDataLog::kUnits; ++unit) {
    GpsUnitRecord record = gps_log_unit(unit);
    record.fix_time_us = std::numeric_limits<uint64_t>::max();
    record.longitude = -huge;
    // One latitude is not a number, which leaves seven longitudes and six latitudes, the thirteen
    // long doubles counted below.
    record.latitude = unit == 3 ? std::nan("") : -huge;
    record.column1_value = -huge_float;
    record.column5_value = -huge_float;
    // The commas around -128 in the check below show that the value still stands in a field of its
    // own after the very long ones.
    record.column6_value = -128;
    log_.add(-huge_float, -huge_float, record, -huge_float);
  }
  const std::vector<std::string> lines = written_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(gps_log_commas(lines[0]), 26);
  EXPECT_EQ(lines[0].back(), '\n');
  EXPECT_NE(lines[0].find(",-128,"), std::string::npos);
  EXPECT_NE(lines[0].find("nan"), std::string::npos);
  // Thirteen doubles of 309 digits each, none cut short.
  EXPECT_GT(lines[0].size(), 13u * 309u);
  // The last nine characters are the point, seven decimals and the newline of unit 6's latitude,
  // so the end of the line was not cut off either.
  EXPECT_EQ(lines[0].substr(lines[0].size() - 9), ".0000000\n");
}

TEST(GpsUnitRecordTest, AFixGivesItsUnitTimeAndPositionWithTheColumnValuesZero) {
  Comm::GpsFix fix;
  fix.unit = 3;
  fix.gps_time = 1'700'000'000'123'456;
  fix.latitude = 41.5;
  fix.longitude = -93.5;
  // Set to a value other than zero so that the column values checked below are shown not to pick
  // it up.
  fix.heading = 90.0f;
  const GpsUnitRecord record = make_gps_unit_record(fix);
  EXPECT_EQ(record.unit_index, 3);
  // The microseconds pass through unchanged; rounding to milliseconds happens only in the text of
  // a line.
  EXPECT_EQ(record.fix_time_us, 1'700'000'000'123'456u);
  EXPECT_EQ(record.latitude, 41.5);
  EXPECT_EQ(record.longitude, -93.5);
  EXPECT_EQ(record.column1_value, 0.0f);
  EXPECT_EQ(record.column5_value, 0.0f);
  EXPECT_EQ(record.column6_value, 0);
}

}  // namespace
