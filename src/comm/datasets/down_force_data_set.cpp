#include "comm/datasets/down_force_data_set.h"

#include "comm/datasets/row_table_timing.h"
#include "comm/datasets/sequence_block.h"
#include "comm/datasets/status_report.h"
#include "config_manager/change_classes.h"
#include "packets/dc_down_force_packets.h"
#include "platform/clock_source.h"

namespace Comm {

SrmDownForceProcessor::SrmDownForceProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : set_(registry, *this), clock_(clock), poster_(poster) {
  stale_.fill(true);
  reset();
}

void SrmDownForceProcessor::process(DownForceDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  bool changed = false;
  const int rows = visited_row_count(set.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& row = set.monitor[r];
    if (!row.has_current()) continue;
    const uint16_t value = down_force_value(row.current());
    if (value != value_[r]) {
      value_[r] = value;
      changed = true;
    }
    row_time_[r] = row.current_time();
    stale_[r] = false;
  }
  if (changed) report(now);
}

void SrmDownForceProcessor::tick(int64_t now_usec) {
  bool expired = false;
  const int rows = visited_row_count(set_.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    if (!row_fell_silent(now_usec, row_time_[r]) || stale_[r]) continue;
    value_[r] = 0;
    stale_[r] = true;
    expired = true;
  }
  if (expired) {
    report(now_usec);
    return;
  }
  if (kalvorn_system_ && table_refresh_due(now_usec, last_report_time_)) report(now_usec);
}

void SrmDownForceProcessor::configure(const veltrin::config::PlanterConfig& config) {
  row_count_ = configured_row_count(config);
  kalvorn_system_ = ThreadComm::kalvorn_down_force(config);
}

void SrmDownForceProcessor::reset() {
  value_.fill(0);
  set_.max_row = -1;
  set_.reset();
}

void SrmDownForceProcessor::report(int64_t now_usec) {
  StatusLine text("SRM ADF Data:");
  ThreadComm::DcAdfDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_ADF_DATA, 0, now_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    const uint16_t value = value_[static_cast<std::size_t>(r)];
    packet.values[r] = value;
    if (r < row_count_) text.append("  %u", unsigned{value});
  }
  post_packet(poster_, packet);
  last_report_time_ = now_usec;
  text.write();
}

}  // namespace Comm
