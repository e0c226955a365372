// The RS-485 row bus over scripted channel sources and a manual clock:
// the request frame, responses handed over, partial frames carried to the
// next frame, retries in the same slot, give-ups, the demo modes, frame
// length, the slot cycle and the log texts.
#include "comm/buses/bus_rs485.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "comm/buses/rs485_response.h"
#include "comm/drivers/driver.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_registry.h"
#include "comm/rs485_test_support.h"
#include "comm/sources/data_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "util/hex_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int64_t kFrameUs = 40'000;
constexpr int kSlot = 1;

class Rs485ScriptedSource : public Comm::DataSource {
 public:
  int read(std::span<uint8_t> buffer) override {
    ++read_calls;
    if (reads.empty()) return 0;
    const Bytes bytes = reads.front();
    reads.pop_front();
    const std::size_t count = std::min(bytes.size(), buffer.size());
    std::copy_n(bytes.begin(), count, buffer.begin());
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override {
    writes.emplace_back(bytes.begin(), bytes.end());
    return static_cast<int>(bytes.size());
  }

  std::deque<Bytes> reads;
  std::vector<Bytes> writes;
  int read_calls = 0;
};

class EnableRecorder : public Comm::Driver {
 public:
  int get_write_data(std::span<uint8_t>) override { return 0; }
  void process_read_data(std::span<const uint8_t>) override {}
  void set_periph_value(int, int) override {}
  void enable(int on) override { enables.push_back(on); }
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupRs485; }
  int id_sub() const override { return 0; }
  bool is_ready() const override { return false; }
  void handle_command(ThreadComm::CommInPacket&) override {}

  std::vector<int> enables;
};

std::vector<std::string> lines_containing(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

// Both periphs sit in slot 1, A on channel 0 and B on channel 1; whichever
// mode discovery picks registers the periphs the test chose.
class BusRs485Test : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  void use(Comm::rs485_periph& periph, int channel, int slot = kSlot) {
    registrations_.push_back({&periph, channel, slot});
  }

  // Runs one frame a frame length after the previous one.
  int frame() {
    clock.advance_us(kFrameUs);
    return bus.run_slot();
  }

  uint8_t address_a() const { return static_cast<uint8_t>(tk_a.address); }

  ManualClock clock;
  Comm::CommModes modes;
  Comm::Rs485Registry registry{modes,
                               clock,
                               {.tessik_conn = [this] { return register_all(); },
                                .kv = {},
                                .ls = {},
                                .cx = [this] { return register_all(); },
                                .fatal = {}}};
  Rs485ScriptedSource source_a, source_b;
  Comm::BusRs485 bus{registry, source_a, source_b, modes, clock};
  RecordingHooks hooks_a, hooks_b;
  Comm::rs485_periph tk_a{hooks_a, "TK #1A", 0x1F3, Comm::PERIPH_TYPE_TK, 0};
  Comm::rs485_periph tk_b{hooks_b, "TK #1B", 0x2F, Comm::PERIPH_TYPE_TK, 1};

 private:
  struct Registration {
    Comm::rs485_periph* periph;
    int channel;
    int slot;
  };

  bool register_all() {
    for (const Registration& r : registrations_) {
      const int slots[] = {r.slot};
      registry.add_rs485_periph(*r.periph, r.channel, slots);
    }
    return true;
  }

  std::vector<Registration> registrations_;
};

TEST_F(BusRs485Test, SendsTheRequestFrameInItsSlot) {
  use(tk_a, 0);
  hooks_a.commands = {{Comm::PERIPH_CMD_RESET, 1, 0, 0, 0}, {Comm::TK_CMD_GET_CALC_DATA, 0, 0, 0, 0}};
  hooks_a.request_data = {9, 8, 7};
  hooks_a.timeout_s = 0;
  bus.run_slot();
  EXPECT_EQ(bus.current_slot(), kSlot);
  ASSERT_EQ(source_a.writes.size(), 1u);
  Bytes expected = {0xD4, 0xF3, 0x01, 8, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const uint16_t crc = crc16_ccitt(std::span(expected).subspan(1));
  expected.insert(expected.end(), {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8), 9, 8, 7});
  EXPECT_EQ(source_a.writes[0], expected);
  EXPECT_TRUE(tk_a.awaiting_response);
  EXPECT_EQ(tk_a.send_count, 1);
  EXPECT_EQ(tk_a.timeout_s, 1);
  EXPECT_EQ(tk_a.reply_buckets[1], Comm::TK_CMD_GET_CALC_DATA);
  EXPECT_TRUE(source_b.writes.empty());
}

TEST_F(BusRs485Test, GoodResponseIsHandedOverAndTheSlotAdvances) {
  use(tk_a, 0);
  bus.run_slot();
  const Bytes response = rs485_response_frame(address_a(), {1, 2, 3});
  source_a.reads.push_back(response);
  EXPECT_EQ(frame(), 1);
  ASSERT_EQ(hooks_a.responses.size(), 1u);
  EXPECT_TRUE(std::equal(response.begin(), response.end(), hooks_a.responses[0].begin()));
  EXPECT_TRUE(tk_a.responded);
  EXPECT_FALSE(tk_a.awaiting_response);
  EXPECT_EQ(bus.current_slot(), kSlot + 1);
  EXPECT_EQ(tk_a.slot, kSlot + 1);
  EXPECT_EQ(bus.take_received_count(), 1);
  EXPECT_EQ(bus.take_received_count(), 0);

  Comm::PeriphStats stats;
  bus.collect_statistics(stats);
  ASSERT_EQ(stats.rs485_count(), 1);
  const Comm::Rs485PeriphCounters counters = Comm::read_rs485_counters(stats.rs485_records());
  EXPECT_EQ(counters.tx, 1u);
  EXPECT_EQ(counters.rx, 1u);
  EXPECT_EQ(counters.error + counters.multislot + counters.noresponse, 0u);
}

TEST_F(BusRs485Test, DetectAnswersWhetherAResponseWasHandedOver) {
  use(tk_a, 0);
  EXPECT_FALSE(bus.detect());
  source_a.reads.push_back(rs485_response_frame(address_a()));
  clock.advance_us(kFrameUs);
  EXPECT_TRUE(bus.detect());
}

TEST_F(BusRs485Test, PartialFrameIsCompletedByTheNextReadWithoutAResend) {
  use(tk_a, 0);
  bus.run_slot();
  const Bytes response = rs485_response_frame(address_a(), {1, 2, 3}, {4, 5});
  source_a.reads.push_back(Bytes(response.begin(), response.begin() + 20));
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(
      take_log_lines(),
      std::vector<std::string>{"RS485 ERROR: TK #1A partial packet (not enough data for crc1), received 20 bytes\n"});
  EXPECT_EQ(source_a.writes.size(), 1u);
  EXPECT_EQ(bus.current_slot(), kSlot);
  source_a.reads.push_back(Bytes(response.begin() + 20, response.end()));
  EXPECT_EQ(frame(), 1);
  ASSERT_EQ(hooks_a.responses.size(), 1u);
  EXPECT_TRUE(std::equal(response.begin(), response.end(), hooks_a.responses[0].begin()));
  EXPECT_EQ(source_a.writes.size(), 1u);
  EXPECT_EQ(bus.current_slot(), kSlot + 1);
}

TEST_F(BusRs485Test, FailingRequestIsResentInTheSameSlotUntilItsTimeOut) {
  use(tk_a, 0);
  bus.run_slot();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(bus.current_slot(), kSlot) << attempt;
    ASSERT_EQ(source_a.writes.size(), static_cast<std::size_t>(attempt + 1));
    EXPECT_EQ(source_a.writes.back(), source_a.writes.front());
    EXPECT_EQ(tk_a.error_count, attempt);
  }
  EXPECT_TRUE(hooks_a.errors.empty());
  EXPECT_EQ(hooks_a.request_calls, 1);
  clock.advance_us(1'000'000);
  frame();
  EXPECT_EQ(hooks_a.errors, std::vector<int>{Comm::RS485_ERROR_TIMEOUT});
  EXPECT_FALSE(tk_a.active);
  EXPECT_FALSE(tk_a.awaiting_response);
  EXPECT_EQ(bus.current_slot(), kSlot + 1);
  EXPECT_EQ(source_a.writes.size(), 4u);
}

TEST_F(BusRs485Test, ErrorCountAndTimeOutTogetherGiveUpOnce) {
  use(tk_a, 0);
  bus.run_slot();
  tk_a.error_count = Comm::BusRs485::kMaxErrorCount;
  clock.advance_us(2'000'000);
  take_log_lines();
  frame();
  EXPECT_EQ(hooks_a.errors, std::vector<int>{Comm::RS485_ERROR_TIMEOUT});
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(lines_containing(lines, "WARNING, error count exceeded 100, timeout should have caught this\n").size(), 1u);
  EXPECT_EQ(lines_containing(lines, "Shutting down TK #1A as it is not repsonding due to error count\n").size(), 1u);
  EXPECT_EQ(lines_containing(lines, "packet start time = ").size(), 1u);
  EXPECT_EQ(lines_containing(lines, "current time = ").size(), 1u);
}

TEST_F(BusRs485Test, ClockGoingBackGivesUpWithAWarning) {
  use(tk_a, 0);
  bus.run_slot();
  clock.advance_us(-500'000 - kFrameUs);
  take_log_lines();
  frame();
  EXPECT_EQ(lines_containing(take_log_lines(), "WARNING, negative elapsed time"),
            std::vector<std::string>{"WARNING, negative elapsed time -0.500000\n\n"});
  EXPECT_EQ(hooks_a.errors, std::vector<int>{Comm::RS485_ERROR_TIMEOUT});
}

TEST_F(BusRs485Test, AFailingPeriphOnTheOtherChannelHoldsTheSlotAndAloneResends) {
  use(tk_a, 0);
  use(tk_b, 1);
  bus.run_slot();
  source_a.reads.push_back(rs485_response_frame(address_a()));
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(bus.current_slot(), kSlot);
  EXPECT_EQ(source_a.writes.size(), 1u);
  EXPECT_EQ(source_b.writes.size(), 2u);
  source_b.reads.push_back(rs485_response_frame(static_cast<uint8_t>(tk_b.address)));
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(bus.current_slot(), kSlot + 1);
  EXPECT_EQ(hooks_a.responses.size(), 1u);
  EXPECT_EQ(hooks_b.responses.size(), 1u);
}

struct LogCase {
  std::string name;
  Bytes response;
  bool verbose;
  std::vector<std::string> lines;
};

class BusRs485LogTest : public BusRs485Test, public ::testing::WithParamInterface<LogCase> {};

TEST_P(BusRs485LogTest, LogsWhatFailed) {
  const LogCase& c = GetParam();
  ScopedOption verbose(opt::d_rs485, c.verbose ? 1 : 0);
  tk_a.address = 0x21;
  use(tk_a, 0);
  bus.run_slot();
  take_log_lines();
  source_a.reads.push_back(c.response);
  frame();
  EXPECT_EQ(take_log_lines(), c.lines);
  EXPECT_EQ(bus.current_slot(), kSlot);
  EXPECT_TRUE(tk_a.awaiting_response);
}

Bytes changed(Bytes bytes, std::size_t index, uint8_t value) {
  bytes.at(index) = value;
  return bytes;
}

const Bytes kFrame = rs485_response_frame(0x21, {1, 2, 3}, {4, 5});
const Bytes kHeaderOnly = rs485_response_frame(0x21);

std::string crc_text(const Bytes& data) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", crc16_ccitt(data));
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BusRs485LogTest,
    ::testing::Values(
        LogCase{"start_byte",
                {0x01, 0x02},
                false,
                {"RS485 ERROR: TK #1A: start byte of response packet not found, received 2 bytes\n"}},
        LogCase{"start_byte_verbose",
                {0x01, 0x02},
                true,
                {"RS485 ERROR: TK #1A: start byte of response packet not found, received 2 bytes, { 01 02  }\n"}},
        LogCase{"crc1",
                changed(kHeaderOnly, 3, 0),
                false,
                {"RS485 ERROR: crc1 error in response packet, received 26 bytes\n"}},
        LogCase{"crc1_verbose",
                changed(kHeaderOnly, 3, 0),
                true,
                {"RS485 ERROR: crc1 error in response packet, received 26 bytes { " +
                 hex_dump_block(changed(kHeaderOnly, 3, 0)) + " }\n"}},
        LogCase{"partial_packet",
                Bytes(kFrame.begin(), kFrame.begin() + 30),
                false,
                {"RS485 ERROR: TK #1A partial packet (not enough data for packet), received 30 bytes, expected 35\n"}},
        LogCase{"wrong_tk", rs485_response_frame(0x22), false, {"RS485 ERROR: received packet from wrong TK\n"}},
        LogCase{"data2_len",
                rs485_response_frame(0x21, Bytes(145, 1)),
                false,
                {"RS485 ERROR: data2_len of 145 is out of bounds\n"}},
        LogCase{"data3_len",
                rs485_response_frame(0x21, {}, Bytes(79, 1)),
                false,
                {"RS485 ERROR: data3_len of 79 is out of bounds\n"}},
        LogCase{"both_data_crcs",
                changed(changed(kFrame, 26, 9), 31, 9),
                false,
                {"RS485 ERROR: crc2 error in response packet, calc = " + crc_text({9, 2, 3}) +
                     ", expected = " + crc_text({1, 2, 3}) + ", received 35 bytes\n",
                 "RS485 ERROR: crc3 error in response packet, calc = " + crc_text({9, 5}) +
                     ", expected = " + crc_text({4, 5}) + ", received 35 bytes\n"}}),
    [](const ::testing::TestParamInfo<LogCase>& param_info) { return param_info.param.name; });

TEST_F(BusRs485Test, BothDataCrcsFailingAreOneAttemptWithTwoEvents) {
  use(tk_a, 0);
  bus.run_slot();
  const Bytes response = rs485_response_frame(address_a(), {1, 2, 3}, {4, 5});
  source_a.reads.push_back(changed(changed(response, 26, 9), 31, 9));
  frame();
  EXPECT_EQ(tk_a.error_count, 1);
  Comm::PeriphStats stats;
  bus.collect_statistics(stats);
  EXPECT_EQ(Comm::read_rs485_counters(stats.rs485_records()).error, 2u);
}

TEST_F(BusRs485Test, PacketLogShowsReadsSendsAndSlots) {
  ScopedOption packets(opt::d_rs485_packet, 1);
  use(tk_a, 0);
  hooks_a.request_data = {0xAB};
  bus.run_slot();
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("**** Slot = 1, Timestamp = 1.000s, slot duration = 0.000s\n", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("rs485 chan 0, periph TK #1A, send 21 { d4 f3 01 00 ", 0), 0u) << lines[1];
  source_a.reads.push_back({0x05});
  frame();
  EXPECT_EQ(lines_containing(take_log_lines(), "read:"),
            std::vector<std::string>{"rs485 chan 0, periph: TK #1A, read: 1 { 05  }\n"});
}

TEST_F(BusRs485Test, LongSlotIsLoggedUnderTheRs485Switch) {
  ScopedOption verbose(opt::d_rs485, 1);
  bus.run_slot();
  clock.advance_us(200'000);
  bus.run_slot();
  EXPECT_TRUE(lines_containing(take_log_lines(), "long slot").empty());
  clock.advance_us(250'000);
  bus.run_slot();
  EXPECT_EQ(lines_containing(take_log_lines(), "long slot"),
            std::vector<std::string>{"Warning, long slot time: 0.250s\n"});
}

TEST_F(BusRs485Test, LegacyDemoUsesTheSimulationHooksWithoutHeaderChecks) {
  modes.simulation_mode = 1;
  use(tk_a, 0);
  hooks_a.sim = true;
  bus.run_slot();
  ASSERT_EQ(hooks_a.sim_writes.size(), 1u);
  EXPECT_EQ(hooks_a.sim_writes[0].size(), 20u);
  hooks_a.sim_replies.push_back(changed(rs485_response_frame(0x55), 24, 0));
  EXPECT_EQ(frame(), 1);
  EXPECT_EQ(hooks_a.responses.size(), 1u);
  EXPECT_EQ(source_a.read_calls, 0);
  EXPECT_TRUE(source_a.writes.empty());
}

TEST_F(BusRs485Test, LegacyDemoWithoutSimulationHooksHearsNothing) {
  modes.simulation_mode = 1;
  use(tk_a, 0);
  bus.run_slot();
  EXPECT_EQ(tk_a.send_count, 1);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(tk_a.error_count, 1);
  EXPECT_EQ(source_a.read_calls, 0);
  EXPECT_TRUE(source_a.writes.empty());
}

TEST_F(BusRs485Test, FileDemoNeitherReadsNorWritesNorRecords) {
  modes.simulation_mode = 1;
  modes.simulation_file = true;
  use(tk_a, 0);
  source_a.reads.push_back(rs485_response_frame(address_a()));
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(hooks_a.request_calls, 1);
  EXPECT_TRUE(tk_a.awaiting_response);
  EXPECT_EQ(tk_a.send_count, 0);
  EXPECT_EQ(tk_a.error_count, 0);
  EXPECT_EQ(source_a.read_calls, 0);
  EXPECT_TRUE(source_a.writes.empty());
  Comm::PeriphStats stats;
  bus.collect_statistics(stats);
  const Comm::Rs485PeriphCounters counters = Comm::read_rs485_counters(stats.rs485_records());
  EXPECT_EQ(counters.tx + counters.rx + counters.error + counters.multislot + counters.noresponse, 0u);
}

TEST_F(BusRs485Test, FrameLengthIsTheLongestActivePeriphsElseTheOption) {
  EXPECT_EQ(bus.frame_length_ms(), 40);
  ScopedOption option(opt::frame_len_ms, 55);
  EXPECT_EQ(bus.frame_length_ms(), 55);
  use(tk_a, 0);
  use(tk_b, 1, 4);
  bus.run_slot();
  EXPECT_EQ(bus.frame_length_ms(), 55);
  tk_a.frame_length_ms = 90;
  tk_b.frame_length_ms = 120;
  tk_b.active = false;
  EXPECT_EQ(bus.frame_length_ms(), 90);
}

TEST_F(BusRs485Test, RestartedCycleSkipsSlotZeroOnce) {
  modes.simulation_mode = 1;
  use(tk_a, 0, 0);
  bus.run_slot();
  bus.restart_cycle();
  EXPECT_EQ(bus.current_slot(), 25);
  const int requests = hooks_a.request_calls;
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(bus.current_slot(), 1);
  EXPECT_EQ(hooks_a.request_calls, requests);
}

TEST_F(BusRs485Test, SimulationSlotCountBelowOneIsRefused) {
  modes.simulation_mode = 1;
  EXPECT_FALSE(bus.set_sim_slot_count(0));
  EXPECT_FALSE(bus.set_sim_slot_count(-3));
  EXPECT_TRUE(bus.set_sim_slot_count(3));
  std::vector<int> slots;
  for (int i = 0; i < 4; ++i) {
    bus.run_slot();
    slots.push_back(bus.current_slot());
  }
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(BusRs485Test, SlotCountBelowOneKeepsTheBusOnSlotZero) {
  ScopedOption slots(opt::slot_count, 0);
  use(tk_a, 0, 0);
  bus.run_slot();
  EXPECT_EQ(bus.current_slot(), 0);
  EXPECT_EQ(source_a.writes.size(), 1u);
}

TEST_F(BusRs485Test, EnableEnablesTheDriversAndEmptiesTheRegistry) {
  use(tk_a, 0);
  bus.run_slot();
  ASSERT_FALSE(registry.periphs().empty());
  EnableRecorder driver;
  bus.attach(driver);
  bus.enable();
  EXPECT_EQ(driver.enables, std::vector<int>{1});
  EXPECT_TRUE(registry.periphs().empty());
  EXPECT_EQ(registry.periph_in_slot(0, kSlot), nullptr);
}

}  // namespace
