// The simulated gateway link: writes reach the simulated gateway, reads
// deliver its packets, and a running gateway gets a standing location once
// a second.
#include "comm/sim/sim_gateway_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "sim_packets.h"
#include "support/manual_clock.h"

namespace {

using sim_test::display_message;

// Sent to address 13, the reset key draws one packet with key 0xE0 and leaves the gateway silent,
// while the boot key starts the standing location packets with key 0x1C2.
constexpr uint32_t kSimSourceResetKey = 0xBE;
constexpr uint32_t kSimSourceBootKey = 0xE5;

// The CAN keys of what one read after another delivers until none is left.
std::vector<uint32_t> sim_source_read_keys(Comm::SimGatewaySource& source) {
  std::vector<uint32_t> keys;
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  // The loop ends at the first read that returns 0. The clock stands still meanwhile, so a
  // location that falls due by time cannot keep it going.
  for (int length = source.read(buffer); length > 0; length = source.read(buffer)) {
    // The buffer keeps its full size between reads, so the length has to come from the packet's
    // own bytes and must agree with the count returned.
    EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(buffer));
    keys.push_back(Comm::can_key(Comm::incab_id(buffer)));
  }
  return keys;
}

TEST(SimGatewaySource, AnswersAResetWithAnIdentifyAndSendsNothingUntilBooted) {
  ManualClock clock;
  Comm::SimGatewaySource source(clock);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{});

  const auto reset = display_message(kSimSourceResetKey, 13, {1});
  EXPECT_EQ(source.write(reset), static_cast<int>(reset.size()));
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{0xE0});
  // Three seconds hold three location periods, so a gateway that ran after a reset alone would
  // show up here.
  clock.advance_us(3'000'000);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{});
}

TEST(SimGatewaySource, ARunningGatewaySendsAStandingLocationOnceASecond) {
  ManualClock clock;
  Comm::SimGatewaySource source(clock);
  source.write(display_message(kSimSourceBootKey, 13));

  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  // The first location needs no clock step: it is due as soon as the boot message is written.
  ASSERT_GT(source.read(buffer), 0);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(buffer)), 0x1C2u);
  const std::span<const uint8_t> data = Comm::incab_data(buffer);
  // Byte 2 is the switch status, 0 here because no override is set.
  EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), (std::vector<uint8_t>{0, 0x80, 0, 120, 0, 0, 0x81}));

  // One microsecond short of the period gives nothing, and the next microsecond makes the location
  // due.
  clock.advance_us(999'999);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{});
  clock.advance_us(1);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{0x1C2});
  // After 3.5 s without a read only one location comes. Missed periods are not made up.
  clock.advance_us(3'500'000);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{0x1C2});

  // A reset stops a running gateway: two seconds later there is the reset's answer and no
  // location.
  source.write(display_message(kSimSourceResetKey, 13, {1}));
  clock.advance_us(2'000'000);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{0xE0});
}

TEST(SimGatewaySource, TheStandingLocationCarriesTheSwitchOverride) {
  ManualClock clock;
  Comm::SimGatewaySource source(clock);
  // The override is set before the boot, so the very first location already has to carry it.
  source.gateway().set_switch_override(0x21);
  source.write(display_message(kSimSourceBootKey, 13));
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  ASSERT_GT(source.read(buffer), 0);
  EXPECT_EQ(Comm::incab_data(buffer)[2], 0x21);
}

TEST(SimGatewaySource, DamagedOrForeignWritesReachNoGatewayAndShortBuffersTakeNothing) {
  ManualClock clock;
  Comm::SimGatewaySource source(clock);
  // One byte less than the length its header gives, so the write must refuse it.
  auto cut = display_message(kSimSourceResetKey, 13, {1});
  cut.pop_back();
  auto row_bus = display_message(kSimSourceResetKey, 13, {1});
  // The top four bits of the id are its group. Replacing them with 1 turns an otherwise whole
  // reset into a row-bus packet, which this gateway must not answer.
  Comm::set_incab_id(row_bus, (Comm::incab_id(row_bus) & 0x0FFFFFFFu) | (uint32_t{1} << 28));
  EXPECT_EQ(source.write(std::vector<uint8_t>{0xD4, 0}), 0);
  EXPECT_EQ(source.write(cut), 0);
  source.write(row_bus);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{});

  source.write(display_message(kSimSourceResetKey, 13, {1}));
  // One byte below the longest packet is refused before a packet is taken, so the reset's answer
  // is still there for the full-sized read that follows.
  std::vector<uint8_t> small(Comm::kIncabMaxPacketLength - 1);
  EXPECT_EQ(source.read(small), 0);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{0xE0});
}

// A gateway driver reduced to what the link test needs: it sends the
// packets queued on it and keeps every packet the bus hands it.
class SimLinkGateway final : public Comm::Driver {
 public:
  int get_write_data(std::span<uint8_t> packet) override {
    if (outgoing.empty()) return 0;
    // The packet is copied before pop_front, which destroys the queued one.
    const std::vector<uint8_t> next = outgoing.front();
    outgoing.pop_front();
    return put_packet(packet, next);
  }
  void process_read_data(std::span<const uint8_t> packet) override {
    received.emplace_back(packet.begin(), packet.end());
  }
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return true; }
  void handle_command(ThreadComm::CommInPacket&) override {}
  int first_address() const override { return 13; }
  int last_address() const override { return 13; }

  std::deque<std::vector<uint8_t>> outgoing;
  std::vector<std::vector<uint8_t>> received;
};

TEST(SimGatewaySource, UnderTheGatewayBusItsWholePacketsReachTheGatewayDriver) {
  ManualClock clock;
  Comm::SimGatewaySource source(clock);
  Comm::CommModes modes;
  Comm::BusRs422 bus(source, modes, clock);
  SimLinkGateway gateway;
  bus.set_gateway(&gateway);
  bus.attach(gateway);
  bus.enable();

  gateway.outgoing.push_back(display_message(kSimSourceResetKey, 13, {1}));
  bus.run_slot();
  gateway.outgoing.push_back(display_message(kSimSourceBootKey, 13));
  bus.run_slot();
  // Forty milliseconds are far below the one-second period, so the last slot can collect what is
  // pending but no second location, and the count stays at two.
  clock.advance_us(40'000);
  bus.run_slot();

  ASSERT_EQ(gateway.received.size(), 2u);
  // A whole packet with data is its header, the data and two more bytes: ten data bytes in the
  // reset's answer, seven in the location.
  EXPECT_EQ(gateway.received[0].size(), Comm::kIncabHeaderLength + 10 + 2);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(gateway.received[0])), 0xE0u);
  EXPECT_EQ(gateway.received[1].size(), Comm::kIncabHeaderLength + 7 + 2);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(gateway.received[1])), 0x1C2u);
}

TEST(SimGatewaySource, RowModuleBusPacketsReachTheSimulatedChainAndItsAnswersAreRead) {
  ManualClock clock;
  Comm::SimGatewaySource source(clock);
  source.row_modules().add(0x1001, Comm::FirmwareVersion{});
  source.row_modules().add(0x1002, Comm::FirmwareVersion{});
  const auto request = display_message(0xF2A5, 0, {1});

  std::vector<uint8_t> gateway_group = request;
  // Clearing the top four bits moves the request to the gateway group, where the row modules must
  // not see it.
  Comm::set_incab_id(gateway_group, Comm::incab_id(gateway_group) & 0x0FFFFFFFu);
  source.write(gateway_group);
  EXPECT_EQ(sim_source_read_keys(source), std::vector<uint32_t>{});

  source.write(request);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  ASSERT_GT(source.read(buffer), 0);
  EXPECT_EQ(Comm::can_key(Comm::incab_id(buffer)), 0xE8u);
  // Neither module has an address yet. Only the first in the chain answers, from address 32.
  EXPECT_EQ(Comm::incab_src_addr(Comm::incab_id(buffer)), 32);

  // The first six data bytes are the serial number, low byte first (0x01, 0x10 is 0x1001), and the
  // seventh is the address given. Once the first module has it, the next request is answered by
  // the second, from 33.
  source.write(display_message(0xE9, 32, {0x01, 0x10, 0, 0, 0, 0, 32, 0}));
  source.write(request);
  ASSERT_GT(source.read(buffer), 0);
  EXPECT_EQ(Comm::incab_src_addr(Comm::incab_id(buffer)), 33);
  EXPECT_EQ(source.read(buffer), 0);
}

}  // namespace
