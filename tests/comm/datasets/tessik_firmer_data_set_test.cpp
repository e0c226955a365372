// The soil-sensor data set: the event with its borrowed soil figures, the
// per-kind tables posted on change of their value bits only, on a row's
// return and on silence, the refresh tick, and dropped damaged messages.
#include "comm/datasets/tessik_firmer_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/link/link_test_support.h"
#include "config_manager/companion_comm.h"
#include "options/options.h"
#include "packets/dc_firmer_packets.h"
#include "support/published_events.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using link_test::KeptDcPackets;
using veltrin::protobuf::TessikFirmerData;
using veltrin::protobuf::TessikFirmerData_RowFirmerDataDetails;

constexpr int64_t kFirmerStart = 5'000'000;

struct FirmerTable {
  int32_t type = 0;
  int64_t time = 0;
  std::array<uint64_t, kDataSetRows> rows{};  // each row as a little-endian value
};

// The tables posted since the last call.
std::vector<FirmerTable> take_firmer_tables() {
  std::vector<FirmerTable> tables;
  for (const auto& body : KeptDcPackets::posted) {
    ThreadComm::DcFirmerTablePacket packet{};
    EXPECT_EQ(body.size(), sizeof packet);
    std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
    FirmerTable& table = tables.emplace_back();
    table.type = packet.header.type;
    table.time = packet.header.time;
    for (int row = 0; row < kDataSetRows; ++row) table.rows[row] = ModuleRecord(packet.rows[row]).word64();
  }
  KeptDcPackets::clear();
  return tables;
}

std::vector<int32_t> firmer_types(const std::vector<FirmerTable>& tables) {
  std::vector<int32_t> types;
  for (const auto& table : tables) types.push_back(table.type);
  return types;
}

const std::vector<int32_t> kAllFirmerTables{102, 103, 104, 105};

class FirmerDataSetTest : public BusTest {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    ThreadComm::set_companion_comm_active(true);
    configure_rows(16);
  }
  void TearDown() override {
    KeptDcPackets::clear();
    ThreadComm::set_companion_comm_active(true);
  }

  void configure_rows(uint32_t rows) {
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_num_rows(rows);
    processor_.configure(planter);
  }

  // Offers a message of kind for row in the window's first sequence; the
  // sequence number goes into bits 0-5 of the payload's byte 0.
  void offer(FirmerStream kind, int row, uint64_t payload, int64_t time_usec = kFirmerStart) {
    std::array<uint8_t, 8> message{};
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<uint8_t>(payload >> (8 * i));
    message[0] = static_cast<uint8_t>(message[0] | registry_.seq() % 60);
    TessikFirmerDataSet& set = processor_.set();
    switch (kind) {
      case kFirmerSoil: set.on_data(time_usec, row, message); break;
      case kFirmerNormalized: set.on_reflectance_normalized(time_usec, row, message); break;
      case kFirmerRaw: set.on_reflectance_raw(time_usec, row, message); break;
      case kFirmerVolts: set.on_volts(time_usec, row, message); break;
    }
  }

  // Processes the window's first sequence by moving the window past it.
  void process_sequence() { registry_.advance_data_sets(); }

  ManualClock clock_{kFirmerStart};
  DcPoster poster_{KeptDcPackets::inbox()};
  DataSetRegistry registry_;
  SrmTessikFirmerDataProcessor processor_{registry_, clock_, poster_};
  PublishedEvents<veltrin::event::FirmerDataEvent> events_{"firmer-test"};
};

std::vector<int> listed_sources(const TessikFirmerData_RowFirmerDataDetails& details) {
  return {details.source_rows().begin(), details.source_rows().end()};
}

TEST_F(FirmerDataSetTest, EventTakesItsTimeFromSoilFiguresAndBorrowsThemForSilentRows) {
  configure_rows(6);
  for (int i = 0; i < 7; ++i) registry_.advance_data_sets();
  offer(kFirmerNormalized, 0, 101 << 6, 100);
  offer(kFirmerSoil, 1, 11 << 6, 200);
  offer(kFirmerSoil, 4, 44 << 6, 150);
  offer(kFirmerVolts, 5, 0x0900, 90);
  process_sequence();

  const auto events = events_.take();
  ASSERT_EQ(events.size(), 1u);
  const TessikFirmerData& event = events[0];
  EXPECT_EQ(event.monotonic_time_usec(), 200u);
  EXPECT_EQ(event.sequence_id(), 7u);
  ASSERT_EQ(event.data_row_size(), 6);
  ASSERT_EQ(event.reflectance_normalized_row_size(), 6);
  ASSERT_EQ(event.reflectance_raw_row_size(), 6);
  ASSERT_EQ(event.volts_row_size(), 6);
  struct Expected {
    TessikFirmerData::SourceType type;
    std::vector<int> sources;
    uint32_t organic_matter;
  };
  const Expected expected[] = {{TessikFirmerData::SOURCE_TYPE_NEAREST, {1, 1}, 11},
                               {TessikFirmerData::SOURCE_TYPE_MODULE, {1}, 11},
                               {TessikFirmerData::SOURCE_TYPE_NEAREST, {1, 1}, 11},
                               {TessikFirmerData::SOURCE_TYPE_NEAREST, {4, 4}, 44},
                               {TessikFirmerData::SOURCE_TYPE_MODULE, {4}, 44},
                               {TessikFirmerData::SOURCE_TYPE_NEAREST, {4, 4}, 44}};
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(event.data_row(row).source_type(), expected[row].type);
    EXPECT_EQ(listed_sources(event.data_row(row)), expected[row].sources);
    EXPECT_EQ(event.data_row(row).organic_matter(), expected[row].organic_matter);
  }
  // Reflectances and voltages are a row's own or none.
  EXPECT_EQ(event.reflectance_normalized_row(0).source_type(), TessikFirmerData::SOURCE_TYPE_MODULE);
  EXPECT_EQ(event.reflectance_normalized_row(0).reflectance_574_nm_normalized(), 101u);
  EXPECT_EQ(event.reflectance_normalized_row(1).source_type(), TessikFirmerData::SOURCE_TYPE_NONE);
  EXPECT_EQ(event.reflectance_normalized_row(1).source_rows_size(), 0);
  EXPECT_EQ(event.volts_row(5).source_type(), TessikFirmerData::SOURCE_TYPE_MODULE);
  EXPECT_EQ(event.volts_row(5).volts_574_nm(), 9u);
}

struct FirmerEventGate {
  const char* name;
  bool companion;
  int force_field_map;
  uint32_t rows;
  bool soil;
  bool published;
};

class FirmerEventGateTest : public FirmerDataSetTest, public testing::WithParamInterface<FirmerEventGate> {};

TEST_P(FirmerEventGateTest, EventNeedsTheCompanionOrTheOptionRowsAndSoilFigures) {
  const FirmerEventGate& c = GetParam();
  ThreadComm::set_companion_comm_active(c.companion);
  ScopedOption force(opt::force_protobuf_field_map, c.force_field_map);
  configure_rows(c.rows);
  if (c.soil) offer(kFirmerSoil, 0, 3 << 6);
  offer(kFirmerNormalized, 1, 7 << 6);
  offer(kFirmerRaw, 1, 7 << 6);
  process_sequence();
  EXPECT_EQ(events_.take().size(), c.published ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirmerEventGateTest,
    testing::Values(FirmerEventGate{"companion", true, 0, 16, true, true},
                    FirmerEventGate{"no_link", false, 0, 16, true, false},
                    FirmerEventGate{"forced", false, 1, 16, true, true},
                    FirmerEventGate{"reflectances_only", true, 0, 16, false, false},
                    FirmerEventGate{"no_rows", true, 0, 0, true, false}),
    [](const testing::TestParamInfo<FirmerEventGate>& param_info) { return std::string(param_info.param.name); });

// A row's first message and a second one; the second is reported only when
// it changes a value bit, and the table carries the value bits and the
// valid bit alone.
struct FirmerChange {
  const char* name;
  FirmerStream kind;
  uint64_t first;
  uint64_t second;
  bool reported;
  uint64_t table_row;  // after the second message
};

class FirmerChangeTest : public FirmerDataSetTest, public testing::WithParamInterface<FirmerChange> {};

TEST_P(FirmerChangeTest, OnlyValueBitsCountAsAChange) {
  const FirmerChange& c = GetParam();
  const int32_t type = 102 + c.kind;
  offer(c.kind, 3, c.first);
  process_sequence();
  auto tables = take_firmer_tables();
  ASSERT_EQ(firmer_types(tables), std::vector<int32_t>{type});
  EXPECT_EQ(tables[0].time, kFirmerStart);

  clock_.advance_us(200'000);
  offer(c.kind, 3, c.second);
  process_sequence();
  tables = take_firmer_tables();
  ASSERT_EQ(firmer_types(tables), c.reported ? std::vector<int32_t>{type} : std::vector<int32_t>{});
  if (!c.reported) return;
  EXPECT_EQ(tables[0].time, kFirmerStart + 200'000);
  EXPECT_EQ(tables[0].rows[3], c.table_row);
  EXPECT_EQ(tables[0].rows[2], 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirmerChangeTest,
    testing::Values(
        FirmerChange{"soil_organic_matter", kFirmerSoil, 5 << 6, 6 << 6, true, 0x181},
        FirmerChange{"soil_temperature", kFirmerSoil, 5 << 6, 0x0700'0000'0000'0140, true, 0x0700'0000'0000'0141},
        FirmerChange{"normalized_unused_bits", kFirmerNormalized, 0x40, 0x003F'003F'003F'0040, false, 0},
        FirmerChange{"normalized_850", kFirmerNormalized, 0x40, 0x003F'003F'00FF'0040, true, 0x0000'0000'00C0'0041},
        FirmerChange{"raw_unused_bits", kFirmerRaw, 0x0005'0040, 0x0000'FC00'FC05'0040, false, 0},
        FirmerChange{"raw_height_off_target", kFirmerRaw, 0x0005'0040, 0xFC00'FC00'FC05'0040, true,
                     0xFC00'0000'0005'0041},
        FirmerChange{"raw_1450", kFirmerRaw, 0x0005'0040, 0x0001'0000'0005'0040, true, 0x0001'0000'0005'0041},
        FirmerChange{"volts_index_bits", kFirmerVolts, 0x0100, 0x01C0, false, 0},
        FirmerChange{"volts_aux", kFirmerVolts, 0x0100, 0x0900'0000'0000'01C0, true, 0x0900'0000'0000'0101}),
    [](const testing::TestParamInfo<FirmerChange>& param_info) { return std::string(param_info.param.name); });

TEST_F(FirmerDataSetTest, AReturningRowReportsTheKindThatBroughtItBackOnly) {
  offer(kFirmerSoil, 0, 5 << 6);
  process_sequence();
  take_firmer_tables();
  processor_.tick(kFirmerStart + 2'000'000, false);
  ASSERT_EQ(firmer_types(take_firmer_tables()), kAllFirmerTables);

  // All values 0, as the cleared records hold: the soil figures bring the
  // row back and report; the reflectances of the same sequence do not. (The
  // empty sequence between makes the next one wait for all its samples.)
  process_sequence();
  offer(kFirmerSoil, 0, 0);
  offer(kFirmerNormalized, 0, 0);
  process_sequence();
  const auto tables = take_firmer_tables();
  ASSERT_EQ(firmer_types(tables), std::vector<int32_t>{102});
  EXPECT_EQ(tables[0].rows[0], 1u);
}

TEST_F(FirmerDataSetTest, SilentRowsAreClearedAndTablesRefreshWhileTheSensorIsFitted) {
  offer(kFirmerSoil, 0, 5 << 6);
  offer(kFirmerVolts, 0, 0x0300);
  process_sequence();
  ASSERT_EQ(firmer_types(take_firmer_tables()), (std::vector<int32_t>{102, 105}));

  // The refresh follows the soil table's last report.
  processor_.tick(kFirmerStart + 900'000, true);
  EXPECT_TRUE(take_firmer_tables().empty());
  processor_.tick(kFirmerStart - 1, true);
  EXPECT_TRUE(take_firmer_tables().empty());
  processor_.tick(kFirmerStart + 900'001, true);
  auto tables = take_firmer_tables();
  ASSERT_EQ(firmer_types(tables), kAllFirmerTables);
  EXPECT_EQ(tables[0].rows[0], 0x141u);
  EXPECT_EQ(tables[3].rows[0], 0x301u);
  EXPECT_EQ(tables[1].rows[0], 0x1u);  // fresh, though no reflectance came yet

  processor_.tick(kFirmerStart + 1'999'999, false);
  EXPECT_TRUE(take_firmer_tables().empty());

  // Silence is reported even without the feature, then the tables refresh
  // with the row empty while the feature is present.
  processor_.tick(kFirmerStart + 2'000'000, false);
  tables = take_firmer_tables();
  ASSERT_EQ(firmer_types(tables), kAllFirmerTables);
  for (const auto& table : tables) EXPECT_EQ(table.rows[0], 0u);
  processor_.tick(kFirmerStart + 3'000'000, false);
  EXPECT_TRUE(take_firmer_tables().empty());
  processor_.tick(kFirmerStart + 3'000'000, true);
  tables = take_firmer_tables();
  ASSERT_EQ(firmer_types(tables), kAllFirmerTables);
  EXPECT_EQ(tables[0].time, kFirmerStart + 3'000'000);
  EXPECT_EQ(tables[0].rows[0], 0u);

  // The cleared record still differs from the row's old figures.
  offer(kFirmerSoil, 0, 5 << 6);
  process_sequence();
  EXPECT_EQ(take_firmer_tables()[0].rows[0], 0x141u);
}

TEST_F(FirmerDataSetTest, DamagedMessagesAndRowsOutsideThePlanterLeaveNoTrace) {
  const std::array<uint8_t, 8> message{0, 0x40, 1, 2, 3, 4, 5, 6};
  struct Offer {
    int row;
    std::size_t length;
  };
  for (const Offer& o : {Offer{-1, 8}, Offer{54, 8}, Offer{0, 7}, Offer{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "row " << o.row << " length " << o.length);
    processor_.set().on_data(kFirmerStart, o.row, std::span(message.data(), o.length));
    processor_.set().on_volts(kFirmerStart, o.row, std::span(message.data(), o.length));
    EXPECT_EQ(processor_.set().max_row(), -1);
  }
  // A row of the bus beyond the planter's rows counts but is not tabled.
  processor_.set().on_data(kFirmerStart, 20, message);
  EXPECT_EQ(processor_.set().max_row(), 20);
  for (int i = 0; i < 10; ++i) process_sequence();
  EXPECT_TRUE(take_firmer_tables().empty());
  EXPECT_TRUE(events_.take().empty());
}

}  // namespace
