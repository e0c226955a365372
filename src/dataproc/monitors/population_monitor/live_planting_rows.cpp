/*
 * Copies the population record into the live planting message: a state and a deviation for each
 * row, then the ranked set points with their averages. Existing rows and list entries are
 * overwritten in place and new ones added as needed, so a message that is already partly filled
 * can be passed in.
 */
#include "dataproc/monitors/population_monitor/live_planting_rows.h"

#include <algorithm>
#include <cstdint>

#include "LivePlantingData.pb.h"
#include "dataproc/monitors/population_monitor/population_rules.h"

namespace {

using Row = veltrin::protobuf::LivePlantingData_RowDetails;

constexpr double kDeviationLimit = 2'000'000'000.0;

// The deviation rounded half away from zero and held to ±2,000,000,000.
int32_t rounded_deviation(double deviation) {
  // The limits are tested before the cast, since a double outside the int32 range cannot be
  // converted safely.
  if (deviation <= -kDeviationLimit) return -2'000'000'000;
  if (deviation >= kDeviationLimit) return 2'000'000'000;
  // The cast truncates towards zero, so half is subtracted for negatives: -2.5 becomes -3.
  if (deviation < 0.0) return static_cast<int32_t>(deviation - 0.5);
  if (deviation > 0.0) return static_cast<int32_t>(deviation + 0.5);
  return 0;
}

uint32_t rounded_population(double value) {
  // Negative values end at 0 and huge ones at UINT32_MAX.
  return static_cast<uint32_t>(std::clamp(value + 0.5, 0.0, static_cast<double>(UINT32_MAX)));
}

// Appending puts the value at index only if the entries before it exist, so callers must go
// upwards from 0.
void set_entry(google::protobuf::RepeatedField<uint32_t>& list, int index, uint32_t value) {
  if (index < list.size()) {
    list.Set(index, value);
  } else {
    list.Add(value);
  }
}

}  // namespace

void live_planting_data_fill_population(const population_status_t& record,
                                        veltrin::protobuf::LivePlantingData& message) {
  const int rows = std::clamp<int>(record.row_count, 0, kPopulationRows);
  message.mutable_row()->Reserve(rows);
  for (int i = 0; i < rows; ++i) {
    Row& out = i < message.row_size() ? *message.mutable_row(i) : *message.add_row();
    const population_row_t& row = record.row[i];
    const bool muted = (row.flags & kRowMuted) != 0;
    const bool alarm = row.state == kRowStateAlarm;
    // A clutch failure outranks the other states, even on a row that is not planting.
    if ((row.flags & kRowClutchFailure) != 0) {
      out.set_state(Row::CLUTCH_FAILURE);
    } else if ((row.flags & kRowPlanting) == 0 || (row.planting_time < kCountedPlantingS && (muted || alarm))) {
      // A muted or alarmed row that has only just begun planting counts as not planting; past
      // kCountedPlantingS it becomes a failure.
      out.set_state(Row::NOT_PLANTING);
    } else if (muted || alarm) {
      out.set_state(Row::ROW_FAILURE);
    }
    const double deviation = row.population - static_cast<double>(row.target);
    if (deviation != 0.0) out.set_population_deviation(rounded_deviation(deviation));
  }
  // The first negative set point ends the list, so used slots must come first.
  for (int slot = 0; slot < kRankedSetPoints && record.ranked_set_point[slot] >= 0.0; ++slot) {
    auto* population = message.mutable_population();
    set_entry(*population->mutable_set_point(), slot, rounded_population(record.ranked_set_point[slot]));
    set_entry(*population->mutable_population(), slot, rounded_population(record.ranked_average[slot]));
  }
}
