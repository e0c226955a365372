// The background job runner: the job runs once on a thread of its own and is
// deleted there; letting the runner go does not wait for or touch the job.
#include "util/threading/runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

constexpr std::chrono::seconds kRunnerGiveUp{60};

struct RunnerJobTrace {
  int runs = 0;
  std::thread::id ran_on;
  std::thread::id deleted_on;
};

class RunnerTracedJob : public threading::Runnable {
 public:
  RunnerTracedJob(std::shared_future<void> start, std::promise<RunnerJobTrace>* deleted)
      : start_(std::move(start)), deleted_(std::move(*deleted)) {}
  ~RunnerTracedJob() override {
    trace_.deleted_on = std::this_thread::get_id();
    deleted_.set_value(trace_);
  }

  void run() override {
    start_.wait();
    ++trace_.runs;
    trace_.ran_on = std::this_thread::get_id();
  }

 private:
  std::shared_future<void> start_;
  std::promise<RunnerJobTrace> deleted_;
  RunnerJobTrace trace_;
};

TEST(RunnerTest, JobRunsOnceOnItsOwnThreadAndIsDeletedThere) {
  std::promise<void> start;
  start.set_value();
  std::promise<RunnerJobTrace> deleted;
  std::future<RunnerJobTrace> deletion = deleted.get_future();

  threading::Runner runner(new RunnerTracedJob(start.get_future().share(), &deleted));
  EXPECT_TRUE(runner.create_thread());

  ASSERT_EQ(deletion.wait_for(kRunnerGiveUp), std::future_status::ready);
  const RunnerJobTrace trace = deletion.get();
  EXPECT_EQ(trace.runs, 1);
  EXPECT_NE(trace.ran_on, std::this_thread::get_id());
  EXPECT_EQ(trace.deleted_on, trace.ran_on);
}

TEST(RunnerTest, LettingTheRunnerGoLeavesTheJobRunning) {
  std::promise<void> start;
  std::promise<RunnerJobTrace> deleted;
  std::future<RunnerJobTrace> deletion = deleted.get_future();
  {
    threading::Runner runner(new RunnerTracedJob(start.get_future().share(), &deleted));
    EXPECT_TRUE(runner.create_thread());
  }
  EXPECT_EQ(deletion.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "job deleted too early";

  start.set_value();
  ASSERT_EQ(deletion.wait_for(kRunnerGiveUp), std::future_status::ready);
  EXPECT_EQ(deletion.get().runs, 1);
}

}  // namespace
