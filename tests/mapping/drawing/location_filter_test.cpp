// Tests of the location filter: eligibility, the idle / starting / passing
// states, the draw lag, draw-always and reset.
#include "mapping/drawing/location_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/options.h"
#include "support/scoped_option.h"

namespace veltrin::mapping {
namespace {

struct FilterRecord {
  double time_s;
  bool planting = true;
  float speed_mph = 5.0f;
  bool lifted = false;
};

std::unique_ptr<PlantingLocation> filter_record(const FilterRecord& wanted) {
  auto record = std::make_unique<PlantingLocation>();
  record->time_us = static_cast<int64_t>(wanted.time_s * 1e6);
  record->mapping_possible = 1;
  record->planting = wanted.planting ? 1 : 0;
  record->speed_mph = wanted.speed_mph;
  record->lifted = wanted.lifted ? 1 : 0;
  record->width_ft = 30.0f;
  record->position = MapPoint{1000, 2000};
  return record;
}

struct FilterCounts {
  int overplant = 0;
  int draw = 0;
  int icon = 0;
  friend bool operator==(const FilterCounts&, const FilterCounts&) = default;
};

// Takes the queues in the mapping control thread's order: overplant, draw, icon.
void filter_drain(LocationFilter& filter, FilterCounts& counts) {
  while (filter.pop_overplant() != nullptr) ++counts.overplant;
  while (filter.pop_draw() != nullptr) ++counts.draw;
  while (filter.pop_icon() != nullptr) ++counts.icon;
}

FilterCounts filter_run(LocationFilter& filter, const std::vector<FilterRecord>& records) {
  FilterCounts counts;
  for (const FilterRecord& wanted : records) {
    filter.add(filter_record(wanted));
    filter_drain(filter, counts);
  }
  return counts;
}

const std::vector<FilterRecord> kFilterPassStart = {{0.0}, {1.0}, {2.0}, {3.0}, {3.5}};

std::vector<FilterRecord> filter_pass_then(std::vector<FilterRecord> more) {
  std::vector<FilterRecord> records = kFilterPassStart;
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

TEST(LocationFilterTest, StatesSortRecordsIntoTheQueues) {
  struct Case {
    std::string name;
    std::vector<FilterRecord> records;
    FilterCounts expected;
  };
  const std::vector<Case> cases = {
      {"idle: not planting moves the icon only", {{0.0, false}}, {0, 0, 1}},
      {"starting: four planting records are held", {{0.0}, {1.0}, {2.0}, {4.0}}, {0, 0, 0}},
      {"five over more than 3 s start the pass", kFilterPassStart, {5, 5, 0}},
      {"five over exactly 3 s are held", {{0.0}, {0.5}, {1.0}, {1.5}, {3.0}}, {0, 0, 0}},
      {"too fast is held until a planting speed",
       {{0.0}, {1.0}, {2.0}, {3.0}, {4.0, true, 15.0f}, {5.0, true, 0.3f}, {6.0}},
       {7, 7, 0}},
      {"starting: not planting resets, held records are dropped",
       {{0.0}, {1.0}, {2.0}, {3.0, false}, {4.0}, {5.0}, {6.0}, {7.0}, {8.0}},
       {5, 5, 1}},
      {"passing: eligible but not planting is drawn", filter_pass_then({{4.0, false}}), {6, 6, 0}},
      {"passing: lifted moves the icon only", filter_pass_then({{4.0, true, 5.0f, true}}), {5, 5, 1}},
      {"passing: not planting 600 s on resets", filter_pass_then({{603.6, false}, {604.0}, {605.0}}), {5, 5, 1}},
      {"passing: not planting within 600 s is drawn", filter_pass_then({{603.4, false}, {604.0}}), {7, 7, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LocationFilter filter;
    const FilterCounts counts = filter_run(filter, test.records);
    EXPECT_EQ(counts.overplant, test.expected.overplant);
    EXPECT_EQ(counts.draw, test.expected.draw);
    EXPECT_EQ(counts.icon, test.expected.icon);
  }
}

TEST(LocationFilterTest, EligibilityDecidesWhetherAPlantingRecordStartsAPass) {
  struct Case {
    std::string name;
    void (*change)(PlantingLocation&);
    int32_t correction_level;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"eligible", [](PlantingLocation&) {}, 0, true},
      {"lifted", [](PlantingLocation& r) { r.lifted = 1; }, 0, false},
      {"testing", [](PlantingLocation& r) { r.testing = 1; }, 0, false},
      {"no width", [](PlantingLocation& r) { r.width_ft = 0.0f; }, 0, false},
      {"no position", [](PlantingLocation& r) { r.position = MapPoint{}; }, 0, false},
      {"mapping impossible", [](PlantingLocation& r) { r.mapping_possible = 0; }, 0, false},
      {"mapping impossible at correction level 1", [](PlantingLocation& r) { r.mapping_possible = 0; }, 1, true},
      {"not planting", [](PlantingLocation& r) { r.planting = 0; }, 0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LocationFilter filter;
    filter.set_correction_level(test.correction_level);
    auto record = filter_record({0.0});
    test.change(*record);
    filter.add(std::move(record));
    FilterCounts counts;
    filter_drain(filter, counts);
    // A record that starts a pass is held; any other moves the icon.
    EXPECT_EQ(counts.icon, test.starts ? 0 : 1);
  }
}

TEST(LocationFilterTest, DisabledMappingMakesNoRecordEligible) {
  ScopedOption disabled(opt::disable_mapping, 1);
  LocationFilter filter;
  const FilterCounts counts = filter_run(filter, kFilterPassStart);
  EXPECT_EQ(counts, (FilterCounts{0, 0, 5}));
}

TEST(LocationFilterTest, DrawLagKeepsTheNewestRecordsWhilePlanting) {
  LocationFilter filter;
  filter.set_draw_lag(2);
  for (const FilterRecord& wanted : kFilterPassStart) filter.add(filter_record(wanted));
  // The overplant queue's records are the drawing queue's: none is drawn before they are taken.
  EXPECT_EQ(filter.pop_draw(), nullptr);
  std::vector<int64_t> overplant_times;
  while (PlantingLocation* record = filter.pop_overplant()) overplant_times.push_back(record->time_us);
  EXPECT_EQ(overplant_times, (std::vector<int64_t>{0, 1'000'000, 2'000'000, 3'000'000, 3'500'000}));

  std::vector<int64_t> drawn;
  while (auto record = filter.pop_draw()) drawn.push_back(record->time_us);
  EXPECT_EQ(drawn, (std::vector<int64_t>{0, 1'000'000, 2'000'000}));

  // A record that is not planting lets the rest out.
  filter.add(filter_record({4.0, false}));
  EXPECT_NE(filter.pop_overplant(), nullptr);
  while (auto record = filter.pop_draw()) drawn.push_back(record->time_us);
  EXPECT_EQ(drawn, (std::vector<int64_t>{0, 1'000'000, 2'000'000, 3'000'000, 3'500'000, 4'000'000}));
}

TEST(LocationFilterTest, DrawAlwaysPlantsEveryRowUntilReset) {
  LocationFilter filter;
  filter.set_draw_always(1);
  for (const FilterRecord& wanted : kFilterPassStart) {
    auto record = filter_record(wanted);
    record->lifted = 1;
    record->planting = 0;
    record->mapping_possible = 0;
    filter.add(std::move(record));
  }
  while (filter.pop_overplant() != nullptr) {
  }
  int drawn = 0;
  while (auto record = filter.pop_draw()) {
    ++drawn;
    EXPECT_EQ(record->planting, 1);
    EXPECT_EQ(record->row_planting[0], 1);
    EXPECT_EQ(record->row_planting[53], 1);
  }
  EXPECT_EQ(drawn, 5);

  filter.reset();
  const FilterCounts counts = filter_run(filter, {{10.0, true, 5.0f, true}});
  EXPECT_EQ(counts, (FilterCounts{0, 0, 1}));
}

TEST(LocationFilterTest, ResetDropsHeldAndQueuedRecordsAndStartsIdle) {
  LocationFilter filter;
  filter.set_draw_lag(2);
  for (const FilterRecord& wanted : kFilterPassStart) filter.add(filter_record(wanted));
  filter.reset();
  EXPECT_EQ(filter.pop_overplant(), nullptr);
  EXPECT_EQ(filter.pop_draw(), nullptr);
  // Idle again: a pass needs five planting records anew.
  const FilterCounts counts = filter_run(filter, {{10.0}, {11.0}, {12.0}, {13.0}});
  EXPECT_EQ(counts, (FilterCounts{0, 0, 0}));
}

}  // namespace
}  // namespace veltrin::mapping
