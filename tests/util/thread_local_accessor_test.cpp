// Per-thread pointers of ThreadLocalAccessor and TlsKey.
#include "util/thread_local_accessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using veltrin::thread::ThreadLocalAccessor;

TEST(ThreadLocalAccessorTest, EachThreadSeesOnlyItsOwnPointer) {
  ThreadLocalAccessor<int> accessor;
  ThreadLocalAccessor<int> other_accessor;
  ASSERT_TRUE(accessor.valid());
  EXPECT_EQ(accessor.get(), nullptr);
  int main_value = 1;
  ASSERT_TRUE(accessor.set(&main_value));
  EXPECT_EQ(other_accessor.get(), nullptr);

  int worker_value = 2;
  int* seen_before = &main_value;
  int* seen_after = nullptr;
  std::thread worker([&] {
    seen_before = accessor.get();
    accessor.set(&worker_value);
    seen_after = accessor.get();
  });
  worker.join();
  EXPECT_EQ(seen_before, nullptr);
  EXPECT_EQ(seen_after, &worker_value);
  EXPECT_EQ(accessor.get(), &main_value);

  // A thread that never stores reads null while others hold values.
  int* fresh = &main_value;
  std::thread bystander([&] { fresh = accessor.get(); });
  bystander.join();
  EXPECT_EQ(fresh, nullptr);

  int replacement = 3;
  ASSERT_TRUE(accessor.set(&replacement));
  EXPECT_EQ(accessor.get(), &replacement);
  ASSERT_TRUE(accessor.set(nullptr));
  EXPECT_EQ(accessor.get(), nullptr);
}

TEST(TlsKeyTest, HoldsOnePointerPerThread) {
  TlsKey key;
  int main_value = 1;
  EXPECT_EQ(key.get(), nullptr);
  ASSERT_TRUE(key.set(&main_value));
  void* seen = &main_value;
  std::thread worker([&] { seen = key.get(); });
  worker.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(key.get(), &main_value);
}

TEST(TlsKeyTest, AnEarlyFreeLeavesLaterSlotsAlone) {
  int value = 1;
  auto early = std::make_unique<TlsKey>();
  ASSERT_TRUE(early->set(&value));
  EXPECT_TRUE(early->free());
  EXPECT_FALSE(early->free());
  EXPECT_EQ(early->get(), nullptr);
  EXPECT_FALSE(early->set(&value));

  // The slot index freed above is usually the one handed out next.
  TlsKey later;
  ASSERT_TRUE(later.set(&value));
  early.reset();
  EXPECT_EQ(later.get(), &value);
}

}  // namespace
