#include "comm/datasets/vellox_data_set.h"

#include <algorithm>
#include <memory>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/row_status_messages.h"
#include "comm/datasets/row_table_timing.h"
#include "comm/datasets/sequence_block.h"
#include "comm/datasets/status_report.h"
#include "event/event_bus.h"
#include "packets/dc_row_status_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

constexpr int64_t kVelloxDiagnosticsLogPeriodUsec = 5'000'000;

bool vellox_status_differs(const SRM_DU_VelloxStatus& a, const SRM_DU_VelloxStatus& b) {
  return vellox_actual_speed(a) != vellox_actual_speed(b) || vellox_commanded_speed(a) != vellox_commanded_speed(b);
}

bool vellox_diagnostics_differ(const SRM_DU_VelloxDiagnostics& a, const SRM_DU_VelloxDiagnostics& b) {
  return vellox_stability(a) != vellox_stability(b) || vellox_voltage(a) != vellox_voltage(b) ||
         vellox_current(a) != vellox_current(b) || vellox_duty_cycle(a) != vellox_duty_cycle(b) ||
         vellox_flight_height(a) != vellox_flight_height(b);
}

}  // namespace

SrmVelloxStatusProcessor::SrmVelloxStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : set_(registry, *this), clock_(clock), poster_(poster) {
  stale_.fill(true);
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
      if (vellox_diagnostics_differ(diagnostics.current(), latest_diagnostics_[r])) {
        latest_diagnostics_[r] = diagnostics.current();
        diagnostics_changed = true;
      }
      last_rx_time_[r] = diagnostics.current_time();
      stale_[r] = false;
    }
    const auto& status = set.status[r];
    if (status.has_current()) {
      if (vellox_status_differs(status.current(), latest_status_[r])) {
        latest_status_[r] = status.current();
        status_changed = true;
      }
      last_rx_time_[r] = status.current_time();
      stale_[r] = false;
    }
  }
  if (status_changed) log_status(now);
  if (diagnostics_changed) log_diagnostics(now);
}

void SrmVelloxStatusProcessor::publish_event(const VelloxStatusDataSet& set) const {
  if (!data_events_enabled()) return;
  const int rows = visited_row_count(set.max_row, row_count_);
  if (rows == 0) return;
  std::array<VelloxRowRecords, kDataSetRows> current{};
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& status = set.status[r];
    const auto& diagnostics = set.diagnostics[r];
    if (status.has_current()) current[r].status = {status.current().view(), status.current_time()};
    if (diagnostics.has_current()) current[r].diagnostics = {diagnostics.current().view(), diagnostics.current_time()};
  }
  auto event = std::make_shared<veltrin::event::VelloxDataEvent>();
  const RowRange range{static_cast<uint32_t>(set.current_sequence()), row_count_, set.max_row};
  if (build_vellox_data(range, current, event->message())) veltrin::event::EventBus::instance().publish(event);
}

void SrmVelloxStatusProcessor::tick(int64_t now_usec, bool log_periodically) {
  if (check_timeouts(now_usec)) {
    log_status(now_usec);
    log_diagnostics(now_usec);
    return;
  }
  if (!log_periodically) return;
  if (table_refresh_due(now_usec, last_status_log_)) log_status(now_usec);
  if (elapsed_usec(now_usec, last_diagnostics_log_) > kVelloxDiagnosticsLogPeriodUsec) log_diagnostics(now_usec);
}

bool SrmVelloxStatusProcessor::check_timeouts(int64_t now_usec) {
  bool timed_out = false;
  const int rows = visited_row_count(set_.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    if (!row_fell_silent(now_usec, last_rx_time_[r]) || stale_[r]) continue;
    clear_row(r);
    stale_[r] = true;
    timed_out = true;
  }
  return timed_out;
}

// The speeds and the figures go; the diagnostics' first 12 bits stay.
void SrmVelloxStatusProcessor::clear_row(std::size_t row) {
  SRM_DU_VelloxStatus& status = latest_status_[row];
  std::fill(status.bytes.begin() + 1, status.bytes.end(), 0);
  SRM_DU_VelloxDiagnostics& diagnostics = latest_diagnostics_[row];
  diagnostics.bytes[1] &= 0x0F;
  std::fill(diagnostics.bytes.begin() + 2, diagnostics.bytes.end(), 0);
}

void SrmVelloxStatusProcessor::configure(const veltrin::config::PlanterConfig& config) {
  row_count_ = configured_row_count(config);
}

void SrmVelloxStatusProcessor::reset() {
  for (std::size_t r = 0; r < kDataSetRows; ++r) clear_row(r);
  set_.max_row = -1;
  set_.reset();
}

void SrmVelloxStatusProcessor::log_status(int64_t time_usec) {
  StatusLine text("SRM Vellox Status:");
  ThreadComm::DcVelloxStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_STATUS, 0, time_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    const SRM_DU_VelloxStatus& latest = latest_status_[static_cast<std::size_t>(r)];
    const uint16_t actual = vellox_actual_speed(latest);
    const uint16_t commanded = vellox_commanded_speed(latest);
    packet.rows[r] = {actual, commanded};
    if (r < row_count_) text.append("  %u %u", unsigned{actual}, unsigned{commanded});
  }
  post_packet(poster_, packet);
  last_status_log_ = time_usec;
  text.write();
}

void SrmVelloxStatusProcessor::log_diagnostics(int64_t time_usec) {
  StatusLine text("SRM Vellox Diagnostics:");
  ThreadComm::DcVelloxDiagnosticsPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_DIAGNOSTICS, 0, time_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    const SRM_DU_VelloxDiagnostics& latest = latest_diagnostics_[static_cast<std::size_t>(r)];
    const ThreadComm::VelloxRowDiagnostics row{
        static_cast<uint16_t>(vellox_stability(latest)), static_cast<uint16_t>(vellox_voltage(latest)),
        static_cast<uint16_t>(vellox_current(latest)), static_cast<uint16_t>(vellox_duty_cycle(latest)),
        static_cast<uint16_t>(vellox_flight_height(latest))};
    packet.rows[r] = row;
    if (r < row_count_) {
      text.append("  %u,%u,%u,%u,%u", unsigned{row.stability}, unsigned{row.voltage}, unsigned{row.current},
                  unsigned{row.duty_cycle}, unsigned{row.flight_height});
    }
  }
  post_packet(poster_, packet);
  last_diagnostics_log_ = time_usec;
  text.write();
}

}  // namespace Comm
