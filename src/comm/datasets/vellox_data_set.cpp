/*
 * Merges each processed sequence into one stored copy per row of the belt status and the motor
 * diagnostics, and posts a whole table when a merge changes it. The process() path publishes its
 * event from the incoming set, then updates the copies, while tick() clears the copies of rows
 * that went silent and repeats the tables on a timer. Both paths end in log_status() and
 * log_diagnostics(), which read only the copies and stamp the times that tick() measures its
 * periods from.
 */
#include "comm/datasets/vellox_data_set.h"

#include <algorithm>

#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_table_events.h"
#include "comm/datasets/row_table_timing.h"
#include "comm/datasets/sequence_block.h"
#include "packets/dc_row_status_packets.h"
#include "platform/clock_source.h"
#include "util/elapsed_time.h"

namespace Comm {

namespace {

// The comparison in tick() is strict, so 5,000,000 us after the last diagnostics table nothing is
// repeated yet, and 5,000,001 us is the first value that counts.
constexpr int64_t kVelloxDiagnosticsLogPeriodUsec = 5'000'000;

// Only the two speeds in bytes 1 to 4 count; a change in byte 0 alone neither replaces the stored
// copy nor posts a table.
bool vellox_status_differs(const SRM_DU_VelloxStatus& a, const SRM_DU_VelloxStatus& b) {
  return vellox_actual_speed(a) != vellox_actual_speed(b) || vellox_commanded_speed(a) != vellox_commanded_speed(b);
}

// The low 12 bits of the first word are left out, so a record that differs only there counts as
// unchanged.
bool vellox_diagnostics_differ(const SRM_DU_VelloxDiagnostics& a, const SRM_DU_VelloxDiagnostics& b) {
  return vellox_stability(a) != vellox_stability(b) || vellox_voltage(a) != vellox_voltage(b) ||
         vellox_current(a) != vellox_current(b) || vellox_duty_cycle(a) != vellox_duty_cycle(b) ||
         vellox_flight_height(a) != vellox_flight_height(b);
}

ThreadComm::VelloxRowDiagnostics vellox_row_diagnostics(const SRM_DU_VelloxDiagnostics& record) {
  // The casts lose nothing, since the fields are 10 or 12 bits wide and the largest value is 4095.
  return {static_cast<uint16_t>(vellox_stability(record)), static_cast<uint16_t>(vellox_voltage(record)),
          static_cast<uint16_t>(vellox_current(record)), static_cast<uint16_t>(vellox_duty_cycle(record)),
          static_cast<uint16_t>(vellox_flight_height(record))};
}

}  // namespace

SrmVelloxStatusProcessor::SrmVelloxStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {
  reset();
}

void SrmVelloxStatusProcessor::process(VelloxStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  publish_event(set);
  bool status_changed = false;
  bool diagnostics_changed = false;
  const int rows = visited_row_count(set.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& diagnostics = set.diagnostics[r];
    if (diagnostics.has_current()) {
      // The copy is replaced only when a decoded figure differs, which keeps a row that repeats
      // itself from posting a table each sequence.
      if (vellox_diagnostics_differ(diagnostics.current(), latest_diagnostics_[r])) {
        latest_diagnostics_[r] = diagnostics.current();
        diagnostics_changed = true;
      }
      // Called for unchanged records too; otherwise a row sending steady figures would look silent
      // to tick(). Either record type keeps the row alive, and the time passed is the record's
      // own, not now.
      row_heard(r, diagnostics.current_time());
    }
    const auto& status = set.status[r];
    if (status.has_current()) {
      if (vellox_status_differs(status.current(), latest_status_[r])) {
        latest_status_[r] = status.current();
        status_changed = true;
      }
      row_heard(r, status.current_time());
    }
  }
  // Posting waits until the loop is done, so a sequence posts each table at most once, complete
  // with all merged rows, however many rows changed.
  if (status_changed) log_status(now);
  if (diagnostics_changed) log_diagnostics(now);
}

void SrmVelloxStatusProcessor::publish_event(const VelloxStatusDataSet& set) const {
  publish_row_event<veltrin::event::VelloxDataEvent, VelloxRowRecords>(
      set, row_count_,
      [&set](std::size_t r) {
        return VelloxRowRecords{current_stamped(set.status[r]), current_stamped(set.diagnostics[r])};
      },
      build_vellox_data);
}

void SrmVelloxStatusProcessor::tick(int64_t now_usec, bool log_periodically) {
  // Expiry goes first and ignores log_periodically, so zeroed rows are reported even when periodic
  // logging is off. The early return avoids posting the same tables again through the periodic
  // checks.
  if (expire_silent_rows(now_usec, kRowSilenceUsec, visited_row_count(set_.max_row, row_count_),
                         [this](std::size_t r) { clear_row(r); })) {
    log_status(now_usec);
    log_diagnostics(now_usec);
    return;
  }
  if (!log_periodically) return;
  if (table_refresh_due(now_usec, last_status_log_)) log_status(now_usec);
  if (elapsed_usec(now_usec, last_diagnostics_log_) > kVelloxDiagnosticsLogPeriodUsec) log_diagnostics(now_usec);
}

// The speeds and the figures go; the diagnostics' first 12 bits stay.
void SrmVelloxStatusProcessor::clear_row(std::size_t row) {
  SRM_DU_VelloxStatus& status = latest_status_[row];
  // Starts at byte 1 because both speeds lie in bytes 1 to 4; byte 0 keeps its last value.
  std::fill(status.bytes.begin() + 1, status.bytes.end(), 0);
  SRM_DU_VelloxDiagnostics& diagnostics = latest_diagnostics_[row];
  // Stability starts at bit 12, the high half of byte 1, so only that half is cleared: 0xAB
  // becomes 0x0B.
  diagnostics.bytes[1] &= 0x0F;
  std::fill(diagnostics.bytes.begin() + 2, diagnostics.bytes.end(), 0);
}

void SrmVelloxStatusProcessor::reset() {
  // Covers the full array rather than row_count_, so no row keeps old figures if it lies beyond
  // the current count. Nothing is posted here and the log times stay as they are.
  for (std::size_t r = 0; r < kDataSetRows; ++r) clear_row(r);
  set_.reset_rows();
}

void SrmVelloxStatusProcessor::log_status(int64_t time_usec) {
  post_row_table<ThreadComm::DcVelloxStatusPacket>(
      poster_, "SRM Vellox Status:", ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS, time_usec, row_count_,
      [this](ThreadComm::DcVelloxStatusPacket& packet, int r) {
        const SRM_DU_VelloxStatus& latest = latest_status_[static_cast<std::size_t>(r)];
        packet.rows[r] = {vellox_actual_speed(latest), vellox_commanded_speed(latest)};
      },
      [this](StatusLine& text, int r) {
        const SRM_DU_VelloxStatus& latest = latest_status_[static_cast<std::size_t>(r)];
        text.append("  %u %u", unsigned{vellox_actual_speed(latest)}, unsigned{vellox_commanded_speed(latest)});
      });
  // Stamped on every post, so a table sent because of a change also restarts the periodic wait.
  last_status_log_ = time_usec;
}

void SrmVelloxStatusProcessor::log_diagnostics(int64_t time_usec) {
  post_row_table<ThreadComm::DcVelloxDiagnosticsPacket>(
      poster_, "SRM Vellox Diagnostics:", ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS, time_usec, row_count_,
      [this](ThreadComm::DcVelloxDiagnosticsPacket& packet, int r) {
        packet.rows[r] = vellox_row_diagnostics(latest_diagnostics_[static_cast<std::size_t>(r)]);
      },
      [this](StatusLine& text, int r) {
        const ThreadComm::VelloxRowDiagnostics row =
            vellox_row_diagnostics(latest_diagnostics_[static_cast<std::size_t>(r)]);
        // The figures are printed raw in their wire scales: 12 V appears as 480 and 2.5 A as 250.
        text.append("  %u,%u,%u,%u,%u", unsigned{row.stability}, unsigned{row.voltage}, unsigned{row.current},
                    unsigned{row.duty_cycle}, unsigned{row.flight_height});
      });
  last_diagnostics_log_ = time_usec;
}

}  // namespace Comm
