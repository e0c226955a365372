#include "comm/datasets/down_force_data_set.h"

#include "comm/datasets/row_table_timing.h"
#include "config_manager/change_classes.h"
#include "packets/dc_down_force_packets.h"
#include "platform/clock_source.h"

namespace Comm {

SrmDownForceProcessor::SrmDownForceProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {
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
    row_heard(r, row.current_time());
  }
  if (changed) report(now);
}

void SrmDownForceProcessor::tick(int64_t now_usec) {
  if (expire_silent_rows(now_usec, kRowSilenceUsec, visited_row_count(set_.max_row, row_count_),
                         [this](std::size_t r) { value_[r] = 0; })) {
    report(now_usec);
    return;
  }
  if (kalvorn_system_ && table_refresh_due(now_usec, last_report_time_)) report(now_usec);
}

void SrmDownForceProcessor::configure(const veltrin::config::PlanterConfig& config) {
  RowTableProcessor::configure(config);
  kalvorn_system_ = ThreadComm::kalvorn_down_force(config);
}

void SrmDownForceProcessor::reset() {
  value_.fill(0);
  set_.reset_rows();
}

void SrmDownForceProcessor::report(int64_t now_usec) {
  post_row_table<ThreadComm::DcAdfDataPacket>(
      poster_, "SRM ADF Data:", ThreadComm::DC_PACKET_TYPE_ADF_DATA, now_usec, row_count_,
      [this](ThreadComm::DcAdfDataPacket& packet, int r) { packet.values[r] = value_[static_cast<std::size_t>(r)]; },
      [this](StatusLine& text, int r) { text.append("  %u", unsigned{value_[static_cast<std::size_t>(r)]}); });
  last_report_time_ = now_usec;
}

}  // namespace Comm
