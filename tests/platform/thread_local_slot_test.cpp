/*
 * Checks that a slot keeps one pointer for each thread, null until that thread sets it, and hands
 * it to the destructor when the thread ends.
 */
#include "platform/thread_local_slot.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThreadLocalSlotTest, EachThreadSeesItsOwnValue) {
  ThreadLocalSlot<int> slot;
  ASSERT_TRUE(slot.valid());
  EXPECT_EQ(slot.get(), nullptr);
  int main_value = 1;
  ASSERT_TRUE(slot.set(&main_value));

  int other_value = 2;
  // Starts as non-null, so the null expected later can only come from the slot.
  int* seen_before_set = &main_value;
  int* seen_after_set = nullptr;
  std::thread other([&] {
    seen_before_set = slot.get();
    slot.set(&other_value);
    seen_after_set = slot.get();
  });
  other.join();

  EXPECT_EQ(seen_before_set, nullptr);
  EXPECT_EQ(seen_after_set, &other_value);
  EXPECT_EQ(slot.get(), &main_value);
}

TEST(ThreadLocalSlotTest, AThreadsValueGoesToTheDestructorWhenTheThreadEnds) {
  static int destroyed;
  // Set apart from the declaration, because a static is initialised only once and would keep its
  // sum if the test were repeated.
  destroyed = 0;
  ThreadLocalSlot<int> slot([](void* value) { destroyed += *static_cast<int*>(value); });
  int first = 5;
  std::thread setter([&] { slot.set(&first); });
  setter.join();
  std::thread bystander([&] { static_cast<void>(slot.get()); });
  bystander.join();
  EXPECT_EQ(destroyed, 5);  // only the thread that stored a value passed it on
}
