// The simulation file writer's broken load sensor: the row's sensor reads
// beyond the range a sensor can be zeroed in, in every record, while the
// other load rows read their load; the planter it records has the sensor.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"
#include "support/synthetic_field.h"

namespace {

constexpr int kBrokenRow = 2;

// Each row's distinct average readings over the recording.
std::map<int, std::set<uint32_t>> load_readings(const SyntheticFieldPlan& plan) {
  const std::string bytes = synthetic_field_records(plan);
  FieldMapRecordReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  std::map<int, std::set<uint32_t>> readings;
  veltrin::protobuf::FieldMapDataSet set;
  while (reader.next(set) == FieldMapRecordReader::Status::kRecord) {
    for (const auto& units : set.row_units()) {
      for (const auto& row : units.row()) {
        if (row.has_down_force_average_bits()) readings[row.planter_row()].insert(row.down_force_average_bits());
      }
    }
    set.Clear();
  }
  return readings;
}

TEST(SyntheticBrokenLoadTest, TheBrokenRowReadsBeyondTheZeroRangeAndTheOtherLoadRowsTheirLoad) {
  struct Case {
    const char* name;
    std::vector<int> load_rows;
    std::map<int, std::set<uint32_t>> expected;
  };
  SyntheticFieldPlan plan;
  plan.duration_s = 10;
  plan.load_step_s = 1'000;
  const uint32_t healthy = synthetic_load_bits(plan, plan.load_before_lb);
  const Case cases[] = {
      {"the broken row alone", {}, {{kBrokenRow, {60'000}}}},
      {"beside a healthy row", {0}, {{0, {healthy}}, {kBrokenRow, {60'000}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plan.load_rows = c.load_rows;
    plan.broken_load_row = kBrokenRow;
    EXPECT_EQ(load_readings(plan), c.expected);
  }
  EXPECT_LT(healthy, 50'000u) << "a healthy reading lies in the zero range";
}

}  // namespace
