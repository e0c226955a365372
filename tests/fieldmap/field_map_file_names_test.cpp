// Field-map file names, title lines, the header comparison that decides a
// continuation, and the check that a record file ends on a whole record.
#include "fieldmap/field_map_file_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"
#include "support/temp_dir.h"

namespace {

// Checks the paths built for field-map files, their title lines, the comparison of two headers,
// and the scans that judge whether a header or the records are whole. Tests that need a file write
// it into a temporary folder and compare the function's answer with the case's. Headers come from
// one builder, so most cases differ from a good file just in the part they name. The limit here is
// larger than the files written; tests where the limit matters pass a smaller one.
constexpr int64_t kFileNamesReadLimit = 2'831'155;

// The middle must finish with a line end, or [Data] would not stand on its own line.
std::string file_names_header(const std::string& middle) {
  return "[Field Map Data]\nfile_format=30\nfile_revision=0\n" + middle + "[Data]\n";
}

}  // namespace

TEST(FieldMapFileNamesTest, NamesCarryDateSequenceAndKind) {
  // The sequence is padded to three digits but not cut: 0 gives 000, and 1000 keeps its four
  // digits. Summary numbers are padded to four.
  EXPECT_EQ(field_map_data_file_name("./data", "u-1", 2017, 4, 28, 0), "./data/u-1/field_map_2017_04_28_000.dat");
  EXPECT_EQ(field_map_data_file_name("./data", "u-1", 2017, 12, 3, 1000), "./data/u-1/field_map_2017_12_03_1000.dat");
  EXPECT_EQ(field_summary_file_name("./data", "u-1", 3, true), "./data/u-1/sidedress_summary_0003.dat");
  EXPECT_EQ(field_summary_file_name("./data", "u-1", 12, false), "./data/u-1/field_summary_0012.dat");
  EXPECT_EQ(compressed_file_name("./data/u-1/a.dat"), "./data/u-1/a.dat.lz");
}

TEST(FieldMapFileNamesTest, TitleLinesOfEachKind) {
  const struct {
    FieldMapFileKind kind;
    const char* lines;
  } cases[] = {
      {FieldMapFileKind::kRecords, "[Field Map Data]\nfile_format=30\nfile_revision=0\n"},
      {FieldMapFileKind::kSidedress, "[Sidedress Field Map]\nfile_format=1\nfile_revision=1\n"},
      {FieldMapFileKind::kRowData, "[Field Map]\nfile_format=16\nfile_revision=8\n"},
      {FieldMapFileKind::kSummary, "[Field Summary]\nfile_format=10\nfile_revision=0\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.file("title");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(write_field_map_title(file, c.kind));
    std::fclose(file);
    EXPECT_EQ(read_file_text(path), c.lines);
  }
}

TEST(FieldMapFileNamesTest, HeaderComparisonToleratesOnlyTheListedKeys) {
  const std::string base = "a=1\ndown_force_inc_rate=5\nsaved_manual_population=30000\nb=2\n";
  const struct {
    const char* name;
    std::string other;
    int strict;
    bool match;
  } cases[] = {
      {"identical", file_names_header(base), 0, true},
      {"inc rate differs", file_names_header("a=1\ndown_force_inc_rate=9\nsaved_manual_population=30000\nb=2\n"), 1,
       true},
      {"manual population, not strict",
       file_names_header("a=1\ndown_force_inc_rate=5\nsaved_manual_population=1\nb=2\n"), 0, true},
      {"manual population, strict", file_names_header("a=1\ndown_force_inc_rate=5\nsaved_manual_population=1\nb=2\n"),
       1, false},
      {"other key differs", file_names_header("a=2\ndown_force_inc_rate=5\nsaved_manual_population=30000\nb=2\n"), 0,
       false},
      {"swapped lines", file_names_header("down_force_inc_rate=5\na=1\nsaved_manual_population=30000\nb=2\n"), 0,
       false},
      {"other ends early", "[Field Map Data]\nfile_format=30\n", 0, false},
      {"binary part differs", file_names_header(base) + "xyz", 0, true},
  };
  TempDir dir;
  // File a stays the same through the loop. Its abc after the [Data] line meets xyz in the last
  // case, which still matches because the comparison ends at that line.
  write_file_text(dir.file("a"), file_names_header(base) + "abc");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(dir.file("b"), c.other);
    // A different down_force_inc_rate passes even with strict at 1, while a different
    // saved_manual_population passes with 0 and fails with 1. Lines are paired by position, so the
    // same keys in another order do not match.
    EXPECT_EQ(headersMatch(dir.file("a"), dir.file("b"), c.strict), c.match);
  }
  EXPECT_FALSE(headersMatch(dir.file("missing"), dir.file("a"), 0));
  EXPECT_FALSE(headersMatch(dir.file("a"), dir.file("missing"), 0));
}

TEST(FieldMapFileNamesTest, HeaderComparisonGivesUpAfter8192Lines) {
  TempDir dir;
  std::string lines;
  for (int i = 0; i < 8191; ++i) lines += "k=v\n";
  write_file_text(dir.file("short"), lines + "[Data]\n");
  EXPECT_TRUE(headersMatch(dir.file("short"), dir.file("short"), 0));  // the 8192nd pair is "[Data]"
  write_file_text(dir.file("long"), lines + "k=v\n[Data]\n");
  EXPECT_FALSE(headersMatch(dir.file("long"), dir.file("long"), 0));
}

TEST(FieldMapFileNamesTest, RecordFileIsCompleteOnlyWhenItEndsOnAWholeRecord) {
  veltrin::protobuf::FieldMapDataSet set;
  set.add_location()->set_monotonic_time_usec(77);
  std::string records;
  ASSERT_TRUE(append_field_map_record(set, records));
  ASSERT_TRUE(append_field_map_record(set, records));
  const std::string header = file_names_header("x=1\n");
  const struct {
    const char* name;
    std::string content;
    bool complete;
  } cases[] = {
      {"no records", header, true},
      {"two records", header + records, true},
      {"cut record", header + records.substr(0, records.size() - 1), false},
      {"cut length", header + records + "\x05", false},
      {"no data line", "[Field Map Data]\nfile_format=30\n", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(dir.file("f"), c.content);
    // Complete means that the bytes after [Data] divide into whole records, and having none is
    // fine. One byte missing from the second record, or one lone byte where a four-byte length
    // would start, makes the file incomplete.
    EXPECT_EQ(field_map_records_complete(dir.file("f"), kFileNamesReadLimit), c.complete);
  }
  write_file_text(dir.file("f"), header + records);
  EXPECT_FALSE(field_map_records_complete(dir.file("f"), static_cast<int64_t>(header.size())));
  EXPECT_FALSE(field_map_records_complete(dir.file("missing"), kFileNamesReadLimit));
}

TEST(FieldMapFileNamesTest, AHeaderIsMissingUntilItsDataLineIsWhole) {
  const std::string header = file_names_header("x=1\n");
  // The 59-byte header cut to 29 bytes ends right after "file_format="; cut to 58 it lacks just
  // the line end of [Data], and that already counts as missing.
  const struct {
    const char* name;
    std::string content;
    bool missing;
  } cases[] = {
      {"nothing", "", true},
      {"cut in the header", header.substr(0, header.size() / 2), true},
      {"cut in the data line", header.substr(0, header.size() - 1), true},
      {"a header", header, false},
      {"a header and bytes after it", header + std::string("\x05\0\0\0", 4), false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file_text(dir.file("f"), c.content);
    EXPECT_EQ(field_map_header_missing(dir.file("f"), kFileNamesReadLimit), c.missing);
  }
  // Nothing is known of a file that cannot be read whole.
  write_file_text(dir.file("f"), std::string(100, 'x'));
  // A file of 100 bytes already fails a limit of 100. False therefore means that the header is not
  // known to be missing, not that one is there.
  EXPECT_FALSE(field_map_header_missing(dir.file("f"), 100));
  EXPECT_FALSE(field_map_header_missing(dir.file("missing"), kFileNamesReadLimit));
}
