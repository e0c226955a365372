// The timed sample window: what a push keeps, the mean over an interval,
// and the storage made at the first push and freed by clear.
#include "dataproc/gps_filter/timed_sample_window.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int64_t kWindowStartUs = 1'000'000'000;

}  // namespace

TEST(TimedSampleWindowTest, NoStorageBeforeTheFirstPushAndNoneAfterClear) {
  TimedSampleWindow window;
  EXPECT_FALSE(window.has_queue());
  EXPECT_EQ(window.mean(0, kWindowStartUs), 0.0);
  window.push(kWindowStartUs, 4.0f);
  EXPECT_TRUE(window.has_queue());
  EXPECT_EQ(window.size(), 1u);
  window.clear();
  EXPECT_FALSE(window.has_queue());
  EXPECT_EQ(window.mean(0, kWindowStartUs), 0.0);
  window.clear();  // a second clear is harmless
  EXPECT_FALSE(window.has_queue());
}

TEST(TimedSampleWindowTest, ASampleExactlyFiveSecondsOlderStaysOneMicrosecondMoreGoes) {
  struct Case {
    int64_t age_us;
    std::size_t kept;
  };
  for (const Case& c : {Case{5'000'000, 2}, Case{5'000'001, 1}}) {
    SCOPED_TRACE(c.age_us);
    TimedSampleWindow window;
    window.push(kWindowStartUs, 1.0f);
    window.push(kWindowStartUs + c.age_us, 3.0f);
    EXPECT_EQ(window.size(), c.kept);
  }
}

TEST(TimedSampleWindowTest, TheHundredAndFirstSamplePushesOutTheOldest) {
  TimedSampleWindow window;
  for (int n = 0; n < 101; ++n) window.push(kWindowStartUs + n, static_cast<float>(n));
  EXPECT_EQ(window.size(), 100u);
  // Sample 0 (value 0) is gone: the mean of 1 .. 100 is 50.5.
  EXPECT_DOUBLE_EQ(window.mean(kWindowStartUs - 1, kWindowStartUs + 100), 50.5);
  // The storage keeps working round its end.
  for (int n = 101; n < 350; ++n) window.push(kWindowStartUs + n, static_cast<float>(n));
  EXPECT_EQ(window.size(), 100u);
  EXPECT_DOUBLE_EQ(window.mean(kWindowStartUs + 339, kWindowStartUs + 349), 344.5);  // 340 .. 349
}

TEST(TimedSampleWindowTest, MeanExcludesFromAndIncludesTo) {
  TimedSampleWindow window;
  window.push(kWindowStartUs + 100, 2.0f);
  window.push(kWindowStartUs + 200, 4.0f);
  window.push(kWindowStartUs + 300, 9.0f);
  struct Case {
    int64_t from;
    int64_t to;
    double mean;
  };
  const Case cases[] = {
      {100, 200, 4.0},                                   // 100 excluded, 200 included
      {99, 200, 3.0},  {99, 300, 5.0}, {200, 299, 0.0},  // nothing in (200, 299]
      {300, 400, 0.0}, {0, 50, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " .. " << c.to);
    EXPECT_DOUBLE_EQ(window.mean(kWindowStartUs + c.from, kWindowStartUs + c.to), c.mean);
  }
}

TEST(TimedSampleWindowTest, OutOfOrderSamplesKeepArrivalOrderAndTheScanStopsAtTheFirstAtOrBeforeFrom) {
  TimedSampleWindow window;
  window.push(kWindowStartUs + 500, 8.0f);
  window.push(kWindowStartUs + 100, 2.0f);  // older than the one before
  window.push(kWindowStartUs + 400, 6.0f);
  EXPECT_EQ(window.size(), 3u);  // the head (500) is newer than 100 and stayed
  // Newest first: 400 counts, 100 is at or before 150 and stops the scan,
  // so 500 (later than from but behind the stop) is not reached.
  EXPECT_DOUBLE_EQ(window.mean(kWindowStartUs + 150, kWindowStartUs + 600), 6.0);
  // Only the head is judged: 100 is more than 5 s old but stays behind 500.
  window.push(kWindowStartUs + 5'000'450, 1.0f);
  EXPECT_EQ(window.size(), 4u);
  window.push(kWindowStartUs + 5'000'501, 1.0f);  // 500 goes, then 100 and 400
  EXPECT_EQ(window.size(), 2u);
}
