/*
 * Builds summary files as a text header followed by a data block, in memory or in a temporary
 * directory, and checks what the reader makes of them. The block is a serialized protobuf for
 * format 10, and for formats 8 and 9 a zero-filled buffer into which single values are written at
 * fixed offsets. A read returns 1 when the block was taken and 0 when it was not. Other tests
 * follow the header keys into the configuration and check which folder names give a path.
 */
#include "dataproc/field_summary/files/summary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/field_data/configuration_keys.h"
#include "dataproc/field_summary/field_summary.h"
#include "dataproc/field_summary/files/summary_records.h"
#include "support/temp_dir.h"

namespace {

using veltrin::protobuf::SummaryData;

constexpr char kUuid[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

SummaryData sample_summary() {
  SummaryData summary;
  auto* field = summary.mutable_field();
  field->set_acres(12.5);
  field->set_seeds(425000);
  field->set_start_time(1'600'000'000);
  auto* hybrid = field->add_seed_hybrid();
  hybrid->set_seed_name("P1197");
  hybrid->set_lot_number("L7");
  summary.set_pass_count(3);
  return summary;
}

// The type of the value decides how many bytes are written, hence the explicit int32_t at the
// calls. Nothing checks the range: offset plus size must lie inside the block.
template <typename T>
void put(std::string& block, std::size_t offset, T value) {
  std::memcpy(block.data() + offset, &value, sizeof value);
}

// Ends right after the [Data] line, so the block can be appended directly. Each line in
// format_lines must bring its own line end.
std::string header(const char* format_lines) {
  return std::string("[Field Summary]\n") + format_lines + "file_revision=0\n[Configuration]\nnum_rows=16\n[Data]\n";
}

TEST(SummaryFile, ReadsTheProtobufBlockWhateverTheLineEndsAndComments) {
  const SummaryData written = sample_summary();
  const std::string data = written.SerializeAsString();
  struct Case {
    const char* name;
    std::string file;
  };
  // In the second case a reader that settled on the commented 8 would expect a binary block and
  // fail on these few bytes.
  const Case cases[] = {
      {"LF", header("file_format=10\n") + data},
      {"CR-LF with a commented format first",
       "[Field Summary]\r\n#file_format=8\r\nfile_format=10\r\nfile_revision=0\r\n[Data]\r\n" + data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SummaryData read;
    ASSERT_EQ(parse_summary_file(c.file, false, &read, nullptr), 1);
    // Comparing the serialized bytes covers all fields at once, without naming each one.
    EXPECT_EQ(read.SerializeAsString(), written.SerializeAsString());
  }
}

TEST(SummaryFile, GivesZeroForFilesWithoutAReadableBlock) {
  struct Case {
    const char* name;
    std::string file;
    bool cleared;
  };
  // The flag says whether the message is emptied. Failures in the header leave it alone; once a
  // known format's block is tried, it is cleared even though the read fails. The sizes sit just
  // past a limit: 26295 bytes is one short of a format-9 block, 8192 empty lines push the header
  // beyond the last line read, and 4096 characters is one too many. In the damaged protobuf each
  // 0xff announces a further length byte, so the length never ends.
  const Case cases[] = {
      {"no data line", "[Field Summary]\nfile_format=10\n", false},
      {"no format", "[Field Summary]\n[Data]\nxyz", false},
      {"unknown format", header("file_format=11\n") + "xyz", false},
      {"damaged protobuf", header("file_format=10\n") + "\x0a\xff\xff\xff", true},
      {"short format-9 block", header("file_format=9\n") + std::string(26295, '\0'), true},
      {"short format-8 block", header("file_format=8\n") + std::string(100, '\0'), true},
      {"more than 8192 header lines", std::string(8192, '\n') + header("file_format=10\n"), false},
      {"a line longer than 4095 characters", std::string(4096, 'x') + "\n" + header("file_format=10\n"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand so that 12.5 acres left in place can be told from a message that was
    // cleared.
    SummaryData read = sample_summary();
    EXPECT_EQ(parse_summary_file(c.file, false, &read, nullptr), 0);
    EXPECT_EQ(read.field().acres(), c.cleared ? 0.0 : 12.5);
  }
}

TEST(SummaryFile, ConvertsBinaryPassRecordsOfFormats8And9) {
  // hybrids, times and insecticide are byte offsets within one pass record, and record is the size
  // of that record.
  struct Case {
    int format;
    std::size_t record;
    std::size_t hybrids;
    std::size_t times;
    std::size_t insecticide;  // 0: none
    int hex_shafts;
  };
  const Case cases[] = {{9, kPassRecordV9Bytes, 11504, 13000, 13016, 3}, {8, kPassRecordV8Bytes, 11472, 12968, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // Two pass records, the field's and the last pass's, then two 32-bit words. For format 9 that
    // is 2 * 13144 + 8 = 26296 bytes, for format 8 it is 2 * 12984 + 8 = 25976.
    std::string block(2 * c.record + 8, '\0');
    EXPECT_EQ(block.size(), c.format == 9 ? 26296u : 25976u);
    put(block, 8, 31000.0);                          // row 0: population distance
    std::memset(block.data() + c.hybrids, 'N', 32);  // hybrid 0: a name of 32 characters, no NUL
    put(block, c.hybrids + 32 + 24, 2.5);            // hybrid 0: acres
    put(block, c.times, int32_t{1'600'000'000});     // start time
    put(block, c.times + 8, int32_t{42});            // planting time
    if (c.insecticide != 0) put(block, c.insecticide, 1.25);
    // The second record has the same layout, so its fields lie one record size further on.
    put(block, c.record + c.times, int32_t{7});  // last pass: start time
    put(block, 2 * c.record, int32_t{1});        // has a last pass
    put(block, 2 * c.record + 4, int32_t{5});    // pass count
    SummaryData read;
    ASSERT_EQ(parse_summary_file(header(c.format == 9 ? "file_format=9\n" : "file_format=8\n") + block, false, &read,
                                 nullptr),
              1);
    const auto& field = read.field();
    // The row and hybrid counts come from the fixed binary layout, not from num_rows=16 in the
    // header; entries that are all zero are converted too.
    EXPECT_EQ(field.row_size(), 54);
    EXPECT_EQ(field.row(0).population().distance(), 31000.0);
    EXPECT_EQ(field.seed_hybrid_size(), 16);
    EXPECT_EQ(field.seed_hybrid(0).seed_name(), std::string(32, 'N'));
    EXPECT_EQ(field.seed_hybrid(0).acres(), 2.5);
    EXPECT_EQ(field.start_time(), 1'600'000'000);
    EXPECT_EQ(field.planting_time(), 42);
    EXPECT_EQ(field.hex_shaft_error_size(), c.hex_shafts);
    // Format 8 has no place for this value, so it must read as zero there.
    EXPECT_EQ(field.insecticide_acres(), c.insecticide != 0 ? 1.25 : 0.0);
    EXPECT_EQ(read.last_pass().start_time(), 7);
    EXPECT_EQ(read.pass_count(), 5u);
  }
}

TEST(SummaryFile, SidedressSummaryOfFormat9ReadsOne52ByteRecord) {
  std::string block(52, '\0');
  put(block, 24, 3.5);         // acres
  // The last field of the record: 48 + 4 bytes end exactly at 52, which is why a block of 51 bytes
  // is refused below.
  put(block, 48, int32_t{9});  // planting time
  SummaryData read;
  ASSERT_EQ(parse_summary_file(header("file_format=9\n") + block, true, &read, nullptr), 1);
  EXPECT_EQ(read.field().acres(), 3.5);
  EXPECT_EQ(read.field().planting_time(), 9);
  EXPECT_EQ(parse_summary_file(header("file_format=9\n") + block.substr(0, 51), true, &read, nullptr), 0);
}

TEST(SummaryFile, HeaderKeysOfASidedressFileReadIntoTheSidedressConfiguration) {
  for (const bool sidedress : {false, true}) {
    SCOPED_TRACE(sidedress);
    FieldMapConfigHolder holder;
    holder.planter = std::make_shared<veltrin::config::PlanterConfig>();
    SummaryData read;
    // The data block is empty and the result is not checked; only what the header writes into the
    // holder matters. The same key must fill the sidedress sections or the planting sections,
    // never both.
    parse_summary_file("[Field Summary]\nfile_format=10\n[Configuration]\nvariable_rate_rows=All\n[Data]\n", sidedress,
                       &read, &holder);
    const auto& rate = holder.planter->variable_rate();
    EXPECT_EQ(rate.config_mode() == veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS, sidedress);
    EXPECT_EQ(rate.sidedress_drive_section_size() > 0, sidedress);
    EXPECT_EQ(rate.planting_drive_section_size() > 0, !sidedress);
  }
}

TEST(SummaryFile, ReadingIntoASnapshotGivesItAFreshPlanterConfigurationAndTheHeadersField) {
  TempDir dir;
  // The reader uses paths relative to ./data, so the test has to run inside the temporary
  // directory. Being declared after dir, this object is destroyed before it.
  ScopedWorkingDir inside{dir.path()};
  ASSERT_EQ(::mkdir("data", 0700), 0);
  ASSERT_EQ(::mkdir((std::string("data/") + kUuid).c_str(), 0700), 0);
  const SummaryData written = sample_summary();
  write_file_text(std::string("data/") + kUuid + "/field_summary_2016.dat",
                  "[Field Summary]\r\nfile_format=10\r\nfile_revision=0\r\n[Configuration]\r\nfield_name=North 40\r\n"
                  "unknown_key=7\r\n[Data]\r\n" +
                      written.SerializeAsString());
  ThreadComm::ConfigData snapshot;
  auto recorded = std::make_shared<veltrin::config::PlanterConfig>();
  // The header written above has no num_rows, so this 16 would show up after the read if the old
  // configuration were reused instead of replaced.
  recorded->mutable_planter()->set_num_rows(16);
  snapshot.config = veltrin::config::ConfigRef(recorded, nullptr);
  SummaryData read;
  ASSERT_EQ(FieldSummary::read_file(kUuid, 2016, false, &read, &snapshot), 1);
  EXPECT_EQ(read.SerializeAsString(), written.SerializeAsString());
  EXPECT_EQ(snapshot.selected_field.field().name(), "North 40");
  EXPECT_NE(snapshot.config.shared_config(), recorded);
  EXPECT_FALSE(snapshot.config.config().planter().has_num_rows());

  SummaryData untouched = sample_summary();
  EXPECT_EQ(FieldSummary::read_file(kUuid, 2015, false, &untouched, nullptr), 0);  // no such file
  EXPECT_EQ(untouched.SerializeAsString(), written.SerializeAsString());
}

TEST(SummaryFile, PathOnlyForUuidShapedNames) {
  EXPECT_EQ(FieldSummary::summary_path(kUuid, 2016, false, "rb"),
            std::string("./data/") + kUuid + "/field_summary_2016.dat");
  EXPECT_EQ(FieldSummary::summary_path(kUuid, 2017, true, "rb"),
            std::string("./data/") + kUuid + "/sidedress_summary_2017.dat");
  // The third name begins with a valid UUID, so checking only the start of the name would let it
  // climb out of its folder.
  for (const char* name : {"", "../etc", "0f8fad5b-d9cb-469f-a165-70867728950e/../x", "field 1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FieldSummary::summary_path(name, 2016, false, "rb"), "");
  }
}

}  // namespace
