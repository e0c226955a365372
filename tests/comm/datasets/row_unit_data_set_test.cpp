// The row-unit data set fed as the SRM driver feeds it: damaged messages
// and foreign rows are dropped; each processed sequence gives a RowUnitData
// event; each block gives the row-unit packet and the row lift status
// packet, at a sequence ending in 2 or on a tick once the block is stale.
#include "comm/datasets/row_unit_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/link/link_test_support.h"
#include "comm/row_bus_events.h"
#include "config_manager/companion_comm.h"
#include "options/options.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Comm::SrmRowUnitDataProcessor;
using link_test::KeptDcPackets;
using ThreadComm::DcRowUnitPacket;
using ThreadComm::PlanterControlRowLiftPacket;
using veltrin::protobuf::RowUnitData;

// These bits share the last monitor byte with the too-low figure, which therefore has only the low
// four bits.
constexpr uint8_t kNetValid = 0x10;
constexpr uint8_t kMinimumValid = 0x20;

// The defaults follow the scales the tests rely on: minimum is the byte less 70, net is (byte -
// 100) x 10, pressure is byte x 20, and too-low is nibble x 20 %.
struct KvMonitorBytes {
  uint8_t minimum = 120;  // 50 lbs
  uint8_t net = 100;      // 0 lbs
  uint8_t pressure = 5;   // 100
  uint8_t too_low = 1;    // 20 %
  uint8_t valid = kNetValid | kMinimumValid;
};

// Empties the inbox in arrival order. Ownership of each packet passes to the caller, who has to
// release it.
std::vector<void*> planter_control_packets() {
  std::vector<void*> packets;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) packets.push_back(packet);
  return packets;
}

void drain_planter_control() {
  for (void* packet : planter_control_packets()) release_planter_control_packet(packet);
}

// Entry i of load_rows becomes the load sensor of row i, so rows past the end of the list have no
// gain or zero offset.
veltrin::config::PlanterConfig planter(int rows, std::vector<std::pair<float, int32_t>> load_rows = {}) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  for (const auto& [gain, zero_offset] : load_rows) {
    auto* row = config.mutable_sensors()->mutable_load()->add_row();
    row->set_gain(gain);
    row->set_zero_offset(zero_offset);
  }
  return config;
}

// The tests feed samples through the helpers below, call flush() to have the sequences processed
// into events and the open block, and call close_block() to have that block posted. The packets
// are then read back from the two inboxes and the events from events_.
class RowUnitDataSetTest : public BusTest {
 protected:
  // The inboxes are emptied before a test as well as after it, so packets left by other code are
  // not counted here.
  void SetUp() override {
    KeptDcPackets::clear();
    drain_planter_control();
    processor_.configure(planter(8));
  }
  void TearDown() override {
    KeptDcPackets::clear();
    drain_planter_control();
  }

  Comm::RowUnitDataSet& set() { return processor_.set(); }

 public:
  // The driver's feeding of one row; the case tables call them.
  void monitor(int row, int sequence, int64_t time, const KvMonitorBytes& b = {}) {
    // The sequence byte wraps at 60, so a test may count on past it: sequence 63 is sent as 3.
    const std::array<uint8_t, 6> message{static_cast<uint8_t>(sequence % 60),      b.minimum, 0, b.net, b.pressure,
                                         static_cast<uint8_t>(b.too_low | b.valid)};
    set().on_kv_monitor(time, row, message);
  }
  void monitor2(int row, int sequence, int64_t time, uint16_t average, uint8_t deviation) {
    // The average has 12 bits, the low byte first and the upper four bits in the low nibble of the
    // last byte: 1000 is sent as 0xE8, 0xF3. The high nibble is filled with ones to show that it
    // does not leak into the value.
    const std::array<uint8_t, 5> message{static_cast<uint8_t>(sequence % 60), 0, deviation,
                                         static_cast<uint8_t>(average), static_cast<uint8_t>(0xF0 | average >> 8)};
    set().on_kv_monitor2(time, row, message);
  }
  void status(int row, int sequence, int64_t time, uint8_t too_fast) {
    // Only the sequence and the third byte matter to these tests; 0xEE is filler that would stand
    // out if the wrong byte were read.
    const std::array<uint8_t, 8> message{static_cast<uint8_t>(sequence % 60), 0xEE, too_fast, 0, 0, 0, 0, 0};
    set().on_status(time, row, message);
  }
  void aux(int row, int sequence, int64_t time, int sensor, uint16_t type, uint16_t value) {
    set().on_aux_status(time, row, sequence % 60, sensor, Comm::aux_sensor_record(type, value));
  }

 protected:
  // Processes every sequence the window holds.
  void flush() {
    for (int i = 0; i < 10; ++i) registry_.advance_data_sets();
  }
  // Closes the open block as a tick long after it does.
  void close_block() { processor_.tick(clock_.monotonic_us() + 100'000'000); }

  std::vector<DcRowUnitPacket> row_unit_packets() {
    std::vector<DcRowUnitPacket> packets;
    for (const auto& body : KeptDcPackets::posted) {
      EXPECT_EQ(body.size(), sizeof(DcRowUnitPacket));
      DcRowUnitPacket packet{};
      // The copy is limited to the smaller size, so a body of the wrong length fails the check
      // above without being read past its end.
      std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
      packets.push_back(packet);
    }
    // Clearing the list makes each call return just the packets posted since the previous one.
    KeptDcPackets::posted.clear();
    return packets;
  }
  std::vector<PlanterControlRowLiftPacket> lift_packets() {
    std::vector<PlanterControlRowLiftPacket> packets;
    for (void* record : planter_control_packets()) {
      PlanterControlRowLiftPacket packet{};
      std::memcpy(&packet, record, sizeof packet);
      // The record is released only after its bytes have been copied out, since it must not be
      // read afterwards.
      release_planter_control_packet(record);
      packets.push_back(packet);
    }
    return packets;
  }

  ScopedOption events_on_{opt::force_protobuf_field_map, 1};
  ManualClock clock_;
  // Members are constructed in the order they are declared, so the registry and the poster have to
  // stand before the processor that is given both, and they are destroyed after it.
  Comm::DataSetRegistry registry_;
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  SrmRowUnitDataProcessor processor_{registry_, poster_};
  PublishedEvents<veltrin::event::RowUnitDataEvent> events_{"row-unit-test"};
};

TEST_F(RowUnitDataSetTest, StartsWithEveryMemberRowCounted) {
  // 54 rows with three message members and three sensor members each make 54 x 6 = 324.
  EXPECT_EQ(set().member_count(), 324);
  EXPECT_EQ(set().kv_monitor[0].period(), 2);
  // Load-pin messages come every fifth sequence and the others every second one, which is why the
  // tests step their sequences by 5 and by 2.
  EXPECT_EQ(set().kv_monitor2[0].period(), 5);
  EXPECT_EQ(set().status[0].period(), 2);
  EXPECT_EQ(set().aux[2][53].period(), 2);
}

TEST_F(RowUnitDataSetTest, DamagedMessagesAndForeignRowsAreDropped) {
  // Eight bytes are enough for every message type, so a case is dropped for the one thing its name
  // says. The shortest accepted lengths are 6 for a monitor, 5 for a monitor2 and 3 for a status
  // message.
  const std::array<uint8_t, 8> bytes{1, 2, 3, 4, 5, 6, 7, 8};
  const std::span<const uint8_t> all(bytes);
  struct Case {
    const char* name;
    std::function<void(Comm::RowUnitDataSet&)> feed;
    int max_row;  // after the feed
  };
  const Case cases[] = {
      {"short monitor", [&](auto& s) { s.on_kv_monitor(10, 3, all.first(5)); }, -1},
      {"short monitor2", [&](auto& s) { s.on_kv_monitor2(10, 3, all.first(4)); }, -1},
      {"status without its byte", [&](auto& s) { s.on_status(10, 3, all.first(2)); }, -1},
      {"empty status", [&](auto& s) { s.on_status(10, 3, {}); }, -1},
      {"monitor of row 54", [&](auto& s) { s.on_kv_monitor(10, 54, all); }, -1},
      {"status of row -1", [&](auto& s) { s.on_status(10, -1, all); }, -1},
      {"sensor of row 54", [&](auto& s) { s.on_aux_status(10, 54, 1, 0, Comm::aux_sensor_record(3, 4)); }, -1},
      // The row is raised before the sensor index is checked.
      {"sensor 3", [&](auto& s) { s.on_aux_status(10, 3, 1, 3, Comm::aux_sensor_record(3, 4)); }, 3},
      {"sensor -1", [&](auto& s) { s.on_aux_status(10, 3, 1, -1, Comm::aux_sensor_record(3, 4)); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, the highest row raised by one case would carry over into the next.
    processor_.reset();
    c.feed(set());
    EXPECT_EQ(set().pending(), 0u);
    EXPECT_EQ(processor_.max_row(), c.max_row);
  }
  set().on_status(10, 53, all.first(3));
  // Row 53 is the last one accepted, and three bytes are just enough for a status message.
  EXPECT_NE(set().pending(), 0u);
  EXPECT_EQ(processor_.max_row(), 53);
}

// Rows are searched from the lowest up, and within a row the monitor comes before the sensors and
// the sensors before the status. Each case feeds the losing sample first and with the earlier
// time, so neither arrival order nor the lowest time could give the expected stamp.
TEST_F(RowUnitDataSetTest, EventStampIsTheFirstRowsFirstSampleInMemberOrder) {
  struct Case {
    const char* name;
    std::function<void(RowUnitDataSetTest&)> feed;
    uint64_t stamp;
  };
  const Case cases[] = {
      {"lower row first",
       [](RowUnitDataSetTest& t) {
         t.monitor(1, 0, 100);
         t.status(0, 0, 300, 10);
       },
       300},
      {"sensor before status",
       [](RowUnitDataSetTest& t) {
         t.status(0, 0, 100, 10);
         t.aux(0, 0, 200, 1, 3, 10);
       },
       200},
      {"monitor before sensor",
       [](RowUnitDataSetTest& t) {
         t.aux(0, 0, 100, 0, 3, 10);
         t.monitor(0, 0, 400);
       },
       400},
      {"monitor2 gives no stamp",
       [](RowUnitDataSetTest& t) {
         t.monitor2(0, 0, 100, 900, 4);
         t.status(2, 0, 500, 10);
       },
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed for a case to start afresh at sequence 0 with no block left open.
    registry_.reset_all_data_sets();
    processor_.reset();
    c.feed(*this);
    flush();
    const auto events = events_.take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].monotonic_time_usec(), c.stamp);
    EXPECT_EQ(events[0].sequence_number(), 0u);
  }
}

TEST_F(RowUnitDataSetTest, EventRowsCarryTheSequencesFigures) {
  // Only row 0 gets a load sensor; its gain and offset become 0.2965 and 826 in the module's
  // units.
  processor_.configure(planter(4, {{0.065f, 32000}}));
  // 0x0B sets bits 0, 1 and 3, which are the disabled, ignored and net-force-invalid flags.
  const uint8_t flags[] = {0x0B};
  processor_.set_row_flags(flags);
  monitor2(0, 0, 50, 1000, 7);
  // On the monitor scales this is 21 - 70 = -49 lbs, (150 - 100) x 10 = 500 lbs, a pressure of 200
  // and 3 x 20 = 60 %.
  monitor(0, 0, 100, {.minimum = 21, .net = 150, .pressure = 10, .too_low = 3});
  status(0, 0, 100, 12);
  // Type 16 is kept out of the event's sensor lists, so they start with sensor 1.
  aux(0, 0, 100, 0, 16, 5);
  aux(0, 0, 100, 1, 6, 321);
  aux(0, 0, 100, 2, 5, 2048);
  status(1, 0, 100, 255);  // nothing to report
  status(2, 0, 100, 7);    // velocity only: no down-force figures, no flags
  monitor(4, 0, 100);      // beyond the planter's rows
  flush();
  const auto events = events_.take();
  ASSERT_EQ(events.size(), 1u);
  const RowUnitData& data = events[0];
  // Only rows 0 and 2 have something to report. Unlike the row status messages, the event has no
  // empty elements, so a reader must go by planter_row() and not by the index.
  ASSERT_EQ(data.row_size(), 2);
  const auto& row = data.row(0);
  EXPECT_EQ(row.planter_row(), 0);
  EXPECT_EQ(row.velocity_too_high_pct(), 12u);
  EXPECT_EQ(std::vector<uint32_t>(row.srm_auxiliary_data_type().begin(), row.srm_auxiliary_data_type().end()),
            (std::vector<uint32_t>{6, 5}));
  EXPECT_EQ(std::vector<uint32_t>(row.srm_auxiliary_data_value().begin(), row.srm_auxiliary_data_value().end()),
            (std::vector<uint32_t>{321, 2048}));
  // The single-value fields repeat the first listed sensor.
  EXPECT_EQ(row.auxiliary_data_type(), 6u);
  EXPECT_EQ(row.auxiliary_data_mv(), 321u);
  ASSERT_EQ(row.down_force_minimum_lbs_size(), 1);
  EXPECT_EQ(row.down_force_minimum_lbs(0), -49);
  EXPECT_EQ(row.down_force_too_low_pct(0), 60u);
  EXPECT_EQ(row.net_applied_force_lbs(0), 500);
  EXPECT_EQ(row.commanded_down_pressure(), 200);
  EXPECT_EQ(row.down_force_average_bits(), 1000u);
  // The load is (bits - zero offset) x gain.
  EXPECT_FLOAT_EQ(row.down_force_average_lbs(), (1000.0f - 826.0f) * 0.2965f);
  EXPECT_EQ(row.down_force_std_dev_bits(), 7u);
  EXPECT_TRUE(row.load_sensor_disabled_by_user());
  EXPECT_TRUE(row.load_sensor_ignored());
  EXPECT_TRUE(row.net_applied_force_invalid());
  const auto& velocity_only = data.row(1);
  EXPECT_EQ(velocity_only.planter_row(), 2);
  EXPECT_FALSE(velocity_only.has_load_sensor_ignored());
  EXPECT_EQ(velocity_only.down_force_minimum_lbs_size(), 0);
}

TEST_F(RowUnitDataSetTest, LoadPinReadingsWaitForTheNextMonitorSampleAndGoOutOnce) {
  // Sequence 0 has a status but no monitor sample, so its event has a row without the load-pin
  // figures. They are held until sequence 2 brings a monitor sample, and are used up by then, so
  // sequence 4 goes without.
  monitor2(0, 0, 50, 700, 9);
  status(0, 0, 50, 1);
  // With both valid bits clear the minimum is left out and the commanded pressure is reported as
  // -1.
  monitor(0, 2, 100, {.valid = 0});
  monitor(0, 4, 200, {.valid = 0});
  flush();
  const auto events = events_.take();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FALSE(events[0].row(0).has_down_force_average_bits());
  EXPECT_EQ(events[1].row(0).down_force_average_bits(), 700u);
  EXPECT_EQ(events[1].row(0).down_force_std_dev_bits(), 9u);
  EXPECT_FALSE(events[1].row(0).has_down_force_average_lbs());  // no gain configured
  EXPECT_EQ(events[1].row(0).down_force_minimum_lbs_size(), 0);
  EXPECT_EQ(events[1].row(0).commanded_down_pressure(), -1);
  EXPECT_FALSE(events[2].row(0).has_down_force_average_bits());
  EXPECT_FALSE(events[2].row(0).has_down_force_std_dev_bits());
}

TEST_F(RowUnitDataSetTest, EventsAreBuiltOnlyWhileTheCompanionIsTalkedToButBlocksGoOn) {
  // The earlier state is put back before the checks, so a failing check that ends the test cannot
  // leave the companion switched off for later tests.
  const bool was_active = ThreadComm::companion_comm_active();
  ThreadComm::set_companion_comm_active(false);
  {
    // The forcing option has to be off as well, because the fixture turns it on and it would keep
    // the events coming.
    ScopedOption events_off(opt::force_protobuf_field_map, 0);
    monitor(0, 0, 100);
    flush();
    close_block();
  }
  ThreadComm::set_companion_comm_active(was_active);
  EXPECT_TRUE(events_.take().empty());
  ASSERT_EQ(row_unit_packets().size(), 1u);
  EXPECT_EQ(lift_packets().size(), 1u);
}

TEST_F(RowUnitDataSetTest, BlockPacketPrecedesTheSequenceEndingInTwo) {
  monitor(0, 0, 1'000);
  aux(0, 0, 1'000, 0, 5, 800);
  flush();
  // The flush also passes sequence 2, but no sample came for it, so it closes nothing.
  EXPECT_TRUE(row_unit_packets().empty());
  // Sequence 12 ends in 2 and has samples: the open block is posted first, and only then are these
  // samples added to a new one.
  monitor(0, 12, 2'000);
  monitor2(0, 12, 2'000, 600, 4);
  flush();
  auto packets = row_unit_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].header.type, ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA);
  EXPECT_EQ(packets[0].header.time, 1'000);  // the block's last event, before sequence 12
  EXPECT_EQ(packets[0].entries[0].row, 0);
  const auto lifts = lift_packets();
  ASSERT_EQ(lifts.size(), 1u);
  EXPECT_EQ(lifts[0].type, PLANTER_CONTROL_IN_ROW_LIFT_STATUS);
  EXPECT_EQ(lifts[0].rows[0].type, 5);
  EXPECT_EQ(lifts[0].rows[0].value, 50);  // 800 / 16
  EXPECT_EQ(lifts[0].rows[1].type, 0);
  // Sequence 12's sample opens the next block.
  close_block();
  packets = row_unit_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].header.time, 2'000);
  EXPECT_EQ(packets[0].entries[0].flags & 0x40, 0x40);
}

// A late row's sample processes the sequence ending in 2 again: the block
// it closed stays the one packet, with every row's samples in it.
TEST_F(RowUnitDataSetTest, LateSampleOfTheClosingSequenceClosesNoSecondBlock) {
  for (const int row : {0, 1}) {
    monitor(row, 0, 1'000);
    monitor2(row, 0, 1'000, 600, 4);
  }
  flush();
  // The flush advanced ten sequences, so two more steps make 12 the current one.
  registry_.advance_data_sets();
  registry_.advance_data_sets();
  ASSERT_EQ(set().current_sequence(), 12);
  monitor(0, 12, 2'000);
  // Calling process() directly handles sequence 12 without advancing past it, so the same sequence
  // can be handled again once row 1's sample has arrived.
  processor_.process(set());
  monitor(1, 12, 2'100);
  processor_.process(set());
  const auto packets = row_unit_packets();
  ASSERT_EQ(packets.size(), 1u);
  for (const int row : {0, 1}) {
    EXPECT_EQ(packets[0].entries[row].flags & 0x40, 0x40) << "row " << row;
    EXPECT_EQ(int{packets[0].entries[row].average_bits}, 600) << "row " << row;
  }
  // Both rows' samples of sequence 12 open the next block.
  for (const int row : {0, 1}) monitor2(row, 15, 2'200, 700, 4);
  flush();
  close_block();
  const auto next = row_unit_packets();
  // The 0x40 flag needs both a monitor sample and a load-pin reading. The readings come from
  // sequence 15, so the flag on row 1 proves that its late monitor sample was kept.
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].entries[0].flags & 0x40, 0x40);
  EXPECT_EQ(next[0].entries[1].flags & 0x40, 0x40);
}

TEST_F(RowUnitDataSetTest, StaleBlockIsPostedOnlyAfterTwoSeconds) {
  processor_.tick(clock_.monotonic_us());
  EXPECT_TRUE(row_unit_packets().empty());  // no block without messages
  const int64_t start = clock_.monotonic_us();
  monitor(0, 1, start);
  flush();
  struct Step {
    int64_t after_start;
    std::size_t packets;
  };
  // A clock that runs backwards posts nothing, and neither does an age of exactly two seconds; one
  // microsecond more does. The last step finds no open block, so a block goes out once.
  const Step steps[] = {{-5'000'000, 0}, {1'000'000, 0}, {2'000'000, 0}, {2'000'001, 1}, {9'000'000, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after_start);
    clock_.set_monotonic_us(start + step.after_start);
    processor_.tick(clock_.monotonic_us());
    EXPECT_EQ(row_unit_packets().size(), step.packets);
    EXPECT_EQ(lift_packets().size(), step.packets);
  }
}

// Seven kept samples split 2, 2, 1, 1, 1; three split 1, 1, 1, 0, 0.
TEST_F(RowUnitDataSetTest, KeptSamplesSplitIntoFiveGroupsInArrivalOrder) {
  struct Case {
    int samples;
    // The minimum is sent with 250 added, so 30 lbs reads 280. A group without samples has 0xFFFF
    // here, while its other two figures are 0.
    std::array<uint16_t, 5> minimum;  // + 250
    std::array<uint8_t, 5> too_low;
    std::array<int16_t, 5> net_force;
  };
  // Sample i: minimum byte 100 + i (30 + i lbs), too-low nibble i % 4,
  // net byte 100 + i (10 i lbs).
  const Case cases[] = {
      {7, {280, 282, 284, 285, 286}, {10, 50, 0, 20, 40}, {5, 25, 40, 50, 60}},
      {3, {280, 281, 282, 0xFFFF, 0xFFFF}, {0, 20, 40, 0, 0}, {0, 10, 20, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    registry_.reset_all_data_sets();
    processor_.reset();
    // Odd sequences: no sequence ends in 2, so the block stays open.
    monitor2(0, 1, 1'000, 600, 4);
    // With seven samples, group 1 holds samples 0 and 1: minimum 30 + 250 = 280, too-low (0 + 20)
    // / 2 = 10 and net force (0 + 10) / 2 = 5. Group 2 holds samples 2 and 3, which gives 282, 50
    // and 25.
    for (int i = 0; i < c.samples; ++i) {
      monitor(0, 2 * i + 1, 1'000 + i,
              {.minimum = static_cast<uint8_t>(100 + i),
               .net = static_cast<uint8_t>(100 + i),
               .too_low = static_cast<uint8_t>(i % 4)});
    }
    flush();
    close_block();
    const auto packets = row_unit_packets();
    ASSERT_EQ(packets.size(), 1u);
    const auto& a = packets[0].entries[0];
    // The five groups are separate fields of the entry; the copies make them reachable by index.
    const ThreadComm::DcRowUnitGroup groups[] = {a.group1, a.group2, a.group3, a.group4, a.group5};
    for (int g = 0; g < 5; ++g) {
      SCOPED_TRACE(g);
      // The unary plus hands over a promoted copy, so EXPECT_EQ binds no reference to the packet's
      // own field.
      EXPECT_EQ(+groups[g].minimum, c.minimum[static_cast<std::size_t>(g)]);
      EXPECT_EQ(+groups[g].too_low_pct, c.too_low[static_cast<std::size_t>(g)]);
      EXPECT_EQ(packets[0].details[0].group_net_force_lbs[g], c.net_force[static_cast<std::size_t>(g)]);
    }
    EXPECT_EQ(a.flags, 0xC0);
  }
}

TEST_F(RowUnitDataSetTest, RowEntriesOfABlock) {
  processor_.configure(planter(8, {{0.065f, 32000}, {0.065f, 32000}}));
  // Row 0: monitor samples, load-pin readings and velocities (no sequence
  // ending in 2, so the block stays open).
  monitor2(0, 0, 100, 1000, 10);
  monitor(0, 0, 100, {.net = 90, .pressure = 3, .valid = kNetValid});                   // -100 lbs, 60
  monitor(0, 4, 100, {.net = 101, .pressure = 4, .valid = kNetValid | kMinimumValid});  // 10 lbs, 80
  // The readings average to 1001.5 bits and a deviation of 10.5, which are rounded to 1002 and 11.
  monitor2(0, 5, 100, 1003, 11);
  status(0, 0, 100, 10);
  status(0, 4, 100, 11);
  // Row 1: the load-pin reading but no monitor sample; it carries over.
  monitor2(1, 0, 100, 2000, 20);
  // Row 2: only a status byte of 255.
  status(2, 0, 100, 255);
  // Row 3: sensors of types 16, 6 and 5.
  aux(3, 0, 100, 0, 16, 4000);
  // Of the three sensors, the one of type 5 goes into the row's entry, although it comes last; the
  // details keep all three.
  aux(3, 0, 100, 1, 6, 300);
  aux(3, 0, 100, 2, 5, 1000);
  aux(3, 4, 100, 2, 5, 1001);
  // Row 4: a raw sensor type; its value sum goes out as its low byte.
  aux(4, 0, 100, 0, 4, 200);
  // The two values add up to 300, or 0x12C, of which the entry's single byte holds 0x2C, that is
  // 44.
  aux(4, 4, 100, 0, 4, 100);
  flush();
  close_block();
  auto packets = row_unit_packets();
  ASSERT_EQ(packets.size(), 1u);
  const DcRowUnitPacket& p = packets[0];

  EXPECT_EQ(p.entries[0].row, 0);
  // 0x80 marks a row that has reported, 0x40 adds that it has a load reading, and the low bits
  // hold the type of its sensor, here none.
  EXPECT_EQ(p.entries[0].flags, 0xC0);
  EXPECT_EQ(p.entries[0].velocity_pct, 11);  // 10.5 + 0.5, cut
  EXPECT_EQ(+p.entries[0].average_bits, 1002);
  EXPECT_EQ(+p.entries[0].std_dev_bits, 11);
  EXPECT_EQ(+p.entries[0].net_force_lbs, -44);  // -45 + 0.5, cut toward zero
  EXPECT_EQ(p.entries[0].reports, 0x80);
  // The mean pressure (60 + 80) / 2 = 70 shares its word with two high bits. Both are set although
  // only the second sample has a valid minimum.
  EXPECT_EQ(p.details[0].pressure_and_valid, 70 | 0x4000 | 0x8000);
  EXPECT_FLOAT_EQ(p.average_lbs[0], (1002.0f - 826.0f) * 0.2965f);

  // A row number of 0xFF marks an entry with nothing to report. Its group minimum is then 0, not
  // the 0xFFFF of an empty group in a reporting row.
  EXPECT_EQ(p.entries[1].row, 0xFF);
  EXPECT_EQ(+p.entries[1].average_bits, 0);
  EXPECT_EQ(+p.entries[1].group1.minimum, 0);
  EXPECT_EQ(p.average_lbs[1], 0.0f);

  EXPECT_EQ(p.entries[2].row, 0xFF);
  // A status byte of 255 is not counted as a velocity, so the row has no average and the entry
  // shows 0xFF.
  EXPECT_EQ(p.entries[2].velocity_pct, 0xFF);
  EXPECT_EQ(p.entries[2].flags, 0);

  EXPECT_EQ(p.entries[3].row, 3);
  EXPECT_EQ(p.entries[3].flags, 0x80 | 5);
  EXPECT_EQ(p.entries[3].sensor_value, 63);  // 1000.5 / 16 + 0.5, cut
  EXPECT_EQ(p.details[3].sensor_type[0], 16);
  EXPECT_EQ(p.details[3].sensor_type[1], 6);
  EXPECT_EQ(p.details[3].sensor_type[2], 5);
  EXPECT_EQ(p.details[3].sensor_average[0], 4000);
  EXPECT_EQ(p.details[3].sensor_average[2], 1001);

  EXPECT_EQ(p.entries[4].flags, 0x80 | 4);
  EXPECT_EQ(p.entries[4].sensor_value, 300 & 0xFF);

  const auto lifts = lift_packets();
  ASSERT_EQ(lifts.size(), 1u);
  EXPECT_EQ(lifts[0].rows[3].type, 5);
  EXPECT_EQ(lifts[0].rows[3].value, 63);
  EXPECT_EQ(lifts[0].rows[4].value, 300 & 0xFF);

  // Row 1's reading is averaged into the block that has its monitor sample.
  monitor2(1, 10, 200, 2010, 30);
  monitor(1, 10, 200);
  flush();
  close_block();
  packets = row_unit_packets();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(+packets[0].entries[1].average_bits, 2005);
  EXPECT_EQ(+packets[0].entries[1].std_dev_bits, 25);
  // Sensors and velocities start again with each block.
  EXPECT_EQ(packets[0].entries[3].row, 0xFF);
  EXPECT_EQ(packets[0].details[3].sensor_type[2], 0);
  EXPECT_EQ(packets[0].entries[0].velocity_pct, 0xFF);
}

// Monitor samples without a load-pin reading in the block are no load
// reading (not a load of (0 - zero offset) x gain): the row reports no load
// and its samples go into the next block that has a reading. A row that
// never gets one keeps no more than about three blocks of samples.
TEST_F(RowUnitDataSetTest, BlockWithoutAPinReadingIsNoLoadReading) {
  processor_.configure(planter(8, {{0.065f, 32000}}));
  struct Block {
    bool pin;          // a load-pin reading of 1000 bits in the block
    uint8_t flags;     // entry A byte 4
    uint16_t minimum;  // group 1 minimum + 250
    float load_lbs;    // the float of the row
  };
  // Block i carries monitor samples with minimum byte 100 + i (30 + i lbs).
  const Block blocks[] = {
      {false, 0x80, 0, 0.0f},
      {true, 0xC0, 280, (1000.0f - 826.0f) * 0.2965f},  // block 0's samples come first
      {false, 0x80, 0, 0.0f},
      {false, 0x80, 0, 0.0f},
      {false, 0x80, 0, 0.0f},
      {false, 0x80, 0, 0.0f},  // past the limit: blocks 2-5 are dropped
      {true, 0xC0, 286, (1000.0f - 826.0f) * 0.2965f},
  };
  for (std::size_t i = 0; i < std::size(blocks); ++i) {
    SCOPED_TRACE(i);
    const int first = 10 * static_cast<int>(i) + 3;  // sequences 3-11 of one block
    // Five samples per block make 20 held ones by block 5, which is past the limit, while the 15
    // held after block 4 are not.
    for (int k = 0; k < 5; ++k) {
      monitor(0, first + 2 * k, 1'000, {.minimum = static_cast<uint8_t>(100 + i)});
    }
    // One reading is enough to release all the monitor samples held for the row.
    if (blocks[i].pin) monitor2(0, first, 1'000, 1000, 10);
    flush();
    close_block();
    const auto packets = row_unit_packets();
    ASSERT_EQ(packets.size(), 1u);
    const auto& a = packets[0].entries[0];
    EXPECT_EQ(a.flags, blocks[i].flags);
    EXPECT_EQ(+a.group1.minimum, blocks[i].minimum);
    EXPECT_FLOAT_EQ(packets[0].average_lbs[0], blocks[i].load_lbs);
    EXPECT_EQ(+a.average_bits, blocks[i].pin ? 1000 : 0);
  }
}

TEST_F(RowUnitDataSetTest, ConfigurationGivesTheModulesGainAndZeroOffset) {
  struct Case {
    float gain;
    int32_t zero_offset;
    float module_gain;
    int32_t module_offset;
  };
  // The module's gain has four decimals and stops at 6.5535, or 65535 / 10000, and its offset is
  // kept within 0 to 65535. A gain that is negative or not a number becomes 0 without affecting
  // the offset.
  const Case cases[] = {
      {0.065f, 32000, 0.2965f, 826},    {0.00001f, 26987, 0.0f, 0},  // v below 1; offset rounds to 0
      {10.0f, 0, 6.5535f, 0},                                        // gain at its limit, offset below 0
      {0.143f, 500000, 0.6522f, 65535}, {std::numeric_limits<float>::quiet_NaN(), 32000, 0.0f, 826},
      {-1.0f, 32000, 0.0f, 826},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gain << " " << c.zero_offset);
    processor_.configure(planter(16, {{c.gain, c.zero_offset}}));
    EXPECT_FLOAT_EQ(processor_.load_config(0).scale, c.module_gain);
    EXPECT_EQ(processor_.load_config(0).zero_offset, c.module_offset);
    // Row 1 has no load sensor in the configuration, and its zero gain is what keeps a load in
    // pounds from being reported.
    EXPECT_EQ(processor_.load_config(1).scale, 0.0f);
    EXPECT_EQ(processor_.load_config(1).zero_offset, 0);
    EXPECT_EQ(processor_.row_count(), 16);
  }
}

TEST_F(RowUnitDataSetTest, RowFlagsFollowTheirBitsAndSurviveAReset) {
  // The first three bytes set one flag each and 0x0B sets them all. 0xF4 holds every remaining
  // bit, none of which may set a flag.
  const uint8_t bytes[] = {0x01, 0x02, 0x08, 0x0B, 0xF4};
  processor_.set_row_flags(bytes);
  // The flags belong to the configuration and not to the block, so a reset between setting and
  // reading must leave them alone.
  processor_.reset();
  struct Expected {
    bool disabled, ignored, invalid;
  };
  const Expected expected[] = {
      {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}, {false, false, false}};
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    const auto& load = processor_.load_config(row);
    EXPECT_EQ(load.disabled_by_user, expected[row].disabled);
    EXPECT_EQ(load.ignored, expected[row].ignored);
    EXPECT_EQ(load.net_force_invalid, expected[row].invalid);
  }
}

TEST_F(RowUnitDataSetTest, ResetForgetsTheBlock) {
  monitor(3, 0, 100);
  status(3, 0, 100, 4);
  // The samples have to be processed before the reset; otherwise the row's statistics would be
  // empty anyway and the checks would prove nothing.
  flush();
  processor_.reset();
  EXPECT_EQ(processor_.max_row(), -1);
  EXPECT_TRUE(processor_.row_stats(3).kept.empty());
  EXPECT_EQ(processor_.row_stats(3).velocity.count, 0);
  close_block();
  EXPECT_TRUE(row_unit_packets().empty());
  // The reset empties the data but leaves the members registered, so feeding can go on without
  // another setup.
  EXPECT_EQ(set().member_count(), 324);
}

}  // namespace
