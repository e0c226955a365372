// The row-module driver's row data: routing of data messages to the sets,
// the event packets, the flow reducer and blower, the serial-number log,
// planter height, the harness-connector rule and reset.
#include "comm/drivers/srm_row_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_test_support.h"
#include "comm/row_bus_events.h"
#include "config_manager/module_row_map.h"
#include "datalog/data_log_packets.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Comm::SrmRoute;
using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

// The planter built by the fixture has this many rows; the reset test also expects it back as the
// row count of the sets, so both move together.
constexpr int kRowDataRows = 16;

// Pops until the inbox returns null and releases each packet, since a popped packet belongs to the
// caller.
void drain_row_data_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
}

// Takes every waiting packet for a height packet without looking at its type, so nothing else may
// be in the inbox when it is called. The fixture drains the inbox first, and the height test
// checks the type of what comes back.
std::vector<ThreadComm::PlanterControlPlanterHeightPacket> take_height_packets() {
  std::vector<ThreadComm::PlanterControlPlanterHeightPacket> packets;
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    ThreadComm::PlanterControlPlanterHeightPacket copy{};
    // The copy has to be made before the release below, after which the packet's memory may no
    // longer be read.
    std::memcpy(&copy, packet, sizeof copy);
    packets.push_back(copy);
    release_planter_control_packet(packet);
  }
  return packets;
}

// Reads the first four bytes in the machine's own byte order. The body must hold at least four
// bytes; take_dc checks that before it calls.
int32_t body_type(const Bytes& body) {
  int32_t type = 0;
  std::memcpy(&type, body.data(), sizeof type);
  return type;
}

// Wires a real row-data object to a clock that moves only when told to, and to outputs the tests
// can read back. Those outputs outlive a single test, so they are emptied both before and after
// each one.
class SrmRowDataTest : public BusTest {
 protected:
  SrmRowDataTest() {
    config_.mutable_planter()->set_num_rows(kRowDataRows);
    // The map gives slot 0 no row and slot n row n - 1, counted from zero; the expectations below
    // rest on that, such as slot 3 serving row 2.
    ThreadComm::row_module_map_update(row_map_, config_);
    clear_outputs();
    // Drops the log lines written so far, so that a test that counts lines sees its own.
    take_log_lines();
  }
  ~SrmRowDataTest() override { clear_outputs(); }

  void clear_outputs() {
    KeptDcPackets::clear();
    drain_row_data_planter_control();
    take_data_log_packets();
  }

  // The DC bodies of one type posted since the last call.
  std::vector<Bytes> take_dc(int32_t type) {
    std::vector<Bytes> taken;
    for (auto& body : KeptDcPackets::posted) {
      // The size is tested first, so that body_type does not read past the end of a body shorter
      // than its type field.
      if (body.size() >= sizeof(int32_t) && body_type(body) == type) taken.push_back(body);
    }
    // Packets of other types are thrown away as well. A test that wants two types from the same
    // messages cannot get them with two calls.
    KeptDcPackets::clear();
    return taken;
  }

  // Stamps the message with the clock's present time, so a test that needs a later time advances
  // the clock before it calls this.
  SrmRoute route(int slot, uint32_t key, const Bytes& data) {
    return rows_.route(clock_.monotonic_us(), slot, key, data);
  }

  veltrin::config::PlanterConfig config_;
  // Starts at 30 s in microseconds; the serial-number log test expects this very number in its
  // lines.
  ManualClock clock_{30'000'000};
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  Comm::DataSetRegistry registry_;
  ThreadComm::ModuleRowMap row_map_;
  Comm::CommReadyState ready_;
  // Members are built in the order they are declared. The feature status takes the map and the
  // poster, and the row data below takes all of these, so both must stay after what they use.
  Comm::PlanterFeatureStatus features_{row_map_, poster_};
  Comm::SrmRowData rows_{{registry_, clock_, poster_, row_map_, ready_, features_}};
};

// One message key with the packet expected from it. The size is the 18 bytes before the data plus
// the data itself: 18 + 8 = 26, or 18 + 4 = 22 for the krotor events.
struct EventPacketCase {
  const char* name;
  uint32_t key;
  int32_t type;
  std::size_t size;
  Bytes expected_data;  // the bytes from offset 18 on
};

TEST_F(SrmRowDataTest, EventMessagesPostTheirPacketWithSlotRowAndData) {
  // The first byte, 0xC7, shows whether a packet carries it unchanged: three of the packets do,
  // while the kdose packet is expected to hold 0x03 in its place.
  const Bytes data{0xC7, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<EventPacketCase> cases{
      {"event status", 194, ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS, 26, data},
      {"vellox events", 200, ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS, 26, data},
      {"krotor events", 199, ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_EVENT_STATUS, 22, {0xC7, 1, 2, 3}},
      {"kdose events", 156, ThreadComm::DC_PACKET_TYPE_KDOSE_EVENT_STATUS, 26, {0x03, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(route(3, c.key, data), SrmRoute::kHandled);
    const auto posted = take_dc(c.type);
    ASSERT_EQ(posted.size(), 1u);
    const Bytes& body = posted[0];
    ASSERT_EQ(body.size(), c.size);
    int64_t time = 0;
    // The time lies at offset 8 and takes eight bytes, which puts the slot at 16, the row at 17
    // and the data at 18.
    std::memcpy(&time, body.data() + 8, sizeof time);
    EXPECT_EQ(time, clock_.monotonic_us());
    EXPECT_EQ(body[16], 3);  // slot
    EXPECT_EQ(body[17], 2);  // slot 3 serves row 2
    EXPECT_EQ(Bytes(body.begin() + 18, body.end()), c.expected_data);

    // Cut short: nothing is posted.
    EXPECT_EQ(route(3, c.key, Bytes(data.begin(), data.begin() + static_cast<long>(c.size) - 19)), SrmRoute::kHandled);
    // The shortened message is one byte less than the packet's data: 26 - 19 = 7 of 8 bytes, or 22
    // - 19 = 3 of 4. It still counts as handled, so a short message does not travel on to the
    // device.
    EXPECT_TRUE(take_dc(c.type).empty());
  }
}

// An event is posted even when its module serves no row, with 255 in the row byte. Seed and status
// data of the same module are dropped instead.
TEST_F(SrmRowDataTest, EventFromTheHeadModuleGivesRow255) {
  EXPECT_EQ(route(0, 194, {1, 2, 3, 4, 5, 6, 7, 8}), SrmRoute::kHandled);
  const auto posted = take_dc(ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0][16], 0);
  EXPECT_EQ(posted[0][17], 255);
}

TEST_F(SrmRowDataTest, FlowReducerAndBlowerOfTheHeadModulePublishAndPost) {
  PublishedEvents<veltrin::event::FlowReducerDataEvent> reducers{"row-data-reducer"};
  PublishedEvents<veltrin::event::BlowerControlDataEvent> blowers{"row-data-blower"};
  const int64_t now = clock_.monotonic_us();
  // Supply 640 / 64 * 5 = 50; position 0x0201, pressures 0x0403 and 0x0605.
  EXPECT_EQ(route(0, 216, {0x80, 0x02, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}), SrmRoute::kHandled);
  // The supply is low byte first, 0x0280 = 640, as in the message before. The last byte, 0x0D,
  // carries the fan flags checked below.
  EXPECT_EQ(route(0, 219, {0x80, 0x02, 0x10, 0x00, 0x0D}), SrmRoute::kHandled);

  const auto reducer_events = reducers.take();
  ASSERT_EQ(reducer_events.size(), 1u);
  EXPECT_EQ(reducer_events[0].monotonic_time_usec(), static_cast<uint64_t>(now));
  EXPECT_EQ(reducer_events[0].voltage_supply_x100(), 50u);
  EXPECT_EQ(reducer_events[0].position(), 0x0201u);
  const auto blower_events = blowers.take();
  ASSERT_EQ(blower_events.size(), 1u);
  EXPECT_EQ(blower_events[0].pressure(), 0x10u);
  EXPECT_TRUE(blower_events[0].fan_inhibit());
  // Asks whether the field is set at all, not for its value: with this flag byte the fault must be
  // left out of the event rather than sent as false.
  EXPECT_FALSE(blower_events[0].has_fan_fault());
  EXPECT_TRUE(blower_events[0].fan_open());

  const auto reducer_packets = take_dc(ThreadComm::DC_PACKET_TYPE_SRM_DU_FLOW_REDUCER_STATUS);
  ASSERT_EQ(reducer_packets.size(), 1u);
  ThreadComm::DcSrmFlowReducerPacket reducer{};
  // The size must match before the copy below, which would otherwise read past a shorter body.
  ASSERT_EQ(reducer_packets[0].size(), sizeof reducer);
  std::memcpy(&reducer, reducer_packets[0].data(), sizeof reducer);
  EXPECT_EQ(reducer.header.time, now);
  EXPECT_EQ(reducer.voltage_supply_x100, 50);
  EXPECT_EQ(reducer.position, 0x0201);
  EXPECT_EQ(reducer.pressure_a, 0x0403);
  EXPECT_EQ(reducer.pressure_b, 0x0605);
  EXPECT_TRUE(features_.features().kssfr.present);
  EXPECT_TRUE(features_.features().kssbc.present);
}

// Tries the two conditions one at a time: first a wrong slot with a good map, then the head
// module's slot with no map. The messages are handled in both cases, yet there is no reducer
// event, packet or feature mark.
TEST_F(SrmRowDataTest, FlowReducerAndBlowerFromAnotherSlotOrWithoutAMapReachNothing) {
  PublishedEvents<veltrin::event::FlowReducerDataEvent> reducers{"row-data-reducer"};
  const Bytes status{0x80, 0x02, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  EXPECT_EQ(route(1, 216, status), SrmRoute::kHandled);
  EXPECT_EQ(route(1, 219, status), SrmRoute::kHandled);
  // Emptied in place after the row data was built, so the test passes only if the map is looked up
  // for each message and not copied at construction.
  row_map_ = {};
  EXPECT_EQ(route(0, 216, status), SrmRoute::kHandled);
  EXPECT_EQ(route(0, 219, status), SrmRoute::kHandled);
  EXPECT_TRUE(reducers.take().empty());
  // Looks at the kept packets directly, so a packet of any type would fail the test.
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  EXPECT_FALSE(features_.features().kssfr.present);
  EXPECT_FALSE(features_.features().kssbc.present);
}

// The first data byte is a number and the next eight are the serial. A log line holds time, slot,
// number and serial, so slot 2 with number 7 at 30 s gives "30000000 2 7 AB?C?12%". The percent
// sign must come through as plain text, which it would not if the serial were used as a format
// string.
TEST_F(SrmRowDataTest, SerialNumbersGoToTheDeviceLogWithUnprintableBytesAsQuestionMarks) {
  ScopedOption log(opt::d_srm, 1);
  const std::string name = "./data/srm_devices.txt";
  EXPECT_EQ(route(2, 217, {7, 'A', 'B', 0x01, 'C', 0xFF, '1', '2', '%'}), SrmRoute::kToDevice);
  clock_.advance_us(5);
  // Without all eight serial bytes nothing is logged, but the device hears it.
  EXPECT_EQ(route(2, 217, {7, 'A', 'B'}), SrmRoute::kToDevice);
  // The tenth byte, 'x', lies behind the eight serial bytes and must not show up in the log line.
  EXPECT_EQ(route(4, 217, {1, 'S', 'R', 'M', '-', '0', '0', '0', '4', 'x'}), SrmRoute::kToDevice);
  // Reset closes the log file. The next serial number opens it again with truncation, which is why
  // the expected packets hold a close and a second open.
  rows_.reset();
  EXPECT_EQ(route(4, 217, {1, 'S', 'R', 'M', '-', '0', '0', '0', '4'}), SrmRoute::kToDevice);

  const std::vector<LogPacket> expected{
      {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE | DATA_LOG_FLUSH, name, ""},
      {LOGGING_IN_WRITE, 0, name, "30000000 2 7 AB?C?12%\n"},
      {LOGGING_IN_WRITE, 0, name, "30000005 4 1 SRM-0004\n"},
      {LOGGING_IN_CLOSE, 0, name, ""},
      {LOGGING_IN_OPEN, DATA_LOG_TRUNCATE | DATA_LOG_FLUSH, name, ""},
      {LOGGING_IN_WRITE, 0, name, "30000005 4 1 SRM-0004\n"},
  };
  // Compares the whole sequence, so it also proves that the file is opened with the first line and
  // not reopened for the second.
  EXPECT_EQ(take_data_log_packets(), expected);
  const auto lines = take_log_lines();
  // Four messages were routed but the one with two serial bytes logs nothing, which leaves three
  // lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("SRM_DU_DeviceSerialNumber[2] = 7 'AB?C?12%'"), std::string::npos) << lines[0];
  EXPECT_TRUE(features_.features().srms[2].present);
}

// One call with its time counted from the start of the test, not from the step before.
struct HeightStep {
  int64_t at_usec;
  Bytes data;
  bool posted;
};

// The steps at 999'999 and 1'000'000 fix the limit: a repeat is held back for less than one second
// and posted at exactly one second. The repeats held back at 0.5 s and 0.999999 s do not restart
// the wait.
TEST_F(SrmRowDataTest, PlanterHeightRepeatsTheSameValueOnlyAfterASecond) {
  const std::vector<HeightStep> steps{
      {0, {0x0B, 9}, true},         // section 3, height 4.5
      {500'000, {0x0B, 9}, false},  // same value within 1 s
      {999'999, {0x0B, 9}, false},
      {1'000'000, {0x0B, 9}, true},  // 1 s after the last one posted
      {1'100'000, {0x0B, 10}, true}, // a new value at once
      {1'200'000, {0x0B}, false},    // too short
      {1'300'000, {0x03, 9}, true},  // the same height in another section
  };
  const int64_t start = clock_.monotonic_us();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at_usec);
    // The time is passed in and the clock stands still throughout, so the one-second rule has to
    // work from this argument.
    rows_.on_planter_height(start + step.at_usec, step.data);
    const auto packets = take_height_packets();
    ASSERT_EQ(packets.size(), step.posted ? 1u : 0u);
    if (!step.posted) continue;
    EXPECT_EQ(packets[0].type, PLANTER_CONTROL_IN_SRM_PLANTER_HEIGHT);
    // The section is the low three bits of the first byte: 0x0B & 7 = 3.
    EXPECT_EQ(packets[0].section, static_cast<uint32_t>(step.data[0] & 7));
    // The second byte counts half units, so 9 becomes 4.5 and 10 becomes 5.
    EXPECT_FLOAT_EQ(packets[0].height, static_cast<float>(step.data[1]) * 0.5f);
  }
}

// With the row status source set to TK, seed messages are handled but kept out of both seed sets,
// while the sensor is still marked present. With the source set to SRM, the same message fills the
// sets.
TEST_F(SrmRowDataTest, HarnessConnectorsKeepSeedDataOutOfTheSetsButTheSensorIsNoted) {
  const Bytes seed(8, 0);
  ready_.row_status_source = Comm::TC_ROW_STATUS_SOURCE_TK;
  EXPECT_EQ(route(5, 0xF2B9, seed), SrmRoute::kHandled);
  EXPECT_EQ(route(5, 163, seed), SrmRoute::kHandled);
  // A highest row of -1 means that the set has not yet taken data for any row.
  EXPECT_EQ(rows_.seed().set().max_row(), -1);
  EXPECT_EQ(rows_.new_seed().set().max_row(), -1);
  EXPECT_TRUE(features_.features().ss_rows[5].present);

  ready_.row_status_source = Comm::TC_ROW_STATUS_SOURCE_SRM;
  EXPECT_EQ(route(5, 0xF2B9, seed), SrmRoute::kHandled);
  EXPECT_EQ(rows_.seed().set().max_row(), 4);
  // Message 163 is not sent again, so 0xF2B9 alone has filled both sets. Slot 5 serves row 4.
  EXPECT_EQ(rows_.new_seed().set().max_row(), 4);
}

TEST_F(SrmRowDataTest, RowDataOfAModuleWithoutARowIsDroppedButItsFeatureNoted) {
  const Bytes seed(8, 0);
  EXPECT_EQ(route(0, 0xF2B9, seed), SrmRoute::kHandled);  // the head module has no row
  // Bytes 4 and 5 would give the status word 0x0234; being nonzero, it would show if it were
  // stored under row 0 by mistake.
  EXPECT_EQ(route(0, 0xF2A4, {0, 0, 0, 0, 0x34, 0x02, 0, 0}), SrmRoute::kHandled);
  EXPECT_EQ(rows_.seed().set().max_row(), -1);
  EXPECT_EQ(rows_.row_status_words()[0], 0);
  // Features are indexed by slot, not by row, so a module without a row still has a place for its
  // mark.
  EXPECT_TRUE(features_.features().ss_rows[0].present);
}

TEST_F(SrmRowDataTest, StatusKeepsTheRowStatusWord) {
  // The word is bytes 4 and 5, low byte first: 0xF234. Its low 12 bits are kept, giving 0x0234,
  // stored under row 5 for slot 6.
  EXPECT_EQ(route(6, 0xF2A4, {0, 0, 0x21, 0, 0x34, 0xF2, 0, 0}), SrmRoute::kHandled);
  EXPECT_EQ(rows_.row_status_words()[5], 0x0234);
  // A message too short for the word leaves it.
  EXPECT_EQ(route(6, 0xF2A4, {0, 0, 0x21, 0, 0x99}), SrmRoute::kHandled);
  EXPECT_EQ(rows_.row_status_words()[5], 0x0234);
  EXPECT_TRUE(features_.features().srms[6].present);
}

TEST_F(SrmRowDataTest, AuxValuesDecodeThreeSensorsAndNoteFlowSensors) {
  ScopedOption log(opt::d_aux_values, 1);
  // Word d0..d3 = 0xABC12345: index 0 = 0x123, index 1 = 0xABC; d6..d7 low 12 bits = 0x456.
  EXPECT_EQ(route(3, 0xF2A6, {0x45, 0x23, 0xC1, 0xAB, 6, 0, 0x56, 0xF4}), SrmRoute::kToDevice);
  const auto lines = take_log_lines();
  // Three values are decoded but two are logged: index 0 with 0x123 = 291 and index 2 with 0x456 =
  // 1110. Index 1 gets no line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("row_index=2 index=0 type=6 value=291"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("row_index=2 index=2 type=16 value=1110"), std::string::npos) << lines[1];
  EXPECT_TRUE(features_.features().kdose.present);

  // One byte short, so nothing is logged, not even index 0, whose bytes are all there.
  EXPECT_EQ(route(3, 0xF2A6, {0x45, 0x23, 0xC1, 0xAB, 6, 0, 0x56}), SrmRoute::kToDevice);
  EXPECT_TRUE(take_log_lines().empty());
}

// A result of kToDevice does not mean that the row data ignored the message: 217 and 0xF2A6 are
// used here and passed on as well.
TEST_F(SrmRowDataTest, OnlyDataMessagesAreHandledTheRestGoesToTheDevice) {
  const Bytes data(8, 0);
  for (const uint32_t key : {50u, 65u, 67u, 68u, 214u, 69u, 70u, 146u, 176u, 152u, 159u, 154u, 118u, 119u, 158u, 163u,
                             164u, 167u, 172u, 202u, 211u, 0xF2A0u, 0xF2A1u, 0xF2A3u, 0xF2A8u}) {
    EXPECT_EQ(route(2, key, data), SrmRoute::kHandled) << key;
  }
  // The last two keys share their low bits with handled ones: 0x1F2A0 with 0xF2A0, and 50 + 256
  // with 50. They show that the key is compared in full width.
  for (const uint32_t key : {217u, 0xF2A6u, 224u, 228u, 181u, 183u, 190u, 0xF2A2u, 0x1F2A0u, 50u + 256u}) {
    EXPECT_EQ(route(2, key, data), SrmRoute::kToDevice) << key;
  }
  // Key 50 is handled for slot 2, so it is the slot that turns it away here, on either side of the
  // valid range.
  EXPECT_EQ(route(-1, 50, data), SrmRoute::kToDevice);
  EXPECT_EQ(route(55, 50, data), SrmRoute::kToDevice);
}

TEST_F(SrmRowDataTest, ResetForgetsTheSeedRowsAndAppliesTheKeptConfiguration) {
  rows_.apply_planter_config(config_);
  EXPECT_EQ(route(5, 0xF2B9, Bytes(8, 0)), SrmRoute::kHandled);
  EXPECT_EQ(rows_.seed().set().max_row(), 4);
  EXPECT_EQ(rows_.seed().row_count(), kRowDataRows);
  rows_.reset();
  EXPECT_EQ(rows_.seed().set().max_row(), -1);
  // The configuration is not handed over a second time. The count can only come from the copy kept
  // through the reset.
  EXPECT_EQ(rows_.seed().row_count(), kRowDataRows);
  EXPECT_EQ(rows_.row_unit().row_count(), kRowDataRows);
}

struct FeatureMarkCase {
  const char* name;
  uint32_t key;
  Bytes data;
  // A plain function pointer, which the lambdas below convert to because they capture nothing;
  // kSlot is a constant and needs no capture.
  bool (*marked)(const Comm::PlanterFeatures& features);
};

TEST_F(SrmRowDataTest, EachModuleFeatureIsNotedFromItsMessage) {
  constexpr int kSlot = 4;
  // Several cases prove that a mark stays off. Down force, for example, is marked when the second
  // byte is 0x02 and not when it is 0x01.
  const std::vector<FeatureMarkCase> cases{
      {"wprism", 50, Bytes(8, 0), [](const Comm::PlanterFeatures& f) { return f.wprism_rows[kSlot].present; }},
      {"firmer", 67, Bytes(8, 0), [](const Comm::PlanterFeatures& f) { return f.firmer.present; }},
      {"retrovel", 69, Bytes(8, 0), [](const Comm::PlanterFeatures& f) { return f.retrovel.present; }},
      {"vellox", 146, Bytes(8, 0), [](const Comm::PlanterFeatures& f) { return f.jc_rows[kSlot].present; }},
      {"krotor drive 1", 167, {0x40, 0x03, 0, 0, 0, 0, 0, 0},
       [](const Comm::PlanterFeatures& f) { return f.ed_srms[1][kSlot].present && !f.ed_srms[0][kSlot].present; }},
      {"krotor drive state 14", 167, {0x00, 0x0E, 0, 0, 0, 0, 0, 0},
       [](const Comm::PlanterFeatures& f) { return !f.ed.present && f.srms[kSlot].present; }},
      {"kdose port", 152, {0x00, 0, 0, 0, 0, 0, 0x0C, 0},
       [](const Comm::PlanterFeatures& f) { return f.kdose.present; }},
      {"kdose port absent", 159, {0x00, 0, 0, 0, 0, 0, 0x1C, 0},
       [](const Comm::PlanterFeatures& f) { return !f.kdose.present && f.srms[kSlot].present; }},
      {"sdrm", 211, Bytes(8, 0), [](const Comm::PlanterFeatures& f) { return f.sdrm.present; }},
      {"down force", 0xF2A3, {0, 0x02, 0, 0, 0, 0, 0, 0},
       [](const Comm::PlanterFeatures& f) { return f.kv_down[kSlot].present; }},
      {"down force idle", 0xF2A3, {0, 0x01, 0, 0, 0, 0, 0, 0},
       [](const Comm::PlanterFeatures& f) { return !f.kv.present; }},
      {"insecticide", 158, Bytes(8, 0), [](const Comm::PlanterFeatures& f) { return !f.srm.present; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new feature status and row-data object for each case, so that a mark left by an earlier
    // message cannot satisfy a later check.
    Comm::PlanterFeatureStatus features(row_map_, poster_);
    Comm::SrmRowData rows({registry_, clock_, poster_, row_map_, ready_, features});
    EXPECT_EQ(rows.route(clock_.monotonic_us(), kSlot, c.key, c.data), SrmRoute::kHandled);
    EXPECT_TRUE(c.marked(features.features()));
  }
}

class RecordingAuxSink : public Comm::SrmAuxDataSink {
 public:
  void take(int64_t now_usec, std::span<const uint8_t> message) override {
    // The span only views the caller's buffer, so the bytes are copied to be compared after the
    // call has returned.
    taken.emplace_back(now_usec, Bytes(message.begin(), message.end()));
  }
  void tick(int64_t now_usec) override { ticks.push_back(now_usec); }
  std::vector<std::pair<int64_t, Bytes>> taken;
  std::vector<int64_t> ticks;
};

TEST_F(SrmRowDataTest, AuxDataGoesToTheSinkWithItsTimeAndTheTickEachSecond) {
  const Bytes aux{1, 2, 3};
  EXPECT_EQ(route(2, 0xF2A8, aux), SrmRoute::kHandled);  // no sink yet
  RecordingAuxSink sink;
  rows_.set_aux_sink(&sink);
  EXPECT_EQ(route(2, 0xF2A8, aux), SrmRoute::kHandled);
  rows_.tick(clock_.monotonic_us(), false);
  // A count of one also shows that the message routed before the sink was set was dropped, not
  // held back for it.
  ASSERT_EQ(sink.taken.size(), 1u);
  EXPECT_EQ(sink.taken[0], std::make_pair(clock_.monotonic_us(), aux));
  EXPECT_EQ(sink.ticks, std::vector<int64_t>{clock_.monotonic_us()});
}

}  // namespace
