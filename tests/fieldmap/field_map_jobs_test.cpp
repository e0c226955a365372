// The job threads of field-map files: run once, woken and joined at stop.
#include "fieldmap/field_map_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Starts small jobs and stops them, checking that a job runs once on another thread and that
// stopping ends its wait and joins it. Jobs write to locals of the test by reference, so
// stop_field_map_jobs must return before those go out of scope.
constexpr int64_t kHourUs = 3'600'000'000;

TEST(FieldMapJobsTest, AJobRunsOnceOnAThreadOfItsOwnAndIsJoinedAtStop) {
  std::atomic<int> runs{0};
  std::promise<std::thread::id> ran_on;
  ASSERT_TRUE(start_field_map_job("test job", [&] {
    ++runs;
    ran_on.set_value(std::this_thread::get_id());
  }));
  EXPECT_TRUE(ran_on.get_future().get() != std::this_thread::get_id());
  stop_field_map_jobs();
  EXPECT_EQ(runs.load(), 1);
}

TEST(FieldMapJobsTest, StopEndsAWaitAndJobsStartAgainAfter) {
  std::atomic<int> waited{-1};
  ASSERT_TRUE(start_field_map_job(
      "waiting job", [&] { waited = field_map_job_wait(kHourUs) ? 1 : 0; }));
  stop_field_map_jobs();
  // 0 means the wait was cut short; the initial -1 would mean the job had not run.
  EXPECT_EQ(waited.load(), 0);
  EXPECT_FALSE(field_map_jobs_stopping());

  std::atomic<bool> ran{false};
  ASSERT_TRUE(start_field_map_job("later job", [&] { ran = true; }));
  stop_field_map_jobs();
  EXPECT_TRUE(ran.load());
}

TEST(FieldMapJobsTest, AWaitWithoutAStopLastsItsTime) {
  EXPECT_TRUE(field_map_job_wait(0));
}

} // namespace
