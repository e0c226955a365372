// The link from end to end: stuffed in-cab frames from a scripted inner
// source go through the real framing source and gateway bus to a driver,
// paced by the loop's frame deadline, while a command from another thread
// is handled between frames.
#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_data_source.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/data_comm_thread.h"
#include "link_test_support.h"
#include "packets/comm_in_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "thread_comm/queue_packet.h"

namespace {

using namespace Comm;

constexpr uint32_t kRowModuleId = link_test::ListeningDriver::kRowModuleId;

// Hands out one scripted read per call; keeps what is written.
class ScriptedWire final : public DataSource {
 public:
  int read(std::span<uint8_t> buffer) override {
    if (reads.empty()) return 0;
    const std::vector<uint8_t> next = std::move(reads.front());
    reads.pop_front();
    const std::size_t count = std::min(next.size(), buffer.size());
    std::copy_n(next.begin(), count, buffer.begin());
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override {
    written.insert(written.end(), bytes.begin(), bytes.end());
    return static_cast<int>(bytes.size());
  }

  std::deque<std::vector<uint8_t>> reads;
  std::vector<uint8_t> written;
};

// The stuffed wire bytes of one packet with the id and data.
std::vector<uint8_t> wire_frame(uint32_t id, std::vector<uint8_t> data) {
  std::vector<uint8_t> packet(10 + data.size());
  packet[1] = static_cast<uint8_t>(data.size());
  set_incab_id(packet, id);
  std::copy(data.begin(), data.end(), packet.begin() + 8);
  ScriptedWire sink;
  InCabDataSource framing(sink);
  EXPECT_EQ(framing.write(packet), static_cast<int>(packet.size()));
  return sink.written;
}

TEST(LinkEndToEndTest, FramesReachTheDriverOnTheDeadlineAndACommandFromAnotherThreadIsHandled) {
  while (auto* command = ThreadComm::comm_in_pop()) delete command;
  take_log_lines();
  ManualClock clock(5'000'000);
  DcPoster poster(link_test::KeptDcPackets::inbox());
  DataComm comm(clock, poster);
  DataCommLoop loop(comm);
  ScriptedWire* wire = nullptr;
  link_test::ListeningDriver driver(clock);
  ASSERT_TRUE(loop.start([&wire, &driver](const CommModes& modes, ClockSource& bus_clock) {
    LinkBuses buses;
    auto scripted = std::make_unique<ScriptedWire>();
    wire = scripted.get();
    DataSource& inner = *buses.sources.emplace_back(std::move(scripted));
    DataSource& framing = *buses.sources.emplace_back(std::make_unique<InCabDataSource>(inner));
    auto bus = std::make_unique<BusRs422>(framing, modes, bus_clock);
    bus->attach(driver);
    buses.take_gateway_delivered = [gateway = bus.get()] { return gateway->take_delivered_count(); };
    buses.gateway = std::move(bus);
    return buses;
  }));

  // A frame cut across three reads, with bytes that need stuffing.
  const std::vector<uint8_t> first = wire_frame(kRowModuleId, {0xD4, 0xA6, 0x01});
  wire->reads.emplace_back(first.begin(), first.begin() + 3);
  wire->reads.emplace_back(first.begin() + 3, first.begin() + 9);
  wire->reads.emplace_back(first.begin() + 9, first.end());

  std::thread sender(
      [] { ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_ENABLE_CAN_LOG, 0)); });
  sender.join();

  // One read per frame: each 100 ms detection frame takes one piece.
  std::vector<std::size_t> received_after_frame;
  for (int frame = 0; frame < 3; ++frame) {
    loop.pass();
    clock.advance_us(50'000);
    loop.pass();  // between deadlines: nothing read
    clock.advance_us(50'100);
    received_after_frame.push_back(driver.received.size());
  }
  EXPECT_EQ(received_after_frame, (std::vector<std::size_t>{0, 0, 1}));

  wire->reads.push_back(wire_frame(kRowModuleId, {0x02}));
  loop.pass();
  EXPECT_TRUE(comm.detected);
  EXPECT_EQ(driver.received, (std::vector<std::vector<uint8_t>>{{0xD4, 0xA6, 0x01}, {0x02}}));
  const auto lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "COMM: enable CAN Logging\n"), lines.end());
  loop.finish();
  link_test::KeptDcPackets::clear();
}

}  // namespace
