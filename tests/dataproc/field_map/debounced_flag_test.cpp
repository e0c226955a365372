// The debounced flag: each change waits for its own delay, a repeated
// wanted value does not restart the delay, and poll_changed answers once.
#include "dataproc/field_map/debounced_flag.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The two delays differ, so a mix-up of rise and fall would fail the checks.
constexpr int64_t kDebounceRiseUs = 2'000;
constexpr int64_t kDebounceFallUs = 10'000;

}  // namespace

TEST(DebouncedFlagTest, RiseAndFallTakeEffectAfterTheirOwnDelays) {
  DebouncedFlag flag(kDebounceRiseUs, kDebounceFallUs);
  // Deadline 100 + 2'000 = 2'100: the value is still old at 2'099 and new at 2'100 itself.
  flag.set(100, true);
  EXPECT_FALSE(flag.get(100 + kDebounceRiseUs - 1));
  EXPECT_TRUE(flag.get(100 + kDebounceRiseUs));

  flag.set(5'000, false);
  EXPECT_TRUE(flag.get(5'000 + kDebounceFallUs - 1));
  EXPECT_FALSE(flag.get(5'000 + kDebounceFallUs));
}

TEST(DebouncedFlagTest, SettingTheSameWantedValueAgainKeepsTheFirstDeadline) {
  // Without a rise delay the flag is true at once, which leaves the fall alone to be tested.
  DebouncedFlag flag(0, kDebounceFallUs);
  flag.set(0, true);
  ASSERT_TRUE(flag.get(0));
  flag.set(1'000, false);
  flag.set(9'000, false);  // no new delay
  // The first call set the deadline 11'000; a restart at 9'000 would move it to 19'000 and leave
  // the flag true here.
  EXPECT_FALSE(flag.get(1'000 + kDebounceFallUs));
}

TEST(DebouncedFlagTest, AChangeBackBeforeTheDeadlineLeavesTheValue) {
  DebouncedFlag flag(0, kDebounceFallUs);
  flag.set(0, true);
  ASSERT_TRUE(flag.get(0));
  flag.set(1'000, false);
  // Cancels the fall due at 11'000, so nothing is left to change by then.
  flag.set(2'000, true);
  EXPECT_TRUE(flag.get(1'000 + kDebounceFallUs));
  EXPECT_FALSE(flag.poll_changed(1'000 + kDebounceFallUs));
}

TEST(DebouncedFlagTest, PollChangedAnswersTrueOnlyForTheCallThatChangedTheValue) {
  DebouncedFlag flag(kDebounceRiseUs, kDebounceFallUs);
  flag.set(0, true);
  EXPECT_FALSE(flag.poll_changed(kDebounceRiseUs - 1));
  EXPECT_TRUE(flag.poll_changed(kDebounceRiseUs));
  EXPECT_FALSE(flag.poll_changed(kDebounceRiseUs + 1));
}

TEST(DebouncedFlagTest, TheDeadlineIsComparedAsASignedTime) {
  DebouncedFlag flag(0, kDebounceFallUs);
  flag.set(-20'000, true);
  EXPECT_TRUE(flag.get(-20'000));
  flag.set(-5'000, false);  // deadline 5'000
  // Taken as unsigned, -1 would lie past the deadline and end the flag too early.
  EXPECT_TRUE(flag.get(-1));
  EXPECT_TRUE(flag.get(4'999));
  EXPECT_FALSE(flag.get(5'000));
}

TEST(DebouncedFlagTest, ForcingFalseDropsAPendingRise) {
  DebouncedFlag flag(kDebounceRiseUs, kDebounceFallUs);
  flag.set(0, true);
  flag.force_false();
  EXPECT_FALSE(flag.get(kDebounceRiseUs * 10));
}
