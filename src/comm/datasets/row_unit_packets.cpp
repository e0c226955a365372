// The row-unit data set's block packets: the row-unit packet for the data
// processing thread and the selected auxiliary sensor of each row for the
// planter control thread.
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "comm/datasets/planter_control_post.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/link/dc_post.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "util/rounding.h"

namespace Comm {

namespace {

using ThreadComm::DcRowUnitEntryA;
using ThreadComm::DcRowUnitEntryB;
using ThreadComm::DcRowUnitGroup;

constexpr int kRowUnitGroupCount = ThreadComm::kRowUnitGroups;
constexpr uint16_t kRowUnitNoMinimum = 0xFFFF;
// The monitor samples of about three blocks.
constexpr std::size_t kRowUnitKeptLimit = 16;

// The sensor a row reports: the first whose type is not 0, 16, 6 or 9, else sensor 0.
std::size_t row_unit_selected_sensor(const RowUnitRowStats& stats) {
  for (std::size_t k = 0; k < kRowUnitSensors; ++k) {
    const int type = stats.sensors[k].type;
    if (type != 0 && type != 16 && type != 6 && type != 9) return k;
  }
  return 0;
}

// Average + 0.5, cut, at most 0xFFFF; 0 over no samples.
uint16_t row_unit_rounded_average(const RowUnitSum& sum) {
  if (sum.count == 0) return 0;
  return static_cast<uint16_t>(std::min<uint32_t>(round_to_u32(sum.sum / static_cast<float>(sum.count)), 0xFFFF));
}

// The selected sensor as the packets report it: its type (0 when none) and
// its 8-bit value.
struct RowUnitReportedSensor {
  int type = 0;
  uint8_t value = 0;
};

RowUnitReportedSensor row_unit_reported_sensor(const RowUnitSensorSums& sensor) {
  if (aux_value_is_raw(static_cast<uint32_t>(sensor.type))) {
    return {sensor.type, static_cast<uint8_t>(cut_to_i32(sensor.value.sum) & 0xFF)};
  }
  if (sensor.type == 0 || sensor.value.count == 0) return {};
  const float average = sensor.value.sum / static_cast<float>(sensor.value.count);
  return {sensor.type, static_cast<uint8_t>(std::min<uint32_t>(round_to_u32(average * 0.0625f), 255))};
}

struct RowUnitGroupFigures {
  DcRowUnitGroup packed{0, kRowUnitNoMinimum};
  int16_t net_force_lbs = 0;
};

// One group of kept monitor samples.
RowUnitGroupFigures row_unit_group_figures(std::span<const SRM_KvMonitor> samples) {
  RowUnitGroupFigures figures;
  int minimum = std::numeric_limits<int>::max();
  RowUnitSum too_low;
  RowUnitSum net_force;
  for (const SRM_KvMonitor& sample : samples) {
    if (sample.minimum_valid()) {
      minimum = std::min(minimum, decode_minimum_force_lbs(sample.minimum_byte()) + 250);
      too_low.add(static_cast<float>(sample.too_low_nibble() * 20));
    }
    if (sample.net_force_valid()) net_force.add(static_cast<float>(net_force_lbs(sample.net_force_byte())));
  }
  if (too_low.count > 0) {
    figures.packed = {static_cast<uint8_t>(row_unit_rounded_average(too_low)), static_cast<uint16_t>(minimum)};
  }
  if (net_force.count > 0) {
    figures.net_force_lbs =
        static_cast<int16_t>(round_half_away_i32(net_force.sum / static_cast<float>(net_force.count)));
  }
  return figures;
}

// The kept samples split in arrival order into five consecutive groups,
// the first n mod 5 groups one sample larger.
std::array<RowUnitGroupFigures, kRowUnitGroupCount> row_unit_split_groups(std::span<const SRM_KvMonitor> kept) {
  std::array<RowUnitGroupFigures, kRowUnitGroupCount> groups;
  const std::size_t q = kept.size() / kRowUnitGroupCount;
  const std::size_t rem = kept.size() % kRowUnitGroupCount;
  std::size_t first = 0;
  for (std::size_t g = 0; g < kRowUnitGroupCount; ++g) {
    const std::size_t size = q + (rem > g ? 1 : 0);
    groups[g] = row_unit_group_figures(kept.subspan(first, size));
    first += size;
  }
  return groups;
}

// Entry A's group fields and entry B's group forces, from the kept samples.
void row_unit_write_groups(std::span<const SRM_KvMonitor> kept, DcRowUnitEntryA& a, DcRowUnitEntryB& b) {
  const auto groups = row_unit_split_groups(kept);
  a.group1 = groups[0].packed;
  a.group2 = groups[1].packed;
  a.group3 = groups[2].packed;
  a.group4 = groups[3].packed;
  a.group5 = groups[4].packed;
  for (std::size_t g = 0; g < kRowUnitGroupCount; ++g) b.group_net_force_lbs[g] = groups[g].net_force_lbs;
}

}  // namespace

void SrmRowUnitDataProcessor::fill_row(int row, ThreadComm::DcRowUnitPacket& packet,
                                       ThreadComm::PlanterControlRowLiftPacket& lift) {
  const auto r = static_cast<std::size_t>(row);
  RowUnitRowStats& stats = rows_[r];
  DcRowUnitEntryA a{};
  DcRowUnitEntryB b{};
  // Monitor samples make a load reading only with a load-pin reading in
  // the block; without one the samples and sums carry over to the next.
  const bool kept = !stats.kept.empty();
  const bool load = kept && stats.monitor.average.count > 0;
  const RowUnitReportedSensor sensor = row_unit_reported_sensor(stats.sensors[row_unit_selected_sensor(stats)]);
  const bool reports = kept || sensor.type != 0 || stats.velocity.count >= 1;
  const auto type_bits = static_cast<uint8_t>(sensor.type & 0x3F);

  a.row = reports ? static_cast<uint8_t>(row) : 0xFF;
  a.flags = static_cast<uint8_t>(type_bits | (load ? 0x40 : 0) | (reports ? 0x80 : 0));
  a.velocity_pct = stats.velocity.count == 0 ? 0xFF : static_cast<uint8_t>(row_unit_rounded_average(stats.velocity));
  a.sensor_value = sensor.value;
  a.reports = reports ? 0x80 : 0;
  lift.rows[r] = {type_bits, sensor.value};

  if (load) {
    row_unit_write_groups(stats.kept, a, b);
    const RowUnitMonitorSums& sums = stats.monitor;
    a.average_bits = row_unit_rounded_average(sums.average);
    a.std_dev_bits = row_unit_rounded_average(sums.deviation);
    if (sums.net_force.count > 0) {
      const float net_force = sums.net_force.sum / static_cast<float>(sums.net_force.count);
      a.net_force_lbs = static_cast<int16_t>(cut_to_i32(net_force + 0.5f));
    }
    const SRM_KvMonitor& last = stats.kept.back();
    b.pressure_and_valid =
        static_cast<uint16_t>((row_unit_rounded_average(sums.pressure) & 0x3FFF) |
                              (last.net_force_valid() ? 0x4000 : 0) | (last.minimum_valid() ? 0x8000 : 0));
    const RowLoadConfig& config = load_[r];
    packet.average_lbs[r] =
        (static_cast<float>(a.average_bits) - static_cast<float>(config.zero_offset)) * config.scale;
    stats.monitor = {};
    stats.kept.clear();
  } else if (stats.kept.size() > kRowUnitKeptLimit) {
    // A row without a load pin keeps no samples for long.
    stats.monitor = {};
    stats.kept.clear();
  }

  for (std::size_t k = 0; k < kRowUnitSensors; ++k) {
    b.sensor_type[k] = static_cast<uint16_t>(stats.sensors[k].type);
    b.sensor_average[k] = row_unit_rounded_average(stats.sensors[k].value);
  }
  stats.sensors = {};
  stats.velocity = {};
  packet.entries[r] = a;
  packet.details[r] = b;
}

void SrmRowUnitDataProcessor::post_row_unit_data() {
  ThreadComm::DcRowUnitPacket packet{};
  ThreadComm::PlanterControlRowLiftPacket lift{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA, 0, block_.last_event_usec};
  lift.type = PLANTER_CONTROL_IN_ROW_LIFT_STATUS;
  for (int row = 0; row < kDataSetRows; ++row) fill_row(row, packet, lift);

  post_to_planter_control(std::span(reinterpret_cast<const uint8_t*>(&lift), sizeof lift));
  dc_poster_->post(std::span(reinterpret_cast<const uint8_t*>(&packet), sizeof packet));
  block_.packet_posted();
}

}  // namespace Comm
