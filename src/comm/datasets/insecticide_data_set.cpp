#include "comm/datasets/insecticide_data_set.h"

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

void clear_insecticide_status(SRM_DU_InsecticideStatus& record) {
  record.bytes[1] &= 0xF0;
  record.bytes[2] = 0;
  record.bytes[3] = 0;
}

}  // namespace

SrmInsecticideProcessor::SrmInsecticideProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : set_(registry, *this), clock_(clock), poster_(poster) {
  stale_.fill(true);
  reset();
}

void SrmInsecticideProcessor::process(InsecticideDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  publish_event(set);
  bool changed = false;
  const int rows = visited_row_count(set.max_row, row_count_);
  for (int r = 0; r < rows; ++r) {
    const auto& row = set.status[static_cast<std::size_t>(r)];
    if (!row.has_current()) continue;
    const SRM_DU_InsecticideStatus& sample = row.current();
    SRM_DU_InsecticideStatus& latest = latest_status_[static_cast<std::size_t>(r)];
    if (insecticide_product_status(sample) != insecticide_product_status(latest) ||
        insecticide_actual_rate(sample) != insecticide_actual_rate(latest)) {
      latest = sample;
      changed = true;
    }
    last_rx_time_[static_cast<std::size_t>(r)] = row.current_time();
    stale_[static_cast<std::size_t>(r)] = false;
  }
  if (changed) log_status(now);
}

void SrmInsecticideProcessor::publish_event(const InsecticideDataSet& set) const {
  if (!data_events_enabled()) return;
  const int rows = visited_row_count(set.max_row, row_count_);
  if (rows == 0) return;
  std::array<StampedRecord, kDataSetRows> current{};
  for (int r = 0; r < rows; ++r) {
    const auto& row = set.status[static_cast<std::size_t>(r)];
    if (row.has_current()) current[static_cast<std::size_t>(r)] = {row.current().view(), row.current_time()};
  }
  auto event = std::make_shared<veltrin::event::InsecticideDataEvent>();
  const RowRange range{static_cast<uint32_t>(set.current_sequence()), row_count_, set.max_row};
  if (build_insecticide_data(range, current, event->message())) veltrin::event::EventBus::instance().publish(event);
}

void SrmInsecticideProcessor::tick(int64_t now_usec, bool log_periodically) {
  if (check_timeouts(now_usec)) {
    log_status(now_usec);
  } else if (log_periodically && table_refresh_due(now_usec, last_status_log_)) {
    log_status(now_usec);
  }
}

bool SrmInsecticideProcessor::check_timeouts(int64_t now_usec) {
  bool timed_out = false;
  const int rows = visited_row_count(set_.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    if (!row_fell_silent(now_usec, last_rx_time_[r]) || stale_[r]) continue;
    stale_[r] = true;
    clear_insecticide_status(latest_status_[r]);
    timed_out = true;
  }
  return timed_out;
}

void SrmInsecticideProcessor::configure(const veltrin::config::PlanterConfig& config) {
  row_count_ = configured_row_count(config);
}

void SrmInsecticideProcessor::reset() {
  for (SRM_DU_InsecticideStatus& record : latest_status_) clear_insecticide_status(record);
  set_.max_row = -1;
  set_.reset();
}

void SrmInsecticideProcessor::log_status(int64_t time_usec) {
  StatusLine text("SRM Insecticide Status:");
  ThreadComm::DcInsecticideStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_INSECTICIDE_STATUS, 0, time_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    const SRM_DU_InsecticideStatus& latest = latest_status_[static_cast<std::size_t>(r)];
    const unsigned status = insecticide_product_status(latest);
    const unsigned rate = insecticide_actual_rate(latest);
    packet.rows[r] = {static_cast<uint16_t>(status), static_cast<uint16_t>(rate)};
    if (r < row_count_) text.append("  %u %u", status, rate);
  }
  post_packet(poster_, packet);
  last_status_log_ = time_usec;
  text.write();
}

}  // namespace Comm
