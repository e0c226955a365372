// TessikFirmerData and RetrovelData: one element per planter row, the
// nearest-row substitution of soil figures, and the sample layouts.
#include "comm/datasets/firmer_retrovel_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "comm/record_bytes.h"

using namespace veltrin::protobuf;

namespace {

// Packs the organic matter into bits 6 to 15 of the first word and fills the six bits below with
// 0x15, so a decoder that forgets the shift fails. soil(100, 0) stores 0x1915 there. Values above
// 1023 would lose their top bits in the cast.
RecordBytes soil(uint16_t organic_matter, uint8_t first_byte_value) {
  RecordBytes bytes(8);
  bytes.u16(0, static_cast<uint16_t>(organic_matter << 6 | 0x15));
  // Starts at byte 2 to leave the organic matter word intact. Each byte gets its own value, so
  // reading the wrong offset shows up: with a start of 0, byte 2 holds 2 and byte 7 holds 7.
  for (int i = 2; i < 8; ++i) bytes.u8(i, static_cast<uint8_t>(first_byte_value + i));
  return bytes;
}

// Copies the repeated field into a vector so that a comparison covers length, order and repeats,
// which is what separates {0} from {0, 0}.
std::vector<int> source_rows(const TessikFirmerData_RowFirmerDataDetails& details) {
  return {details.source_rows().begin(), details.source_rows().end()};
}

}  // namespace

TEST(FirmerDataMessageTest, RowsWithoutSamplesTakeTheNearestRowLowerFirst) {
  std::vector<FirmerRowSamples> rows(24);
  const RecordBytes row0 = soil(100, 0);
  const RecordBytes row3 = soil(300, 100);
  // Row 0 has both the lower index and the later stamp, 1000 against 900, so the expected message
  // time of 1000 fits either rule and this test does not settle which one applies.
  rows[0].streams[kFirmerSoil] = row0.stamped(1000);
  rows[3].streams[kFirmerSoil] = row3.stamped(900);
  TessikFirmerData message;
  ASSERT_TRUE(build_firmer_data({6, 24}, rows, message));
  EXPECT_EQ(message.monotonic_time_usec(), 1000u);
  EXPECT_EQ(message.sequence_id(), 6u);
  ASSERT_EQ(message.data_row_size(), 24);
  ASSERT_EQ(message.volts_row_size(), 24);
  // A row's own figures list it once; borrowed figures list their row twice.
  struct Case {
    int row;
    TessikFirmerData_SourceType type;
    int source;
    std::vector<int> listed;
  };
  // Row 1 lies one row from row 0 and two from row 3, row 2 the other way round. Row 23 borrows
  // from row 3 over a distance of 20 rows, so the search has no short limit.
  const Case cases[] = {{0, TessikFirmerData_SourceType_SOURCE_TYPE_MODULE, 0, {0}},
                        {1, TessikFirmerData_SourceType_SOURCE_TYPE_NEAREST, 0, {0, 0}},
                        {2, TessikFirmerData_SourceType_SOURCE_TYPE_NEAREST, 3, {3, 3}},
                        {3, TessikFirmerData_SourceType_SOURCE_TYPE_MODULE, 3, {3}},
                        {23, TessikFirmerData_SourceType_SOURCE_TYPE_NEAREST, 3, {3, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const auto& details = message.data_row(c.row);
    EXPECT_EQ(details.source_type(), c.type);
    EXPECT_EQ(source_rows(details), c.listed);
    // The two sampled rows hold 100 and 300, which makes the organic matter alone enough to tell
    // whose figures were copied.
    EXPECT_EQ(details.organic_matter(), c.source == 0 ? 100u : 300u);
  }
  // The other streams have no substitute.
  EXPECT_EQ(message.volts_row(1).source_type(), TessikFirmerData_SourceType_SOURCE_TYPE_NONE);
  // A row without a volts sample still has its fields set, with the value 0. A reader has to look
  // at the source type to tell that from a measured zero.
  EXPECT_TRUE(message.volts_row(1).has_supply_volts());
  EXPECT_EQ(message.volts_row(1).supply_volts(), 0u);
  EXPECT_EQ(message.volts_row(1).source_rows_size(), 0);
}

TEST(FirmerDataMessageTest, EqualDistanceTakesTheLowerRow) {
  RecordStore store;
  std::vector<FirmerRowSamples> rows(3);
  rows[0].streams[kFirmerSoil] = store.stamped(soil(1, 0), 5);
  rows[2].streams[kFirmerSoil] = store.stamped(soil(2, 0), 5);
  TessikFirmerData message;
  ASSERT_TRUE(build_firmer_data({1, 3}, rows, message));
  // Row 1 is one row away from both samples, so the tie decides. The organic matter of the samples
  // differs too, but the listed source already names row 0.
  EXPECT_EQ(source_rows(message.data_row(1)), (std::vector<int>{0, 0}));
}

TEST(FirmerDataMessageTest, StaleSampleAboveRowCountHidesNoValidRow) {
  RecordStore store;
  std::vector<FirmerRowSamples> rows(6);
  rows[0].streams[kFirmerSoil] = store.stamped(soil(10, 0), 5);
  rows[4].streams[kFirmerSoil] = store.stamped(soil(40, 0), 4);  // planter now has 4 rows
  TessikFirmerData message;
  // With four rows the valid indexes are 0 to 3. The sample at index 4 is the closest one to row
  // 3, yet row 3 has to borrow from row 0, three rows away.
  ASSERT_TRUE(build_firmer_data({1, 4}, rows, message));
  ASSERT_EQ(message.data_row_size(), 4);
  EXPECT_EQ(message.data_row(3).source_type(), TessikFirmerData_SourceType_SOURCE_TYPE_NEAREST);
  EXPECT_EQ(source_rows(message.data_row(3)), (std::vector<int>{0, 0}));
  EXPECT_EQ(message.data_row(3).organic_matter(), 10u);

  // A stale sample alone neither dates nor fills a message.
  std::vector<FirmerRowSamples> stale(6);
  stale[4].streams[kFirmerSoil] = store.stamped(soil(40, 0), 4);
  TessikFirmerData none;
  EXPECT_FALSE(build_firmer_data({1, 4}, stale, none));
}

TEST(FirmerDataMessageTest, NoSoilDataOrRowsBuildsNothing) {
  RecordStore store;
  std::vector<FirmerRowSamples> rows(4);
  // These two streams carry a valid stamp but no soil figures, and the build is still refused: a
  // message depends on a soil sample.
  rows[1].streams[kFirmerNormalized] = store.stamped(RecordBytes(8), 5);
  rows[1].streams[kFirmerRaw] = store.stamped(RecordBytes(8), 5);
  TessikFirmerData message;
  EXPECT_FALSE(build_firmer_data({1, 4}, rows, message));
  // The soil record is now complete but its stamp is 0, which counts as no sample. The next step
  // repeats it with stamp 5, leaving the row count of 0 as the sole reason for the refusal.
  rows[1].streams[kFirmerSoil] = store.stamped(soil(1, 0), 0);
  EXPECT_FALSE(build_firmer_data({1, 4}, rows, message));
  rows[1].streams[kFirmerSoil] = store.stamped(soil(1, 0), 5);
  EXPECT_FALSE(build_firmer_data({1, 0}, rows, message));
  // Seven bytes is one short of the soil record. It replaces the good sample, so the refusal comes
  // from the length although stamp and row count are valid.
  const std::vector<uint8_t> cut(7, 0xFF);
  rows[1].streams[kFirmerSoil] = {ModuleRecord(cut), 5};
  EXPECT_FALSE(build_firmer_data({1, 4}, rows, message));
}

TEST(FirmerDataMessageTest, DecodesEachStreamLayout) {
  RecordStore store;
  std::vector<FirmerRowSamples> rows(60);
  rows[0].streams[kFirmerSoil] = store.stamped(soil(700, 0), 5);
  // Normalized values sit in the upper ten bits of each word. The last word is 0xFFFF, and the
  // expected 1023 shows that its low six bits are dropped.
  rows[0].streams[kFirmerNormalized] = store.stamped(
      std::move(RecordBytes(8).u16(0, 101 << 6).u16(2, 102 << 6).u16(4, 103 << 6).u16(6, 1023 << 6 | 0x3F)), 5);
  // The raw words do not share one layout. The first holds its value above six low bits, while the
  // others use the low ten bits. The last word packs 63 above 204, giving the height and the 1450
  // nm figure.
  rows[0].streams[kFirmerRaw] = store.stamped(
      std::move(RecordBytes(8).u16(0, 201 << 6 | 7).u16(2, 0xFC00 | 202).u16(4, 203).u16(6, 63 << 10 | 204)), 5);
  RecordBytes volts(8);
  for (int i = 0; i < 8; ++i) volts.u8(i, static_cast<uint8_t>(50 + i));
  rows[0].streams[kFirmerVolts] = volts.stamped(5);
  TessikFirmerData message;
  ASSERT_TRUE(build_firmer_data({1, 60}, rows, message));
  // Sixty rows are both supplied and requested, but the lists stop at 54.
  EXPECT_EQ(message.data_row_size(), 54);
  const auto& data = message.data_row(0);
  EXPECT_EQ(data.organic_matter(), 700u);
  // Moisture and temperature are bytes 2 and 7 of the soil record, which soil(700, 0) filled with
  // their own offsets.
  EXPECT_EQ(data.moisture(), 2u);
  EXPECT_EQ(data.temperature(), 7u);
  const auto& normalized = message.reflectance_normalized_row(0);
  EXPECT_EQ(normalized.reflectance_574_nm_normalized(), 101u);
  EXPECT_EQ(normalized.reflectance_1450_nm_normalized(), 1023u);
  const auto& raw = message.reflectance_raw_row(0);
  EXPECT_EQ(raw.reflectance_574_nm_raw(), 201u);
  EXPECT_EQ(raw.reflectance_850_nm_raw(), 202u);
  EXPECT_EQ(raw.reflectance_940_nm_raw(), 203u);
  EXPECT_EQ(raw.reflectance_1450_nm_raw(), 204u);
  EXPECT_EQ(raw.height_off_target(), 63u);
  const auto& v = message.volts_row(0);
  EXPECT_EQ(v.volts_574_nm(), 51u);
  EXPECT_EQ(v.aux_volts(), 57u);
}

TEST(RetrovelDataMessageTest, ConvertsStrainAndContactAndLeavesMissingRowsEmpty) {
  RecordStore store;
  std::vector<RetrovelRowSamples> rows(3);
  // Strain words are stored with an offset of 1000: 1000 reads as 0, 250 as -750 and 65535 as
  // 64535. The contact byte counts in steps of 5, so 150 becomes 750.
  rows[0].status = store.stamped(std::move(RecordBytes(8).u16(1, 1000).u16(3, 250).u16(5, 65535).u8(7, 150)), 300);
  rows[1].diagnostics = store.stamped(std::move(RecordBytes(3).u16(1, 1234)), 200);
  RetrovelData message;
  ASSERT_TRUE(build_retrovel_data({8, 3}, rows, message));
  EXPECT_EQ(message.monotonic_time_usec(), 300u);
  ASSERT_EQ(message.status_row_size(), 3);
  ASSERT_EQ(message.diagnostics_row_size(), 3);
  const auto& status = message.status_row(0);
  // The converted strain is 0, the same as an unset field would return, so presence needs its own
  // check.
  EXPECT_TRUE(status.has_strain_top_lb_x1000());
  EXPECT_EQ(status.strain_top_lb_x1000(), 0);
  EXPECT_EQ(status.strain_bottom_lb_x1000(), -750);
  EXPECT_EQ(status.average_tension_lb_x1000(), 64535);
  EXPECT_EQ(status.seed_contact_pct_x10(), 750u);
  // A size of 0 bytes means that no field is set. The silent row keeps its place in the list, so
  // list position still equals row number.
  EXPECT_EQ(message.status_row(1).ByteSizeLong(), 0u);
  EXPECT_EQ(message.diagnostics_row(0).ByteSizeLong(), 0u);
  EXPECT_EQ(message.diagnostics_row(1).voltage_supply_x100(), 1234u);
}

TEST(RetrovelDataMessageTest, DiagnosticTimeDatesTheRowFirst) {
  RecordStore store;
  std::vector<RetrovelRowSamples> rows(2);
  rows[0].status = store.stamped(RecordBytes(8), 300);
  rows[0].diagnostics = store.stamped(RecordBytes(3), 250);
  RetrovelData message;
  ASSERT_TRUE(build_retrovel_data({8, 2}, rows, message));
  // Diagnostics win with 250 although the status of the same row is later at 300, so the message
  // time is not simply the newest stamp.
  EXPECT_EQ(message.monotonic_time_usec(), 250u);
  EXPECT_FALSE(build_retrovel_data({8, 0}, rows, message));
  // The row count promises two rows but the list is empty. The build has to refuse this rather
  // than index past the end.
  EXPECT_FALSE(build_retrovel_data({8, 2}, {}, message));
}
