#include "mapping/control/mapping_thread_link_impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "thread_comm/inbox.h"

namespace veltrin::mapping {
namespace {

struct LinkBodyRecord {
  std::atomic<int32_t> season{0};
  std::atomic<bool> other_thread{false};
  std::atomic<int> ended_after_stop{0};
};

MappingControlThreadLink::Body link_recording_body(LinkBodyRecord& record) {
  const std::thread::id starter = std::this_thread::get_id();
  return [&record, starter](int32_t season, StopFlag& stop) {
    record.season = season;
    record.other_thread = std::this_thread::get_id() != starter;
    while (!stop.requested()) std::this_thread::yield();
    ++record.ended_after_stop;
  };
}

TEST(MappingThreadLinkTest, RunsTheBodyOnItsOwnThreadWithTheSeasonUntilStopAndJoin) {
  LinkBodyRecord record;
  int32_t season = 2026;
  MappingControlThreadLink link(link_recording_body(record), [&season] { return season; });

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::string error;
    ASSERT_TRUE(link.start(&error));
    link.request_stop();
    EXPECT_TRUE(link.join(std::chrono::seconds(30)));
    EXPECT_EQ(record.season, season);
    EXPECT_TRUE(record.other_thread);
    EXPECT_EQ(record.ended_after_stop, round + 1);
    season = 2027;
  }
}

TEST(MappingThreadLinkTest, SecondStartWhileRunningIsRefused) {
  LinkBodyRecord record;
  MappingControlThreadLink link(link_recording_body(record), [] { return 1; });
  std::string error;
  ASSERT_TRUE(link.start(&error));
  EXPECT_FALSE(link.start(&error));
  EXPECT_FALSE(error.empty());
  link.request_stop();
  EXPECT_TRUE(link.join(std::chrono::seconds(30)));
  EXPECT_EQ(record.ended_after_stop, 1);
  EXPECT_FALSE(link.left_running());
}

// The body waits for packets without limit, as the mapping control thread
// waits between its polls: once it has found no stop and waits again, only
// the stop request's wake ends that wait.
TEST(MappingThreadLinkTest, AStopRequestEndsTheBodysWaitForItsNextPacket) {
  Inbox inbox;
  std::atomic<bool> waiting_again{false};
  std::atomic<bool> ended{false};
  MappingControlThreadLink link(
      [&](int32_t, StopFlag& stop) {
        for (int waits = 0; !stop.requested(); ++waits) {
          if (waits == 1) waiting_again = true;
          inbox.pop_wait(Inbox::kWaitForever);
        }
        ended = true;
      },
      [] { return 1; }, [&inbox] { inbox.wake(); });
  std::string error;
  ASSERT_TRUE(link.start(&error));
  inbox.wake();  // ends the body's first wait
  while (!waiting_again) std::this_thread::yield();
  link.request_stop();
  EXPECT_TRUE(link.join(std::chrono::seconds(30)));
  // Without the wake the body still waits: end it before the inbox goes.
  while (!ended) {
    inbox.wake();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(MappingThreadLinkTest, AJoinWaitsItsLimitAndLeavesAThreadThatDoesNotEndRunning) {
  std::atomic<bool> release{false};
  std::atomic<bool> ended{false};
  {
    MappingControlThreadLink link(
        [&](int32_t, StopFlag&) {
          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          ended = true;
        },
        [] { return 1; });
    std::string error;
    ASSERT_TRUE(link.start(&error));
    link.request_stop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(link.join(std::chrono::milliseconds(200)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_TRUE(link.left_running());
    EXPECT_TRUE(link.join(std::chrono::milliseconds(0))) << "nothing left to join";
  }
  // The detached run owns what it uses of the link, which is gone; the body
  // ends before the test's own variables do.
  release = true;
  while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace
}  // namespace veltrin::mapping
