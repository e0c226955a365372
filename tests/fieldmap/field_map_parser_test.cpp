// The older field-map file's header with the configuration it records, the
// parser's refusals and record limit, and the removal of current-format
// record blocks written into such a file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "ClientFarmFieldConfig.pb.h"
#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "fieldmap/field_map_record.h"
#include "legacy_file_builder.h"
#include "legacy_file_fixture.h"
#include "support/debug_log_lines.h"

namespace {

// Feeds hand-built older field-map files to the parser and checks what the header yields, when
// records are refused, and how stray record blocks are cut out. A LegacyFile writes the given text
// to a file and holds the parser, the version, the row flags and the configuration holder that the
// header fills. Reading needs an open file and then a version, either from the parsed header or
// from the caller. The repair tests write to a second path and compare its bytes with the
// undamaged file.
bool exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// Rows are numbered from 0 here, while the rum_rows text in a header counts from 1, so "5" in the
// file is expected as row 4.
std::vector<int> flagged_rows(const int32_t* rum_rows) {
  std::vector<int> rows;
  for (int row = 0; row < kLegacyRows; ++row) {
    if (rum_rows[row] != 0) rows.push_back(row);
  }
  return rows;
}

// The record takes 36 bytes, which the test that reads at a known offset counts on.
std::string v1_record() {
  OldRecord old;
  old.version = 1;
  return old_record_bytes(old);
}

}  // namespace

TEST(FieldMapParserHeader, OldSoftwareVersionGivesVersionAndLoadRows) {
  // The line ends in CR LF, and the CR must not become part of the version text. Version 1.2.5
  // gives file version 0 and fills the load rows; 1.4.0 below gives version 1 and leaves them
  // empty.
  LegacyFile file("[Field Map]\ndisplay_unit_software_version=1.2.5\r\n[Data]\n");
  ASSERT_EQ(file.header(), 1);
  EXPECT_EQ(file.version, 0);
  EXPECT_EQ(file.parser->software_version(), "1.2.5");
  const auto& load = file.holder.planter->sensors().load();
  ASSERT_EQ(load.row_size(), kLegacyRows);
  EXPECT_EQ(load.row(53).gain(), 2.5f);
  EXPECT_EQ(load.row(0).zero_offset(), 10);

  LegacyFile newer("[Field Map]\ndisplay_unit_software_version=1.4.0\n[Data]\n");
  ASSERT_EQ(newer.header(), 1);
  EXPECT_EQ(newer.version, 1);
  EXPECT_EQ(newer.holder.planter->sensors().load().row_size(), 0);
}

TEST(FieldMapParserHeader, ModuleRowRanges) {
  std::string many;
  // 54 entries of row 1 come before the final 20 in that case. Row 20 is not expected, so an entry
  // after the 54th has no effect.
  for (int i = 0; i < 54; ++i) many += "1,";
  struct Case {
    std::string value;
    std::vector<int> rows;
  };
  std::vector<int> first_32;
  for (int row = 0; row < 32; ++row) first_32.push_back(row);
  std::vector<int> from_3_to_54;
  for (int row = 2; row < 54; ++row) from_3_to_54.push_back(row);
  const Case cases[] = {
      {"1-16,17-32", first_32},
      {"5", {4}},
      {"0-3", {}},
      {"0-3,7", {6}},
      {many + "20", {0}},
      {"53-60", {52, 53}},
      {"x2y-3", {1, 2}},
      {"99999999999999999999", {}},
      {"0,55,3-100,9-2,x", from_3_to_54},
      {"55,60-70,9-2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    LegacyFile file(legacy_header({"file_format=16", "rum_rows=" + c.value}));
    // With the flags all set beforehand, a row left out of the expected list shows that reading
    // rum_rows clears old flags, even when the value names no usable row.
    std::fill(std::begin(file.rum_rows), std::end(file.rum_rows), 1);
    ASSERT_EQ(file.header(), 1);
    // A range that starts at 0 is dropped whole, so "0-3,7" flags row 7 alone, while a range that
    // runs too far is clipped: "53-60" keeps 53 and 54. Backward ranges and numbers too large to
    // hold give nothing, and stray letters are skipped, so "x2y-3" reads as 2-3.
    EXPECT_EQ(flagged_rows(file.rum_rows), c.rows);
  }
}

TEST(FieldMapParserHeader, OtherKeysGoToTheHolder) {
  LegacyFile file(legacy_header({"[Field Configuration]", "field_farm_name=Home", "no_such_key=1", "file_format=4"}));
  veltrin::protobuf::ClientFarmFieldSingleConfig field;
  // The holder must point at the field configuration before the header is parsed, because the
  // parser writes the values as it meets the keys. The unknown key is passed over, and file_format
  // counts even after a section title.
  file.holder.client_farm_field = &field;
  ASSERT_EQ(file.header(), 1);
  EXPECT_EQ(field.farm().name(), "Home");
  EXPECT_EQ(file.version, 4);
}

TEST(FieldMapParserHeader, SidedressFileHasNoPlantingRecords) {
  LegacyFile file("[Sidedress Field Map]\nfile_format=1\nfile_revision=1\n[Data]\n" + std::string(200, '\0'));
  ASSERT_EQ(file.header(), 1);
  EXPECT_EQ(file.parser->kind(), FieldMapParser::kSidedress);
  EXPECT_EQ(file.holder.planter->variable_rate().config_mode(),
            veltrin::config::PlanterConfig::VariableRate::VR_CONFIG_SIDEDRESS);
  // The 200 zero bytes after the header could be taken for record data; a sidedress file answers
  // -1 instead of decoding them.
  EXPECT_EQ(file.next(), -1);
}

TEST(FieldMapParserHeader, HeadersThatAreNotFieldMapHeaders) {
  std::string thousand_lines = "[Field Map]\nfile_format=16\n";
  for (int i = 0; i < 997; ++i) thousand_lines += "# comment\n";
  struct Case {
    const char* name;
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {"no version", "[Field Map]\nfile_revision=3\n[Data]\n", 0},
      {"[Data] as line 1000", thousand_lines + "[Data]\n", 1},
      {"[Data] as line 1001", thousand_lines + "#\n[Data]\n", 0},
      {"line of 4095", "[Field Map]\nfile_format=16\n#" + std::string(4094, 'x') + "\n[Data]\n", 1},
      {"line of 4096", "[Field Map]\nfile_format=16\n#" + std::string(4095, 'x') + "\n[Data]\n", 0},
      {"[Data] without line end", "[Field Map]\nfile_format=16\n[Data]", 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the long lines, "#" plus 4094 characters makes 4095, which still fits, and one more does
    // not. [Data] must also have its line end, or the header counts as unfinished.
    LegacyFile file(c.text);
    EXPECT_EQ(file.header(), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(file.version, FieldMapParser::kUnknownVersion);
    }
  }
}

TEST(FieldMapParserHeader, RecordFileHeaderReadsWithItsVersion) {
  LegacyFile file("[Field Map Data]\nfile_format=30\nfile_revision=0\n[Configuration]\nplanter_num_rows=16\n[Data]\n");
  ASSERT_EQ(file.header(), 1);
  EXPECT_EQ(file.version, 30);
  // After the header the position is the first byte behind the [Data] line, here 91, where the
  // records would begin.
  EXPECT_EQ(file.parser->position(),
            static_cast<int64_t>(std::string("[Field Map Data]\nfile_format=30\nfile_revision=0\n"
                                             "[Configuration]\nplanter_num_rows=16\n[Data]\n")
                                     .size()));
}

TEST(FieldMapParser, RefusesRecordsWithoutFileOrHeader) {
  LegacyFile file(legacy_header({"file_format=1"}) + v1_record());
  // Empties the log first, so that the lines compared below come from this test alone.
  take_log_lines();
  int64_t offset = 0;
  EXPECT_EQ(file.parser->read_record(file.record.get(), 1, nullptr), 0);
  EXPECT_EQ(file.parser->read_record(file.record.get(), 1, &offset), 0);
  ASSERT_EQ(file.parser->open(), 1);
  EXPECT_EQ(file.parser->read_record(file.record.get(), 1, &offset), 0);
  ASSERT_EQ(file.header(), 1);
  // This offset lies far past the end of a file with one 36-byte record. The two reads before the
  // file was open share one log line, so four refusals leave three lines.
  offset = 1'000'000;
  EXPECT_EQ(file.parser->read_record(file.record.get(), 1, &offset), 0);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"FieldMapParser: file is not open\n",
                                                        "FieldMapParser: error header has not been parsed\n",
                                                        "FieldMapParser, error seeking to offset\n"}));

  FieldMapParser missing(file.dir.file("none.dat"), 1, FieldMapParser::kUnknownVersion, 0);
  EXPECT_EQ(missing.open(), 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"FieldMapParser: Error opening field map file " +
                                                       file.dir.file("none.dat") + "\n"});
}

TEST(FieldMapParser, RecordsAtKnownOffsetsWithAVersionFromTheCaller) {
  const std::string header = legacy_header({"file_format=1"});
  LegacyFile file(header + v1_record() + v1_record());
  FieldMapParser parser(file.path, 1, 1, 0);
  ASSERT_EQ(parser.open(), 1);
  // Skips the first 36-byte record, so the read starts at the second and ends 36 bytes further on.
  // The version passed to the constructor stands in for parsing the header, which this parser does
  // not do.
  int64_t offset = static_cast<int64_t>(header.size() + 36);
  EXPECT_EQ(parser.read_record(file.record.get(), 1, &offset), 1);
  EXPECT_EQ(parser.position(), offset + 36);
}

TEST(FieldMapParser, StopsAfterAMillionRecords) {
  std::string content = legacy_header({"file_format=1"});
  const std::string record = v1_record();
  content.reserve(content.size() + record.size() * (FieldMapParser::kMaxRecords + 1));
  // The loop includes kMaxRecords itself and so writes one record more than the limit. Reading
  // must stop with that record still unread, and say so in the log.
  for (int i = 0; i <= FieldMapParser::kMaxRecords; ++i) content += record;
  LegacyFile file(content);
  content.clear();
  ASSERT_EQ(file.header(), 1);
  int read = 0;
  while (file.next() == 1) ++read;
  EXPECT_EQ(read, FieldMapParser::kMaxRecords);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "FieldMapParser: error exceeded FIELD_MAP_DATA_POINT_COUNT_MAX\n");
}

namespace {

// A record set as current-format files frame it: its length, then its bytes.
std::string stray_block(uint64_t time_usec) {
  veltrin::protobuf::FieldMapDataSet set;
  set.add_location()->set_monotonic_time_usec(time_usec);
  std::string framed;
  EXPECT_TRUE(append_field_map_record(set, framed));
  return framed;
}

// The damaged bytes go into the parser, and the clean bytes are what the repair must write.
struct RepairCase {
  std::string clean;
  std::string damaged;
};

RepairCase spliced(const std::string& inserted) {
  const std::string header = legacy_header({"file_format=1"});
  const std::string a = v1_record();
  // The insertion sits after the first of three records, so the repair has to find its way back to
  // the two good records behind it. An empty insertion makes both files equal.
  return {header + a + a + a, header + a + inserted + a + a};
}

}  // namespace

TEST(StrayProtobufRepair, CleanFileHasNothingToRemoveAndNoOutput) {
  const RepairCase files = spliced("");
  LegacyFile file(files.clean);
  const std::string output = file.dir.file("out.dat");
  EXPECT_EQ(file.parser->remove_stray_protobuf(output), 0);
  EXPECT_FALSE(exists(output));
}

TEST(StrayProtobufRepair, SplicedBlocksAreCutOut) {
  for (int blocks : {1, 2}) {
    SCOPED_TRACE(blocks);
    std::string inserted;
    for (int i = 0; i < blocks; ++i) inserted += stray_block(0xFFFFFFFFFFull + i);
    const RepairCase files = spliced(inserted);
    LegacyFile file(files.damaged);
    const std::string output = file.dir.file("out.dat");
    // The result counts the blocks removed, two adjacent ones as 2, and the output must equal the
    // clean file byte for byte.
    EXPECT_EQ(file.parser->remove_stray_protobuf(output), blocks);
    EXPECT_EQ(read_file_text(output), files.clean);
  }
}

TEST(StrayProtobufRepair, UnreadableTailIsCutAsOneBlock) {
  const std::string header = legacy_header({"file_format=1"});
  const std::string a = v1_record();
  struct Case {
    const char* name;
    std::string tail;
  };
  LeBytes huge_length;
  // The first four bytes of a framed block are its length; they are dropped here and replaced by a
  // false one.
  huge_length.u32(0xFFFFFFF0u).raw(stray_block(0xFFFFFFFFFFull).substr(4));
  LeBytes just_beyond;
  const std::string block = stray_block(0xFFFFFFFFFFull);
  // The block is 13 bytes, 4 of length and 9 of message. 13 - 3 = 10 claims one byte more than the
  // file holds.
  just_beyond.u32(static_cast<uint32_t>(block.size() - 3)).raw(block.substr(4));
  const Case cases[] = {
      {"length far beyond the file", huge_length.bytes},
      {"length one byte beyond the file", just_beyond.bytes},
      {"cut record", a.substr(0, 20)},
      {"set without a location", std::string("\x04\0\0\0\x78\xFF\xFF\x7F", 8) + a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyFile file(header + a + c.tail);
    const std::string output = file.dir.file("out.dat");
    // Where no good continuation is found, everything from the first bad byte to the end goes and
    // counts as one block. In the last case this takes a good record too: the set before it
    // parses, but holds an unknown field and no location.
    EXPECT_EQ(file.parser->remove_stray_protobuf(output), 1);
    EXPECT_EQ(read_file_text(output), header + a);
  }
}

TEST(StrayProtobufRepair, OnlyOlderPlantingFilesAreRepaired) {
  for (const std::string& text : {std::string("[Field Map Data]\nfile_format=30\n[Data]\n") + stray_block(5),
                                  std::string("[Sidedress Field Map]\nfile_format=1\n[Data]\n") + stray_block(5)}) {
    LegacyFile file(text);
    const std::string output = file.dir.file("out.dat");
    // Stray blocks are real content in a record file, and a sidedress file has no planting records
    // to save, so both give 0 and no output is created.
    EXPECT_EQ(file.parser->remove_stray_protobuf(output), 0);
    EXPECT_FALSE(exists(output));
  }
}

TEST(StrayProtobufRepair, OutputThatCannotBeWrittenIsNoRepair) {
  LegacyFile file(spliced(stray_block(0xFFFFFFFFFFull)).damaged);
  // The folder of this output does not exist, so it cannot be opened, and the result is the same 0
  // as for a file with nothing to remove.
  EXPECT_EQ(file.parser->remove_stray_protobuf(file.dir.file("missing/out.dat")), 0);
  // A drive that fills up after a few bytes: the partial output goes.
  LegacyFile again(spliced(stray_block(0xFFFFFFFFFFull)).damaged);
  const std::string output = again.dir.file("out.dat");
  // In a process started afresh: a forked copy of this threaded process
  // can block for ever on a lock another thread held at the fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto on_a_full_drive = [&] {
    // Writing past the size limit raises SIGXFSZ, which would end the process. With the signal
    // ignored the write fails with an error instead, and the parser has to handle it.
    signal(SIGXFSZ, SIG_IGN);
    // 16 bytes is less than the output needs, since its three records alone take 108. The limit
    // applies to the child process, so the other tests can still write their files.
    const rlimit file_size{16, 16};
    setrlimit(RLIMIT_FSIZE, &file_size);
    // The child reports through its exit code: 0 needs both a result of 0 and no partial output
    // left behind. _Exit ends it at once, without the usual cleanup.
    std::_Exit(again.parser->remove_stray_protobuf(output) == 0 && !exists(output) ? 0 : 1);
  };
  EXPECT_EXIT(on_a_full_drive(), ::testing::ExitedWithCode(0), "");
}
