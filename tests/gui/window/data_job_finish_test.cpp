// A test's end waits for the jobs its screens started on threads of their
// own and runs what they posted back, a finish that starts another job
// included, so that nothing reaches the next test's main loop.
#include "gui/widgets/toolkit_settle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gui/window/data_jobs.h"

namespace Gui::test {
namespace {

// Long enough that the main loop has nothing ready when the settling starts.
constexpr std::chrono::milliseconds kJobTime{100};

TEST(ToolkitSettleTest, TheFinishesOfJobsStillRunningRunBeforeTheTestEnds) {
  set_data_job_runner(nullptr);
  int finished = 0;
  const auto second_job = [&finished]() -> DataJobFinish {
    std::this_thread::sleep_for(kJobTime);
    return [&finished] { ++finished; };
  };
  ASSERT_TRUE(run_data_job([&finished, second_job]() -> DataJobFinish {
    std::this_thread::sleep_for(kJobTime);
    return [&finished, second_job] {
      ++finished;
      run_data_job(second_job);
    };
  }));
  settle_toolkit();
  EXPECT_EQ(finished, 2) << "each job's finish ran on this thread before the end";
}

}  // namespace
}  // namespace Gui::test
