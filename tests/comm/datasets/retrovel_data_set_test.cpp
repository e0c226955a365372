// The strain-sensor data set: the event and its time stamp, the status and
// voltage tables posted each on its own change, a returning row, silence
// and the refresh tick, and dropped damaged messages.
#include "comm/datasets/retrovel_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/link/link_test_support.h"
#include "config_manager/companion_comm.h"
#include "packets/dc_retrovel_packets.h"
#include "support/published_events.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"

namespace {

using namespace Comm;
using link_test::KeptDcPackets;
using veltrin::protobuf::RetrovelData;

// These tests offer raw status and voltage messages to the strain-sensor processor and check its
// two outputs: the event on the bus and the status and voltage tables posted to the DC inbox. The
// fixture offers messages under the window's first sequence and then moves the window on, which
// makes the processor handle them. Posted bodies are decoded into one table structure, so the
// tests can compare both the order of the reports and their rows. Ticks are given explicit times,
// which lets refresh and silence be checked to the microsecond. The companion link flag and the
// kept packets are shared state, so the fixture sets them around each test.
constexpr int64_t kRetrovelStart = 7'000'000;

struct RetrovelStatusRow {
  bool valid;
  uint16_t top;
  uint16_t bottom;
  uint16_t tension;
  uint8_t contact;
  bool operator==(const RetrovelStatusRow&) const = default;
};

// A posted table: its type and time, and per row the status or the voltage
// (with the valid bit).
struct RetrovelTable {
  // Just the array that matches the type is filled; the other keeps its zeros and says nothing
  // about the rows.
  int32_t type = 0;
  int64_t time = 0;
  std::array<RetrovelStatusRow, kDataSetRows> status{};
  std::array<std::pair<bool, uint16_t>, kDataSetRows> voltage{};
};

template <typename Packet>
Packet retrovel_packet_from(const std::vector<uint8_t>& body) {
  Packet packet{};
  // A size mismatch is reported, but the copy below is still bounded by the shorter of the two, so
  // a short body leaves zeros at the end.
  EXPECT_EQ(body.size(), sizeof packet);
  std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
  return packet;
}

// The tables posted since the last call.
std::vector<RetrovelTable> take_retrovel_tables() {
  std::vector<RetrovelTable> tables;
  for (const auto& body : KeptDcPackets::posted) {
    RetrovelTable& table = tables.emplace_back();
    table.type = ThreadComm::dc_body_type(body);
    if (table.type == ThreadComm::DC_PACKET_TYPE_SRM_RETROVEL_STATUS) {
      const auto packet = retrovel_packet_from<ThreadComm::DcRetrovelStatusPacket>(body);
      table.time = packet.header.time;
      for (int row = 0; row < kDataSetRows; ++row) {
        const ModuleRecord entry(packet.rows[row]);
        // The first byte may carry the valid bit and nothing else. The values after it sit at
        // offsets 1, 3, 5 and 7, the same places as in the status message, where the sequence
        // fills the first byte.
        EXPECT_EQ(entry.byte(0) & 0xFE, 0) << row;
        table.status[row] = {entry.byte(0) == 1, entry.word16(1), entry.word16(3), entry.word16(5), entry.byte(7)};
      }
    } else {
      // Any type other than the status is read as the voltage table; a body of another size then
      // fails the size check.
      const auto packet = retrovel_packet_from<ThreadComm::DcRetrovelDiagnosticsPacket>(body);
      table.time = packet.header.time;
      for (int row = 0; row < kDataSetRows; ++row) {
        const ModuleRecord entry(packet.rows[row]);
        EXPECT_EQ(entry.byte(0) & 0xFE, 0) << row;
        table.voltage[row] = {entry.byte(0) == 1, entry.word16(1)};
      }
    }
  }
  // Emptied here so that the next call returns only later tables.
  KeptDcPackets::clear();
  return tables;
}

std::vector<int32_t> retrovel_types(const std::vector<RetrovelTable>& tables) {
  std::vector<int32_t> types;
  for (const auto& table : tables) types.push_back(table.type);
  return types;
}

// Written as plain numbers, so the expected types do not follow a change of the packet constants.
constexpr int32_t kStatusTable = 106;
constexpr int32_t kVoltageTable = 107;
// A raw strain of 1000 means zero pounds, so a row without data reads as no load instead of a
// large negative one.
constexpr RetrovelStatusRow kNoStatus{false, 1000, 1000, 1000, 0};

class RetrovelDataSetTest : public BusTest {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    // The event is built only while the companion link is active, so the tests need it on before
    // any message is processed.
    ThreadComm::set_companion_comm_active(true);
    configure_rows(16);
  }
  void TearDown() override {
    KeptDcPackets::clear();
    // A test may have switched the link off, and the flag would otherwise stay off for whatever
    // runs next.
    ThreadComm::set_companion_comm_active(true);
  }

  void configure_rows(uint32_t rows) {
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_num_rows(rows);
    processor_.configure(planter);
  }

  // Messages of the window's first sequence.
  void offer_status(int row, uint16_t top, uint16_t bottom, uint16_t tension, uint8_t contact,
                    int64_t time_usec = kRetrovelStart) {
    // Each 16-bit value goes low byte first: a top strain of 1500, or 0x05DC, becomes 0xDC, 0x05.
    const std::array<uint8_t, 8> message{sequence_byte(),
                                         static_cast<uint8_t>(top),
                                         static_cast<uint8_t>(top >> 8),
                                         static_cast<uint8_t>(bottom),
                                         static_cast<uint8_t>(bottom >> 8),
                                         static_cast<uint8_t>(tension),
                                         static_cast<uint8_t>(tension >> 8),
                                         contact};
    processor_.set().on_status(time_usec, row, message);
  }
  void offer_voltage(int row, uint16_t voltage, int64_t time_usec = kRetrovelStart) {
    const std::array<uint8_t, 3> message{sequence_byte(), static_cast<uint8_t>(voltage),
                                         static_cast<uint8_t>(voltage >> 8)};
    processor_.set().on_diagnostic(time_usec, row, message);
  }
  // Messages carry the sequence modulo 60, so 64 would be sent as 4.
  uint8_t sequence_byte() const { return static_cast<uint8_t>(registry_.seq() % 60); }

  // Processes the window's first sequence by moving the window past it.
  void process_sequence() { registry_.advance_data_sets(); }

  // The processor refers to the clock, the poster and the registry, which therefore have to come
  // before it.
  ManualClock clock_{kRetrovelStart};
  DcPoster poster_{KeptDcPackets::inbox()};
  DataSetRegistry registry_;
  SrmRetrovelDataProcessor processor_{registry_, clock_, poster_};
  PublishedEvents<veltrin::event::RetrovelDataEvent> events_{"retrovel-test"};
};

TEST_F(RetrovelDataSetTest, EventIsDatedByTheFirstRowsVoltageBeforeItsStatusAndConvertsStrains) {
  configure_rows(3);
  // Moves the window to sequence 4, so the event's sequence number can be told from a default of
  // 0.
  for (int i = 0; i < 4; ++i) registry_.advance_data_sets();
  // The times are deliberately out of step: row 0 has only a voltage at 60 and row 1 only a status
  // at 40. A date taken from the earliest message, or from the statuses alone, would be 40.
  offer_voltage(0, 1234, 60);
  offer_status(1, 500, 1000, 65535, 200, 40);
  process_sequence();

  const auto events = events_.take();
  ASSERT_EQ(events.size(), 1u);
  const RetrovelData& event = events[0];
  EXPECT_EQ(event.monotonic_time_usec(), 60u);
  EXPECT_EQ(event.sequence_id(), 4u);
  // The event has an entry for every configured row, silent or not, so that an entry's index is
  // its row number.
  ASSERT_EQ(event.status_row_size(), 3);
  ASSERT_EQ(event.diagnostics_row_size(), 3);
  EXPECT_EQ(event.diagnostics_row(0).voltage_supply_x100(), 1234u);
  // Row 0 sent no status, so its entry is present but has no field set.
  EXPECT_EQ(event.status_row(0).ByteSizeLong(), 0u);
  // Strains are the raw value less 1000: 500 gives -500, 1000 gives 0 and 65535 gives 64535.
  // Contact is multiplied by 5, so 200 becomes 1000, which is 100.0 percent.
  EXPECT_EQ(event.status_row(1).strain_top_lb_x1000(), -500);
  EXPECT_EQ(event.status_row(1).strain_bottom_lb_x1000(), 0);
  EXPECT_EQ(event.status_row(1).average_tension_lb_x1000(), 64535);
  EXPECT_EQ(event.status_row(1).seed_contact_pct_x10(), 1000u);
  EXPECT_EQ(event.diagnostics_row(1).ByteSizeLong(), 0u);

  // Without the companion link nothing is built.
  ThreadComm::set_companion_comm_active(false);
  offer_voltage(0, 1234, 80);
  process_sequence();
  EXPECT_TRUE(events_.take().empty());
}

// A row's first messages, then one change; each table reports only its
// own change.
struct RetrovelChange {
  const char* name;
  // The contact shares the array with the 16-bit values and is narrowed to a byte when it is sent,
  // so a case must keep it within 255.
  std::array<uint16_t, 4> status;  // top, bottom, tension, contact
  uint16_t voltage;
  std::vector<int32_t> reported;
};

class RetrovelChangeTest : public RetrovelDataSetTest, public testing::WithParamInterface<RetrovelChange> {};

TEST_P(RetrovelChangeTest, EachTableReportsOnlyItsOwnChange) {
  const RetrovelChange& c = GetParam();
  offer_status(2, 1500, 1600, 1700, 100);
  offer_voltage(2, 1200);
  process_sequence();
  // The first report has the voltage table ahead of the status table, since the voltage is what
  // brings the row back. In the later case where both change, the order is the other way round.
  ASSERT_EQ(retrovel_types(take_retrovel_tables()), (std::vector<int32_t>{kVoltageTable, kStatusTable}));

  offer_status(2, c.status[0], c.status[1], c.status[2], static_cast<uint8_t>(c.status[3]));
  offer_voltage(2, c.voltage);
  process_sequence();
  // Every row is accounted for this sequence, so each message is processed
  // as it arrives.
  const auto tables = take_retrovel_tables();
  ASSERT_EQ(retrovel_types(tables), c.reported);
  for (const auto& table : tables) {
    if (table.type == kStatusTable) {
      EXPECT_EQ(table.status[2], (RetrovelStatusRow{true, c.status[0], c.status[1], c.status[2],
                                                    static_cast<uint8_t>(c.status[3])}));
      // A neighbouring row that never sent anything must stay without data in the same table.
      EXPECT_EQ(table.status[3], kNoStatus);
    } else {
      EXPECT_EQ(table.voltage[2], std::make_pair(true, c.voltage));
      // A voltage of 0 is also a real reading, as in the case where both change, so only the valid
      // bit tells it from a silent row.
      EXPECT_EQ(table.voltage[3], std::make_pair(false, uint16_t{0}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetrovelChangeTest,
    testing::Values(RetrovelChange{"nothing", {1500, 1600, 1700, 100}, 1200, {}},
                    RetrovelChange{"voltage", {1500, 1600, 1700, 100}, 1201, {kVoltageTable}},
                    RetrovelChange{"seed_contact", {1500, 1600, 1700, 101}, 1200, {kStatusTable}},
                    RetrovelChange{"top_strain", {1501, 1600, 1700, 100}, 1200, {kStatusTable}},
                    RetrovelChange{"tension", {1500, 1600, 1000, 100}, 1200, {kStatusTable}},
                    RetrovelChange{"both", {1500, 1601, 1700, 100}, 0, {kStatusTable, kVoltageTable}}),
    [](const testing::TestParamInfo<RetrovelChange>& param_info) { return std::string(param_info.param.name); });

TEST_F(RetrovelDataSetTest, AReturningRowsVoltageBringsItBackBeforeItsStatus) {
  // Values equal to a row without data: only the voltage table reports.
  offer_status(0, 1000, 1000, 1000, 0);
  offer_voltage(0, 0);
  process_sequence();
  auto tables = take_retrovel_tables();
  // The voltage makes the row valid first; its status then changes nothing, because 1000 and 0 are
  // already the values of a row without data.
  ASSERT_EQ(retrovel_types(tables), std::vector<int32_t>{kVoltageTable});
  EXPECT_EQ(tables[0].voltage[0], std::make_pair(true, uint16_t{0}));

  // A row that sends only its status is brought back by it.
  offer_status(1, 1000, 1000, 1000, 0);
  process_sequence();
  tables = take_retrovel_tables();
  ASSERT_EQ(retrovel_types(tables), std::vector<int32_t>{kStatusTable});
  // Row 0 sent no status this time, but it is still back, so it appears as valid beside the row
  // that caused the report.
  EXPECT_EQ(tables[0].status[0], (RetrovelStatusRow{true, 1000, 1000, 1000, 0}));
  EXPECT_EQ(tables[0].status[1], (RetrovelStatusRow{true, 1000, 1000, 1000, 0}));
}

TEST_F(RetrovelDataSetTest, SilentRowsReadZeroPoundsAndTablesRefreshEachOnItsOwnClock) {
  offer_status(0, 1500, 1600, 1700, 100);
  process_sequence();
  ASSERT_EQ(retrovel_types(take_retrovel_tables()), std::vector<int32_t>{kStatusTable});

  // The voltage table never reported: it refreshes at the first tick.
  processor_.tick(kRetrovelStart + 100'000, true);
  EXPECT_EQ(retrovel_types(take_retrovel_tables()), std::vector<int32_t>{kVoltageTable});
  // The status table was last posted at the start, and exactly 900,000 microseconds is not yet
  // enough; one more makes it due. The voltage table counts from its own report at 100,000 and is
  // not due at either tick.
  processor_.tick(kRetrovelStart + 900'000, true);
  EXPECT_TRUE(take_retrovel_tables().empty());
  processor_.tick(kRetrovelStart + 900'001, true);
  auto tables = take_retrovel_tables();
  ASSERT_EQ(retrovel_types(tables), std::vector<int32_t>{kStatusTable});
  EXPECT_EQ(tables[0].time, kRetrovelStart + 900'001);
  EXPECT_EQ(tables[0].status[0], (RetrovelStatusRow{true, 1500, 1600, 1700, 100}));
  // A time before the last report must not be mistaken for a very long interval.
  processor_.tick(kRetrovelStart - 1, true);
  EXPECT_TRUE(take_retrovel_tables().empty());

  // Silence reports both tables, with or without the feature.
  processor_.tick(kRetrovelStart + 1'999'999, false);
  // Both tables are past their refresh time by now, but the tick was told not to refresh, and the
  // row is one microsecond short of silence.
  EXPECT_TRUE(take_retrovel_tables().empty());
  processor_.tick(kRetrovelStart + 2'000'000, false);
  tables = take_retrovel_tables();
  ASSERT_EQ(retrovel_types(tables), (std::vector<int32_t>{kStatusTable, kVoltageTable}));
  EXPECT_EQ(tables[0].status[0], kNoStatus);
  EXPECT_EQ(tables[1].voltage[0], std::make_pair(false, uint16_t{0}));
  // Silence is reported once: the row is already cleared, so without refreshing there is nothing
  // more to post.
  processor_.tick(kRetrovelStart + 5'000'000, false);
  EXPECT_TRUE(take_retrovel_tables().empty());
  processor_.tick(kRetrovelStart + 5'000'000, true);
  EXPECT_EQ(retrovel_types(take_retrovel_tables()), (std::vector<int32_t>{kStatusTable, kVoltageTable}));

  // The cleared status differs from the row's old values.
  offer_status(0, 1500, 1600, 1700, 100);
  process_sequence();
  // The voltage table stays quiet because the row sent no voltage and is brought back by its
  // status alone.
  EXPECT_EQ(retrovel_types(take_retrovel_tables()), std::vector<int32_t>{kStatusTable});
}

TEST_F(RetrovelDataSetTest, DamagedMessagesAndRowsOutsideThePlanterLeaveNoTrace) {
  // The message is valid in itself: sequence 0, three strains of 0x03E8 = 1000 and a contact of 9.
  // Its first three bytes also make a valid voltage message, so only the row or the length can
  // cause a refusal.
  const std::array<uint8_t, 8> message{0, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03, 9};
  struct Offer {
    int row;
    std::size_t status_length;
    std::size_t diagnostic_length;
  };
  // The first two offers have full lengths but rows outside the range; the third is one byte short
  // for each kind, and the last is empty.
  for (const Offer& o : {Offer{-1, 8, 3}, Offer{54, 8, 3}, Offer{0, 7, 2}, Offer{0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "row " << o.row << " length " << o.status_length);
    processor_.set().on_status(kRetrovelStart, o.row, std::span(message.data(), o.status_length));
    processor_.set().on_diagnostic(kRetrovelStart, o.row, std::span(message.data(), o.diagnostic_length));
    EXPECT_EQ(processor_.set().max_row(), -1);
  }
  // Row 16 is within the range of the set but one past the 16 configured rows, so its number is
  // noted while no table or event may come of it.
  processor_.set().on_status(kRetrovelStart, 16, message);
  EXPECT_EQ(processor_.set().max_row(), 16);
  // Ten steps carry the window well past sequence 0, so anything that had been stored would have
  // been processed by then.
  for (int i = 0; i < 10; ++i) process_sequence();
  EXPECT_TRUE(take_retrovel_tables().empty());
  EXPECT_TRUE(events_.take().empty());
}

}  // namespace
