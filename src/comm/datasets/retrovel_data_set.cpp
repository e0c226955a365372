/*
 * Tracks the newest values of each planter row and turns them into table packets for another
 * thread and events on the bus. Messages are first stored per row by sequence; process() later
 * reads the samples of the current sequence, compares them with the kept tables and posts a table
 * when a value changed or a silent row came back. Between sequences, tick() clears rows that
 * stopped sending and repeats tables not posted lately. A row's stale flag decides whether its
 * kept values count as data, so it has to stay in step with the tables and the row's last sample
 * time.
 */
#include "comm/datasets/retrovel_data_set.h"

#include <algorithm>
#include <memory>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_table_timing.h"
#include "comm/record_writer.h"
#include "event/event_bus.h"
#include "packets/dc_retrovel_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

// A strain of 0 lb in the module's encoding, 1000 + pounds x 1000.
constexpr uint16_t kRetrovelZeroStrain = 1000;

// Bytes 1-7 of a status without data: three strains of 0 lb, no seed contact.
void write_retrovel_cleared_status(std::span<uint8_t> bytes) {
  // Zero bytes would not mean 0 lb: by the encoding above, a raw 0 reads as (0 - 1000) / 1000 = -1
  // lb.
  RecordWriter(bytes).u16(1, kRetrovelZeroStrain).u16(3, kRetrovelZeroStrain).u16(5, kRetrovelZeroStrain).u8(7, 0);
}

uint16_t retrovel_voltage(const SRM_DU_RetrovelDiagnostic& record) { return record.view().word16(1); }

bool retrovel_status_values_equal(const SRM_DU_RetrovelStatus& a, const SRM_DU_RetrovelStatus& b) {
  // Byte 0 carries the sequence number, which differs between successive messages and would make
  // unchanged values look new.
  return std::equal(a.bytes.begin() + 1, a.bytes.end(), b.bytes.begin() + 1);
}

}  // namespace

void RetrovelDataSet::on_diagnostic(int64_t time_usec, int row, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_DU_RetrovelDiagnostic>(message);
  // The size check comes first, so a message too short for its record does not raise the highest
  // row.
  if (record && take_row(row)) diagnostic_[row].set(record->sequence(), time_usec, *record);
}

void RetrovelDataSet::on_status(int64_t time_usec, int row, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_DU_RetrovelStatus>(message);
  if (record && take_row(row)) status_[row].set(record->sequence(), time_usec, *record);
}

bool RetrovelDataSet::take_row(int row) {
  if (row < 0 || row >= kDataSetRows) return false;
  max_row_ = std::max(max_row_, row);
  return true;
}

SrmRetrovelDataProcessor::SrmRetrovelDataProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {
  // The cleared values are the baseline for the comparisons in process(). The base class has
  // already marked the rows stale, so a row's first sample causes a post even when it equals this
  // baseline.
  for (int row = 0; row < kDataSetRows; ++row) clear_row(row);
}

void SrmRetrovelDataProcessor::process(RetrovelDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  // The event is built from the set's samples rather than the tables, so it also carries values
  // that did not change.
  if (data_events_enabled() && row_count_ > 0) publish_event(set);

  bool diagnostics_changed = false;
  bool status_changed = false;
  const int rows = visited_row_count(set.max_row(), row_count_);
  for (int row = 0; row < rows; ++row) {
    const auto& diagnostic = set.diagnostic(row);
    if (diagnostic.has_current()) {
      if (retrovel_voltage(diagnostic.current()) != retrovel_voltage(diagnostic_[row])) {
        diagnostic_[row] = diagnostic.current();
        diagnostics_changed = true;
      }
      // Refreshed for unchanged values too; otherwise tick() would expire a row whose readings are
      // steady.
      row_time_[row] = diagnostic.current_time();
      // A returning row may send the very value clear_row() left, such as a voltage of 0; the flag
      // then forces the post that the comparison alone would skip.
      if (stale_[row]) {
        stale_[row] = false;
        diagnostics_changed = true;
      }
    }
    const auto& status = set.status(row);
    if (status.has_current()) {
      if (!retrovel_status_values_equal(status.current(), status_[row])) {
        status_[row] = status.current();
        status_changed = true;
      }
      row_time_[row] = status.current_time();
      if (stale_[row]) {
        stale_[row] = false;
        status_changed = true;
      }
    }
  }
  // Posting waits until the rows are visited, so one sequence causes at most one packet per table.
  if (diagnostics_changed) report_diagnostics(now);
  if (status_changed) report_status(now);
}

void SrmRetrovelDataProcessor::tick(int64_t now_usec, bool feature_present) {
  const int rows = visited_row_count(set_.max_row(), row_count_);
  const bool expired = expire_silent_rows(now_usec, kRowSilenceUsec, rows,
                                          [this](std::size_t row) { clear_row(static_cast<int>(row)); });
  // clear_row() touched both tables, so both go out, even with no sensor fitted; the return keeps
  // the refresh below from considering them again.
  if (expired) {
    report_status(now_usec);
    report_diagnostics(now_usec);
    return;
  }
  if (!feature_present) return;
  if (table_refresh_due(now_usec, last_status_report_time_)) report_status(now_usec);
  if (table_refresh_due(now_usec, last_diagnostic_report_time_)) report_diagnostics(now_usec);
}

void SrmRetrovelDataProcessor::publish_event(const RetrovelDataSet& set) const {
  const int rows = visited_row_count(set.max_row(), row_count_);
  std::array<RetrovelRowSamples, kDataSetRows> samples{};
  for (int row = 0; row < rows; ++row) {
    const auto& diagnostic = set.diagnostic(row);
    if (diagnostic.has_current()) samples[row].diagnostics = {diagnostic.current().view(), diagnostic.current_time()};
    const auto& status = set.status(row);
    if (status.has_current()) samples[row].status = {status.current().view(), status.current_time()};
  }
  const CycleRows cycle{static_cast<uint32_t>(set.current_sequence()), row_count_};
  auto event = std::make_shared<veltrin::event::RetrovelDataEvent>();
  if (!build_retrovel_data(cycle, std::span(samples.data(), static_cast<std::size_t>(rows)), event->message())) {
    return;
  }
  veltrin::event::EventBus::instance().publish(event);
}

void SrmRetrovelDataProcessor::clear_row(int row) {
  RecordWriter(diagnostic_[row].bytes).u16(1, 0);
  write_retrovel_cleared_status(status_[row].bytes);
}

void SrmRetrovelDataProcessor::report_status(int64_t now_usec) {
  ThreadComm::DcRetrovelStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_RETROVEL_STATUS, 0, now_usec};
  for (int row = 0; row < kDataSetRows; ++row) {
    auto& entry = packet.rows[row];
    // Byte 0 of an entry marks live data: 1 here, and 0 from the packet's initialisation for a
    // stale row.
    if (stale_[row]) {
      write_retrovel_cleared_status(entry);
    } else {
      entry[0] = 1;
      std::copy(status_[row].bytes.begin() + 1, status_[row].bytes.end(), entry + 1);
    }
  }
  post_packet(poster_, packet);
  last_status_report_time_ = now_usec;
}

void SrmRetrovelDataProcessor::report_diagnostics(int64_t now_usec) {
  ThreadComm::DcRetrovelDiagnosticsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_RETROVEL_DIAGNOSTICS, 0, now_usec};
  for (int row = 0; row < kDataSetRows; ++row) {
    // The entry stays zero, mark included; unlike strain, a cleared voltage is plain 0 and needs
    // no encoding.
    if (stale_[row]) continue;
    auto& entry = packet.rows[row];
    entry[0] = 1;
    std::copy(diagnostic_[row].bytes.begin() + 1, diagnostic_[row].bytes.end(), entry + 1);
  }
  post_packet(poster_, packet);
  last_diagnostic_report_time_ = now_usec;
}

}  // namespace Comm
