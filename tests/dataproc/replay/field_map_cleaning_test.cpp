// The field-map cleaning of a folder: which files are taken, the repaired
// copy put in place with the original kept as ".orig", files that were
// cleaned before left alone, and a rename that fails undone.
#include "dataproc/replay/field_map_cleaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"
#include "fieldmap/legacy_file_builder.h"
#include "support/temp_dir.h"

namespace {

// Only the version is set; the other fields keep the defaults of OldRecord, so all records made
// here are the same bytes.
std::string cleaning_v1_record() {
  OldRecord old;
  old.version = 1;
  return old_record_bytes(old);
}

// An older planting file, with a current-format record block spliced in
// after its first record when stray.
std::string cleaning_planting_file(bool stray) {
  // Both variants have the same header and three old records. The file without the stray block is
  // therefore exactly what a correct repair of the damaged one must produce.
  std::string text = legacy_header({"file_format=1"}) + cleaning_v1_record();
  if (stray) {
    veltrin::protobuf::FieldMapDataSet set;
    set.add_location()->set_monotonic_time_usec(0xFFFFFFFFFFull);
    // A failed append would leave the file undamaged and the repair tests with nothing to cut out.
    EXPECT_TRUE(append_field_map_record(set, text));
  }
  return text + cleaning_v1_record() + cleaning_v1_record();
}

class FieldMapCleaningTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    // A name may contain folders. They are created first, because writing the file needs its
    // parent to exist.
    const std::string path = dir_.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_file_text(path, text);
    return path;
  }
  std::vector<std::string> tree() const { return folder_tree(dir_.path()); }

  TempDir dir_;
};

// A letter before the prefix is accepted, while another ending, a two-digit year and an unrelated
// name are not. The last entry makes a folder whose own name fits the pattern, which must not be
// taken for a file.
TEST_F(FieldMapCleaningTest, OnlyFieldMapDataFilesAreTakenInEveryFolderBelow) {
  const std::string plain = cleaning_planting_file(false);
  for (const char* name :
       {"a/field_map_2017_01_02_003.dat", "b/c/xfield_map_2016_12_31_000.dat", "field_map_2017_01_02_003.dat.lz",
        "field_map_17_01_02_003.dat", "notes.dat", "field_map_2015_01_02_001.dat/inside.txt"}) {
    write(name, plain);
  }
  std::vector<std::string> repaired;
  const FieldMapCleaningCount count = clean_field_map_files(
      dir_.path(), FieldMapCleaningMode::kStrayData,
      [&](const std::string& file, const std::string&) {
        repaired.push_back(file.substr(dir_.path().size() + 1));
        return false;
      },
      [](const std::string&, const std::string&) { return true; });
  // The order in which folders are visited is not part of the contract, so the names are sorted
  // before comparing.
  std::sort(repaired.begin(), repaired.end());
  EXPECT_EQ(repaired,
            (std::vector<std::string>{"a/field_map_2017_01_02_003.dat", "b/c/xfield_map_2016_12_31_000.dat"}));
  EXPECT_EQ(count.found, 2);
  EXPECT_EQ(count.processed, 2);
  EXPECT_EQ(count.changed, 0);
}

TEST_F(FieldMapCleaningTest, StrayDataIsCutOutAndTheOriginalKept) {
  const std::string damaged = cleaning_planting_file(true);
  const std::string file = write("north/field_map_2017_04_05_001.dat", damaged);
  write("south/field_map_2017_04_05_002.dat", cleaning_planting_file(false));
  const FieldMapCleaningCount count = clean_field_map_files(dir_.path(), FieldMapCleaningMode::kStrayData);
  EXPECT_EQ(count.found, 2);
  EXPECT_EQ(count.processed, 2);
  EXPECT_EQ(count.changed, 1);
  // The repaired file must match byte for byte the one built without the stray block, so a cut
  // that is too short or too long fails.
  EXPECT_EQ(read_file_text(file), cleaning_planting_file(false));
  EXPECT_EQ(read_file_text(file + ".orig"), damaged);
  // The clean file gets neither a copy nor an original.
  EXPECT_EQ(tree(), (std::vector<std::string>{"north", "north/field_map_2017_04_05_001.dat",
                                              "north/field_map_2017_04_05_001.dat.orig", "south",
                                              "south/field_map_2017_04_05_002.dat"}));
}

TEST_F(FieldMapCleaningTest, AFileCleanedBeforeIsSkipped) {
  // Either leftover next to the file is enough to skip it. The file counts as found but not as
  // processed, and the leftover keeps its content, so an earlier original is not overwritten.
  for (const char* left : {".orig", ".clean"}) {
    SCOPED_TRACE(left);
    TempDir dir;
    const std::string file = dir.file("field_map_2017_04_05_001.dat");
    write_file_text(file, cleaning_planting_file(true));
    write_file_text(file + left, "earlier");
    const FieldMapCleaningCount count = clean_field_map_files(dir.path(), FieldMapCleaningMode::kStrayData);
    EXPECT_EQ(count.found, 1);
    EXPECT_EQ(count.processed, 0);
    EXPECT_EQ(read_file_text(file), cleaning_planting_file(true));
    EXPECT_EQ(read_file_text(file + left), "earlier");
  }
}

TEST_F(FieldMapCleaningTest, AFailedRenameLeavesTheFileAsItWasAndUncounted) {
  struct Case {
    const char* failing_to;  // the rename to this suffix fails
  };
  // The original is first moved to ".orig" and then the ".clean" copy takes its name. Failing on
  // ".orig" breaks the first move and failing on ".dat" the second, when the original has already
  // been moved away.
  for (const Case& c : {Case{".orig"}, Case{".dat"}}) {
    SCOPED_TRACE(c.failing_to);
    TempDir dir;
    const std::string file = dir.file("field_map_2017_04_05_001.dat");
    const std::string damaged = cleaning_planting_file(true);
    write_file_text(file, damaged);
    std::vector<std::string> renames;
    bool failed = false;
    const FieldMapCleaningCount count = clean_field_map_files(
        dir.path(), FieldMapCleaningMode::kStrayData, field_map_repair(FieldMapCleaningMode::kStrayData),
        [&](const std::string& from, const std::string& to) {
          renames.push_back(from.substr(dir.path().size() + 1) + " > " + to.substr(dir.path().size() + 1));
          // Only the first matching rename fails. The undo also renames to a name ending in
          // ".dat", and it has to succeed for the original to return.
          if (!failed && to.ends_with(c.failing_to)) {
            failed = true;
            return false;
          }
          // The other renames are really carried out, because the checks below look at the files
          // on disk.
          return std::rename(from.c_str(), to.c_str()) == 0;
        });
    EXPECT_EQ(count.changed, 0);
    EXPECT_EQ(read_file_text(file), damaged);
    // No ".clean" or ".orig" may remain, since either would make the next run skip the file.
    EXPECT_EQ(folder_tree(dir.path()), (std::vector<std::string>{"field_map_2017_04_05_001.dat"}));
    if (std::string(c.failing_to) == ".dat") {
      // The third rename is the undo that brings the original back after the second one failed.
      EXPECT_EQ(renames, (std::vector<std::string>{
                             "field_map_2017_04_05_001.dat > field_map_2017_04_05_001.dat.orig",
                             "field_map_2017_04_05_001.dat.clean > field_map_2017_04_05_001.dat",
                             "field_map_2017_04_05_001.dat.orig > field_map_2017_04_05_001.dat",
                         }));
    }
  }
}

TEST_F(FieldMapCleaningTest, PopulationModeLeavesFilesItNeedNotRecalculate) {
  const std::string plain = cleaning_planting_file(false);
  const std::string file = write("field_map_2017_04_05_001.dat", plain);
  const FieldMapCleaningCount count = clean_field_map_files(dir_.path(), FieldMapCleaningMode::kPopulation);
  // The file is examined and counted, but as nothing is recalculated it keeps its bytes and no
  // copy or original appears beside it.
  EXPECT_EQ(count.processed, 1);
  EXPECT_EQ(count.changed, 0);
  EXPECT_EQ(read_file_text(file), plain);
  EXPECT_EQ(tree(), (std::vector<std::string>{"field_map_2017_04_05_001.dat"}));
}

}  // namespace
