/*
 * Checks that a wait ends once its callback runs and gives up when its time is over.
 */
#include "dataproc/field_summary/files/completion_wait.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CompletionWait, EndsWhenTheCallbackRunsOnAnotherThread) {
  CompletionWait wait;
  std::thread writer(wait.callback(), nullptr);
  EXPECT_TRUE(wait.wait());
  writer.join();
}

TEST(CompletionWait, GivesUpWithoutACallbackAndALateCallbackIsHarmless) {
  std::function<void(const std::string*)> late;
  {
    CompletionWait wait;
    late = wait.callback();
    EXPECT_FALSE(wait.wait(std::chrono::milliseconds(1)));
  }
  // The wait object is gone by now; its callback must cope.
  const std::string error = "disk full";
  late(&error);
}
