// The data communication thread's pass: frame pacing on the deadline, the
// statistics pass and the frame length, the readiness tick, the remote
// display client, the start checks, and the thread stopping on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/link/data_comm_thread.h"
#include "comm/link/fatal_stop.h"
#include "companion/remote_display.h"
#include "link_test_support.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using namespace Comm;
using link_test::KeptDcPackets;
using link_test::ScriptedBus;

constexpr int64_t kLoopStartUs = 5'000'000;

void drain_loop_commands() {
  while (auto* command = ThreadComm::comm_in_pop()) delete command;
}

class DataCommLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    drain_loop_commands();
    KeptDcPackets::clear();
    set_fatal_stop_hook([this](const std::string& text) { fatal_texts_.push_back(text); });
    take_log_lines();
  }
  void TearDown() override {
    set_fatal_stop_hook({});
    remote_display_set_enabled(false);
    drain_loop_commands();
    KeptDcPackets::clear();
    take_log_lines();
  }

  // Starts over a gateway bus of 40 ms frames and a row bus of 60 ms.
  void start() {
    ASSERT_TRUE(loop_.start([this](const CommModes&, ClockSource&) {
      LinkBuses buses;
      auto gateway = std::make_unique<ScriptedBus>(40);
      auto row = std::make_unique<ScriptedBus>(60);
      gateway_ = gateway.get();
      row_ = row.get();
      buses.take_gateway_delivered = [bus = gateway_] { return bus->take_count(); };
      buses.take_row_received = [bus = row_] { return bus->take_count(); };
      buses.gateway = std::move(gateway);
      buses.row = std::move(row);
      return buses;
    }));
    comm_.readiness = &readiness_;
    take_log_lines();
    // What the set-up posted (the test stand driver's feature packet) is not
    // the loop's.
    KeptDcPackets::clear();
  }

  // A pass at start + at_us.
  void pass_at(int64_t at_us) {
    clock_.set_monotonic_us(kLoopStartUs + at_us);
    loop_.pass();
  }

  ManualClock clock_{kLoopStartUs};
  DcPoster poster_{KeptDcPackets::inbox()};
  DataComm comm_{clock_, poster_};
  DataCommLoop loop_{comm_};
  link_test::RecordingReadiness readiness_;
  ScriptedBus* gateway_ = nullptr;
  ScriptedBus* row_ = nullptr;
  std::vector<std::string> fatal_texts_;
};

TEST_F(DataCommLoopTest, ALateLoopRunsOneFramePerPassUntilItCatchesUpAndSkipsNone) {
  start();
  gateway_->answers = true;
  pass_at(0);  // detects the gateway bus and runs the first 100 ms frame
  ASSERT_TRUE(comm_.detected);
  EXPECT_EQ(gateway_->frames, 1);
  pass_at(50'000);
  EXPECT_EQ(gateway_->frames, 1);
  pass_at(100'100);
  EXPECT_EQ(gateway_->frames, 2);

  // 450 ms late: frames at 200, 300, 400 and 500 ms are owed, one per pass.
  std::vector<int> frames_after_pass;
  for (int i = 0; i < 5; ++i) {
    pass_at(550'000);
    frames_after_pass.push_back(gateway_->frames);
  }
  EXPECT_EQ(frames_after_pass, (std::vector<int>{3, 4, 5, 6, 6}));
}

TEST_F(DataCommLoopTest, TheFrameLengthFollowsTheActiveBusAndTheCanTestOverrideFromTheNextStatisticsPass) {
  ScopedOption rs485(opt::d_rs485, 1);
  start();
  gateway_->answers = true;
  pass_at(0);
  EXPECT_EQ(loop_.frame_length_ms(), 100);  // no bus was active at the statistics pass
  pass_at(1'000'001);
  EXPECT_EQ(loop_.frame_length_ms(), 40);

  ThreadComm::post_comm_in(new ThreadComm::comm_in_can_test(8, 10, 0, 0));
  pass_at(1'500'000);
  EXPECT_EQ(loop_.frame_length_ms(), 40);
  pass_at(2'000'002);
  EXPECT_EQ(loop_.frame_length_ms(), 10);

  ThreadComm::post_comm_in(new ThreadComm::comm_in_can_test(8, 0, 0, 0));
  pass_at(3'000'003);
  EXPECT_EQ(loop_.frame_length_ms(), 40);

  // A negative length would move the deadline back: it counts as none.
  ThreadComm::post_comm_in(new ThreadComm::comm_in_can_test(8, -5, 0, 0));
  pass_at(4'000'004);
  EXPECT_EQ(loop_.frame_length_ms(), 40);

  std::vector<std::string> changes;
  for (const std::string& line : take_log_lines()) {
    if (line.starts_with("Changing comm frame timing")) changes.push_back(line);
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"Changing comm frame timing from 100ms to 40ms\n",
                                               "Changing comm frame timing from 40ms to 10ms\n",
                                               "Changing comm frame timing from 10ms to 40ms\n"}));
}

TEST_F(DataCommLoopTest, TheStatisticsPassPostsTheActiveBusRecordsOnceASecondAndNothingWithoutABus) {
  start();
  gateway_->answers = true;
  gateway_->basic_records = 141;
  gateway_->rs485_records = 2;
  pass_at(0);  // statistics before detection: no bus active yet
  EXPECT_TRUE(KeptDcPackets::posted.empty());

  pass_at(500'000);  // less than a second since the last pass
  EXPECT_TRUE(KeptDcPackets::posted.empty());

  pass_at(1'000'001);
  using namespace ThreadComm;
  ASSERT_EQ(KeptDcPackets::types(),
            (std::vector<int32_t>{DC_PACKET_TYPE_RS485_PERIPH_STATS, DC_PACKET_TYPE_BASIC_PERIPH_STATS,
                                  DC_PACKET_TYPE_BASIC_PERIPH_STATS, DC_PACKET_TYPE_BASIC_PERIPH_STATS,
                                  DC_PACKET_TYPE_PERF_DATA}));
  EXPECT_EQ(KeptDcPackets::posted[0].size(), kDcRs485PeriphStatsBodySize);
  EXPECT_EQ(link_test::read_i32(KeptDcPackets::posted[0], 16), 2);
  std::vector<int32_t> counts;
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(KeptDcPackets::posted[i].size(), kDcBasicPeriphStatsBodySize);
    counts.push_back(link_test::read_i32(KeptDcPackets::posted[i], 16));
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{70, 70, 1}));
}

TEST_F(DataCommLoopTest, TheReadinessTickPassesBothBusCountsOnAndPostsThePerformancePacket) {
  start();
  gateway_->packets = 3;
  row_->packets = 4;
  pass_at(1'000'000);  // not more than a second yet
  EXPECT_TRUE(readiness_.ticks.empty());
  pass_at(1'000'001);
  EXPECT_EQ(readiness_.ticks, std::vector<int>{7});
  EXPECT_EQ(gateway_->packets, 0);
  EXPECT_EQ(row_->packets, 0);

  const auto& perf = KeptDcPackets::posted.back();
  ASSERT_EQ(ThreadComm::dc_body_type(perf), ThreadComm::DC_PACKET_TYPE_PERF_DATA);
  ASSERT_EQ(perf.size(), ThreadComm::kDcPerfDataBodySize);
  EXPECT_EQ(std::vector<uint8_t>(perf.begin() + 16, perf.end()), std::vector<uint8_t>(16, 0));

  pass_at(2'000'002);
  EXPECT_EQ(readiness_.ticks, (std::vector<int>{7, 0}));
}

TEST_F(DataCommLoopTest, ARemoteDisplayClientRunsCommandsAndTicksButNoDetectionFrameOrStatistics) {
  start();
  gateway_->answers = true;
  gateway_->basic_records = 3;
  remote_display_set_enabled(true);
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_RESET, 0));
  pass_at(0);
  pass_at(1'000'001);
  pass_at(2'000'002);
  EXPECT_EQ(gateway_->detections, 0);
  EXPECT_EQ(gateway_->frames, 0);
  EXPECT_EQ(readiness_.ticks.size(), 2U);
  const auto lines = take_log_lines();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "COMM: RESET: received COMM_IN_RESET command, resetting all modules\n"),
      lines.end());

  remote_display_set_enabled(false);
  pass_at(2'100'000);
  EXPECT_EQ(gateway_->frames, 1);
}

TEST_F(DataCommLoopTest, ASlotCountOutsideOneToTwentyFiveStopsBeforeAnythingRuns) {
  struct Case {
    int slot_count;
    bool starts;
    std::string fatal_text;
  };
  const Case cases[] = {
      {26, false, "--slot_count cannot be greater than 25"},
      {0, false, "--slot_count cannot be less than 1"},
      {25, true, ""},
      {1, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot_count);
    ScopedOption slots(opt::slot_count, c.slot_count);
    fatal_texts_.clear();
    DataComm comm(clock_, poster_);
    DataCommLoop loop(comm);
    int buses_built = 0;
    const bool started = loop.start([&buses_built](const CommModes&, ClockSource&) {
      ++buses_built;
      return LinkBuses{};
    });
    EXPECT_EQ(started, c.starts);
    EXPECT_EQ(buses_built, c.starts ? 1 : 0);
    if (c.starts) {
      EXPECT_TRUE(fatal_texts_.empty());
      // The drivers made in between log their own start.
      const std::vector<std::string> lines = take_log_lines();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), "Starting RS485 communication\n");
      EXPECT_EQ(lines.back(), "RESET: data_comm: comm_reset, demo = 0, legacy demo = 0\n");
    } else {
      EXPECT_EQ(fatal_texts_, std::vector<std::string>{c.fatal_text});
      EXPECT_TRUE(take_log_lines().empty());
    }
  }
}

TEST(DataCommThreadTest, TheThreadHandlesACommandFromAnotherThreadAndStopsOnRequest) {
  // No GPS unit: the test machine's serial ports stay untouched.
  ScopedOption no_gps(opt::disable_gps, 1);
  drain_loop_commands();
  take_log_lines();
  data_comm_stop_flag().clear();
  ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_ENABLE_CAN_LOG, 0));
  GThread* thread = g_thread_new("data-comm-test", data_comm_thread, nullptr);
  bool handled = false;
  const gint64 give_up = g_get_monotonic_time() + 10'000'000;
  while (!handled && g_get_monotonic_time() < give_up) {
    const auto lines = take_log_lines();
    handled = std::find(lines.begin(), lines.end(), "COMM: enable CAN Logging\n") != lines.end();
    if (!handled) g_usleep(10'000);
  }
  data_comm_request_stop();
  g_thread_join(thread);
  data_comm_stop_flag().clear();
  while (void* packet = ThreadComm::data_comm_packet_pop()) release_packet(packet);
  EXPECT_TRUE(handled);
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
}

}  // namespace
