// Older field-map records: the checks of every field, the layouts of older
// versions and their conversion into the newest one, partial reads, the
// writer's round trip and cut records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "fieldmap/legacy_record_decode.h"
#include "fieldmap/legacy_record_writer.h"
#include "legacy_file_builder.h"
#include "legacy_file_fixture.h"
#include "legacy_record_bytes.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace {

// A valid record of two rows with every block patterned.
std::unique_ptr<planting_log_data_t> patterned_record() {
  auto r = std::make_unique<planting_log_data_t>();
  clear_legacy_record(r.get());
  r->time_sec = 1'700'000'000;
  r->time_usec = 250'000;
  r->gps_time = 1'300'000'000;
  r->latitude = 41.5;
  r->longitude = -93.25;
  r->speed = 5.5f;
  r->nominal_spacing = 600;
  r->row_count = 2;
  r->nominal_spacing_quality = 2;
  r->altitude = -12;
  r->planting_status = 0x01020304;
  r->hex_shaft_error = 1.5f;
  r->row_muted[1] = 1;
  r->population[0] = 34'000;
  r->population[1] = 35'000;
  r->new_seeds[1] = 7;
  r->row_status[0] = 3;
  r->hex_shaft_error2 = 11;
  r->hex_shaft_error3 = 12;
  r->acres = 3.25f;
  r->pass_count = 9;
  for (int i = 0; i < 16; ++i) r->planter_bar_right_end[i] = static_cast<uint8_t>(i + 1);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < kLegacyRowCalcBytes; ++i) r->row_calc[row][i] = static_cast<uint8_t>(10 * row + i);
  }
  // The low two bits count the modules and the next two the valid ones, so 0b0101 is one module,
  // valid, whose block is lintrel[0].
  r->lintrel_status = 0b0101;
  for (int i = 0; i < kLegacyLintrelBlockBytes; ++i) r->lintrel[0][i] = static_cast<uint8_t>(i);
  return r;
}

// Revision 8 is the default because older ones override parts of the record: before 3
// hex_shaft_error3 is replaced, before 8 the count of valid Lintrel modules.
std::string v16_header(int revision = 8, int quarnel = 0) {
  return legacy_header({"file_format=16", "file_revision=" + std::to_string(revision),
                        "enable_quarnel_mode=" + std::to_string(quarnel)});
}

}  // namespace

// Each case changes one field of a good record, writes it and reads it back, so the result depends
// on that field alone. The writer stores the bad values too: the checks under test are the
// reader's.
TEST(LegacyRecord, FieldChecksAcceptTheirLimitsAndRejectBeyond) {
  struct Case {
    const char* name;
    std::function<void(planting_log_data_t&)> change;
    int expected;
  };
  // The accepted hex shaft errors are not one unbroken range: 99.9 passes and -100 fails, yet
  // -1000 and 1000 pass. The limits of time_usec, latitude and longitude themselves are accepted.
  // A Lintrel count of 3 fits its two bits but is rejected.
  const Case cases[] = {
      {"usec 1,000,000", [](planting_log_data_t& r) { r.time_usec = 1'000'000; }, 1},
      {"usec 1,000,001", [](planting_log_data_t& r) { r.time_usec = 1'000'001; }, 0},
      {"hex shaft -1000", [](planting_log_data_t& r) { r.hex_shaft_error = -1000; }, 1},
      {"hex shaft 1000", [](planting_log_data_t& r) { r.hex_shaft_error = 1000; }, 1},
      {"hex shaft 99.9", [](planting_log_data_t& r) { r.hex_shaft_error = 99.9f; }, 1},
      {"hex shaft -100", [](planting_log_data_t& r) { r.hex_shaft_error = -100; }, 0},
      {"latitude 90", [](planting_log_data_t& r) { r.latitude = 90; }, 1},
      {"latitude -90.5", [](planting_log_data_t& r) { r.latitude = -90.5; }, 0},
      {"longitude -180", [](planting_log_data_t& r) { r.longitude = -180; }, 1},
      {"longitude 180.5", [](planting_log_data_t& r) { r.longitude = 180.5; }, 0},
      {"speed 0", [](planting_log_data_t& r) { r.speed = 0; }, 1},
      {"speed -0.5", [](planting_log_data_t& r) { r.speed = -0.5f; }, 0},
      {"spacing 20000", [](planting_log_data_t& r) { r.nominal_spacing = 20000; }, 1},
      {"spacing 20001", [](planting_log_data_t& r) { r.nominal_spacing = 20001; }, 0},
      {"spacing -1", [](planting_log_data_t& r) { r.nominal_spacing = -1; }, 0},
      {"spacing quality 4", [](planting_log_data_t& r) { r.nominal_spacing_quality = 4; }, 0},
      {"rows 54", [](planting_log_data_t& r) { r.row_count = 54; }, 1},
      {"Lintrel count 3", [](planting_log_data_t& r) { r.lintrel_status = 3; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = patterned_record();
    c.change(*record);
    LegacyFile file(v16_header() + written(*record));
    ASSERT_EQ(file.header(), 1);
    EXPECT_EQ(file.next(), c.expected);
  }
  // Counts above 54 exist only in damaged files.
  for (int at : {34, 35}) {
    SCOPED_TRACE(at);
    std::string bytes = written(*patterned_record());
    // Three 4-byte fields, two doubles, a float and a 2-byte field come first, 12 + 16 + 4 + 2 =
    // 34 bytes. So byte 34 is the row count and byte 35 the module count, and 55 is one above what
    // the reader accepts.
    bytes[at] = 55;
    LegacyFile file(v16_header() + bytes);
    ASSERT_EQ(file.header(), 1);
    EXPECT_EQ(file.next(), 0);
  }
}

TEST(LegacyRecord, FailedCheckIsLoggedWithReplayDebugging) {
  auto record = patterned_record();
  record->time_usec = 1'000'001;
  LegacyFile file(v16_header() + written(*record));
  ASSERT_EQ(file.header(), 1);
  take_log_lines();
  const int saved = opt::d_replay;
  opt::d_replay = 1;
  EXPECT_EQ(file.next(), 0);
  // Put back before the next ASSERT, which on failure would leave the function with the option
  // still set.
  opt::d_replay = saved;
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Invalid field map time (usec):  1000001\n");
  EXPECT_EQ(lines[1], "Aborting parsing field map file " + file.path + " after 0 data points\n");
}

TEST(LegacyRecord, WrittenRecordReadsBackAndWritesTheSameBytes) {
  for (int quarnel : {0, 1}) {
    SCOPED_TRACE(quarnel);
    auto record = patterned_record();
    int32_t rum_rows[kLegacyRows] = {};
    rum_rows[1] = 1;
    // Two entries but one row with a module: the second entry is written as zeros and skipped when
    // read, and rum_count still has to come back as 2 for the bytes to match.
    record->rum_count = 2;
    record->rum[1][0] = 1;
    // The top bit of byte 4 marks the entry as valid; without it the reader would drop the entry.
    record->rum[1][4] = 0x80;
    record->rum[1][31] = 0x7F;
    record->quarnel_rows[1][31] = 5;
    record->wheel_force_status = 6;
    const std::string bytes = written(*record, quarnel, rum_rows);
    // Twice the same record: the second one reads correctly only if the first took exactly its own
    // length.
    LegacyFile file(v16_header(8, quarnel) + bytes + bytes);
    ASSERT_EQ(file.header(), 1);
    EXPECT_EQ(file.quarnel, quarnel);
    for (int n = 0; n < 2; ++n) {
      ASSERT_EQ(file.next(), 1);
      EXPECT_EQ(written(*file.record, quarnel, rum_rows), bytes);
    }
    EXPECT_EQ(file.record->latitude, 41.5);
    EXPECT_EQ(file.record->row_muted[1], 1);
    EXPECT_EQ(file.record->rum[1][31], 0x7F);
    EXPECT_EQ(file.record->hex_shaft_error2, 11);
    EXPECT_EQ(file.next(), -1);
  }
}

TEST(LegacyRecord, WriterFillsModuleEntriesInRowOrderThenZeroEntries) {
  auto record = patterned_record();
  int32_t rum_rows[kLegacyRows] = {};
  // Row 5 lies beyond the record's two rows: entries follow rum_rows, not row_count. Three marked
  // rows and a rum_count of 4 leave one entry, which is filled with zeros.
  rum_rows[0] = rum_rows[1] = rum_rows[5] = 1;
  record->rum_count = 4;
  for (int row : {0, 1, 5}) std::memset(record->rum[row], row + 1, kLegacyRumEntryBytes);
  const std::string bytes = written(*record, 0, rum_rows);
  const std::size_t entries = 64 + 2 * kLegacyRowCalcBytes;
  EXPECT_EQ(bytes.substr(entries, 32), std::string(32, '\1'));
  EXPECT_EQ(bytes.substr(entries + 32, 32), std::string(32, '\2'));
  EXPECT_EQ(bytes.substr(entries + 64, 32), std::string(32, '\6'));
  EXPECT_EQ(bytes.substr(entries + 96, 32), std::string(32, '\0'));
}

TEST(LegacyRecord, OldestVersionStoresTheHighWordOfDoublesFirst) {
  OldRecord old;
  old.version = -1;
  old.latitude = 45.0;
  const std::string bytes = old_record_bytes(old);
  // Without a file_format line the reader takes version -1 from this software version.
  LegacyFile oldest("[Field Map]\ndisplay_unit_software_version=1.0.7\n[Data]\n" + bytes);
  ASSERT_EQ(oldest.header(), 1);
  EXPECT_EQ(oldest.version, -1);
  ASSERT_EQ(oldest.next(), 1);
  EXPECT_EQ(oldest.record->latitude, 45.0);

  LegacyFile later(legacy_header({"file_format=0"}) + bytes);
  ASSERT_EQ(later.header(), 1);
  const int result = later.next();
  // 45.0 consists of the words 0x40468000 and 0. Read low word first, the same bytes give a tiny
  // number near 0, which may pass the latitude check, so either a failed read or another latitude
  // is accepted.
  EXPECT_TRUE(result != 1 || later.record->latitude != 45.0);
}

TEST(LegacyRecord, RecordSizesOfOlderVersions) {
  struct Case {
    int version;
    int rows;
    int rum_count;
    std::size_t size;
  };
  // The fixed part is 36 bytes before version 4 and 64 from it. Per row, version 1 stores 8 + 6 =
  // 14 bytes, version 2 adds a 16-byte module entry for 30, and version 4 stores 8 + 6 + 6 = 20
  // with its 32-byte entries counted apart. Version 3 is 36 + 2 * 30 + 16 = 112.
  const Case cases[] = {
      {-1, 2, 0, 36 + 2 * 22},
      {1, 2, 0, 36 + 2 * 14},
      {2, 2, 0, 36 + 2 * 30},
      {3, 2, 0, 112},
      {4, 2, 1, 64 + 32 + 2 * 20 + 16},
      {10, 1, 0, 64 + 20 + 16 + 36},
      {11, 1, 0, 64 + 36 + 36 + 15 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    OldRecord old;
    old.version = c.version;
    old.rows = c.rows;
    old.rum_count = c.rum_count;
    old.rum_block = std::string(32u * c.rum_count, '\0');
    const std::string bytes = old_record_bytes(old);
    ASSERT_EQ(bytes.size(), c.size);
    // A partial read must step over exactly as many bytes as a full one, or the next record would
    // start at the wrong place.
    for (int full : {1, 0}) {
      LegacyFile file(legacy_header({"file_format=" + std::to_string(c.version)}) + bytes + bytes);
      ASSERT_EQ(file.header(), 1);
      int64_t first = 0;
      int64_t second = 0;
      ASSERT_EQ(file.next(full, &first), 1);
      ASSERT_EQ(file.next(full, &second), 1);
      EXPECT_EQ(static_cast<std::size_t>(second - first), c.size);
      EXPECT_EQ(file.next(full), -1);
    }
  }
}

TEST(LegacyRecord, NewestModuleEntryWithoutItsValidBitIsSkipped) {
  auto record = patterned_record();
  int32_t rum_rows[kLegacyRows] = {};
  rum_rows[3] = rum_rows[5] = 1;
  record->rum_count = 2;
  // Filled with nines so that a wrongly kept entry could not pass for an empty one. Byte 0 is the
  // slot; 0x85 has the top bit of byte 4 set and 0x05 lacks it, so only the entry of row 3
  // survives.
  std::memset(record->rum[3], 9, kLegacyRumEntryBytes);
  record->rum[3][0] = 3;
  record->rum[3][4] = 0x85;
  std::memset(record->rum[5], 9, kLegacyRumEntryBytes);
  record->rum[5][0] = 5;
  record->rum[5][4] = 0x05;
  LegacyFile file(legacy_header({"file_format=15"}) + written(*record, 0, rum_rows));
  ASSERT_EQ(file.header(), 1);
  ASSERT_EQ(file.next(), 1);
  EXPECT_EQ(std::memcmp(file.record->rum[3], record->rum[3], kLegacyRumEntryBytes), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.record->rum[5]), 32), std::string(32, '\0'));
}

TEST(LegacyRecord, ValidLintrelCountEqualsModuleCountBeforeRevisionEight) {
  auto record = patterned_record();
  // Two modules, one of them valid. With revision 7 the stored valid count is replaced by the
  // module count, so both blocks arrive; with revision 8 (0b0110 >> 2) & 3 = 1 holds and the
  // second block stays zero.
  record->lintrel_status = 0b0110;
  for (int i = 0; i < kLegacyLintrelBlockBytes; ++i) record->lintrel[1][i] = static_cast<uint8_t>(200 - i);
  const std::string bytes = written(*record);
  for (int revision : {7, 8}) {
    SCOPED_TRACE(revision);
    LegacyFile file(v16_header(revision) + bytes);
    ASSERT_EQ(file.header(), 1);
    ASSERT_EQ(file.next(), 1);
    const bool both = revision == 7;
    EXPECT_EQ((file.record->lintrel_status >> 2) & 3, both ? 2 : 1);
    EXPECT_EQ(file.record->lintrel[1][0], both ? 200 : 0);
    EXPECT_EQ(file.record->lintrel[0][5], 5);
  }
}

TEST(LegacyRecord, OlderModuleEntriesAreConverted) {
  uint8_t old[32];
  for (int i = 0; i < 32; ++i) old[i] = static_cast<uint8_t>(40 + i);

  // Versions 4 to 14: the slot is old byte 0.
  old[0] = 7;
  // The top bit marks the entry as valid. The second entry in the file is all zeros, lacks it and
  // is skipped; otherwise it would land in slot 0.
  old[1] = 0x81;
  old[31] = 0xFF;
  OldRecord v10;
  v10.version = 10;
  v10.rows = 8;
  v10.rum_count = 2;
  v10.rum_block = std::string(reinterpret_cast<char*>(old), 32) + std::string(32, '\0');  // second: invalid
  LegacyFile file10(legacy_header({"file_format=10", "file_revision=5"}) + old_record_bytes(v10));
  ASSERT_EQ(file10.header(), 1);
  ASSERT_EQ(file10.next(), 1);
  uint8_t want[32] = {};
  want[0] = 7;
  want[4] = 0x81;
  want[5] = old[10];
  want[6] = old[3];
  want[10] = old[4];
  want[11] = old[5];
  want[12] = old[6];
  // The new entry repeats one group of three values five times, 6 bytes apart, where the old one
  // stored each value once.
  for (int at : {1, 7, 13, 19, 25}) want[at] = old[7];
  for (int at : {2, 8, 14, 20, 26}) {
    want[at] = old[8];
    want[at + 1] = old[9];
  }
  want[16] = old[16];
  want[17] = old[11];
  want[18] = old[12];
  want[22] = old[15];
  want[28] = old[13];
  want[29] = old[14];
  want[31] = 0x7F;
  EXPECT_EQ(std::memcmp(file10.record->rum[7], want, 32), 0);
  EXPECT_EQ(file10.record->rum[0][4], 0);

  // Versions 2 and 3: one 16-byte entry per row, slot = row.
  OldRecord v3;
  v3.version = 3;
  v3.rows = 2;
  // Only the second row has data. Its byte 0 is 7, yet the entry lands in slot 1: the row's
  // position decides, and byte 0 is merely copied. Old bytes 4 and 10 are divided by 10, dropping
  // the rest: 44 becomes 4 and 50 becomes 5.
  v3.rum_block = std::string(16, '\0') + std::string(reinterpret_cast<char*>(old), 16);
  LegacyFile file3(legacy_header({"file_format=3"}) + old_record_bytes(v3));
  ASSERT_EQ(file3.header(), 1);
  ASSERT_EQ(file3.next(), 1);
  uint8_t want3[32] = {};
  want3[0] = old[0];
  want3[4] = old[1];
  want3[6] = old[4] / 10;
  want3[10] = old[7];
  want3[11] = old[2];
  want3[12] = old[3];
  for (int at : {1, 7, 13, 19, 25}) want3[at] = old[10] / 10;
  for (int at : {2, 8, 14, 20, 26}) {
    want3[at] = old[5];
    want3[at + 1] = old[6];
  }
  want3[17] = old[8];
  want3[18] = old[9];
  want3[22] = old[13];
  EXPECT_EQ(std::memcmp(file3.record->rum[1], want3, 32), 0);

  // Versions -1 and 0: the old row block gives the entry and the row calculation.
  OldRecord v0;
  v0.version = 0;
  v0.rows = 1;
  v0.row_block = std::string(reinterpret_cast<char*>(old), 16);
  LegacyFile file0(legacy_header({"file_format=0"}) + old_record_bytes(v0));
  ASSERT_EQ(file0.header(), 1);
  ASSERT_EQ(file0.next(), 1);
  uint8_t want0[32] = {};
  want0[4] = old[5];
  want0[6] = old[6] / 10;
  want0[11] = old[8];
  for (int at : {1, 7, 13, 19, 25}) want0[at] = old[10] / 10;
  for (int at : {2, 8, 14, 20, 26}) want0[at] = old[9];
  want0[17] = old[11];
  want0[22] = old[12];
  EXPECT_EQ(std::memcmp(file0.record->rum[0], want0, 32), 0);
  // Three old bytes sit at bits 0, 10 and 20. The fourth is split: 43 gives its low two bits, 3,
  // to bits 30 and 31, and the remaining 43 >> 2 = 10 goes to byte 4.
  const uint32_t word = old[0] | old[1] << 10 | old[2] << 20 | uint32_t{old[3] & 3u} << 30;
  uint32_t calc_word = 0;
  std::memcpy(&calc_word, file0.record->row_calc[0], 4);
  EXPECT_EQ(calc_word, word);
  EXPECT_EQ(file0.record->row_calc[0][4], old[3] >> 2);
  EXPECT_EQ(file0.record->row_calc[0][5], old[4]);
}

TEST(LegacyRecord, RowCalculationByteFiveIsRescaledInOlderVersions) {
  struct Case {
    int version;
    int revision;
    int expected;
  };
  // The change lies inside version 12: revision 1 still turns 48 into 10, revision 2 keeps it. The
  // reader therefore needs both numbers from the header.
  const Case cases[] = {{1, 0, 10}, {11, 0, 10}, {12, 1, 10}, {12, 2, 48}, {16, 8, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 100 + c.revision);
    OldRecord old;
    old.version = c.version;
    old.rows = 1;
    old.row_block = std::string(8, '\0');
    old.row_block[5] = 48;
    LegacyFile file(
        legacy_header({"file_format=" + std::to_string(c.version), "file_revision=" + std::to_string(c.revision)}) +
        old_record_bytes(old));
    ASSERT_EQ(file.header(), 1);
    ASSERT_EQ(file.next(), 1);
    EXPECT_EQ(file.record->row_calc[0][5], c.expected);
  }
}

TEST(LegacyRecord, ShortLintrelBlocksGainTheirThreeFields) {
  OldRecord old;
  old.version = 13;
  old.lintrel_status = 1;
  for (int i = 0; i < 108; ++i) old.lintrel_blocks.push_back(static_cast<char>(i + 1));
  LegacyFile file(legacy_header({"file_format=13"}) + old_record_bytes(old));
  ASSERT_EQ(file.header(), 1);
  ASSERT_EQ(file.next(), 1);
  // An old block has 108 bytes, a new one 114: two zero bytes are put in at 58, 74 and 90. What
  // follows moves by 2, 4 and then 6, so old byte 107, holding 108, ends at 113.
  const uint8_t* block = file.record->lintrel[0];
  EXPECT_EQ(block[57], 58);
  EXPECT_EQ(block[58], 0);
  EXPECT_EQ(block[59], 0);
  EXPECT_EQ(block[60], 59);
  EXPECT_EQ(block[74], 0);
  EXPECT_EQ(block[76], 73);
  EXPECT_EQ(block[90], 0);
  EXPECT_EQ(block[92], 87);
  EXPECT_EQ(block[94], 89);
  EXPECT_EQ(block[113], 108);
}

TEST(LegacyRecord, OlderVersionsForceRowStatusAndHexShaftErrors) {
  OldRecord old;
  old.version = 10;
  old.rows = 1;
  for (int revision : {4, 5}) {
    LegacyFile file(legacy_header({"file_format=10", "file_revision=" + std::to_string(revision)}) +
                    old_record_bytes(old));
    ASSERT_EQ(file.header(), 1);
    ASSERT_EQ(file.next(), 1);
    // The old record is all zeros, so the 1 and the 10000 can only come from the reader. The 10000
    // appears with both revisions, the 1 only before revision 5.
    EXPECT_EQ(file.record->row_status[0], revision == 4 ? 1 : 0);
    EXPECT_EQ(file.record->hex_shaft_error2, 10000);
  }
  auto record = patterned_record();
  for (int revision : {2, 3}) {
    LegacyFile file(v16_header(revision) + written(*record));
    ASSERT_EQ(file.header(), 1);
    ASSERT_EQ(file.next(), 1);
    EXPECT_EQ(file.record->hex_shaft_error3, revision == 2 ? 10000 : 12);
  }
}

TEST(LegacyRecord, QuarnelBlockIsSteppedOverInAPartialRead) {
  auto record = patterned_record();
  record->row_count = 3;
  const std::string bytes = written(*record, 1);
  const std::string plain = written(*record, 0);
  // Quarnel mode adds 32 bytes per row and 48 more, here 144.
  ASSERT_EQ(bytes.size(), plain.size() + 3 * 32 + 48);
  LegacyFile file(v16_header(8, 1) + bytes + bytes);
  ASSERT_EQ(file.header(), 1);
  int64_t first = 0;
  int64_t second = 0;
  ASSERT_EQ(file.next(0, &first), 1);
  ASSERT_EQ(file.next(0, &second), 1);
  EXPECT_EQ(static_cast<std::size_t>(second - first), bytes.size());
  // A partial read still gives the row count, which the step over the rows needs, but leaves the
  // rows' values at zero.
  EXPECT_EQ(file.record->row_count, 3);
  EXPECT_EQ(file.record->population[0], 0u);
  EXPECT_EQ(file.next(0), -1);
}

TEST(LegacyRecord, CutRecordAtEveryLengthEndsReadingWithoutReadingPast) {
  auto record = patterned_record();
  record->lintrel_status = 0b1010;
  const std::string bytes = written(*record, 1);
  const std::string header = v16_header(8, 1);
  LegacyFile file(header + bytes);
  for (std::size_t cut = bytes.size(); cut-- > 0;) {  // shorter each time: truncate never extends
    ASSERT_EQ(truncate(file.path.c_str(), static_cast<off_t>(header.size() + cut)), 0);
    for (int full : {1, 0}) {
      SCOPED_TRACE(cut * 2 + full);
      FieldMapParser parser(file.path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
      ASSERT_EQ(parser.read_header(file.holder, nullptr, nullptr, nullptr, nullptr), 1);
      int64_t offset = 0;
      // Fewer than 4 bytes cannot hold even the first field and count as the end of the file, -1;
      // any longer rest is a broken record, 0.
      EXPECT_EQ(parser.read_record(file.record.get(), full, &offset), cut < 4 ? -1 : 0);
    }
  }
}

TEST(LegacyRecord, ProtobufVersionsHaveNoPlantingRecords) {
  planting_log_data_t record;
  std::FILE* in = std::tmpfile();
  std::fwrite("0123456789", 1, 10, in);
  std::rewind(in);
  // Ten bytes are waiting, enough for a cut record to give 0, so the -1 comes from the version and
  // not from the end of the input.
  EXPECT_EQ(decode_legacy_record(in, 10, {30, 0, 0}, true, &record), -1);
  EXPECT_EQ(decode_legacy_record(in, 10, {-2, 0, 0}, true, &record), -1);
  std::fclose(in);
}
