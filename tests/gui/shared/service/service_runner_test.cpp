// The machine's service runner: programs waited for with their status and
// output, and jobs run on a thread of their own.
#include "gui/shared/service/service_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace Gui::test {
namespace {

TEST(ServiceRunnerTest, TheMachinesRunnerRunsProgramsAndJobsOffTheCaller) {
  ServiceRunner& runner = service_runner();
  std::string output;
  EXPECT_EQ(runner.run({"sh", "-c", "echo ready; exit 3"}, &output), 3);
  EXPECT_EQ(output, "ready\n");
  EXPECT_EQ(runner.run({"/no/such/program"}, nullptr), -1);
  EXPECT_FALSE(runner.start({"/no/such/program"}));

  std::promise<std::thread::id> ran_on;
  std::future<std::thread::id> ran = ran_on.get_future();
  runner.run_job([&ran_on] { ran_on.set_value(std::this_thread::get_id()); });
  ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_NE(ran.get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace Gui::test
