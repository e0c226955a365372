// The live seed data subscriptions: the start and stop commands each
// subscription sends, the seeds of the three streams dated back from their
// packet's time into the subscribers' queues, and the bound of a queue
// whose subscriber stops reading.
#include <gtest/gtest.h>
#include <glib.h>

#include <cstring>
#include <string>
#include <vector>

#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_live_seed_packets.h"
#include "packets/dc_tk_packets.h"
#include "thread_comm/queue_packet.h"

namespace {

// The time in the test packets' headers, in microseconds. SubscriberQueue prints seed times
// relative to it, so a seed at 0 happened at the packet's own time.
constexpr int64_t kPacketTime = 50'000'000;

// What the data communication thread was asked, oldest first.
std::vector<std::string> live_seed_commands() {
  std::vector<std::string> seen;
  // Popping hands over the command, which is deleted at the end of the loop. The loop empties the
  // queue, so the next call sees newer commands alone.
  while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) {
    if (const auto* start = dynamic_cast<const ThreadComm::comm_in_srm_start_live_seed_data_cmd*>(command)) {
      seen.push_back("srm start " + std::to_string(start->row) + " " + std::to_string(start->marker) + " " +
                     std::to_string(start->mode));
    } else if (dynamic_cast<const ThreadComm::comm_in_srm_stop_live_seed_data_cmd*>(command) != nullptr) {
      seen.push_back("srm stop");
    } else if (const auto* tk = dynamic_cast<const ThreadComm::comm_in_tk_start_live_seed_data_cmd*>(command)) {
      seen.push_back("tk start " + std::to_string(tk->planter_row) + " " + std::to_string(tk->sequence));
    } else if (dynamic_cast<const ThreadComm::comm_in_tk_stop_live_seed_data_cmd*>(command) != nullptr) {
      seen.push_back("tk stop");
    } else {
      // A command of another kind is still listed, so an unexpected one makes the comparison fail
      // instead of passing unseen.
      seen.push_back("other");
    }
    delete command;
  }
  return seen;
}

// A subscriber's queue; the messages it holds are popped and freed.
class SubscriberQueue {
 public:
  // The queue gets g_free as its destroy function, so messages nobody has read are freed with it.
  // Copying is deleted because two objects would otherwise release the same reference.
  SubscriberQueue() : queue_(g_async_queue_new_full(g_free)) {}
  ~SubscriberQueue() { g_async_queue_unref(queue_); }
  SubscriberQueue(const SubscriberQueue&) = delete;
  SubscriberQueue& operator=(const SubscriberQueue&) = delete;

  GAsyncQueue* get() const { return queue_; }
  gint length() const { return g_async_queue_length(queue_); }

  // Every message as text: "row R option O", "seed T interval distance flags" or "restart".
  std::vector<std::string> take() {
    std::vector<std::string> texts;
    while (void* message = g_async_queue_try_pop(queue_)) {
      int32_t type = 0;
      // Each message begins with its type as an int32, which has to be read first to know which
      // struct the rest is.
      std::memcpy(&type, message, sizeof type);
      char text[128];
      if (type == kLiveSeedRowStarted) {
        const auto* row = static_cast<const LiveSeedRowStartedMessage*>(message);
        std::snprintf(text, sizeof text, "row %d option %d", row->row, row->option);
      } else if (type == kLiveSeedSeed) {
        const auto* seed = static_cast<const LiveSeedSeedMessage*>(message);
        std::snprintf(text, sizeof text, "seed %lld %.1f %.3f %d", static_cast<long long>(seed->time_us - kPacketTime),
                      static_cast<double>(seed->interval_ms), static_cast<double>(seed->distance), seed->flags);
      } else {
        // Other messages show their type number; the one sent by restart_all appears as type 3.
        std::snprintf(text, sizeof text, "type %d", type);
      }
      texts.emplace_back(text);
      g_free(message);
    }
    return texts;
  }

 private:
  GAsyncQueue* queue_;
};

// Normal mode (0) with the system ready (2) and a ground speed of 4. Source 0 stands for the
// connectors and source 1 for the row modules.
LiveSeedInputs ready(int32_t source = 0) { return {0, 2, source, 4.0f}; }

ThreadComm::DcTkLiveSeedDataPacket tk_packet(std::vector<LiveSeedRecord> records, uint8_t flags = 0,
                                             uint8_t nominal_quarter_inches = 0) {
  ThreadComm::DcTkLiveSeedDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA;
  packet.header.time = kPacketTime;
  packet.reserved[0] = flags;
  packet.reserved[2] = nominal_quarter_inches;
  // The count is taken from the list while the copy stops at the end of the packet's entries, so a
  // longer list cannot write past them.
  packet.count = static_cast<uint8_t>(records.size());
  for (std::size_t i = 0; i < records.size() && i < std::size(packet.entries); ++i) {
    // An entry is four bytes: two of duration, then two of code.
    std::memcpy(packet.entries[i], &records[i].duration, 2);
    std::memcpy(packet.entries[i] + 2, &records[i].code, 2);
  }
  return packet;
}

class LiveSeedSubscriptionsTest : public testing::Test {
 protected:
  // The command queue is shared by the whole program and outlives a test. Emptying it before and
  // after keeps one test's commands out of the next.
  LiveSeedSubscriptionsTest() { live_seed_commands(); }
  ~LiveSeedSubscriptionsTest() override { live_seed_commands(); }

  LiveSeedSubscriptions subscriptions_;
};

TEST_F(LiveSeedSubscriptionsTest, EachSourceIsAskedToStartAndStopItsStream) {
  struct Case {
    const char* what;
    LiveSeedInputs in;
    int32_t kind;
    std::vector<std::string> started;
    std::vector<std::string> first_message;
    std::vector<std::string> stopped;
  };
  // In normal mode the source decides which stream is asked to start, and the row message has to
  // come from that stream. In viewer and test stand mode no command goes out and the row message
  // is queued at once. Kind 1 in normal mode starts nothing, yet its unsubscribe still sends the
  // stop.
  const Case cases[] = {
      {"row modules", ready(1), 0, {"srm start 5 9 0"}, {}, {"srm stop"}},
      {"connectors", ready(0), 0, {"tk start 5 9"}, {}, {"tk stop"}},
      {"viewer mode", {3, 2, 0, 0.0f}, 0, {}, {"row 5 option 9"}, {}},
      {"test stand", {4, 2, 0, 0.0f}, 1, {}, {"row 5 option 9"}, {}},
      {"row-module kind on connectors, no demo row", ready(0), 1, {}, {}, {"tk stop"}},
      {"row-module kind on row modules", ready(1), 1, {}, {}, {"srm stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case, so no subscription carries over from the one before.
    LiveSeedSubscriptions subscriptions;
    SubscriberQueue queue;
    subscriptions.subscribe(5, 9, c.kind, queue.get(), c.in);
    EXPECT_EQ(live_seed_commands(), c.started);
    EXPECT_EQ(queue.take(), c.first_message);
    subscriptions.unsubscribe(queue.get(), c.in);
    EXPECT_EQ(live_seed_commands(), c.stopped);
  }
}

TEST_F(LiveSeedSubscriptionsTest, SeedsAreDatedBackFromThePacketTimeAndMarkersSwitchRows) {
  SubscriberQueue row2;
  SubscriberQueue row7;
  subscriptions_.subscribe(2, 0, 0, row2.get(), ready());
  subscriptions_.subscribe(7, 0, 0, row7.get(), ready());
  // A marker for row 2 (option 4), seeds of 10, 20 and 30 half
  // milliseconds, a marker for row 7 (option 1), a last seed.
  const auto packet = tk_packet({{0x0204, 0xF000}, {10, 0x1064}, {20, 0x00C8}, {30, 0x2032}, {0x0701, 0xF000}, {0, 0x0010}},
                                0x01, 48);
  subscriptions_.process_tk_live_seed(packet.header, ready());
  // The nominal distance 48 quarter inches is 1 ft: spacing 100 % is 1 ft.
  EXPECT_EQ(row2.take(), (std::vector<std::string>{"row 2 option 4", "seed -25000 5.0 1.000 1",
                                                   "seed -15000 10.0 2.000 0", "seed 0 15.0 0.500 2"}));
  EXPECT_EQ(row7.take(), (std::vector<std::string>{"row 7 option 1", "seed 0 0.0 0.160 0"}));
  EXPECT_EQ(subscriptions_.current_row(), 7);

  // Without the flag the ground speed scales the spacing.
  subscriptions_.process_tk_live_seed(tk_packet({{4, 0x0032}}).header, ready());
  EXPECT_EQ(row7.take(), (std::vector<std::string>{"seed 0 2.0 2.000 0"}));
}

TEST_F(LiveSeedSubscriptionsTest, StreamsAreTakenOnlyWhileTheSystemIsReadyInNormalMode) {
  SubscriberQueue queue;
  subscriptions_.subscribe(0, 0, 0, queue.get(), ready());
  const auto packet = tk_packet({{0x0000, 0xF000}, {10, 0x0064}});
  // The first input has the system not ready, the second is not in normal mode; each alone is
  // enough to drop the packet, marker included.
  for (const LiveSeedInputs& in : {LiveSeedInputs{0, 1, 0, 1.0f}, LiveSeedInputs{1, 2, 0, 1.0f}}) {
    subscriptions_.process_tk_live_seed(packet.header, in);
  }
  EXPECT_TRUE(queue.take().empty());
}

TEST_F(LiveSeedSubscriptionsTest, BothRowModuleSubscribersOfARowGetEverySeed) {
  SubscriberQueue first;
  SubscriberQueue second;
  SubscriberQueue other_row;
  const LiveSeedInputs viewer{3, 2, 0, 2.0f};
  // A row-module subscription outside normal mode is fed through demo_rows, here with each row
  // mapped to itself.
  subscriptions_.demo_rows[1] = 1;
  subscriptions_.demo_rows[3] = 3;
  subscriptions_.subscribe(3, 0, 1, first.get(), viewer);
  subscriptions_.subscribe(3, 0, 1, second.get(), viewer);
  subscriptions_.subscribe(1, 0, 1, other_row.get(), viewer);
  // Subscribing in viewer mode queues a row message at once; it is removed so that the seeds stand
  // alone.
  first.take();
  second.take();
  other_row.take();
  ThreadComm::DcLsLiveSeedPacket packet{};
  packet.header.time = kPacketTime;
  packet.row_counts[1] = 1;
  packet.row_counts[3] = 2;
  // The records lie row after row as row_counts says: the first belongs to row 1, the other two to
  // row 3.
  const LiveSeedRecord records[] = {{8, 0x0064}, {10, 0x0064}, {20, 0x0032}};
  std::memcpy(packet.entries, records, sizeof records);
  // The offset of 1000 is added to the packet's time, so the last seed is at 1000 and the one
  // before it 10 ms earlier, at -9000. The speed of 2 makes 100 % a distance of 2.000.
  subscriptions_.process_srm_live_seed(packet.header, 1000, viewer);
  const std::vector<std::string> row3 = {"seed -9000 5.0 2.000 0", "seed 1000 10.0 1.000 0"};
  EXPECT_EQ(first.take(), row3);
  EXPECT_EQ(second.take(), row3);
  EXPECT_EQ(other_row.take(), (std::vector<std::string>{"seed 1000 4.0 2.000 0"}));
}

TEST_F(LiveSeedSubscriptionsTest, RowCountsBeyondThePacketsRecordsEndTheRows) {
  SubscriberQueue queue;
  const LiveSeedInputs viewer{3, 2, 0, 2.0f};
  subscriptions_.demo_rows[2] = 2;
  subscriptions_.subscribe(2, 0, 1, queue.get(), viewer);
  queue.take();
  ThreadComm::DcLsLiveSeedPacket packet{};
  // Row 2's records would begin after row 0's thirty, and the two counts together exceed what the
  // packet holds. Row 2 gets nothing rather than values from beyond the list.
  packet.row_counts[0] = 30;
  packet.row_counts[2] = 30;
  subscriptions_.process_srm_live_seed(packet.header, 0, viewer);
  EXPECT_TRUE(queue.take().empty());
}

TEST_F(LiveSeedSubscriptionsTest, TheTestStandsMetersFeedRowsZeroAndOne) {
  SubscriberQueue meter0;
  SubscriberQueue meter1;
  const LiveSeedInputs stand{4, 2, 0, 0.0f};
  subscriptions_.subscribe(0, 0, 0, meter0.get(), stand);
  subscriptions_.subscribe(1, 0, 0, meter1.get(), stand);
  meter0.take();
  meter1.take();
  ThreadComm::DcCxLiveSeedPacket packet{};
  packet.header.time = kPacketTime;
  packet.count_a = 1;
  packet.count_b = 99;  // more than the list holds: its 15 entries are read
  // The first two bytes are a duration of 6 half milliseconds, the next two a spacing of 100 %,
  // which at a speed of 3 is 3.000. The fifth byte does not show in the flags, which stay 0.
  const uint8_t seed[5] = {6, 0, 0x64, 0x00, 0x80};
  std::memcpy(packet.entries_a[0], seed, sizeof seed);
  // All entries are filled, so the number of messages equals the number of entries that were read.
  for (auto& entry : packet.entries_b) std::memcpy(entry, seed, sizeof seed);
  // Normal mode only: the test stand's packets are dropped in mode 4.
  subscriptions_.process_test_stand_live_seed(packet.header, 3.0f, ready());
  EXPECT_EQ(meter0.take(), (std::vector<std::string>{"seed 0 3.0 3.000 0"}));
  EXPECT_EQ(meter1.take().size(), 15u);
}

TEST_F(LiveSeedSubscriptionsTest, AFullQueueDropsTheNewestAndCountsIt) {
  SubscriberQueue queue;
  subscriptions_.subscribe(0, 0, 0, queue.get(), ready());
  live_seed_commands();
  const auto packet = tk_packet({{0x0000, 0xF000}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  // Each packet gives six messages, a marker and five seeds, so 201 packets offer 1206. The queue
  // stops at 1000 and 206 are counted as dropped.
  for (int i = 0; i < 201; ++i) subscriptions_.process_tk_live_seed(packet.header, ready());
  EXPECT_EQ(queue.length(), 1000);
  EXPECT_EQ(subscriptions_.dropped(), 201u * 6 - 1000);
  // The restart message gets no exception from the bound: with the queue full the length stays
  // 1000. Once the subscriber has read everything, the same call gets through.
  subscriptions_.restart_all();
  EXPECT_EQ(queue.length(), 1000);
  const std::vector<std::string> messages = queue.take();
  // The very first message is still at the front, so it is the newcomers that are dropped and not
  // the oldest.
  EXPECT_EQ(messages.front(), "row 0 option 0");
  subscriptions_.restart_all();
  EXPECT_EQ(queue.take(), (std::vector<std::string>{"type 3"}));
}

}  // namespace
