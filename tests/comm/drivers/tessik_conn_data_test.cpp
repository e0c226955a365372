// The Tessik Connector driver's seed and row-unit data: the cycle's
// packets, events, planter control and GUI packets.
#include "comm/drivers/tessik_conn_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/posted_packets.h"
#include "comm/drivers/tk_records.h"
#include "comm/record_bytes.h"
#include "comm/row_bus_events.h"
#include "options/options.h"
#include "packets/planter_control_connector_seeds_packet.h"
#include "packets/planter_control_new_seed_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Comm::TkCalcAnswer;
using veltrin::event::RowSeedDataEvent;
using veltrin::event::RowUnitDataEvent;

// A connector needs hooks when it is built, but these tests call TkSeedData directly and run no
// bus, so the callbacks do nothing and no request is ever offered.
class TkDataHooks final : public Comm::Rs485PeriphHooks {
 public:
  void on_response(Comm::rs485_periph&) override {}
  bool get_request(Comm::rs485_periph&) override { return false; }
  void on_error(Comm::rs485_periph&, int) override {}
  void fill_status(Comm::rs485_periph&, std::span<uint8_t>) override {}
};

// Keeps a copy of each packet, so a test can check after the call both how many reached the GUI
// and what they held.
class TkDataGui final : public Comm::TkGuiSink {
 public:
  void new_seed(const Comm::TkGuiNewSeed& packet) override { new_seeds.push_back(packet); }
  void row_status(const Comm::TkGuiRowStatus& packet) override { statuses.push_back(packet); }
  std::vector<Comm::TkGuiNewSeed> new_seeds;
  std::vector<Comm::TkGuiRowStatus> statuses;
};

// One 8-byte calculation record per channel: skips = 10 + channel, seed pulses = 100 + channel.
std::vector<uint8_t> tk_data_calc_answer(int channels) {
  RecordBytes bytes(static_cast<std::size_t>(channels) * 8);
  for (int c = 0; c < channels; ++c) {
    const auto at = static_cast<std::size_t>(c) * 8;
    // Byte 5 holds 4 and byte 6 holds 2 on every channel; bytes not written here are expected to
    // read as zero. The values that vary with the channel show up a record assigned to the wrong
    // row.
    bytes.u32(at, static_cast<uint32_t>(10 + c)).u8(at + 5, 4).u8(at + 6, 2).u8(at + 7, static_cast<uint8_t>(100 + c));
  }
  return bytes.bytes();
}

// Calculation data 2: counts word 0x1111 x (channel + 1) low nibbles, new seeds channel + 1, time 20 x n + 100.
std::vector<uint8_t> tk_data_data2(std::size_t size = kTkCalcData2Minimum) {
  // The words fill bytes 0 to 31, the new-seed counts bytes 32 to 47, and the time offset and
  // factor bytes 48 to 50, so size must be at least 51. Channel 0 gets 0x0101 and channel 3 gets
  // 0x0404; channel 8 starts again at 0x0101. For channel 1 the time comes to 20 x 2 + 100 = 140.
  RecordBytes bytes(size);
  for (std::size_t c = 0; c < 16; ++c)
    bytes.u16(2 * c, static_cast<uint16_t>(0x0101 * (c % 8 + 1))).u8(32 + c, static_cast<uint8_t>(c + 1));
  bytes.u16(48, 100).u8(50, 20);
  return bytes.bytes();
}

// Builds one record for each channel and flags pair. Bit 7 of the flags marks a record as valid:
// 0xC0 is taken, 0x40 is skipped. The 255 in byte 6 stands for a velocity share that is absent,
// and the average of 600 sits in bytes 11 and 12.
std::vector<uint8_t> tk_data_rum(std::initializer_list<std::pair<int, uint8_t>> channel_flags) {
  std::vector<uint8_t> out;
  for (const auto& [channel, flags] : channel_flags) {
    RecordBytes record(kTkRumRecordSize);
    record.u8(0, static_cast<uint8_t>(channel)).u8(4, flags).u8(6, 255).u16(11, 600).u8(22, 51).u8(31, 0xE2);
    out.insert(out.end(), record.bytes().begin(), record.bytes().end());
  }
  return out;
}

// Packs the counts as 5-bit fields, lowest bit first and without gaps, so a field can straddle two
// bytes: the count at index 1 covers bits 5 to 9, the top three bits of byte 0 and the low two of
// byte 1. Counts above 31 lose their upper bits. Sixteen counts fill bytes 0 to 9 exactly; a
// seventeenth would run into word1.
std::vector<uint8_t> tk_data_new_seed(std::span<const uint32_t> counts, uint16_t word1, uint8_t aux_type = 0,
                                      uint8_t aux_value = 0, uint8_t voltage = 0) {
  std::vector<uint8_t> bytes(kTkNewSeedAnswerSize, 0);
  for (std::size_t i = 0; i < counts.size(); ++i) {
    for (unsigned bit = 0; bit < 5; ++bit) {
      const std::size_t position = i * 5 + bit;
      if ((counts[i] >> bit) & 1u) bytes[position / 8] |= static_cast<uint8_t>(1u << (position % 8));
    }
  }
  // The word is stored low byte first. Its top two bits are the tier and the rest is the time, so
  // 0x4000 | 2000 means tier 1 with 2000.
  bytes[10] = static_cast<uint8_t>(word1);
  bytes[11] = static_cast<uint8_t>(word1 >> 8);
  bytes[16] = aux_type;
  bytes[17] = aux_value;
  bytes[18] = voltage;
  return bytes;
}

// Picks the bodies of one type in posting order. Packet must be trivially copyable, since it is
// filled from raw bytes, and its size has to match the body.
template <typename Packet>
std::vector<Packet> tk_data_of_type(const std::vector<std::vector<uint8_t>>& bodies, int32_t type) {
  std::vector<Packet> out;
  for (const auto& body : bodies) {
    int32_t body_type = 0;
    std::memcpy(&body_type, body.data(), sizeof body_type);
    if (body_type != type) continue;
    EXPECT_EQ(body.size(), sizeof(Packet));
    Packet packet;
    std::memcpy(&packet, body.data(), sizeof packet);
    out.push_back(packet);
  }
  return out;
}

// The planter control packets of one type posted since the last call; the others are dropped.
template <typename Packet>
std::vector<Packet> tk_data_planter_control(int32_t type) {
  std::vector<Packet> out;
  // A null pointer means the inbox is empty. Since the loop drains it completely, a second call
  // for another type finds nothing unless more has been posted in between.
  while (void* record = ThreadComm::planter_control_in_try_pop()) {
    int32_t record_type = 0;
    std::memcpy(&record_type, record, sizeof record_type);
    if (record_type == type) {
      Packet packet;
      std::memcpy(&packet, record, sizeof packet);
      out.push_back(packet);
    }
    // Every popped record is released exactly once, whether its type matched or not, and only
    // after its bytes were copied out.
    release_planter_control_packet(record);
  }
  return out;
}

// Drives TkSeedData alone, with no driver around it: the clock, the poster, the GUI and the
// switches that the services report are all members a test can set or read. Answers go in through
// calc, new_seed or data(), and results come out as DC packets, planter control packets, GUI
// packets, events and log lines.
class TkSeedDataTest : public BusTest {
 protected:
  TkSeedDataTest() {
    for (int i = 0; i < Comm::kTkConnectors; ++i) {
      // The name appears in the log lines that tests compare in full, such as the TK0 in the
      // short-data errors.
      connectors[static_cast<std::size_t>(i)] = std::make_unique<Comm::TkConnector>(hooks, i, "TK" + std::to_string(i));
    }
    map.row_count = 8;
    map.row_active.fill(1);
    // #1A serves rows 0 to 3 on channels 0 to 3, #2A rows 4 to 7; #1B and #2B are absent.
    serve(0, 0, 4);
    serve(2, 4, 4);
    // Only active connectors are waited for when a set of answers is gathered; left active, these
    // two would keep the packets that need all connectors from ever being posted.
    conn(1).periph.active = false;
    conn(3).periph.active = false;
    take_log_lines();
  }

  Comm::TkConnector& conn(int index) { return *connectors[static_cast<std::size_t>(index)]; }

  void serve(int index, int first_row, int rows) {
    for (int c = 0; c < rows; ++c) conn(index).channel_row[static_cast<std::size_t>(c)] = first_row + c;
  }

  // Builds the object on first use, so a test can set up options and connectors beforehand. Later
  // changes to mode, seed_demo or the switch byte still take effect, as the loops over cases rely
  // on, and the lambdas read their members anew at each call.
  Comm::TkSeedData& data() {
    if (!data_) {
      data_ = std::make_unique<Comm::TkSeedData>(
          Comm::TkSeedData::Services{
              .clock = clock,
              .poster = posted.poster(),
              .gui = &gui,
              .set_time_reference = [this](unsigned time, int64_t at) { time_references.emplace_back(time, at); },
              .row_module_source = [this] { return row_module_source; },
              .electric_drives = [this] { return electric_drives; },
              .ready_sent = [this] { return ready_sent; },
              .demo_rows = [this] { return std::span<const int32_t>(demo_rows); },
          },
          Comm::TkSeedData::DriverView{connectors, map, modes, mode, load_configs, seed_demo, virtual_incab_status});
    }
    return *data_;
  }

  // Connector index's answer arriving now.
  void calc(int index, TkCalcAnswer kind, const std::vector<uint8_t>& bytes) {
    // The receive time becomes the time stamp in the posted packets, so it has to follow the
    // manual clock and be set before the answer is handed over.
    conn(index).periph.receive_time_us = clock.monotonic_us();
    data().calc_data(conn(index), kind, bytes);
  }
  void new_seed(int index, const std::vector<uint8_t>& bytes) {
    conn(index).periph.receive_time_us = clock.monotonic_us();
    data().new_seed(conn(index), bytes);
  }

  // One gateway cycle of a connector: both calculation parts, data 2, RUM records, done.
  void gateway_cycle(int index) {
    // Done must come last, as it is what posts the cycle. Of the two RUM records only channel 0 is
    // valid, so a cycle yields row-unit data for one row.
    calc(index, TkCalcAnswer::Part1, tk_data_calc_answer(8));
    calc(index, TkCalcAnswer::Part2, tk_data_calc_answer(8));
    calc(index, TkCalcAnswer::Data2, tk_data_data2());
    calc(index, TkCalcAnswer::Rum, tk_data_rum({{0, 0xC0}, {1, 0x40}}));
    calc(index, TkCalcAnswer::Done, {});
  }

  ManualClock clock;
  PostedPackets posted;
  Comm::CommModes modes;
  Comm::TkRowMap map;
  int mode = Comm::kTkModeGateway;
  std::array<RowLoadConfig, Comm::kTkMapRows> load_configs{};
  bool seed_demo = true;
  uint8_t virtual_incab_status = 0;
  TkDataHooks hooks;
  std::array<std::unique_ptr<Comm::TkConnector>, Comm::kTkConnectors> connectors;
  TkDataGui gui;
  bool row_module_source = false;
  bool electric_drives = false;
  bool ready_sent = true;
  std::vector<int32_t> demo_rows;
  std::vector<std::pair<unsigned, int64_t>> time_references;
  // Seed and row-unit events depend on this option. It is on for the whole fixture, and a test
  // that wants it off overrides it in its own scope.
  ScopedOption companion{opt::send_companion_data, 1};
  ScopedOption force_map{opt::force_protobuf_field_map, 0};
  PublishedEvents<RowSeedDataEvent> seed_events{"tk-data-seed"};
  PublishedEvents<RowUnitDataEvent> unit_events{"tk-data-unit"};

 private:
  // Declared last and therefore destroyed first, while the connectors, map, clock and GUI it
  // refers to still exist.
  std::unique_ptr<Comm::TkSeedData> data_;
};

TEST_F(TkSeedDataTest, GatewayCyclePostsRowCalcAndRowUnitPerConnector) {
  // Only row 0 is calibrated, so the same raw average of 600 gives a load on row 0 and zero on row
  // 4.
  load_configs[0] = {.calibrated = true, .zero_offset = 100, .scale = 0.5f};
  gateway_cycle(0);
  const int64_t first_time = clock.monotonic_us();
  // The gap makes the two cycles distinguishable by time, so the first packet has to carry the
  // time of its own connector.
  clock.advance_us(5000);
  gateway_cycle(2);

  const auto bodies = posted.take_dc();
  const auto calcs = tk_data_of_type<ThreadComm::DcRowCalcPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_CALC);
  ASSERT_EQ(calcs.size(), 2u);  // one per connector's done
  const ThreadComm::DcRowCalcPacket& a = calcs[0];
  EXPECT_EQ(a.header.time, first_time);
  ThreadComm::DcTkRowCalcTimes times{};
  // The arrival times travel in the packet's reserved bytes, indexed by connector and not by row.
  // Index 2 is still zero in the first packet, because #2A had sent nothing when #1A finished.
  std::memcpy(&times, a.reserved, sizeof times);
  EXPECT_EQ(times.calc[0], first_time);
  EXPECT_EQ(times.data2[0], first_time);
  EXPECT_EQ(times.calc[2], 0);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    const auto r = static_cast<std::size_t>(row);
    EXPECT_EQ(a.entries[r][0], 10 + row);
    EXPECT_EQ(a.entries[r][7], 100 + row);
    EXPECT_EQ(a.block_counts[r], 0x0101 * (row + 1));
    // Row 2, for example, has the factor 3: 20 x 3 + 100 = 160.
    EXPECT_EQ(a.block_duration_ms[r], 20 * (row + 1) + 100);
  }
  EXPECT_EQ(a.entries[4][7], 0);  // #2A's rows are in its own packet
  EXPECT_EQ(calcs[1].entries[4][7], 100);
  // The second packet starts empty: the rows of #1A were already delivered and are not repeated.
  EXPECT_EQ(calcs[1].entries[0][7], 0);
  // Bit 0 is set only when new seeds are taken from the calculation data, which needs a row-status
  // answer first.
  EXPECT_EQ(a.tail[0], 0);

  const auto units = tk_data_of_type<ThreadComm::DcRowUnitPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].entries[0].row, 0);
  EXPECT_EQ(units[0].entries[0].reports, 0x62);  // bit 7 cleared
  EXPECT_EQ(int{units[0].entries[0].average_bits}, 600);
  EXPECT_EQ(units[0].entries[1].flags, 0);           // invalid record skipped
  EXPECT_FLOAT_EQ(units[0].average_lbs[0], 250.0f);  // (600 - 100) x 0.5
  EXPECT_EQ(units[1].entries[4].row, 4);
  EXPECT_FLOAT_EQ(units[1].average_lbs[4], 0.0f);  // uncalibrated

  const auto lift =
      tk_data_planter_control<ThreadComm::PlanterControlRowLiftPacket>(PLANTER_CONTROL_IN_ROW_LIFT_STATUS);
  // The lift status is drawn from the same RUM records as the row units, so it too comes once per
  // connector and covers only that connector's rows.
  ASSERT_EQ(lift.size(), 2u);
  EXPECT_EQ(lift[0].rows[0].type, 0);
  EXPECT_EQ(lift[0].rows[0].value, 51);
  EXPECT_EQ(lift[1].rows[4].value, 51);
  EXPECT_EQ(lift[1].rows[0].value, 0);

  const auto seeds = seed_events.take();
  ASSERT_EQ(seeds.size(), 2u);
  // The source index is the connector's index, so #2A reports as 2 although it is the second one
  // present.
  EXPECT_EQ(seeds[0].source_index(), 0u);
  EXPECT_EQ(seeds[1].source_index(), 2u);
  ASSERT_EQ(seeds[1].row_size(), 4);
  EXPECT_EQ(seeds[1].row(0).planter_row(), 4);
  EXPECT_EQ(seeds[1].row(0).seed_pulses(), 100u);
  EXPECT_EQ(seeds[1].row(0).skips_pct_x10(), 10u);
  EXPECT_EQ(seeds[1].row(0).spacing_sri_x10(), 20);
  EXPECT_EQ(seeds[1].row(0).skips(), 1u);
  EXPECT_EQ(seeds[1].row(0).new_seed_time_msec(), 120u);
  const auto unit_messages = unit_events.take();
  ASSERT_EQ(unit_messages.size(), 2u);  // one valid record per connector
  EXPECT_EQ(unit_messages[0].row(0).planter_row(), 0);
  EXPECT_FALSE(unit_messages[0].row(0).has_velocity_too_high_pct());  // 255: absent
  EXPECT_EQ(unit_messages[1].row(0).planter_row(), 4);
}

TEST_F(TkSeedDataTest, RowBusPostsAfterSixAnswersPerPresentConnector) {
  mode = Comm::kTkModeRowBus;
  // Six answers for connector 0 and five for connector 2. The twelfth, sent below, completes six
  // for each of the two present connectors; no done answer is involved in this mode.
  for (int answer = 0; answer < 11; ++answer) {
    calc(answer % 2 == 0 ? 0 : 2, TkCalcAnswer::Records, tk_data_calc_answer(16));
  }
  EXPECT_TRUE(
      tk_data_of_type<ThreadComm::DcRowCalcPacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_ROW_CALC).empty());
  calc(2, TkCalcAnswer::Records, tk_data_calc_answer(16));
  EXPECT_EQ(tk_data_of_type<ThreadComm::DcRowCalcPacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_ROW_CALC).size(),
            1u);

  // A slot beyond the rotation is refused.
  conn(0).periph.slot = 25;
  calc(0, TkCalcAnswer::Records, tk_data_calc_answer(16));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"tessik_conn TK: ERROR, exceeded bounds of cmd_rotation!!!!\n"});
}

TEST_F(TkSeedDataTest, ShortAndDamagedAnswersAreLoggedAndSkipped) {
  struct Case {
    TkCalcAnswer kind;
    std::size_t size;
    const char* line;
  };
  // The sizes sit just below what is accepted: 63 is one byte short of eight 8-byte records, and
  // 50 one short of the 51 bytes that calculation data 2 uses. A RUM answer instead has to be a
  // whole number of records.
  const std::vector<Case> cases = {
      {TkCalcAnswer::Part1, 63, "tessik_conn TK: TK0: Error, did not receive enough data for row calcs\n"},
      {TkCalcAnswer::Data2, 50, "tessik_conn TK: TK0: Error, did not receive enough data for row calc data2\n"},
      {TkCalcAnswer::Data2b, 88, "tessik_conn TK: TK0: Error, did not receive enough data for row calc data2b\n"},
      {TkCalcAnswer::Rum, 48, "tessik_conn TK: TK0: RUM data is not even multiple of RUM data size\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    calc(0, c.kind, std::vector<uint8_t>(c.size, 0xFF));
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
  }
  // Sixteen records asked but only 9 held: the 9 whole ones are taken, nothing is read past the end.
  calc(0, TkCalcAnswer::Records, tk_data_calc_answer(9));
  // Every length of every kind, filled with 0xFF, on both modes.
  for (int m : {Comm::kTkModeGateway, Comm::kTkModeRowBus}) {
    mode = m;
    for (TkCalcAnswer kind : {TkCalcAnswer::Records, TkCalcAnswer::Part1, TkCalcAnswer::Part2, TkCalcAnswer::Data2,
                              TkCalcAnswer::Data2b, TkCalcAnswer::Rum, TkCalcAnswer::Done}) {
      // Steps of 7 mostly miss the 8-byte record boundaries, so truncated records turn up in both
      // modes. Nothing is compared here; the loop passes by getting through every length.
      for (std::size_t size = 0; size <= 200; size += 7) calc(0, kind, std::vector<uint8_t>(size, 0xFF));
    }
  }
  // Tries every length across the new-seed and row-status minimums. The mode is still row bus,
  // left over from the loop above.
  for (std::size_t size = 0; size <= 40; ++size) {
    new_seed(0, std::vector<uint8_t>(size, 0xFF));
    data().row_status(conn(0), 0, std::vector<uint8_t>(size, 0xFF));
  }
  take_log_lines();
}

TEST_F(TkSeedDataTest, SourcesDecideWhatIsPostedAndPublished) {
  struct Case {
    const char* name;
    bool companion, row_modules, electric, legacy;
    bool calc_posted, unit_posted, events;
  };
  // The expectations follow three rules. Row calculations are posted unless electric drives are
  // on, row units unless the row modules deliver them, and the legacy demo overrides both. Events
  // need either the companion option or the row modules, which is why the third case publishes
  // with the option off.
  const std::vector<Case> cases = {
      {"defaults", true, false, false, false, true, true, true},
      {"events off, packets on", false, false, false, false, true, true, false},
      {"row modules deliver row units", false, true, false, false, true, false, true},
      {"electric drives: no row calc", true, false, true, false, false, true, true},
      {"legacy demo posts regardless", true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop, so every case sets its own value on top of the fixture's.
    ScopedOption companion_option(opt::send_companion_data, c.companion ? 1 : 0);
    row_module_source = c.row_modules;
    electric_drives = c.electric;
    modes.simulation_mode = c.legacy ? 1 : 0;
    conn(0).hardware_version = 60;  // current record layout in the legacy demo too
    gateway_cycle(0);
    const auto bodies = posted.take_dc();
    EXPECT_EQ(tk_data_of_type<ThreadComm::DcRowCalcPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_CALC).size(),
              c.calc_posted ? 1u : 0u);
    EXPECT_EQ(tk_data_of_type<ThreadComm::DcRowUnitPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA).size(),
              c.unit_posted ? 1u : 0u);
    EXPECT_EQ(
        tk_data_planter_control<ThreadComm::PlanterControlRowLiftPacket>(PLANTER_CONTROL_IN_ROW_LIFT_STATUS).empty(),
        !c.unit_posted);
    EXPECT_EQ(seed_events.take().size(), c.events ? 1u : 0u);
    EXPECT_EQ(unit_events.take().size(), c.events ? 1u : 0u);
  }
}

TEST_F(TkSeedDataTest, LegacyDemoOldConnectors) {
  modes.simulation_mode = 1;
  // Together with the simulation mode, this low hardware version selects the old record layouts;
  // at 60 the demo reads the current ones.
  conn(0).hardware_version = 49;
  std::vector<uint8_t> answer = tk_data_calc_answer(8);
  // Adding 2 before the division rounds to the nearest step; plain integer division would turn 23
  // into 4.
  answer[5] = 23;  // spacing in tenths: (23 + 2) / 5 = 5
  calc(0, TkCalcAnswer::Part1, answer);
  calc(0, TkCalcAnswer::Data2, {});  // may send none: no log
  // Old layout: valid bit in byte 1, average at 5-6.
  RecordBytes old(kTkRumRecordSize);
  // 0xC3 has bit 7 set, so the record is valid, and the flags are passed on whole. Byte 3 is the
  // velocity share. Read with the current layout, byte 4 would be zero and the record would be
  // skipped.
  old.u8(0, 2).u8(1, 0xC3).u16(5, 777).u8(3, 9);
  calc(0, TkCalcAnswer::Rum, old.bytes());
  calc(0, TkCalcAnswer::Done, {});
  EXPECT_TRUE(take_log_lines().empty());
  const auto bodies = posted.take_dc();
  const auto calcs = tk_data_of_type<ThreadComm::DcRowCalcPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_CALC);
  ASSERT_EQ(calcs.size(), 1u);
  EXPECT_EQ(calcs[0].entries[0][5], 5);
  // With calculation data 2 empty there is no offset or factor to compute from, and the duration
  // takes the fixed value 960.
  EXPECT_EQ(calcs[0].block_duration_ms[0], 960);
  const auto units = tk_data_of_type<ThreadComm::DcRowUnitPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].entries[2].row, 2);
  EXPECT_EQ(units[0].entries[2].flags, 0xC3);
  EXPECT_EQ(int{units[0].entries[2].average_bits}, 777);
  EXPECT_EQ(units[0].entries[2].velocity_pct, 9);
}

TEST_F(TkSeedDataTest, NewSeedsGatherOverPresentConnectors) {
  conn(0).hex_shaft_code.fill(1);
  const std::vector<uint32_t> counts_a = {1, 2, 3, 4};
  const std::vector<uint32_t> counts_b = {5, 6, 7, 8};
  new_seed(0, tk_data_new_seed(counts_a, 0x4000 | 2000));
  const int64_t first_time = clock.monotonic_us();
  // The two answers of #1A lie 100,000 microseconds apart, which is the 0.1 second expected for
  // its rows.
  clock.advance_us(100'000);
  new_seed(0, tk_data_new_seed(counts_a, 0x4000 | 2000));  // again before #2A: adds up
  EXPECT_TRUE(posted.take_dc().empty());
  // The last present connector reports, and only now is the packet posted. Rows 0 to 3 hold two
  // answers added up, 1 + 1 = 2 and 4 + 4 = 8, while rows 4 to 7 hold one.
  new_seed(2, tk_data_new_seed(counts_b, 0x8000 | 1400));

  const auto packets =
      tk_data_of_type<ThreadComm::DcTkNewSeedPacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_NEW_SEED);
  ASSERT_EQ(packets.size(), 1u);
  const ThreadComm::DcTkNewSeedPacket& p = packets[0];
  // The packet carries the time of the first answer gathered, not of the one that completed it.
  EXPECT_EQ(p.header.time, first_time);
  EXPECT_EQ(p.new_seeds[0], 2);
  EXPECT_EQ(p.new_seeds[3], 8);
  EXPECT_EQ(p.new_seeds[4], 5);
  EXPECT_FLOAT_EQ(p.seconds[0], 0.1f);
  EXPECT_EQ(p.shaft_word[0], 0x4000 | 2000);
  EXPECT_EQ(p.shaft_word[4], 0x8000 | 1400);
  EXPECT_EQ(p.highest_tier, 2);
  // This is the time at the highest tier, 1400 from #2A's tier 2; a mean over both connectors
  // would be 1700. The same value goes to the GUI, the time reference and planter control.
  EXPECT_EQ(p.average_time, 1400);
  EXPECT_EQ(p.flag, 1);
  ASSERT_EQ(gui.new_seeds.size(), 1u);
  EXPECT_EQ(gui.new_seeds[0].new_seeds[7], 8);
  EXPECT_EQ(gui.new_seeds[0].tier, 2);
  ASSERT_EQ(time_references.size(), 1u);
  EXPECT_EQ(time_references[0].first, 1400u);

  // Planter control marks the rows that counted seeds and takes the planting flag and spacing.
  const auto summaries =
      tk_data_planter_control<ThreadComm::PlanterControlNewSeedPacket>(PLANTER_CONTROL_IN_NEW_SEED_DATA);
  ASSERT_EQ(summaries.size(), 1u);
  // The time of the first answer is split into whole seconds and the remaining microseconds.
  EXPECT_EQ(summaries[0].seconds, static_cast<uint32_t>(first_time / 1'000'000));
  EXPECT_EQ(summaries[0].microseconds, static_cast<uint32_t>(first_time % 1'000'000));
  EXPECT_EQ(summaries[0].seed_count[0], 2);
  EXPECT_EQ(summaries[0].seed_count[3], 8);
  EXPECT_EQ(summaries[0].seed_count[4], 5);
  EXPECT_EQ(summaries[0].seed_count[8], 0);
  EXPECT_EQ(summaries[0].planting, 1);
  EXPECT_EQ(summaries[0].summary_value, 1400);
  EXPECT_EQ(summaries[0].summary_level, 2);

  // The accumulated new seeds go into the next calculation cycle; planter control 13 is not sent.
  gateway_cycle(0);
  const auto calcs =
      tk_data_of_type<ThreadComm::DcRowCalcPacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_ROW_CALC);
  ASSERT_EQ(calcs.size(), 1u);
  // Posting the new-seed packet did not use up these counts. They come from the new-seed answers:
  // calculation data 2 says 1 for channel 0 and 4 for channel 3, where 2 and 8 are expected.
  EXPECT_EQ(calcs[0].block_seeds[0], 2);
  EXPECT_EQ(calcs[0].block_seeds[3], 8);
  EXPECT_TRUE(
      tk_data_planter_control<ThreadComm::PlanterControlConnectorSeedsPacket>(PLANTER_CONTROL_IN_NEW_SEEDS).empty());
}

TEST_F(TkSeedDataTest, CalcDataSourceSendsNewSeedsToPlanterControl) {
  // A row-status answer carries singulation adjustments: new seeds now come from the calculation data.
  data().row_status(conn(0), 0, std::vector<uint8_t>(kTkRowStatusMinimum, 0));
  calc(0, TkCalcAnswer::Part1, tk_data_calc_answer(8));
  calc(0, TkCalcAnswer::Data2b, tk_data_data2(kTkCalcData2bMinimum));
  calc(0, TkCalcAnswer::Done, {});
  const auto calcs =
      tk_data_of_type<ThreadComm::DcRowCalcPacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_ROW_CALC);
  ASSERT_EQ(calcs.size(), 1u);
  EXPECT_EQ(calcs[0].tail[0] & 1, 1);
  // Data 2b yields no duration, although the helper filled in the same offset and factor; with
  // plain data 2, row 1 would show 140.
  EXPECT_EQ(calcs[0].block_duration_ms[1], 0);
  const auto seeds =
      tk_data_planter_control<ThreadComm::PlanterControlConnectorSeedsPacket>(PLANTER_CONTROL_IN_NEW_SEEDS);
  ASSERT_EQ(seeds.size(), 1u);
  // The counts are now the bytes from offset 32 of the calculation data, channel + 1: 1 for row 0
  // and 4 for row 3.
  EXPECT_EQ(seeds[0].new_seeds[0], 1);
  EXPECT_EQ(seeds[0].new_seeds[3], 4);
}

TEST_F(TkSeedDataTest, DemoClearsNewSeedsOfOffRows) {
  modes.simulation_mode = 1;
  const std::vector<uint32_t> counts = {3, 3, 3, 3};
  struct Case {
    const char* name;
    bool seed_demo;
    uint8_t switch_byte;
    std::vector<int32_t> table;
    uint8_t row0, row4;
    uint16_t word0;
  };
  // Switching the seed demo off clears every row and sets the shaft word to 10000. With it on,
  // each of the two table entries governs one half of the eight rows, and a row that is off gets
  // count and word 0. Bit 7 of the switch byte turns all rows off, the other bits have no effect,
  // and an empty table leaves the counts alone even with bit 7 set.
  const std::vector<Case> cases = {
      {"seed demo off", false, 0x00, {1, 1}, 0, 0, 10000},
      {"first half off", true, 0x00, {0, 1}, 0, 3, 0},
      {"switch bit 7: all off", true, 0x80, {1, 1}, 0, 0, 0},
      {"other switch bits", true, 0x7F, {1, 1}, 3, 3, 2000},
      {"empty table", true, 0x80, {}, 3, 3, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed_demo = c.seed_demo;
    virtual_incab_status = c.switch_byte;
    demo_rows = c.table;
    new_seed(0, tk_data_new_seed(counts, 2000));
    // The second connector's answer completes the set, so each case posts exactly one packet and
    // leaves nothing over for the next.
    new_seed(2, tk_data_new_seed(counts, 2000));
    const auto packets =
        tk_data_of_type<ThreadComm::DcTkNewSeedPacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_NEW_SEED);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].new_seeds[0], c.row0);
    EXPECT_EQ(packets[0].new_seeds[4], c.row4);
    EXPECT_EQ(packets[0].shaft_word[0], c.word0);
  }
}

TEST_F(TkSeedDataTest, RowStatusAndSingulation) {
  RecordBytes answer(kTkRowStatusMinimum);
  // The first word carries channel 0's adjustment in its low 14 bits; 0x1234 fits, so the mask
  // leaves it unchanged. The words at 14 and 16 hold one bit per channel: status for channel 1,
  // planting for channel 0.
  answer.u16(0, 0x1234 & 0x3FFF).u16(14, 0x0002).u16(16, 0x0001);
  auto row_status = [&](int index, int half) {
    conn(index).periph.receive_time_us = clock.monotonic_us();
    data().row_status(conn(index), half, answer.span());
  };
  row_status(0, 0);
  row_status(0, 1);
  // Both halves of one connector are not enough, because each half is gathered across all present
  // connectors.
  EXPECT_TRUE(posted.take_dc().empty());
  row_status(2, 0);
  auto bodies = posted.take_dc();
  const auto statuses =
      tk_data_of_type<ThreadComm::DcTkRowStatusPacket>(bodies, ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].status[0], 0x02);  // planting
  EXPECT_EQ(statuses[0].status[1], 0x10);  // status bit 4
  // Channel 0 of #2A is row 4, so it shows the same planting bit as row 0.
  EXPECT_EQ(statuses[0].status[4], 0x02);
  EXPECT_EQ(statuses[0].flags, 0x02);
  ASSERT_EQ(gui.statuses.size(), 1u);
  EXPECT_EQ(gui.statuses[0].planting[0], 1);
  EXPECT_EQ(gui.statuses[0].status[1], 2);
  EXPECT_TRUE(
      tk_data_of_type<ThreadComm::DcTkSingulationPacket>(bodies, ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA)
          .empty());
  row_status(2, 1);  // both halves of both connectors
  const auto sing = tk_data_of_type<ThreadComm::DcTkSingulationPacket>(posted.take_dc(),
                                                                       ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA);
  ASSERT_EQ(sing.size(), 1u);
  EXPECT_EQ(int{sing[0].adjustment[0]}, 0x1234);
  EXPECT_EQ(int{sing[0].adjustment[4]}, 0x1234);
}

TEST_F(TkSeedDataTest, VoltagesPostOnceASecondAndReachTheSeedMessage) {
  ScopedOption log(opt::d_tessikconn, 1);
  clock.set_monotonic_us(2'000'000);
  conn(0).periph.receive_time_us = clock.monotonic_us();
  // Auxiliary type 4 is a current, so this single call brings both a voltage of 12.5 and a current
  // of 1.7.
  data().voltage(conn(0), uint8_t{125}, 4, 17);
  auto voltages =
      tk_data_of_type<ThreadComm::DcTkVoltagePacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE);
  ASSERT_EQ(voltages.size(), 1u);
  EXPECT_EQ(voltages[0].voltage_valid[0], 1);
  EXPECT_EQ(voltages[0].voltage_x10[0], 125);
  EXPECT_EQ(voltages[0].current_x10[0], 17);
  EXPECT_EQ(voltages[0].voltage_valid[2], 0);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"tessik_conn TK Voltages: 125 (new), 0, 0, 0\n",
                                                        "tessik_conn TK Current: 17 (new), 0, 0, 0\n"}));

  clock.advance_us(500'000);
  data().voltage(conn(2), std::nullopt, 0, 118);  // no voltage byte: type 0 gives it
  EXPECT_TRUE(posted.take_dc().empty());
  // Now 1.1 seconds have passed since the last packet, and the next reading is posted. The 118
  // held back before is replaced by 119, not sent afterwards.
  clock.advance_us(600'000);
  data().voltage(conn(2), std::nullopt, 0, 119);
  voltages = tk_data_of_type<ThreadComm::DcTkVoltagePacket>(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE);
  ASSERT_EQ(voltages.size(), 1u);
  EXPECT_EQ(voltages[0].voltage_x10[2], 119);
  // Posting clears the valid marks: connector 0 has sent nothing new since the first packet, so
  // its reading is not repeated.
  EXPECT_EQ(voltages[0].voltage_valid[0], 0);
  take_log_lines();

  // The pending readings go into the connector's next seed message, once.
  gateway_cycle(0);
  gateway_cycle(0);
  const auto seeds = seed_events.take();
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_EQ(seeds[0].tessik_conn_status().tk_voltage_x10(), 125u);
  EXPECT_EQ(seeds[0].tessik_conn_status().tk_current_x10(), 17u);
  EXPECT_FALSE(seeds[1].has_tessik_conn_status());
}

TEST_F(TkSeedDataTest, PeakSpacingFromThePrimaryConnectorOnly) {
  // #1A is shaft 1's primary connector, #2A shaft 2's; #2A's first place is shaft 1 too.
  conn(0).shaft_list = {1, -1, -1};
  conn(2).shaft_list = {1, 2, -1};
  // Indexed by shaft number: shaft 1 belongs to connector 0, shaft 2 to connector 2, and -1 means
  // that no connector is primary.
  map.primary_connector = {-1, 0, 2, -1};
  clock.set_monotonic_us(5'000'000);
  // Types 6, 7 and 8 select places 0, 1 and 2 of the connector's shaft list. Type 6 of #2A is
  // therefore shaft 1, whose primary connector is #1A, and the value is not posted.
  data().peak_spacing(conn(2), 6, 40);  // not primary for shaft 1
  EXPECT_TRUE(posted.take_dc().empty());
  data().peak_spacing(conn(0), 6, 41);
  // Falls within the same second as the packet just posted, so it is held and goes out with the
  // next one below.
  data().peak_spacing(conn(2), 7, 42);  // primary for shaft 2, within the second
  auto peaks = tk_data_of_type<ThreadComm::DcTkPeakNominalSpacingPacket>(
      posted.take_dc(), ThreadComm::DC_PACKET_TYPE_TK_PEAK_NOMINAL_SPACING);
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].value[1], 41);
  clock.advance_us(1'000'000);
  data().peak_spacing(conn(0), 8, 99);  // an unused place: stored, not written
  data().peak_spacing(conn(0), 6, 43);
  peaks = tk_data_of_type<ThreadComm::DcTkPeakNominalSpacingPacket>(posted.take_dc(),
                                                                    ThreadComm::DC_PACKET_TYPE_TK_PEAK_NOMINAL_SPACING);
  // A single packet shows that the unused place caused no post of its own. It carries the new 43
  // together with the 42 held since the previous second.
  ASSERT_EQ(peaks.size(), 1u);
  EXPECT_EQ(peaks[0].value[1], 43);
  EXPECT_EQ(peaks[0].value[2], 42);

  ScopedOption log(opt::d_peak_nominal_spacing, 1);
  take_log_lines();
  // The 43 from before still occupies this place, so its arrival logs one line for each of the
  // four connectors, clears all places and then stores 44. The next call accordingly prints 44,
  // and the 99 is gone.
  data().peak_spacing(conn(0), 6, 44);  // the slot holds a value: all slots logged and cleared
  const auto lines = take_log_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "tessik_conn TK[0] Peak Tnominal:  [1(1) = 43]  [2(-1) = 0]  [3(-1) = 99]\n");
  data().peak_spacing(conn(0), 6, 45);
  EXPECT_EQ(take_log_lines()[0], "tessik_conn TK[0] Peak Tnominal:  [1(1) = 44]  [2(-1) = 0]  [3(-1) = 0]\n");
}

TEST_F(TkSeedDataTest, CalcDumpWithTheDebugSwitch) {
  ScopedOption log(opt::d_calcdata, 1);
  gateway_cycle(0);
  const auto lines = take_log_lines();
  ASSERT_GE(lines.size(), 8u);
  // The 120 is the duration 20 x 1 + 100, and the last four numbers are the nibbles of the counts
  // word 0x0101, lowest first.
  EXPECT_EQ(lines[0], "row[0]: 10 0 0 0 4 2  100 0 120  1 0 1 0\n");
  // Row 7 is served by #2A, which has sent nothing, so its line is printed with zeros.
  EXPECT_EQ(lines[7], "row[7]: 0 0 0 0 0 0  0 0 0  0 0 0 0\n");
  // rfind with position 0 matches only at the very start, so this checks the beginning of the line
  // and leaves the rest open. The 192 is the flags byte 0xC0.
  EXPECT_EQ(lines[8].rfind("RUM[0]: 1: 0 0 2: 192 0 255 0 0 3: 0 600", 0), 0u) << lines[8];
}

}  // namespace
