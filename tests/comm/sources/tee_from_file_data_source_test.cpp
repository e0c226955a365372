// The scripted replay: the script's words and their faults, the times and
// grids at which records are injected into reads and writes, and a capture
// read back as a script.
#include "comm/sources/tee_from_file_data_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "comm/sources/scripted_data_source.h"
#include "comm/sources/tee_to_file_data_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using ReplayBytes = std::vector<uint8_t>;
using ReplayLines = std::vector<std::string>;

constexpr double kSecondUs = 1e6;

class TeeFromFileTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }
  void TearDown() override { take_log_lines(); }

  // A replay of the script text, its records of type UNKNOWN.
  std::unique_ptr<Comm::TeeFromFileDataSource> replay(const std::string& script) {
    write_file_text(path_, script);
    return std::make_unique<Comm::TeeFromFileDataSource>(inner_, path_, clock_, Comm::PACKET_TRACE_TYPE_UNKNOWN);
  }

  // The replay's read at seconds after loading; empty when it read nothing.
  ReplayBytes read_at(Comm::TeeFromFileDataSource& source, double seconds, std::size_t buffer_size = 74) {
    clock_.set_wall_us(start_us_ + std::llround(seconds * kSecondUs));
    std::vector<uint8_t> buffer(buffer_size);
    const int count = source.read(buffer);
    return ReplayBytes(buffer.begin(), buffer.begin() + std::max(count, 0));
  }

  // The start of a line the replay logs about the script.
  std::string line_prefix(int line) const {
    return "TeeFromFileDataSource - tee from file " + path_ + " line " + std::to_string(line);
  }

  ScopedOption tee_{opt::d_tee, 1};
  TempDir folder_;
  std::string path_ = folder_.file("script.txt");
  ManualClock clock_;
  int64_t start_us_ = clock_.wall_us();
  ScriptedDataSource inner_;
};

TEST_F(TeeFromFileTest, AWriteRecordFollowsItsGridUntilItsLimit) {
  auto source = replay("write at 2 period 0.5 limit 3 0xD40100\n");
  struct Step {
    double at;
    bool scripted;
  };
  // Due at 2, then at the first write after each later grid point: 2.5, 3.0 (3.5 is skipped by the late write).
  const Step steps[] = {{1.9, false}, {2.0, true}, {2.2, false}, {2.6, true},
                        {2.9, false}, {3.7, true}, {4.1, false}, {9.0, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    inner_.written.clear();
    clock_.set_wall_us(start_us_ + std::llround(step.at * kSecondUs));
    EXPECT_EQ(source->write(ReplayBytes{0x77}), 1);
    std::vector<ReplayBytes> expected{{0x77}};
    if (step.scripted) expected.insert(expected.begin(), ReplayBytes{0xD4, 0x01, 0x00});
    EXPECT_EQ(inner_.written, expected);
  }
}

TEST_F(TeeFromFileTest, ReadRecordsComeInTimeOrderInsteadOfTheInnerSource) {
  auto source = replay(
      "read at 0.3 0x03\n"
      "read at 0.1 period 0.2 limit 2 0x01\n"
      "read at 0.3 0x04\n");
  inner_.add_read({0xEE});
  EXPECT_EQ(read_at(*source, 0.05), ReplayBytes{0xEE});
  EXPECT_EQ(read_at(*source, 0.1), ReplayBytes{0x01});
  EXPECT_EQ(read_at(*source, 0.1), ReplayBytes{});
  // Three due at 0.3: the two of the script in script order, then the repeat.
  EXPECT_EQ(read_at(*source, 0.35), ReplayBytes{0x03});
  EXPECT_EQ(read_at(*source, 0.35), ReplayBytes{0x04});
  EXPECT_EQ(read_at(*source, 0.35), ReplayBytes{0x01});
  EXPECT_EQ(read_at(*source, 5.0), ReplayBytes{});
}

TEST_F(TeeFromFileTest, ARecordLongerThanTheBufferIsCutToIt) {
  auto source = replay("read 0x010203\n");
  EXPECT_EQ(read_at(*source, 0, 2), (ReplayBytes{0x01, 0x02}));
  EXPECT_EQ(read_at(*source, 0, 2), ReplayBytes{});
}

TEST_F(TeeFromFileTest, EachFaultyWordIsLoggedAndTheRestOfTheLineKept) {
  // The script line is line 4, after an empty, a comment and a blank line.
  const auto problem = [this](const std::string& text) { return line_prefix(4) + text + "\n"; };
  const auto queued = [this](const std::string& line, const std::string& description) {
    return "TeeFromFileDataSource - file " + path_ + " line 4 <" + line +
           "> queueing type=UNKNOWN direction=READ timestamp=" + description + "\n";
  };
  // Without "at" a record is due at once: its time is 0.
  const std::string now = "0 (startup+-1700000000.000000)";
  struct Case {
    std::string script;
    ReplayLines lines;
  };
  const Case cases[] = {
      {"at 1 0x00", {problem(": no read or write specified")}},
      {"write at 1", {problem(": no data specified")}},
      {"read at -1 0x00",
       {problem(" word 3 <-1>: bad decimal number for period value, using 0.0"),
        queued("read at -1 0x00", "0 (startup+-1700000000.000000) 0x00")}},
      {"read  0x00", {problem(" word 2 <>: unknown token"), queued("read  0x00", now + " 0x00")}},
      {"READ At 1.5 0X0a # a comment",
       {queued("READ At 1.5 0X0a # a comment", std::to_string(start_us_ + 1'500'000) + " (startup+1.500000) 0x0a")}},
      {"read period 0 limit 0 0x01",
       {problem(" word 3 <0>: bad decimal number for period value, using 0.0"),
        problem(" word 5 <0>: bad number or value for limit value, using 0"),
        queued("read period 0 limit 0 0x01", now + " 0x01")}},
      {"read period inf limit -1 0x01",
       {problem(" word 3 <inf>: bad decimal number for period value, using 0.0"),
        problem(" word 5 <-1>: bad number or value for limit value, using 0"),
        queued("read period inf limit -1 0x01", now + " 0x01")}},
      {"read period 0.25 limit 0x10 0x01",
       {queued("read period 0.25 limit 0x10 0x01", now + " period=0.250000 limit=16 0x01")}},
      {"read limit 010 0x01", {queued("read limit 010 0x01", now + " limit=8 0x01")}},
      {"read limit 08 0x01",
       {problem(" word 3 <08>: bad number or value for limit value, using 0"),
        queued("read limit 08 0x01", now + " 0x01")}},
      {"read 0x01zz02 0x03",
       {problem(" word 2 <0x01zz02>: bad hex data bytes"), queued("read 0x01zz02 0x03", now + " 0x0103")}},
      {"read 0x0102f", {problem(" word 2 <0x0102f>: bad hex data bytes"), queued("read 0x0102f", now + " 0x0102")}},
      {"read 0x01 at", {problem(" word 3 <at>: unknown token"), queued("read 0x01 at", now + " 0x01")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    replay("\n# only a comment\n   \n" + c.script + "\n");
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST_F(TeeFromFileTest, DataStopsAtSeventyFourBytes) {
  const std::string hex(2 * 75, 'a');
  auto source = replay("read 0x" + hex.substr(0, 2 * 70) + " 0x" + hex.substr(0, 10) + "\n");
  EXPECT_EQ(take_log_lines().front(), line_prefix(1) + " word 3 <0x" + hex.substr(0, 10) + ">: bad hex data bytes\n");
  EXPECT_EQ(read_at(*source, 0), ReplayBytes(74, 0xAA));
}

TEST_F(TeeFromFileTest, ALineOverTheLengthLimitEndsTheLoading) {
  // Line 2 has exactly 199 characters, line 4 has 201.
  auto source = replay("read 0x01\nread 0x" + std::string(192, '2') + "\nread 0x03\nread 0x" + std::string(194, '4') +
                       "\nread 0x05\n");
  EXPECT_EQ(take_log_lines().back(), line_prefix(4) + ": longer than 199 characters, rest ignored\n");
  EXPECT_EQ(read_at(*source, 0), ReplayBytes{0x01});
  EXPECT_EQ(read_at(*source, 0), ReplayBytes(74, 0x22));
  EXPECT_EQ(read_at(*source, 0), ReplayBytes{0x03});
  EXPECT_EQ(read_at(*source, 0), ReplayBytes{});
}

TEST_F(TeeFromFileTest, AMissingScriptLeavesAPassThrough) {
  Comm::TeeFromFileDataSource source(inner_, folder_.file("absent.txt"), clock_);
  EXPECT_EQ(take_log_lines(),
            ReplayLines{"TeeFromFileDataSource - cannot open tee from file <" + folder_.file("absent.txt") + ">\n"});
  inner_.add_read({0x42});
  EXPECT_EQ(read_at(source, 0), ReplayBytes{0x42});
  EXPECT_EQ(source.write(ReplayBytes{1, 2}), 2);
  EXPECT_EQ(inner_.written, std::vector<ReplayBytes>{(ReplayBytes{1, 2})});
  int handle = -1;
  EXPECT_FALSE(source.get_handle(handle));
}

TEST_F(TeeFromFileTest, NothingIsLoggedWithoutTheSwitch) {
  ScopedOption quiet(opt::d_tee, 0);
  auto source = replay("read at 1 period 1 0x01\nbad words here\n");
  read_at(*source, 1);
  source->write(ReplayBytes{1});
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(TeeFromFileTest, ACaptureLineReadsBackAtItsTime) {
  auto source = replay(Comm::capture_line(Comm::TeeToFileDataSource::kName, 12'000'250, "read",
                                          ReplayBytes{0xD4, 0x00, 0x01, 0x00, 0x00, 0x02}) +
                       "\n");
  EXPECT_EQ(take_log_lines().front(), line_prefix(1) + " word 1 <incab-rs422>: unknown token\n");
  EXPECT_EQ(read_at(*source, 12.000249), ReplayBytes{});
  EXPECT_EQ(read_at(*source, 12.000250), (ReplayBytes{0xD4, 0x00, 0x01, 0x00, 0x00, 0x02}));
}

}  // namespace
