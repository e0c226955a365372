/*
 * Gathers row-unit messages per planter row and serves two outputs from them: an event for a
 * single sequence and running sums for a block of sequences posted to another thread. Handlers
 * store each message by its sequence; process() then closes a due block, adds the current samples
 * to the sums and, when events are on, builds the event from the same samples. The highest row
 * seen lives in the processor, not the set, and bounds the row loops. Load-pin readings are held
 * between sequences until an event with a monitor sample takes them.
 */
#include "comm/datasets/row_unit_data_set.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "PlanterConfig.pb.h"
#include "comm/datasets/data_events_gate.h"
#include "comm/row_bus_events.h"
#include "event/event_bus.h"

namespace Comm {

namespace {

constexpr uint8_t kRowUnitNoByte = 255;
constexpr std::size_t kRowUnitStatusByte = 2;  // of "PGN_SRM_Status"
constexpr std::size_t kRowUnitKeptReserve = 16;

}  // namespace

SRM_AuxStatusSensor aux_sensor_record(uint16_t type, uint16_t value) {
  // Low byte first: type 7 with value 300 (0x012C) becomes 07 00 2C 01. No byte is left for a
  // sequence number, so on_aux_status() takes it as an argument.
  SRM_AuxStatusSensor record;
  record.bytes = {static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8), static_cast<uint8_t>(value),
                  static_cast<uint8_t>(value >> 8)};
  return record;
}

RowUnitDataSet::RowUnitDataSet(DataSetRegistry& registry, SrmRowUnitDataProcessor& processor)
    : DataSet(registry, processor), processor_(&processor) {}

bool RowUnitDataSet::note_row(int row) {
  if (row < 0 || row >= kDataSetRows) return false;
  processor_->raise_max_row(row);
  return true;
}

void RowUnitDataSet::on_kv_monitor(int64_t time_usec, int row, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_KvMonitor>(message);
  // The order matters: note_row() has a side effect, so a message that is too short must be
  // rejected before it raises the highest row.
  if (!record || !note_row(row)) return;
  kv_monitor[static_cast<std::size_t>(row)].set(record->sequence(), time_usec, *record);
}

void RowUnitDataSet::on_kv_monitor2(int64_t time_usec, int row, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_KvMonitor2>(message);
  if (!record || !note_row(row)) return;
  kv_monitor2[static_cast<std::size_t>(row)].set(record->sequence(), time_usec, *record);
}

void RowUnitDataSet::on_status(int64_t time_usec, int row, std::span<const uint8_t> message) {
  // Needs at least three bytes, since byte 2 is the one kept.
  if (message.size() <= kRowUnitStatusByte || !note_row(row)) return;
  SRM_StatusByte record;
  record.bytes[0] = message[kRowUnitStatusByte];
  // The sequence is taken from the message, because the stored one-byte record no longer contains
  // byte 0.
  status[static_cast<std::size_t>(row)].set(message_sequence(message[0]), time_usec, record);
}

void RowUnitDataSet::on_aux_status(int64_t time_usec, int row, int sequence, int sensor,
                                   const SRM_AuxStatusSensor& reading) {
  if (!note_row(row)) return;
  if (sensor < 0 || sensor >= kRowUnitSensors) return;
  // The caller passes the sequence as a plain int, so it is masked here to the range the messages
  // use.
  aux[static_cast<std::size_t>(sensor)][static_cast<std::size_t>(row)].set(sequence & kSequenceMask, time_usec,
                                                                           reading);
}

SrmRowUnitDataProcessor::SrmRowUnitDataProcessor(DataSetRegistry& registry, DcPoster& dc_poster)
    : dc_poster_(&dc_poster), set_(registry, *this) {
  // Reserved up front so that the first 16 kept samples of a row need no allocation; clear() in
  // reset() does not give the capacity up.
  for (RowUnitRowStats& stats : rows_) stats.kept.reserve(kRowUnitKeptReserve);
  reset();
}

void SrmRowUnitDataProcessor::raise_max_row(int row) { max_row_ = std::max(max_row_, row); }

void SrmRowUnitDataProcessor::configure(const veltrin::config::PlanterConfig& config) {
  // The cap is applied while the count is still unsigned, so a huge configured number cannot turn
  // negative in the cast.
  row_count_ = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kDataSetRows));
  const auto& load_rows = config.sensors().load().row();
  for (int row = 0; row < kDataSetRows; ++row) {
    RowLoadConfig& load = load_[static_cast<std::size_t>(row)];
    if (row < load_rows.size()) {
      load.scale = row_unit_module_gain(load_rows.Get(row).gain());
      load.zero_offset = row_unit_module_zero_offset(load_rows.Get(row).zero_offset());
    } else {
      // Rows beyond the configured list are reset explicitly, or a shorter new configuration would
      // leave them with the old calibration.
      load.scale = 0;
      load.zero_offset = 0;
    }
    // A gain of 0, or one that row_unit_module_gain() turns into 0, marks the row uncalibrated,
    // and its event then has raw bits but no pounds.
    load.calibrated = load.scale != 0;
  }
}

void SrmRowUnitDataProcessor::set_row_flags(std::span<const uint8_t> status_bytes) {
  const std::size_t rows = std::min<std::size_t>(status_bytes.size(), kDataSetRows);
  for (std::size_t row = 0; row < rows; ++row) {
    RowLoadConfig& load = load_[row];
    // The bits are independent: a status of 0x0A marks the row ignored and its net force invalid,
    // but not disabled. Rows past the end of the span keep their earlier flags.
    load.disabled_by_user = (status_bytes[row] & 0x01) != 0;
    load.ignored = (status_bytes[row] & 0x02) != 0;
    load.net_force_invalid = (status_bytes[row] & 0x08) != 0;
  }
}

// Drops the gathered samples and sums but leaves the row count, calibration and load flags, which
// come from configuration and not from the data stream.
void SrmRowUnitDataProcessor::reset() {
  for (RowUnitRowStats& stats : rows_) {
    stats.velocity = {};
    stats.kept.clear();
    stats.monitor = {};
    // -1 means no reading is waiting; 0 cannot serve because it is a possible reading.
    stats.latest_average = -1;
    stats.latest_deviation = -1;
    stats.sensors = {};
  }
  block_.last_event_usec = 0;
  block_.closed_sequence.reset();
  max_row_ = -1;
  set_.reset();
}

void SrmRowUnitDataProcessor::tick(int64_t now_usec) {
  // Posts from the timer as well, so gathered data does not depend on a further sequence arriving
  // to go out.
  if (block_.stale_at(now_usec)) post_row_unit_data();
}

// Takes the first sample found in row order and, within a row, monitor before auxiliary before
// status. The second monitor message is not consulted, so a sequence holding nothing else yields 0
// and no event.
int64_t SrmRowUnitDataProcessor::time_stamp(const RowUnitDataSet& set, int rows) const {
  for (std::size_t row = 0; row < static_cast<std::size_t>(rows); ++row) {
    if (set.kv_monitor[row].has_current()) return set.kv_monitor[row].current_time();
    for (const auto& sensor : set.aux) {
      if (sensor[row].has_current()) return sensor[row].current_time();
    }
    if (set.status[row].has_current()) return set.status[row].current_time();
  }
  return 0;
}

void SrmRowUnitDataProcessor::process(RowUnitDataSet& set) {
  const int rows = visited_row_count(max_row_, row_count_);
  const int64_t stamp = time_stamp(set, rows);
  // Must come before gather_row(): the post then holds what earlier sequences gathered, without
  // the samples of the current one.
  if (block_.due_at(set.current_sequence())) {
    block_.closing_at(set.current_sequence());
    post_row_unit_data();
  }

  std::shared_ptr<veltrin::event::RowUnitDataEvent> event;
  if (stamp > 0) {
    block_.event_built(stamp);
    if (data_events_enabled()) event = std::make_shared<veltrin::event::RowUnitDataEvent>();
  }
  for (int row = 0; row < rows; ++row) {
    // Runs before event_input() for the same row, so load-pin readings of this sequence can go out
    // with this sequence's monitor sample.
    gather_row(set, row);
    if (event) event_rows_[static_cast<std::size_t>(row)] = event_input(set, row);
    block_.row_visited();
  }
  keep_monitor_samples(set);
  if (!event) return;
  // The row buffer is a member reused between calls; the span covers just the entries written
  // above, so older ones behind them are not read.
  const std::span<const RowUnitRowInput> event_rows(event_rows_.data(), static_cast<std::size_t>(rows));
  const RowUnitSequenceInput input{static_cast<uint64_t>(stamp), static_cast<uint32_t>(set.current_sequence()),
                                   event_rows};
  build_row_unit_data(input, event->message());
  veltrin::event::EventBus::instance().publish(event);
}

void SrmRowUnitDataProcessor::gather_row(const RowUnitDataSet& set, int row) {
  const auto r = static_cast<std::size_t>(row);
  RowUnitRowStats& stats = rows_[r];
  if (set.kv_monitor[r].has_current()) {
    const SRM_KvMonitor& monitor = set.kv_monitor[r].current();
    if (monitor.net_force_valid()) {
      // A net-force byte of 120 adds 120 x 10 - 1000 = 200 lb. Net force and pressure are added
      // together, so their sums cover the same samples.
      stats.monitor.net_force.add(static_cast<float>(net_force_lbs(monitor.net_force_byte())));
      stats.monitor.pressure.add(static_cast<float>(monitor.pressure_byte() * 20));
    }
  }
  if (set.kv_monitor2[r].has_current()) {
    const SRM_KvMonitor2& monitor2 = set.kv_monitor2[r].current();
    stats.latest_average = kv_monitor2_average(monitor2);
    stats.latest_deviation = kv_monitor2_deviation(monitor2);
    stats.monitor.average.add(static_cast<float>(stats.latest_average));
    stats.monitor.deviation.add(static_cast<float>(stats.latest_deviation));
  }
  for (std::size_t k = 0; k < kRowUnitSensors; ++k) {
    if (!set.aux[k][r].has_current()) continue;
    const uint16_t type = aux_sensor_type(set.aux[k][r].current());
    if (type == 0) continue;
    RowUnitSensorSums& sensor = stats.sensors[k];
    // A channel that changes type starts its sums afresh; values of two sensor types must not be
    // averaged together.
    if (type != sensor.type) sensor = {type, {}};
    sensor.value.add(aux_sensor_value(set.aux[k][r].current()));
  }
  // 255 stands for no reading and would distort the sums.
  if (set.status[r].has_current() && set.status[r].current().value() != kRowUnitNoByte) {
    stats.velocity.add(set.status[r].current().value());
  }
}

RowUnitRowInput SrmRowUnitDataProcessor::event_input(const RowUnitDataSet& set, int row) {
  const auto r = static_cast<std::size_t>(row);
  RowUnitRowInput input;
  // A 255 is passed on unchanged, since the message builder treats it as no speed byte.
  if (set.status[r].has_current()) input.speed_byte = set.status[r].current().value();
  for (std::size_t k = 0; k < kRowUnitSensors; ++k) {
    if (!set.aux[k][r].has_current()) continue;
    const SRM_AuxStatusSensor& reading = set.aux[k][r].current();
    input.aux[k] = {aux_sensor_type(reading) != 0, aux_sensor_type(reading), aux_sensor_value(reading)};
  }
  input.config = load_[r];
  // Leaves before the load-pin readings are touched, so they stay pending for a later sequence.
  if (!set.kv_monitor[r].has_current()) return input;
  const SRM_KvMonitor& monitor = set.kv_monitor[r].current();
  input.monitor = {true,
                   monitor.minimum_valid(),
                   monitor.minimum_byte(),
                   monitor.too_low_nibble(),
                   monitor.net_force_valid(),
                   monitor.net_force_byte(),
                   monitor.pressure_byte()};
  // The latest load-pin readings go out once, with the next monitor sample.
  RowUnitRowStats& stats = rows_[r];
  if (stats.latest_average >= 0) {
    input.has_average = true;
    input.average_bits = static_cast<uint16_t>(stats.latest_average);
    // Marks the reading as taken. If several arrived since the last event, only the newest was
    // kept and reported.
    stats.latest_average = -1;
  }
  if (stats.latest_deviation >= 0) {
    input.has_std_dev = true;
    input.std_dev_bits = static_cast<uint16_t>(stats.latest_deviation);
    stats.latest_deviation = -1;
  }
  return input;
}

void SrmRowUnitDataProcessor::keep_monitor_samples(const RowUnitDataSet& set) {
  // Bounded by the highest row seen and not by the configured count, so samples of rows beyond
  // that count are kept too.
  const int last = std::min(max_row_, kDataSetRows - 1);
  for (int row = 0; row <= last; ++row) {
    const auto& monitor = set.kv_monitor[static_cast<std::size_t>(row)];
    if (monitor.has_current()) rows_[static_cast<std::size_t>(row)].kept.push_back(monitor.current());
  }
}

}  // namespace Comm
