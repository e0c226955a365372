#include "mapping/control/mapping_control_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/stop_flag.h"

namespace veltrin::mapping {
namespace {

constexpr int64_t kLoopTrickleStartUs = 1'000'000'000;

// Records what the loop asks of the handlers, in order.
class LoopRecordingHandlers : public MappingControlHandlers {
 public:
  void open() override { calls.push_back("open"); }
  void handle(int32_t type, void*) override {
    calls.push_back("handle " + std::to_string(type));
    handled.push_back(type);
  }
  void after_packet() override { calls.push_back("after"); }
  bool has_tile_caches() override { return caches; }
  void give_up_oldest_tiles() override { give_ups.push_back(clock->monotonic_us()); }
  void close_maps() override { calls.push_back("close maps"); }
  void close() override { calls.push_back("close"); }

  std::vector<std::string> calls;
  std::vector<int32_t> handled;
  std::vector<int64_t> give_ups;
  bool caches = false;
  ManualClock* clock = nullptr;
};

// A scripted inbox: hands out its packets one per pop, then empty pops; the
// stop flag is set after the given number of empty pops.
class LoopScriptedInbox {
 public:
  explicit LoopScriptedInbox(StopFlag& stop, int empty_pops_before_stop = 1)
      : stop_(stop), empty_pops_left_(empty_pops_before_stop) {}

  void add(int32_t type) {
    packets_.push_back(std::make_unique<int32_t>(type));
    script_.push_back(packets_.back().get());
  }
  void* pop(int64_t timeout_ms) {
    timeouts.push_back(timeout_ms);
    if (!script_.empty()) {
      void* packet = script_.front();
      script_.pop_front();
      return packet;
    }
    if (--empty_pops_left_ <= 0) stop_.request();
    if (on_empty_pop) on_empty_pop();
    return nullptr;
  }
  std::vector<int64_t> timeouts;
  std::vector<void*> released;
  std::function<void()> on_empty_pop;

 private:
  StopFlag& stop_;
  int empty_pops_left_;
  std::deque<void*> script_;
  std::vector<std::unique_ptr<int32_t>> packets_;
};

class MappingControlLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlers.clock = &clock;
    take_log_lines();
  }

  MappingControlLoopServices services(LoopScriptedInbox& inbox) {
    MappingControlLoopServices result;
    result.wait_pop = [&inbox](int64_t timeout_ms) { return inbox.pop(timeout_ms); };
    result.release = [&inbox](void* packet) { inbox.released.push_back(packet); };
    result.stop_planter_control = [this] { ++planter_stops; };
    result.clock = &clock;
    result.stop = &stop;
    return result;
  }

  void run(LoopScriptedInbox& inbox) {
    MappingControlLoop loop(handlers, services(inbox), flush_deadline_us);
    loop.run();
  }

  StopFlag stop;
  ManualClock clock{kLoopTrickleStartUs};
  LoopRecordingHandlers handlers;
  int64_t flush_deadline_us = -1;
  int planter_stops = 0;
};

TEST_F(MappingControlLoopTest, EachTypeIsHandledOrLoggedAsUnknownAndAlwaysFreed) {
  struct Row {
    int32_t type;
    bool handled;
    bool unknown;
  };
  const Row rows[] = {{1, true, false},  {2, true, false},   {3, true, false},  {4, true, false},  {5, true, false},
                      {6, true, false},  {7, true, false},   {8, true, false},  {9, true, false},  {10, true, false},
                      {11, false, true}, {12, false, false}, {13, true, false}, {14, true, false}, {15, true, false},
                      {16, true, false}, {17, true, false},  {18, true, false}, {19, true, false}, {20, true, false},
                      {21, true, false}, {22, false, true},  {0, false, true},  {-1, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    stop.clear();
    handlers = LoopRecordingHandlers{};
    LoopScriptedInbox inbox(stop);
    inbox.add(row.type);
    run(inbox);

    EXPECT_EQ(inbox.released.size(), 1u);
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "Unknown mapping control packet type:  " + std::to_string(row.type)),
              row.unknown ? 1 : 0);
    const std::vector<std::string> expected =
        row.handled
            ? std::vector<std::string>{"open", "handle " + std::to_string(row.type), "after", "close maps", "close"}
            : std::vector<std::string>{"open", "close maps", "close"};
    EXPECT_EQ(handlers.calls, expected);
  }
}

TEST_F(MappingControlLoopTest, WaitsAtMostTwoHundredMillisecondsAndEndsAfterOneEmptyPopOnceStopIsSet) {
  LoopScriptedInbox inbox(stop);
  run(inbox);
  EXPECT_EQ(inbox.timeouts, std::vector<int64_t>{200});
  EXPECT_EQ(planter_stops, 1);
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "mapping control thread, closing maps");
  EXPECT_EQ(lines[1], "Closing mapping control thread");
}

TEST_F(MappingControlLoopTest, PriorityIsLoggedOnlyWhenRealTimeIsAllowedAndAPriorityIsSet) {
  struct Row {
    int rt_dis;
    int priority;
    int lines;
  };
  for (const Row& row : {Row{0, 5, 1}, Row{1, 5, 0}, Row{0, 0, 0}}) {
    SCOPED_TRACE(row.rt_dis * 10 + row.priority);
    ScopedOption disabled(opt::rt_dis, row.rt_dis);
    ScopedOption priority(opt::rt_map_pri, row.priority);
    stop.clear();
    LoopScriptedInbox inbox(stop);
    run(inbox);
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Set MAP thread priority to 5"), row.lines);
  }
}

TEST_F(MappingControlLoopTest, StopSetBeforeStartSkipsTheLoopButStillCloses) {
  stop.request();
  LoopScriptedInbox inbox(stop);
  run(inbox);
  EXPECT_TRUE(inbox.timeouts.empty());
  EXPECT_EQ(handlers.calls, (std::vector<std::string>{"open", "close maps", "close"}));
  EXPECT_EQ(planter_stops, 1);
}

TEST_F(MappingControlLoopTest, HeldPacketsAreServedBeforeTheInboxAndFreedAtClosing) {
  LoopScriptedInbox inbox(stop);
  inbox.add(19);
  int32_t held_first = 18;
  int32_t held_second = 14;
  int32_t left_over = 9;
  {
    MappingControlLoop loop(handlers, services(inbox), flush_deadline_us);
    loop.hold_pending(&held_first);
    loop.hold_pending(&held_second);
    inbox.on_empty_pop = [&] { loop.hold_pending(&left_over); };
    loop.run();
  }
  EXPECT_EQ(handlers.handled, (std::vector<int32_t>{18, 14, 19}));
  EXPECT_EQ(inbox.released.back(), &left_over);
  EXPECT_EQ(inbox.released.size(), 4u);
}

TEST_F(MappingControlLoopTest, DisabledMappingFreesEveryPacketHandlesNoneAndLeavesPlanterControlRunning) {
  ScopedOption disabled(opt::disable_mapping, 1);
  LoopScriptedInbox inbox(stop);
  inbox.add(6);
  inbox.add(13);
  inbox.add(5);
  run(inbox);
  EXPECT_EQ(inbox.released.size(), 3u);
  EXPECT_TRUE(handlers.handled.empty());
  EXPECT_EQ(handlers.calls, (std::vector<std::string>{"open", "close maps", "close"}));
  EXPECT_EQ(planter_stops, 0);
}

TEST(MappingControlFlushDeadlineTest, ReachedDeadlineMovesToTheFirstStepPastNow) {
  struct Row {
    int64_t deadline;
    int64_t now;
    bool due;
    int64_t moved;
  };
  const Row rows[] = {
      {20'000'000, 19'999'999, false, 20'000'000}, {20'000'000, 20'000'000, true, 35'000'000},
      {20'000'000, 34'999'999, true, 35'000'000},  {20'000'000, 35'000'000, true, 50'000'000},
      {20'000'000, 81'000'000, true, 95'000'000},  {0, 7'000'000, true, 15'000'000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.now);
    int64_t deadline = row.deadline;
    EXPECT_EQ(advance_flush_deadline(deadline, row.now), row.due);
    EXPECT_EQ(deadline, row.moved);
  }
}

TEST_F(MappingControlLoopTest, IdleCachesGiveUpOneTileEachFifteenSecondStep) {
  handlers.caches = true;
  LoopScriptedInbox inbox(stop, 6);
  inbox.on_empty_pop = [this] { clock.advance_us(5'000'000); };
  run(inbox);
  // The deadline is cleared at start, so the first turn trickles at once;
  // then every third 5 s turn reaches the next 15 s step.
  EXPECT_EQ(handlers.give_ups,
            (std::vector<int64_t>{kLoopTrickleStartUs + 5'000'000, kLoopTrickleStartUs + 20'000'000}));
}

TEST_F(MappingControlLoopTest, NoTrickleWithoutPlantedBlocks) {
  LoopScriptedInbox inbox(stop, 4);
  inbox.on_empty_pop = [this] { clock.advance_us(15'000'000); };
  run(inbox);
  EXPECT_TRUE(handlers.give_ups.empty());
}

}  // namespace
}  // namespace veltrin::mapping
