// The down-force module in the legacy demo: the lines of the simulation
// files, the mode's file, the end of the files, refused lines and names,
// and the driver answering from the files.
#include "comm/drivers/nbm_sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/drivers/nbm_driver_harness.h"
#include "comm/periph/rs485_periph.h"

namespace nbm_test {
namespace {

using namespace Comm;

std::vector<uint8_t> parsed(const std::string& line, std::size_t room = kRs485ReadSize) {
  std::vector<uint8_t> out(room);
  const int count = parse_nbm_sim_line(line, out, 0);
  if (count < 0) return {0xEE};
  out.resize(static_cast<std::size_t>(count));
  return out;
}

TEST(NbmSimLineTest, LinesFromTheirThirdCharacter) {
  struct Case {
    std::string line;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"xx1,2,3;4,5", {1, 2, 3, 4, 5}},
      {"0;7;8", {7, 8}},
      {"ab255;0", {255, 0}},
      {"ab1,,2;3,", {1, 2, 3}},
      {"ab;;1;2;", {1, 2}},
      {"xx1,2,3", {0xEE}},
      {"xx1;2;3", {0xEE}},
      {"xx1,256;2", {0xEE}},
      {"xx1,-2;2", {0xEE}},
      {"xx1,a;2", {0xEE}},
      {"xx 1;2", {0xEE}},
      {"xx", {0xEE}},
      {"", {0xEE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parsed(c.line), c.bytes);
  }
}

TEST(NbmSimLineTest, AnswerNeverPassesTheBuffer) {
  std::string line = "xx";
  for (int i = 0; i < 600; ++i) line += std::to_string(i % 256) + (i == 300 ? ";" : ",");
  const std::vector<uint8_t> bytes = parsed(line);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kRs485ReadSize));
  EXPECT_EQ(bytes[503], 503 % 256);
  EXPECT_EQ(parsed("xx1,2,3;4,5", 2), (std::vector<uint8_t>{1, 2}));
}

class NbmSimFilesTest : public NbmDriverHarness {
 protected:
  void write_files(const std::string& base, const std::vector<std::vector<std::string>>& lines) {
    const char* names[] = {"off", "standard", "light", "heavy"};
    for (std::size_t mode = 0; mode < 4; ++mode) {
      std::string text;
      for (const std::string& line : lines[mode]) text += line + "\n";
      write_file_text(dir.file("sim_" + base + "_nbm_" + names[mode] + ".txt"), text);
    }
  }

  int read(NbmSimFiles& files, std::vector<uint8_t>& out) {
    out.assign(kRs485ReadSize, 0);
    const int count = files.read(out, 0);
    out.resize(static_cast<std::size_t>(std::max(count, 0)));
    return count;
  }
};

TEST_F(NbmSimFilesTest, ReadsTheModesLineOfEveryFileAndEndsWithTheShortestFile) {
  write_files("demo", {{"xx1;2", "xx3;4\r", "xx5;6"},
                       {"xx10;11", "xx12;13", "xx14;15"},
                       {"xx20;21", "xx22;23"},
                       {"xx30;31", "xx32;33", "xx34;35"}});
  NbmSimFiles files;
  files.set_base_name("demo", dir.path());
  EXPECT_TRUE(files.available());
  std::vector<uint8_t> out;
  EXPECT_EQ(read(files, out), 2);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2}));
  files.set_mode(2, 0);
  EXPECT_EQ(read(files, out), 2);
  EXPECT_EQ(out, (std::vector<uint8_t>{22, 23}));
  files.set_mode(4, 0);
  files.set_mode(-1, 0);
  EXPECT_EQ(files.mode(), 2);
  EXPECT_EQ(read(files, out), -1);
  EXPECT_FALSE(files.available());
  EXPECT_EQ(count_lines(log_lines(), "Reached end of NBM sim file"), 1);

  files.set_base_name("demo", dir.path());
  EXPECT_TRUE(files.available());
  EXPECT_EQ(read(files, out), 2);
}

TEST_F(NbmSimFilesTest, MissingFilesAndNamesOutsideTheFolderAreRefused) {
  write_files("data", {{"xx1;2"}, {"xx1;2"}, {"xx1;2"}, {"xx1;2"}});
  NbmSimFiles files;
  files.set_base_name("missing", dir.path());
  EXPECT_FALSE(files.available());
  std::vector<uint8_t> out;
  EXPECT_EQ(read(files, out), -1);
  EXPECT_EQ(count_lines(log_lines(), "Error opening sim file"), 1);

  files.set_base_name("../data", dir.path());
  EXPECT_EQ(files.path(0), dir.path() + "/sim_data_nbm_off.txt");
  EXPECT_TRUE(files.available());
}

TEST_F(NbmSimFilesTest, LegacyDemoRunsRecordAFromTheFiles) {
  write_files("field", {{"xx1,2;3"}, {"xx4;5"}, {"xx6;7"}, {"xx8;9"}});
  modes.simulation_mode = 1;
  sim_base = "field";
  auto driver = make_row_bus_driver();
  driver->reset_sim();
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  EXPECT_FALSE(driver->record(kNbmRecordB).periph.active);
  std::array<uint8_t, kRs485ReadSize> buffer{};
  Rs485PeriphHooks& hooks = Access::hooks(*driver);
  EXPECT_TRUE(hooks.has_sim());
  EXPECT_EQ(hooks.sim_read(Access::record(*driver, kNbmRecordA).periph, buffer), 3);
  EXPECT_EQ(buffer[2], 3);
  EXPECT_EQ(hooks.sim_read(Access::record(*driver, kNbmRecordA).periph, buffer), -1);

  // The files have ended: a reset of all goes the usual way until the demo starts again.
  driver->reset();
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  driver->reset_sim();
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
}

}  // namespace
}  // namespace nbm_test
