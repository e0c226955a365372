// The simulation input of a GPS unit: which file a name stands for, the
// paced replay of a text file, the binary source, and the DC packets of
// its start and end.
#include "comm/gps/gps_sim_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/gps/gps_unit_fakes.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using namespace Comm;
namespace fs = std::filesystem;

// Replays simulation files through a GpsSimFile inside a temporary working folder, with a
// RecordingGpsOutput keeping the DC packets it posts. A test writes a file under simdata, selects
// it with set_path and then calls read_at with made-up microsecond times, so pacing depends on the
// arguments alone and nothing sleeps. Text names are read from the file itself, while binary names
// take their bytes from a source handed over with set_source.
class GpsSimFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The path is relative, which works because the members, in_work_ among them, are constructed
    // before SetUp runs.
    fs::create_directories("simdata");
    take_log_lines();
  }
  void TearDown() override { take_log_lines(); }

  // The text of one read at now, or its result when nothing was delivered.
  std::string read_at(int64_t now, double rate = 5.0, int64_t last_rmc_time = 0) {
    std::array<uint8_t, 128> buffer{};
    // A last_rmc_time of 0 stands for an RMC at this very moment, so unless a test says otherwise
    // the RMC gap is zero.
    const int count = sim_.read_sim(buffer, now, rate, last_rmc_time == 0 ? now : last_rmc_time);
    // Results of 0 and below come back as the texts "0" and "-1", so one expected string covers
    // both delivered lines and empty or ended reads.
    return count > 0 ? std::string(buffer.begin(), buffer.begin() + count) : std::to_string(count);
  }
  std::vector<int32_t> posted_types() const {
    std::vector<int32_t> types;
    for (const auto& body : output_.dc_packets) types.push_back(ThreadComm::dc_body_type(body));
    return types;
  }

  // Members are destroyed in reverse order, so sim_ goes before the output_ it was given, and the
  // working folder is left before work_ goes.
  TempDir work_;
  ScopedWorkingDir in_work_{work_.path()};
  ScopedOption d_gps_{opt::d_gps, 0};
  RecordingGpsOutput output_;
  GpsSimFile sim_{output_, true};
};

TEST_F(GpsSimFileTest, NamesStandForFilesInTheSimulationFolderOrTestPathsInsideTheWorkingFolder) {
  write_file_text("simdata/sim_north40.dat", "capture");
  fs::create_directories("elsewhere");
  // Both links are used in names of the same shape. Only the one whose target lies inside the
  // working folder may pass, so a check of the name's text alone would not be enough.
  fs::create_directory_symlink(fs::absolute("elsewhere"), "escape");
  fs::create_directory_symlink("/tmp", "outside");
  struct Case {
    std::string name;
    std::string path;
    bool binary;
  };
  // An empty path means the name was refused, and binary is then false even for names ending in
  // .dat. The ending is compared without regard to case, as a.DAT shows.
  const Case cases[] = {
      {"north40", "./simdata/sim_north40.dat", true},
      {"south", "./simdata/sim_south_gps.txt", false},
      {"run/testdata/a.DAT", "run/testdata/a.DAT", true},
      {"run/testdata/a.txt", "run/testdata/a.txt", false},
      {"escape/testdata/a.dat", "escape/testdata/a.dat", true},  // a link that stays inside
      {"run\\testdata\\b.dat", "run\\testdata\\b.dat", true},
      {"/testdata/.dat", "", false},
      {"/tmp/testdata/a.dat", "", false},
      {"../testdata/a.dat", "", false},
      {"run/../../testdata/a.dat", "", false},
      {"outside/testdata/a.dat", "", false},  // a link that leads out
      {"..\\testdata\\a.dat", "", false},
      {"\\testdata\\a.dat", "", false},
      {"../north40", "", false},
      {"a/b", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    const GpsSimPath chosen = gps_sim_path(c.name);
    EXPECT_EQ(chosen.path, c.path) << c.name;
    EXPECT_EQ(chosen.binary, c.binary) << c.name;
  }
  EXPECT_FALSE(sim_.set_path("../north40"));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Refused GPS simulation name: ../north40\n"});
  EXPECT_TRUE(sim_.set_path("data"));
}

TEST_F(GpsSimFileTest, ATextFileIsPacedByItsRmcLinesAndItsEndIsAnnouncedOnce) {
  write_file_text("simdata/sim_data_gps.txt", "$GPRMC,1\n$GPGGA,1\n$GPVTG,1\n$GPRMC,2\n");
  sim_.set_path("data");
  // At 5 Hz a period is 200 ms: the RMC at 1.0 s holds reads back until 1.2 s, then the GGA, the
  // VTG and the next RMC follow 10 ms apart. That RMC, read at 1.22 s, blocks 1.23 s but not 1.4
  // s, so the wait is shorter than a full period counted from its own read.
  const std::vector<std::pair<int64_t, std::string>> reads = {
      {1'000'000, "$GPRMC,1\n"}, {1'010'000, "0"},           {1'190'000, "0"},
      {1'200'000, "$GPGGA,1\n"}, {1'210'000, "$GPVTG,1\n"}, {1'220'000, "$GPRMC,2\n"},
      {1'230'000, "0"},          {1'400'000, "-1"},         {1'600'000, "-1"},
  };
  for (const auto& [now, text] : reads) EXPECT_EQ(read_at(now), text) << now;
  // Two reads returned -1, but only one end packet was posted.
  EXPECT_EQ(posted_types(), (std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM,
                                                  ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM}));
  ASSERT_EQ(output_.dc_packets[0].size(), 17u);
  EXPECT_EQ(output_.dc_packets[0][16], 1);  // the name was "data"

  // Without this request the reads stay at -1, as at 1.4 s and 1.6 s. With it the file starts
  // again at its first line and a second beginning is posted.
  sim_.request_reopen();
  EXPECT_EQ(read_at(1'800'000), "$GPRMC,1\n");
  EXPECT_EQ(posted_types().back(), ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM);
}

TEST_F(GpsSimFileTest, GgaPacesOnlyFarFromTheLastRmcAndFastRatesReadEveryTime) {
  write_file_text("simdata/sim_g_gps.txt", "$GPGGA,1\n$GPGGA,2\n$GPGGA,3\n$GPGGA,4\n");
  sim_.set_path("g");
  // The last RMC came 1 s ago: more than 3 periods at 5 Hz, so GGA sets the pace.
  EXPECT_EQ(read_at(2'000'000, 5.0, 1'000'000), "$GPGGA,1\n");
  // The gap of just over 1 s exceeds 3 × 200 ms = 600 ms, so the GGA read 10 ms ago still holds
  // this read back.
  EXPECT_EQ(read_at(2'010'000, 5.0, 1'000'000), "0");
  // An RMC just now: GGA lines follow each other at once.
  EXPECT_EQ(read_at(2'200'000, 5.0, 2'200'000), "$GPGGA,2\n");
  EXPECT_EQ(read_at(2'210'000, 5.0, 2'200'000), "$GPGGA,3\n");
  // At 1000 Hz three periods are 3 ms and the last RMC is 10 ms old, so by the gap alone GGA would
  // set the pace. The line still comes, at the same now as the read before.
  EXPECT_EQ(read_at(2'210'000, 1000.0, 2'200'000), "$GPGGA,4\n");
}

TEST_F(GpsSimFileTest, ALongLineComesInTwoReadsAndAMissingFileIsRetriedWithFewLogs) {
  // The line has 7 + 190 + 1 = 198 characters, more than the 128 byte buffer of read_at.
  const std::string long_line = "$GPGGA," + std::string(190, 'x') + "\n";
  write_file_text("simdata/sim_long_gps.txt", long_line);
  sim_.set_path("long");
  EXPECT_EQ(read_at(1'000'000, 0.0), long_line.substr(0, kGpsSimMaxLine));
  EXPECT_EQ(read_at(1'010'000, 0.0), long_line.substr(kGpsSimMaxLine));

  ScopedOption logged(opt::d_gps, 1);
  sim_.set_path("missing");
  // Drops the lines logged so far, so the counts below cover the 200 reads alone.
  take_log_lines();
  // Steps of 200 ms are one period at the default 5 Hz, so each read makes a new attempt to open
  // the file.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(read_at(2'000'000 + i * 200'000), "-1");
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Opening GPS simulation data file ./simdata/sim_missing_gps.txt\n"),
            200);
  std::vector<std::string> errors;
  for (const auto& line : lines) {
    if (line.starts_with("Error")) errors.push_back(line);
  }
  ASSERT_EQ(errors.size(), 11u);  // the first 9, the 100th and the 200th
  EXPECT_EQ(errors[9], "Error 100 opening GPS simulation data file ./simdata/sim_missing_gps.txt\n");
}

TEST_F(GpsSimFileTest, ABinaryCaptureIsReadFromTheSimulationSourceUntilItEnds) {
  write_file_text("simdata/sim_cap.dat", "capture");
  sim_.set_path("cap");
  // The text "capture" is never delivered. The file only makes the name a binary one.
  EXPECT_EQ(read_at(1'000'000), "0");  // no source yet: nothing to play, and no end
  // The source is a local handed over by address, so it is gone before sim_ is destroyed and must
  // not be read after the test body.
  ScriptedGpsPort source;
  sim_.set_source(&source);
  source.add("$GPGGA,1\r\n");
  EXPECT_EQ(read_at(1'010'000), "$GPGGA,1\r\n");  // read whenever called
  EXPECT_EQ(read_at(1'020'000), "0");
  source.fail_next_read();
  EXPECT_EQ(read_at(1'030'000), "-1");
  // A binary replay posted no beginning packet here, unlike a text file.
  EXPECT_EQ(posted_types(), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM});
}

}  // namespace
