// One decompressor pass: packed field-map files unpacked beside them or
// into another folder, the packed files kept, damaged ones left alone.
#include "fieldmap/field_map_decompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "field_map_packing_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class FieldMapDecompressorTest : public ::testing::Test {
protected:
  void SetUp() override { take_log_lines(); }

  static void run(std::vector<std::string> folders, std::string output) {
    FieldMapDecompressor decompressor;
    decompressor.folders = std::move(folders);
    decompressor.output_folder = std::move(output);
    decompressor.run();
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ScopedOption trace_{opt::d_compression, 0};
  ScopedOption detailed_{opt::d_detailed_log, 0};
};

TEST_F(FieldMapDecompressorTest, UnpacksBesideThePackedFileAndKeepsIt) {
  fs::create_directories("data/field/sub");
  write_packed_file("data/field/sub/field_map_1.dat.lz", "nested");
  write_packed_file("data/field/field_map_2.dat.lz", "replacing");
  write_file_text("data/field/field_map_2.dat", "older");
  run({"./data"}, "./data");
  EXPECT_EQ(read_file_text("data/field/sub/field_map_1.dat"), "nested");
  EXPECT_EQ(read_file_text("data/field/field_map_2.dat"), "replacing");
  EXPECT_EQ(unpacked_content("data/field/sub/field_map_1.dat.lz"), "nested");
  EXPECT_FALSE(fs::exists("data/field/sub/field_map_1.dat.tmp"));
}

TEST_F(FieldMapDecompressorTest,
       UnpacksIntoTheOutputFolderUnderTheSameRelativePath) {
  fs::create_directories("in/field");
  write_packed_file("in/field/field_map_3.dat.lz", "moved");
  run({"./in"}, "./out");
  EXPECT_EQ(read_file_text("out/field/field_map_3.dat"), "moved");
}

TEST_F(FieldMapDecompressorTest, NamesAreMatchedAsTheExpressionSays) {
  fs::create_directories("data/field");
  write_packed_file("data/field/field_map_x.dat_lz", "any character before lz");
  write_packed_file("data/field/field_map_y.dat.lz.tmp", "temporary");
  write_packed_file("data/field/other_z.dat.lz", "other name");
  run({"./data"}, "./data");
  EXPECT_EQ(read_file_text("data/field/field_map_x.dat"),
            "any character before lz");
  EXPECT_FALSE(fs::exists("data/field/field_map_y.dat"));
  EXPECT_FALSE(fs::exists("data/field/field_map_y.dat.lz"));
  EXPECT_FALSE(fs::exists("data/field/other_z.dat"));
}

TEST_F(FieldMapDecompressorTest,
       ADamagedFileLeavesNoTemporaryAndNoUnpackedFile) {
  fs::create_directories("data/field");
  write_packed_file("data/field/field_map_cut.dat.lz",
                    std::string(5000, 'c') + "end");
  fs::resize_file("data/field/field_map_cut.dat.lz", 20);
  write_file_text("data/field/field_map_bad.dat.lz", "not a member");
  run({"./data"}, "./data");
  EXPECT_FALSE(fs::exists("data/field/field_map_cut.dat"));
  EXPECT_FALSE(fs::exists("data/field/field_map_cut.dat.tmp"));
  EXPECT_FALSE(fs::exists("data/field/field_map_bad.dat"));
  EXPECT_TRUE(fs::exists("data/field/field_map_cut.dat.lz"));
  Lines lines = take_log_lines();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{"FieldMapDecompressor: Failed to decompress "
                          "./data/field/field_map_bad.dat.lz to "
                          "./data//field/field_map_bad.dat.tmp, error 36\n",
                          "FieldMapDecompressor: Failed to decompress "
                          "./data/field/field_map_cut.dat.lz to "
                          "./data//field/field_map_cut.dat.tmp, error 38\n"}));
}

TEST_F(FieldMapDecompressorTest,
       EveryMemberIsUnpackedAndADamagedLaterMemberReplacesNothing) {
  fs::create_directories("data/field");
  write_packed_file("first.lz", std::string(3000, 'a'));
  write_packed_file("second.lz", std::string(4000, 'b'));
  const std::string first = read_file_text("first.lz");
  const std::string second = read_file_text("second.lz");
  write_file_text("data/field/field_map_whole.dat.lz", first + second);
  write_file_text("data/field/field_map_cut.dat.lz",
                  first + second.substr(0, second.size() - 5));
  write_file_text("data/field/field_map_cut.dat", "older");
  run({"./data"}, "./data");
  EXPECT_TRUE(read_file_text("data/field/field_map_whole.dat") ==
              std::string(3000, 'a') + std::string(4000, 'b'));
  EXPECT_EQ(read_file_text("data/field/field_map_cut.dat"), "older");
  EXPECT_FALSE(fs::exists("data/field/field_map_cut.dat.tmp"));
  EXPECT_EQ(take_log_lines(),
            (Lines{"FieldMapDecompressor: Failed to decompress "
                   "./data/field/field_map_cut.dat.lz to "
                   "./data//field/field_map_cut.dat.tmp, error 39\n"}));
}

TEST_F(FieldMapDecompressorTest,
       TracesItsStepsAndWithNoFoldersOnlyStartAndEnd) {
  ScopedOption trace(opt::d_detailed_log, 1);
  run({}, "./data");
  EXPECT_EQ(take_log_lines(), (Lines{"FieldMapDecompressor: Starting\n",
                                     "FieldMapDecompressor: Completed\n"}));

  fs::create_directories("data");
  write_packed_file("data/field_map_4.dat.lz", "traced");
  run({"./data"}, "./data");
  EXPECT_EQ(take_log_lines(),
            (Lines{"FieldMapDecompressor: Starting\n",
                   "FieldMapDecompressor: Searching folder ./data\n",
                   "FieldMapDecompressor: Decompressing "
                   "./data/field_map_4.dat.lz to ./data//field_map_4.dat.tmp\n",
                   "FieldMapDecompressor: Completed\n"}));
}

} // namespace
