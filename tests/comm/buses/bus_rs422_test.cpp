// The RS-422 gateway bus: delivery by filter and by group, the gateway's
// start, the CAN budget and its round robin, and the replay-only drivers.
#include "comm/buses/bus_rs422.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "comm/drivers/driver.h"
#include "comm/framing/framing_bytes.h"
#include "comm/framing/incab_packet.h"
#include "comm/held_programming_lock.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/periph_stats.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using BusLines = std::vector<std::string>;

struct FilterSpec {
  uint32_t value;
  uint32_t mask;
};

class RecordingDriver : public Comm::Driver {
 public:
  RecordingDriver(int group, int sub, int first = -1, int last = -1, std::vector<FilterSpec> filters = {})
      : group_(group), sub_(sub), first_(first), last_(last), filters_(std::move(filters)) {}

  int get_write_data(std::span<uint8_t> packet) override {
    headers_seen.emplace_back(packet.begin(), packet.begin() + 8);
    if (outgoing.empty()) return 0;
    const WireBytes next = outgoing.front();
    outgoing.pop_front();
    return put_packet(packet, next);
  }
  void process_read_data(std::span<const uint8_t> packet) override { received.emplace_back(packet.begin(), packet.end()); }
  void set_periph_value(int, int) override {}
  void enable(int on) override { enables.push_back(on); }
  void reset() override {}
  int id_group() const override { return group_; }
  int id_sub() const override { return sub_; }
  bool is_ready() const override { return ready; }
  void handle_command(ThreadComm::CommInPacket&) override {}
  int first_address() const override { return first_; }
  int last_address() const override { return last_; }
  void register_filters(Comm::BusRs422& bus) override {
    for (const FilterSpec& filter : filters_) bus.add_filter(filter.value, filter.mask, *this);
  }
  void collect_periph_status(Comm::PeriphStats&) override { ++status_reports; }

  // Queues count packets of the id with data_length bytes each.
  void queue_packets(uint32_t id, int count, std::size_t data_length) {
    for (int i = 0; i < count; ++i) outgoing.push_back(incab_packet(id, WireBytes(data_length, static_cast<uint8_t>(i))));
  }

  std::vector<WireBytes> received;
  std::vector<int> enables;
  std::vector<WireBytes> headers_seen;
  std::deque<WireBytes> outgoing;
  bool ready = false;
  int status_reports = 0;

 private:
  int group_;
  int sub_;
  int first_;
  int last_;
  std::vector<FilterSpec> filters_;
};

class BusRs422Test : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  // Runs one frame over the packets queued on the source.
  int run_with(std::initializer_list<uint32_t> ids) {
    for (const uint32_t id : ids) source.queue(incab_packet(id, {1}));
    return bus.run_slot();
  }

  // The source addresses of the packets written, in order.
  std::vector<int> written_sources() const {
    std::vector<int> sources;
    for (const WireBytes& packet : source.writes()) sources.push_back(Comm::incab_src_addr(Comm::incab_id(packet)));
    return sources;
  }

  ScriptedSource source;
  Comm::CommModes modes;
  ManualClock clock;
  Comm::BusRs422 bus{source, modes, clock};
};

TEST_F(BusRs422Test, EachMatchingFilterDeliversThePacketOnce) {
  RecordingDriver twice(Comm::kIdGroupCan, -1, -1, -1, {{0xF020F2B9, 0xFFFFFFFF}, {0x0000F200, 0x0000FF00}});
  RecordingDriver once(Comm::kIdGroupCan, -1, -1, -1, {{0x00200000, 0x00FF0000}});
  RecordingDriver unattached(Comm::kIdGroupCan, -1);
  bus.attach(twice);
  bus.attach(once);
  bus.add_filter(0, 0, unattached);
  EXPECT_EQ(run_with({0xF020F2B9}), 1);
  EXPECT_EQ(twice.received.size(), 2u);
  EXPECT_EQ(once.received, std::vector<WireBytes>{incab_packet(0xF020F2B9, {1})});
  EXPECT_TRUE(unattached.received.empty());
  EXPECT_EQ(bus.take_delivered_count(), 3);
  EXPECT_EQ(bus.take_delivered_count(), 0);
}

TEST_F(BusRs422Test, UnfilteredPacketsAreRoutedByGroup) {
  struct Case {
    uint32_t id;
    bool omap;
    std::vector<const char*> receivers;
    int counted;
  };
  const Case cases[] = {
      {0x02000009, false, {"gateway"}, 1},
      {0x01000000, false, {"gateway"}, 0},
      {0x02000003, false, {"gateway"}, 0},
      {0x02000004, false, {"gateway"}, 0},
      {0x02000006, false, {"gateway"}, 0},
      {0x02000007, false, {"gateway"}, 0},
      {0x020000FE, false, {"gateway"}, 0},
      {0x01000000, true, {"gateway"}, 1},
      {0x10000080, false, {"tk"}, 1},
      {0x11000080, false, {"nbm"}, 1},
      {0x10000012, false, {"tk"}, 0},
      {0x12000080, false, {}, 0},
      {0xF025F2B9, false, {"low can"}, 1},
      {0xF035F2B9, false, {"high can"}, 1},
      {0xF003F2B9, false, {"low can"}, 0},
      {0xF00DF2B9, false, {"low can"}, 0},
      {0xF050F2B9, false, {}, 0},
      {0xF050EA21, false, {"low can", "high can"}, 2},
      {0x32000000, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id << (c.omap ? " omap" : ""));
    ScriptedSource packets;
    Comm::CommModes case_modes;
    case_modes.omap = c.omap;
    Comm::BusRs422 case_bus(packets, case_modes, clock);
    RecordingDriver gateway(Comm::kIdGroupGateway, -1);
    RecordingDriver second_gateway(Comm::kIdGroupGateway, -1);
    RecordingDriver tk(Comm::kIdGroupRs485, 0);
    RecordingDriver nbm(Comm::kIdGroupRs485, 1);
    RecordingDriver low_can(Comm::kIdGroupCan, -1, 0x00, 0x2F);
    RecordingDriver high_can(Comm::kIdGroupCan, -1, 0x30, 0x3F);
    const std::pair<const char*, RecordingDriver*> drivers[] = {{"gateway", &gateway}, {"second gateway", &second_gateway},
                                                                {"tk", &tk},           {"nbm", &nbm},
                                                                {"low can", &low_can}, {"high can", &high_can}};
    for (const auto& [name, driver] : drivers) case_bus.attach(*driver);
    packets.queue(incab_packet(c.id, {1}));
    case_bus.run_slot();
    std::vector<const char*> receivers;
    for (const auto& [name, driver] : drivers) {
      if (!driver->received.empty()) receivers.push_back(name);
    }
    EXPECT_EQ(std::vector<std::string>(receivers.begin(), receivers.end()),
              std::vector<std::string>(c.receivers.begin(), c.receivers.end()));
    EXPECT_EQ(case_bus.take_delivered_count(), c.counted);
  }
}

TEST_F(BusRs422Test, PacketsNobodyTakesAreLoggedWithTheSwitchUnlessPgn18) {
  run_with({0x12000080});
  EXPECT_TRUE(take_log_lines().empty());
  ScopedOption unhandled(opt::d_unhandled_packets, 1);
  run_with({0x12340080, 0x12000012});
  EXPECT_EQ(take_log_lines(),
            BusLines{"BusRs422: warning, did not find a periph for pgn=0x80, group=1, sub=2, src_addr=52\n"});
}

TEST_F(BusRs422Test, DriversStartWhenTheGatewayReportsReady) {
  RecordingDriver gateway(Comm::kIdGroupGateway, -1);
  RecordingDriver tk(Comm::kIdGroupRs485, 0);
  bus.attach(gateway);
  bus.attach(tk);
  bus.set_gateway(&gateway);
  bus.enable();
  EXPECT_EQ(gateway.enables, (std::vector<int>{0, 1}));
  EXPECT_EQ(tk.enables, std::vector<int>{0});
  bus.run_slot();
  EXPECT_EQ(tk.enables, std::vector<int>{0});
  gateway.ready = true;
  bus.run_slot();
  bus.run_slot();
  EXPECT_TRUE(bus.gateway_ready());
  EXPECT_EQ(gateway.enables, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(tk.enables, (std::vector<int>{0, 1}));
  EXPECT_EQ(take_log_lines(), BusLines{"Gateway is ready, enable drivers\n"});
  bus.enable();
  EXPECT_FALSE(bus.gateway_ready());
  EXPECT_EQ(tk.enables, (std::vector<int>{0, 1, 0}));
}

TEST_F(BusRs422Test, WithoutAGatewayDriverNoDriverIsStarted) {
  RecordingDriver tk(Comm::kIdGroupRs485, 0);
  bus.attach(tk);
  bus.enable();
  bus.run_slot();
  EXPECT_EQ(tk.enables, std::vector<int>{0});
  EXPECT_FALSE(bus.gateway_ready());
}

TEST_F(BusRs422Test, CanFramesWrittenStopAtTheFrameBudget) {
  struct Case {
    const char* name;
    uint32_t id;
    std::size_t data_length;
    bool programming;
    bool unthrottled;
    std::size_t written;
  };
  const Case cases[] = {
      {"8 bytes, one CAN frame each", 0xF020F2B9, 8, false, false, 40},
      {"20 bytes, three CAN frames each", 0xF020F2B9, 20, false, false, 14},
      {"programming: 10 ms frames", 0xF020F2B9, 8, true, false, 10},
      {"throttling off", 0xF020F2B9, 20, false, true, 60},
      {"no CAN frames outside group 15", 0x02000009, 8, false, false, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource sink;
    Comm::BusRs422 case_bus(sink, modes, clock);
    ScopedOption throttling(opt::disable_can_throttling, c.unthrottled ? 1 : 0);
    std::optional<HeldProgrammingLock> lock;
    if (c.programming) lock.emplace();
    EXPECT_EQ(case_bus.frame_length_ms(), c.programming ? 10 : 40);
    RecordingDriver talker(Comm::kIdGroupCan, -1);
    talker.queue_packets(c.id, 60, c.data_length);
    case_bus.attach(talker);
    EXPECT_EQ(case_bus.run_slot(), 0);
    EXPECT_EQ(sink.writes().size(), c.written);
  }
}

TEST_F(BusRs422Test, AfterTheLimitTheNextFrameStartsTwoDriversOn) {
  ScopedOption can_log(opt::d_can, 1);
  RecordingDriver first(Comm::kIdGroupCan, -1), second(Comm::kIdGroupCan, -1), third(Comm::kIdGroupCan, -1);
  first.queue_packets(0xF001F2B9, 100, 8);
  second.queue_packets(0xF002F2B9, 100, 8);
  third.queue_packets(0xF003F2B9, 100, 8);
  for (RecordingDriver* driver : {&first, &second, &third}) bus.attach(*driver);
  bus.run_slot();
  EXPECT_EQ(written_sources(), std::vector<int>(40, 1));
  bus.run_slot();
  EXPECT_EQ(written_sources()[40], 3);
  EXPECT_EQ(take_log_lines(), (BusLines{"Reached CAN TX Buffer limit of 40\n", "InCab CAN TX limit count reached 1 times\n",
                                        "Reached CAN TX Buffer limit of 40\n"}));
  clock.advance_us(30'000'001);
  bus.run_slot();
  EXPECT_EQ(take_log_lines(), (BusLines{"Reached CAN TX Buffer limit of 40\n", "InCab CAN TX limit count reached 3 times\n"}));
}

TEST_F(BusRs422Test, DriversAreAskedUntilTheyHaveNothingAndAlwaysSeeAZeroHeader) {
  RecordingDriver gateway(Comm::kIdGroupGateway, -1), tk(Comm::kIdGroupRs485, 0);
  gateway.queue_packets(0x02000009, 3, 4);
  tk.queue_packets(0x10000080, 2, 4);
  bus.attach(gateway);
  bus.attach(tk);
  bus.run_slot();
  EXPECT_EQ(source.writes().size(), 5u);
  EXPECT_EQ(gateway.headers_seen.size(), 4u);
  EXPECT_EQ(tk.headers_seen.size(), 3u);
  for (const auto* driver : {&gateway, &tk}) {
    for (const WireBytes& header : driver->headers_seen) EXPECT_EQ(header, WireBytes(8, 0));
  }
}

TEST_F(BusRs422Test, WithoutDriversAFrameOnlyCountsThePacketsRead) {
  EXPECT_EQ(run_with({0x02000003, 0xF020F2B9, 0x10000080}), 3);
  EXPECT_TRUE(source.writes().empty());
  EXPECT_FALSE(bus.detect());
  source.queue(incab_packet(0x02000003, {}));
  EXPECT_TRUE(bus.detect());
}

TEST_F(BusRs422Test, RowBusDriversInOmapServeOnlyTheReplayOfASimulationFile) {
  modes.omap = true;
  RecordingDriver tk(Comm::kIdGroupRs485, 0, -1, -1, {{0x10000000, 0xF0000000}});
  RecordingDriver gateway(Comm::kIdGroupGateway, -1);
  tk.queue_packets(0x10000080, 1, 1);
  bus.attach(tk);
  bus.attach(gateway);
  bus.set_gateway(&gateway);
  bus.enable();
  run_with({0x10000080});
  Comm::PeriphStats stats;
  bus.collect_statistics(stats);
  EXPECT_TRUE(tk.received.empty());
  EXPECT_TRUE(tk.enables.empty());
  EXPECT_TRUE(tk.headers_seen.empty());
  EXPECT_EQ(tk.status_reports, 0);
  EXPECT_EQ(gateway.status_reports, 1);
  modes.simulation_mode = 1;
  modes.simulation_file = true;
  run_with({0x10000080});
  bus.collect_statistics(stats);
  EXPECT_EQ(tk.received.size(), 1u);
  EXPECT_EQ(source.writes().size(), 1u);
  EXPECT_EQ(tk.status_reports, 1);
}

TEST_F(BusRs422Test, DumpOptionsLogPacketsBothWaysAndDirectSendsCountTowardTheBudget) {
  ScopedOption all(opt::d_packet_all, 1);
  RecordingDriver talker(Comm::kIdGroupCan, -1);
  talker.queue_packets(0xF020F2B9, 1, 1);
  bus.attach(talker);
  for (int i = 0; i < 40; ++i) bus.send_direct(incab_packet(0xF0200021, {2}));
  run_with({0x1000009D});
  EXPECT_EQ(source.writes().size(), 40u);
  const BusLines lines = take_log_lines();
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0], "DU -> InCab: InCabPacket: data_len =  1, message_type = 0xf0200021, INCAB_PGN_CAN_RESET_PERIPHERAL "
                      "{ 02 }\n");
  EXPECT_EQ(lines[40], "InCab -> DU: InCabPacket: data_len =  1, message_type = 0x1000009d, "
                       "INCAB_PGN_485_TK_SEND_GM_FIRMWARE { 01 }\n");
  EXPECT_EQ(lines[41], "InCab CAN TX limit count reached 1 times\n");
}

}  // namespace
