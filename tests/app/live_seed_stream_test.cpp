// The live seed row player against the live seed subscriptions of data
// processing: the commands the player posts are handled as data processing
// handles them, and the acknowledgements and seeds a Tessik Connector's
// live seed packets give reach the player through its reply queue.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"
#include "gui/live_seed/live_seed_row_player.h"
#include "packets/data_proc_packets.h"
#include "packets/dc_tk_packets.h"
#include "support/manual_clock.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The second word that makes a record a marker; the seeds below carry 0x1032 there.
constexpr uint16_t kMarker = 0xF000;
// The last value is the 4 ft at which 50 % spacing comes out as 2 ft.
const LiveSeedInputs kReady{0, 2, 0, 4.0f};

void drain_comm_in() {
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
}

// Plays both threads in turn on one thread: render lets the player post, hand_commands passes its
// commands on, and connector_sends feeds the replies that the next render picks up.
class LiveSeedStreamTest : public testing::Test {
 protected:
  // The queues outlive a fixture, so packets left by earlier tests must go first.
  LiveSeedStreamTest() {
    drain_comm_in();
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }
  // Stops the player first, so that any command this posts is handled while the subscriptions
  // still exist.
  ~LiveSeedStreamTest() override {
    player_.stop();
    hand_commands();
    drain_comm_in();
  }

  // Hands the posted commands 9 and 10 to the subscriptions as the data
  // processing thread does.
  void hand_commands() {
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // The type leads the packet and is read before choosing which struct to cast to.
      const int32_t type = *static_cast<const int32_t*>(packet);
      if (type == PROC_CMD_START_LIVE_SEED_DATA) {
        const auto* start = static_cast<const DataProcLiveSeedStartPacket*>(packet);
        // Passes on the player's reply queue, which is also the key by which the stop command ends
        // the subscription.
        subscriptions_.subscribe(start->row, start->option, start->kind, start->queue, kReady);
      } else if (type == PROC_CMD_STOP_LIVE_SEED_DATA) {
        subscriptions_.unsubscribe(static_cast<const DataProcLiveSeedStopPacket*>(packet)->queue, kReady);
      }
      // Only after the handlers, which read the packet; other types are released unhandled.
      release_data_proc_packet(packet);
    }
    drain_comm_in();
  }

  // A connector's live seed packet: a marker for (row, sequence) and seeds
  // of 10 half milliseconds and 50 % spacing each.
  void connector_sends(int32_t row, int32_t sequence, int seeds) {
    ThreadComm::DcTkLiveSeedDataPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA;
    packet.header.time = clock_.monotonic_us();
    // Only the low byte of the sequence travels: row 2 with sequence 0x101 gives 0x0201.
    std::vector<std::pair<uint16_t, uint16_t>> records{{static_cast<uint16_t>(row << 8 | (sequence & 0xFF)), kMarker}};
    for (int i = 0; i < seeds; ++i) records.emplace_back(10, 0x1032);
    // The marker counts too, so 3 seeds make 4 records.
    packet.count = static_cast<uint8_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Each record is two 16-bit words copied bytewise, at offsets 0 and 2.
      std::memcpy(packet.entries[i], &records[i].first, 2);
      std::memcpy(packet.entries[i] + 2, &records[i].second, 2);
    }
    subscriptions_.process_tk_live_seed(packet.header, kReady);
  }

  void render(int32_t row) {
    double reported = 0.0;
    player_.render(row, 1, 500, 16, false, {}, &reported);
  }

  // Declared before the player, which takes the clock in its initializer.
  ManualClock clock_;
  LiveSeedSubscriptions subscriptions_;
  LiveSeedRowPlayer player_{{}, 0, clock_};
};

TEST_F(LiveSeedStreamTest, TheConnectorsMarkerStartsTheStreamAndItsSeedsAreDrawnHalfASecondLater) {
  render(2);
  hand_commands();
  ASSERT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);
  // The row is right but the request is not, so neither the state nor the seeds may change.
  connector_sends(2, player_.stream().request_id() + 1, 2);  // a marker of another request
  render(2);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);
  EXPECT_EQ(player_.seeds().size(), 0u);

  connector_sends(2, player_.stream().request_id(), 3);
  render(2);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
  ASSERT_EQ(player_.seeds().size(), 3u);
  EXPECT_EQ(player_.seeds().at(0).characterization, 1);
  EXPECT_FLOAT_EQ(player_.seeds().at(0).distance_ft, 2.0f);  // 50 % at 4 ft
  // The seeds are known but held back until the delay has passed on the manual clock.
  EXPECT_EQ(player_.seeds().drawn(), 0u);
  clock_.advance_us(kLiveSeedDelayUs);
  render(2);
  EXPECT_EQ(player_.seeds().drawn(), 3u);
}

TEST_F(LiveSeedStreamTest, AnotherRowStopsTheStreamAndOnlyTheNewRequestIsAcknowledged) {
  render(2);
  hand_commands();
  const int32_t old_id = player_.stream().request_id();
  connector_sends(2, old_id, 1);
  render(2);
  ASSERT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);

  render(5);
  hand_commands();
  // Already names the new row, so only the id can tell that it answers the old request.
  connector_sends(5, old_id, 1);  // late, with the old id
  render(5);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);
  connector_sends(5, player_.stream().request_id(), 1);
  render(5);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
  // One seed, so the late packet's seed was not kept.
  EXPECT_EQ(player_.seeds().size(), 1u);
}

TEST_F(LiveSeedStreamTest, TheEchoOfTheLowByteStillAcknowledgesAfterManyRequests) {
  // 300 requests exceed the 256 values of the echoed byte. Alternating rows makes each render a
  // change of row; the last, i = 299, asks for row 1.
  for (int i = 0; i < 300; ++i) {
    render(i % 2);
    hand_commands();
  }
  connector_sends(1, player_.stream().request_id(), 1);
  render(1);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
}

TEST_F(LiveSeedStreamTest, AModuleResetMakesThePlayerAskAgain) {
  render(4);
  hand_commands();
  connector_sends(4, player_.stream().request_id(), 1);
  render(4);
  ASSERT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
  const int32_t id = player_.stream().request_id();
  // The player learns of the reset at its next render and asks under a new id.
  subscriptions_.restart_all();
  render(4);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kRequested);
  EXPECT_NE(player_.stream().request_id(), id);
  hand_commands();
  connector_sends(4, player_.stream().request_id(), 1);
  render(4);
  EXPECT_EQ(player_.stream().state(), LiveSeedStreamState::kStreaming);
}

}  // namespace
