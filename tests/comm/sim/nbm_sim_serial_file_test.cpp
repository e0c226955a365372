// The simulated Nimbrel module's serial number file: what it reads back,
// the default for missing, short and damaged files, and whole writes that
// keep the old file when they fail.
#include "comm/sim/nbm_sim_serial_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace nbm_serial_file_test {
namespace {

// Itself a valid three-byte number, but one that no test file holds, so reading it back shows that
// the file was refused.
constexpr uint32_t kFallback = 9'812'345;

struct SerialFileCase {
  const char* what;
  // A std::string and not a C string, so that the case of zero bytes can give its length and keep
  // them.
  std::string text;
  uint32_t expected;
};

// A file counts when it holds plain decimal digits without a leading zero, up to 16777215 (2^24 -
// 1), and exactly one line end. The line end shows the write was complete: "985" alone would
// otherwise pass for a whole number.
const std::vector<SerialFileCase> kSerialFileCases = {
    {"a number and its line end", "9854321\n", 9'854'321},
    {"the largest three-byte number", "16777215\n", 16'777'215},
    {"zero", "0\n", 0},
    {"empty", "", kFallback},
    {"a line end alone", "\n", kFallback},
    {"cut before its line end", "9854321", kFallback},
    {"cut inside the number", "985", kFallback},
    {"a letter inside", "98x4321\n", kFallback},
    {"a leading zero", "082\n", kFallback},
    {"a sign", "-1\n", kFallback},
    {"a plus sign", "+5\n", kFallback},
    {"a space in front", " 9854321\n", kFallback},
    {"beyond three bytes", "16777216\n", kFallback},
    {"nine digits", "123456789\n", kFallback},
    {"a second line end", "9854321\n\n", kFallback},
    {"bytes after the line end", "9854321\nxyz", kFallback},
    {"zero bytes", std::string("\0\0\0\n", 4), kFallback},
    {"a long file", std::string(4096, '7') + "\n", kFallback},
};

TEST(NbmSimSerialFile, ReadsOnlyAWholeNumberOfThreeBytesElseTheFallback) {
  for (const SerialFileCase& c : kSerialFileCases) {
    TempDir dir;
    write_file_text(dir.file("serial.txt"), c.text);
    EXPECT_EQ(Comm::read_nbm_sim_serial(dir.file("serial.txt"), kFallback), c.expected) << c.what;
  }
}

TEST(NbmSimSerialFile, AMissingFileOrAFolderGivesTheFallback) {
  TempDir dir;
  EXPECT_EQ(Comm::read_nbm_sim_serial(dir.file("serial.txt"), kFallback), kFallback);
  // Here the path exists but is a folder, which must end in the fallback too.
  EXPECT_EQ(Comm::read_nbm_sim_serial(dir.path(), kFallback), kFallback);
}

TEST(NbmSimSerialFile, AWriteReplacesADamagedFileWholeAndLeavesNoTemporary) {
  TempDir dir;
  write_file_text(dir.file("serial.txt"), "98x");
  ASSERT_TRUE(Comm::write_nbm_sim_serial(dir.file("serial.txt"), 9'854'321));
  EXPECT_EQ(read_file_text(dir.file("serial.txt")), "9854321\n");
  // The listing holds the target alone, so nothing used for the write stays beside it.
  EXPECT_EQ(folder_tree(dir.path()), std::vector<std::string>{"serial.txt"});
  EXPECT_EQ(Comm::read_nbm_sim_serial(dir.file("serial.txt"), kFallback), 9'854'321u);
}

TEST(NbmSimSerialFile, AFailedWriteKeepsWhatWasThere) {
  TempDir dir;
  // A folder in the file's place cannot be renamed over.
  std::filesystem::create_directory(dir.file("taken"));
  // The file inside lets the test see that the failed write left the folder's contents alone.
  write_file_text(dir.file("taken/inside.txt"), "kept");
  EXPECT_FALSE(Comm::write_nbm_sim_serial(dir.file("taken"), 9'854'321));
  EXPECT_EQ(read_file_text(dir.file("taken/inside.txt")), "kept");
  // A missing folder gets no file.
  EXPECT_FALSE(Comm::write_nbm_sim_serial(dir.file("missing/serial.txt"), 9'854'321));
  // Neither failure leaves a temporary behind, and the folder "missing" was not created. The outer
  // parentheses keep the macro from splitting its arguments at the comma in the braces.
  EXPECT_EQ(folder_tree(dir.path()), (std::vector<std::string>{"taken", "taken/inside.txt"}));
}

}  // namespace
}  // namespace nbm_serial_file_test
