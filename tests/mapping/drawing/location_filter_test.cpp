// Tests of the seed-sample sequencer: plantable samples, the idle /
// starting / running states, the hold-back, forcing, blocking and rewind.
#include "mapping/drawing/location_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/options.h"
#include "support/scoped_option.h"

namespace veltrin::mapping {
namespace {

// The defaults describe a sample that can start or continue a pass, so a case spells out only what
// differs, and {1.0} is an ordinary planting sample at 1 s.
struct FilterRecord {
  double time_s;
  bool planting = true;
  float speed_mph = 5.0f;
  bool suspended = false;
};

// Neither coordinate may be 0, as such a sample is not plantable. The four rows matter to the
// force test, which checks where row seeding stops.
std::unique_ptr<SeedSample> filter_record(const FilterRecord& wanted) {
  auto record = std::make_unique<SeedSample>();
  record->time_us = static_cast<uint64_t>(wanted.time_s * 1e6);
  record->reliable = 1;
  record->planting = wanted.planting ? 1 : 0;
  record->speed_mph = wanted.speed_mph;
  record->suspended = wanted.suspended ? 1 : 0;
  record->row_count = 4;
  record->position = MapPoint{1000, 2000};
  return record;
}

// Samples taken per queue: overplant from the block queue, draw from the main queue and icon from
// the other queue. A held sample shows up in none of them.
struct FilterCounts {
  int overplant = 0;
  int draw = 0;
  int icon = 0;
  friend bool operator==(const FilterCounts&, const FilterCounts&) = default;
};

// Takes the queues in the mapping control thread's order: block, main, other.
void filter_drain(LocationFilter& filter, FilterCounts& counts) {
  while (filter.pop_block() != nullptr) ++counts.overplant;
  while (filter.pop_main() != nullptr) ++counts.draw;
  while (filter.pop_other() != nullptr) ++counts.icon;
}

// The queues are emptied after each sample, so nothing waits in them merely because it was not
// fetched; what is missing from the counts was held or dropped by the filter.
FilterCounts filter_run(LocationFilter& filter, const std::vector<FilterRecord>& records) {
  FilterCounts counts;
  for (const FilterRecord& wanted : records) {
    filter.add(filter_record(wanted));
    filter_drain(filter, counts);
  }
  return counts;
}

// The shortest run used here that starts a pass: five planting samples, the fifth 3.5 s after the
// first. Ending at exactly 3.0 s would not be enough.
const std::vector<FilterRecord> kFilterPassStart = {{0.0}, {1.0}, {2.0}, {3.0}, {3.5}};

// start_s shifts the five opening samples alone; the times in more are absolute. A pass started at
// 2000 s therefore continues with a sample at 2004.0, not 4.0.
std::vector<FilterRecord> filter_pass_then(std::vector<FilterRecord> more, double start_s = 0.0) {
  std::vector<FilterRecord> records = kFilterPassStart;
  for (FilterRecord& record : records) record.time_s += start_s;
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

TEST(LocationFilterTest, StatesSortRecordsIntoTheQueues) {
  struct Case {
    std::string name;
    std::vector<FilterRecord> records;
    FilterCounts expected;
  };
  // Expected counts are block, main, other. In the speed case 15 mph and 0.3 mph both hold the
  // pass back, and the sample at 6.0 releases all seven. The 600 s run from the last planting
  // sample at 3.5: 603.6 is 600.1 s on and rewinds, leaving the two later samples held, while
  // 603.4 is 599.9 s on and is drawn. The late start shows that the time is not counted from zero.
  const std::vector<Case> cases = {
      {"idle: not planting reaches no tracker", {{0.0, false}}, {0, 0, 1}},
      {"starting: four planting samples are held", {{0.0}, {1.0}, {2.0}, {4.0}}, {0, 0, 0}},
      {"five over more than 3 s start the pass", kFilterPassStart, {5, 5, 0}},
      {"five over exactly 3 s are held", {{0.0}, {0.5}, {1.0}, {1.5}, {3.0}}, {0, 0, 0}},
      {"too fast is held until a planting speed",
       {{0.0}, {1.0}, {2.0}, {3.0}, {4.0, true, 15.0f}, {5.0, true, 0.3f}, {6.0}},
       {7, 7, 0}},
      {"starting: not planting rewinds, held samples are dropped",
       {{0.0}, {1.0}, {2.0}, {3.0, false}, {4.0}, {5.0}, {6.0}, {7.0}, {8.0}},
       {5, 5, 1}},
      {"running: plantable but not planting is drawn", filter_pass_then({{4.0, false}}), {6, 6, 0}},
      {"running: suspended reaches no tracker", filter_pass_then({{4.0, true, 5.0f, true}}), {5, 5, 1}},
      {"running: not planting 600 s on rewinds", filter_pass_then({{603.6, false}, {604.0}, {605.0}}), {5, 5, 1}},
      {"running: not planting within 600 s is drawn", filter_pass_then({{603.4, false}, {604.0}}), {7, 7, 0}},
      {"running: a stop right after a late start is drawn", filter_pass_then({{2004.0, false}}, 2000.0), {6, 6, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // State, held samples and the last planting time live in the filter, so each case needs a new
    // one.
    LocationFilter filter;
    const FilterCounts counts = filter_run(filter, test.records);
    EXPECT_EQ(counts.overplant, test.expected.overplant);
    EXPECT_EQ(counts.draw, test.expected.draw);
    EXPECT_EQ(counts.icon, test.expected.icon);
  }
}

TEST(LocationFilterTest, OnlyAPlantablePlantingSampleStartsAPass) {
  struct Case {
    std::string name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(SeedSample&);
    int32_t correction_level;
    bool blocked;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"plantable", [](SeedSample&) {}, 0, false, true},
      {"suspended", [](SeedSample& r) { r.suspended = 1; }, 0, false, false},
      {"restarting", [](SeedSample& r) { r.restart = 1; }, 0, false, false},
      {"no x", [](SeedSample& r) { r.position.x = 0; }, 0, false, false},
      {"no y", [](SeedSample& r) { r.position.y = 0; }, 0, false, false},
      {"unreliable", [](SeedSample& r) { r.reliable = 0; }, 0, false, false},
      {"unreliable at correction level 1", [](SeedSample& r) { r.reliable = 0; }, 1, false, true},
      {"blocked", [](SeedSample&) {}, 0, true, false},
      {"not planting", [](SeedSample& r) { r.planting = 0; }, 0, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LocationFilter filter;
    filter.set_correction_level(test.correction_level);
    filter.set_blocked(test.blocked);
    auto record = filter_record({0.0});
    test.change(*record);
    filter.add(std::move(record));
    FilterCounts counts;
    filter_drain(filter, counts);
    // A sample that starts a pass is held; any other goes to the other queue.
    EXPECT_EQ(counts.icon, test.starts ? 0 : 1);
  }
}

TEST(LocationFilterTest, DisabledMappingMakesNoSamplePlantable) {
  // The option stays set until the end of the scope, so it covers both the filter's construction
  // and the whole run. With it, samples that would otherwise start a pass all go to the other
  // queue.
  ScopedOption disabled(opt::disable_mapping, 1);
  LocationFilter filter;
  const FilterCounts counts = filter_run(filter, kFilterPassStart);
  EXPECT_EQ(counts, (FilterCounts{0, 0, 5}));
}

TEST(LocationFilterTest, HoldBackKeepsTheNewestSamplesWhilePlanting) {
  LocationFilter filter;
  filter.set_hold_back(2);
  // Nothing is drained between the adds, so all five samples are queued when the pops begin.
  for (const FilterRecord& wanted : kFilterPassStart) filter.add(filter_record(wanted));
  // The block queue's samples are the main queue's: none leaves before they are taken.
  EXPECT_EQ(filter.pop_main(), nullptr);
  std::vector<uint64_t> block_times;
  while (SeedSample* record = filter.pop_block()) block_times.push_back(record->time_us);
  // The hold-back does not delay the block queue: it hands out all five at once, while the main
  // queue will keep the newest two.
  EXPECT_EQ(block_times, (std::vector<uint64_t>{0, 1'000'000, 2'000'000, 3'000'000, 3'500'000}));

  std::vector<uint64_t> drawn;
  while (auto record = filter.pop_main()) drawn.push_back(record->time_us);
  EXPECT_EQ(drawn, (std::vector<uint64_t>{0, 1'000'000, 2'000'000}));

  // A sample that is not planting lets the rest out.
  filter.add(filter_record({4.0, false}));
  // The new sample has to leave the block queue before the main queue may release it. It then
  // comes out last, after the two that were held back.
  EXPECT_NE(filter.pop_block(), nullptr);
  while (auto record = filter.pop_main()) drawn.push_back(record->time_us);
  EXPECT_EQ(drawn, (std::vector<uint64_t>{0, 1'000'000, 2'000'000, 3'000'000, 3'500'000, 4'000'000}));
}

TEST(LocationFilterTest, ForceSeedsEveryRowOfEverySampleUntilRewound) {
  LocationFilter filter;
  filter.set_force(1);
  for (const FilterRecord& wanted : kFilterPassStart) {
    auto record = filter_record(wanted);
    // Each of these three values alone would keep a sample out of the main queue; forcing
    // overrides them together.
    record->suspended = 1;
    record->planting = 0;
    record->reliable = 0;
    filter.add(std::move(record));
  }
  // The main queue gives out nothing that is still waiting in the block queue, so that one is
  // emptied first.
  while (filter.pop_block() != nullptr) {
  }
  int drawn = 0;
  while (auto record = filter.pop_main()) {
    ++drawn;
    EXPECT_EQ(record->row_seeding[0], 1);
    EXPECT_EQ(record->row_seeding[3], 1);
    EXPECT_EQ(record->row_seeding[4], 0);  // beyond the sample's rows
  }
  EXPECT_EQ(drawn, 5);

  // Rewinding also ends the forcing: the suspended sample that follows goes to the other queue
  // again instead of being drawn.
  filter.rewind();
  const FilterCounts counts = filter_run(filter, {{10.0, true, 5.0f, true}});
  EXPECT_EQ(counts, (FilterCounts{0, 0, 1}));
}

TEST(LocationFilterTest, RewindDropsHeldAndQueuedSamplesAndStartsIdle) {
  LocationFilter filter;
  filter.set_hold_back(2);
  // Blocking is lifted by rewind() as well. If it were still set, the four samples at the end
  // would be counted in the other queue, and the expected count there is 0.
  filter.set_blocked(true);
  filter.rewind();
  for (const FilterRecord& wanted : kFilterPassStart) filter.add(filter_record(wanted));
  filter.rewind();
  EXPECT_EQ(filter.pop_block(), nullptr);
  EXPECT_EQ(filter.pop_main(), nullptr);
  // Idle again: a pass needs five planting samples anew.
  const FilterCounts counts = filter_run(filter, {{10.0}, {11.0}, {12.0}, {13.0}});
  // Four samples are one short of a pass even though they span 3 s. A filter still running would
  // have passed them on to the trackers at once.
  EXPECT_EQ(counts, (FilterCounts{0, 0, 0}));
}

}  // namespace
}  // namespace veltrin::mapping
