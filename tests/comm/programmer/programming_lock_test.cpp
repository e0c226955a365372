// The programming lock has one holder at a time, and only the holder
// releases it.
#include "comm/programmer/programming_lock.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgrammingLockTest, OneHolderAtATimeAndOnlyItReleases) {
  const int first = 0;
  const int second = 0;
  ASSERT_FALSE(Comm::firmware_programming_active());
  EXPECT_TRUE(Comm::take_programming_lock(&first));
  EXPECT_TRUE(Comm::take_programming_lock(&first));
  EXPECT_FALSE(Comm::take_programming_lock(&second));
  Comm::release_programming_lock(&second);
  EXPECT_TRUE(Comm::firmware_programming_active());
  Comm::release_programming_lock(&first);
  EXPECT_FALSE(Comm::firmware_programming_active());
  EXPECT_TRUE(Comm::take_programming_lock(&second));
  Comm::release_programming_lock(&second);
}

}  // namespace
