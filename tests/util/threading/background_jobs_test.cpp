// The count of background jobs the program's end waits for: a Runner's job
// holds its ticket until it is done and deleted, a moved ticket is let go
// once, and the wait ends as the last job does.
#include "util/threading/background_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "util/threading/runner.h"

namespace {

constexpr std::chrono::seconds kJobsGiveUp{60};
constexpr std::chrono::milliseconds kNoWait{0};

class HeldJob : public threading::Runnable {
 public:
  explicit HeldJob(std::shared_future<void> release) : release_(std::move(release)) {}
  void run() override { release_.wait(); }

 private:
  std::shared_future<void> release_;
};

TEST(BackgroundJobsTest, TheEndWaitsForARunnersJobUntilItIsDone) {
  ASSERT_EQ(threading::wait_for_background_jobs(kJobsGiveUp), 0) << "a job of another test still runs";
  std::promise<void> release;
  threading::Runner runner(new HeldJob(release.get_future().share()));
  ASSERT_TRUE(runner.create_thread());
  EXPECT_EQ(threading::wait_for_background_jobs(kNoWait), 1);

  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.set_value();
  });
  EXPECT_EQ(threading::wait_for_background_jobs(kJobsGiveUp), 0);
  releaser.join();
}

TEST(BackgroundJobsTest, AMovedTicketIsLetGoOnceWhereItEnds) {
  ASSERT_EQ(threading::wait_for_background_jobs(kJobsGiveUp), 0) << "a job of another test still runs";
  std::optional<threading::BackgroundJobTicket> moved;
  {
    threading::BackgroundJobTicket ticket;
    moved.emplace(std::move(ticket));
  }
  EXPECT_EQ(threading::wait_for_background_jobs(kNoWait), 1) << "the moved-from ticket let the job go";
  moved.reset();
  EXPECT_EQ(threading::wait_for_background_jobs(kNoWait), 0);
}

}  // namespace
