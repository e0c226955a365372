// The delays of a manual swath clutch calibration from its cycle samples.
#include "dataproc/monitors/calibrations/clutch_manual_result.h"

#include <gtest/gtest.h>

namespace {

// Runs compute_manual_clutch_result on hand-built cycle queues and checks the delays it returns in
// seconds, the stop variation in seeds and the limited, has_stop and collected results. Each test
// fills start and stop queues, points the rows at them and passes the rows with a list of Tnom
// values. The rows hold only pointers, so a queue must outlive the rows that name it.
ClutchSampleQueue samples(std::initializer_list<int32_t> delays, float rps = 1.0f) {
  ClutchSampleQueue queue;
  for (const int32_t delay : delays) queue.push_back({delay, rps});
  return queue;
}

ClutchSampleQueue repeated(int32_t delay, int count, float rps = 1.0f) {
  ClutchSampleQueue queue;
  for (int i = 0; i < count; ++i) queue.push_back({delay, rps});
  return queue;
}

TEST(ClutchManualResultTest, RowsSeedingFarBelowTheOthersAreLeftOut) {
  // Seed counts {100, 100, 100, 50, 10}: the expected count is 100, so the
  // rows with 50 and 10 seeds (their samples far off) do not count.
  const ClutchSampleQueue good_starts = repeated(600, 4);
  const ClutchSampleQueue good_stops = repeated(800, 4);
  // Both the delay and the speed differ from the good rows', so samples let in from these rows can
  // show in meter_rps as well as in the delays.
  const ClutchSampleQueue bad = repeated(2000, 4, 9.0f);
  // The three good rows give 3 * 4 = 12 starts and 12 stops. Four from a single row would be too
  // few to collect, so the samples have to be pooled over the rows.
  const std::vector<ClutchRowCycles> rows{{0, 100, &good_starts, &good_stops},
                                          {1, 100, &good_starts, &good_stops},
                                          {2, 100, &good_starts, &good_stops},
                                          {3, 50, &bad, &bad},
                                          {4, 10, &bad, &bad}};
  std::vector<std::string> lines;
  const ManualClutchResult result =
      compute_manual_clutch_result(rows, {120}, true, -1.0f, [&lines](const std::string& l) { lines.push_back(l); });
  ASSERT_TRUE(result.collected);
  EXPECT_FLOAT_EQ(result.start_delay_s, 0.6f);
  EXPECT_FLOAT_EQ(result.stop_delay_s, 0.8f);
  EXPECT_FLOAT_EQ(result.meter_rps, 1.0f);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Average:  100 seeds (2 rows)"), lines.end());
  // A row left out is still logged, with a 0 at the end of its line. The search compares whole
  // strings, so spacing counts.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "row 3: 50 seeds, 4 starts, 4 stops, 0"), lines.end());
}

TEST(ClutchManualResultTest, TheDeciles) {
  // Ten starts 100 ... 1000: indices 1 to 9 give 600. Ten stops: the low
  // decile (index 1) 200, the high one (index 9) 1000, over a Tnom of 100
  // ms (the middle of the sorted Tnom values) 8 seeds.
  const ClutchSampleQueue starts = samples({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
  // The starts descend and the stops ascend, so the order of arrival must not matter: unsorted,
  // indices 1 to 9 of the starts would average 500 instead of 600.
  const ClutchSampleQueue stops = samples({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  const std::vector<ClutchRowCycles> rows{{0, 50, &starts, &stops}};
  struct Case {
    bool electric;
    // A negative cap means no limit. The variation is (1000 - 200) / 100 = 8 seeds, so a cap of 10
    // changes nothing and a cap of 5 cuts it and sets limited.
    float cap;
    float stop_s;
    float variation;
    bool limited;
  };
  // For the electric case, 300 to 900 average 4200 / 7 = 600 ms. Its variation is 0, so the cap of
  // 5 does not mark it limited.
  const Case cases[] = {
      {false, -1.0f, 0.2f, 8.0f, false},
      {false, 10.0f, 0.2f, 8.0f, false},
      {false, 5.0f, 0.2f, 5.0f, true},
      // Electric drives: the mean of indices 2 to 8.
      {true, 5.0f, 0.6f, 0.0f, false},
  };
  for (const Case& c : cases) {
    const ManualClutchResult result = compute_manual_clutch_result(rows, {300, 100, 50}, c.electric, c.cap, {});
    ASSERT_TRUE(result.collected);
    EXPECT_FLOAT_EQ(result.start_delay_s, 0.6f);
    EXPECT_TRUE(result.has_stop);
    EXPECT_FLOAT_EQ(result.stop_delay_s, c.stop_s) << c.electric << " " << c.cap;
    EXPECT_FLOAT_EQ(result.stop_variation, c.variation) << c.electric << " " << c.cap;
    EXPECT_EQ(result.limited, c.limited) << c.electric << " " << c.cap;
  }
}

TEST(ClutchManualResultTest, TooFewSamplesOrNoTnomCollectNothing) {
  const ClutchSampleQueue nine = repeated(500, 9);
  const ClutchSampleQueue ten = repeated(500, 10);
  struct Case {
    const ClutchSampleQueue* starts;
    const ClutchSampleQueue* stops;
    std::vector<int32_t> tnom;
    bool collected;
  };
  // Ten samples are needed on each side: nine starts or nine stops alone are enough to collect
  // nothing.
  const Case cases[] = {
      {&ten, &ten, {100}, true}, {&nine, &ten, {100}, false}, {&ten, &nine, {100}, false}, {&ten, &ten, {}, false}};
  for (const Case& c : cases) {
    const std::vector<ClutchRowCycles> rows{{0, 50, c.starts, c.stops}};
    EXPECT_EQ(compute_manual_clutch_result(rows, c.tnom, false, -1.0f, {}).collected, c.collected);
  }
  const std::vector<ClutchRowCycles> rows{{0, 50, &ten, &ten}};
  // The Tnom list is not empty here, but 0 cannot serve as the divisor of the stop variation.
  EXPECT_FALSE(compute_manual_clutch_result(rows, {0}, false, -1.0f, {}).has_stop) << "no positive Tnom";
}

}  // namespace
