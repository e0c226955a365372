#include "comm/datasets/down_force_status_data_set.h"

#include "comm/datasets/row_table_timing.h"
#include "comm/datasets/sequence_block.h"
#include "comm/datasets/status_report.h"
#include "packets/dc_down_force_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

constexpr int64_t kDownForceStatusSilenceUsec = 4'000'000;

}  // namespace

SrmDownForceStatusProcessor::SrmDownForceStatusProcessor(DataSetRegistry& registry, ClockSource& clock,
                                                         DcPoster& poster)
    : set_(registry, *this), clock_(clock), poster_(poster) {
  stale_.fill(true);
}

void SrmDownForceStatusProcessor::process(DownForceStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  const int rows = visited_row_count(set.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& row = set.event_status[r];
    if (!row.has_current()) continue;
    first_status_[r] = down_force_first_status(row.current());
    second_status_[r] = down_force_second_status(row.current());
    row_time_[r] = row.current_time();
    stale_[r] = false;
  }
  report(now);
}

void SrmDownForceStatusProcessor::tick(int64_t now_usec) {
  bool expired = false;
  const int rows = visited_row_count(set_.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    if (elapsed_usec(now_usec, row_time_[r]) < kDownForceStatusSilenceUsec || stale_[r]) continue;
    first_status_[r] = 0;
    second_status_[r] = 0;
    stale_[r] = true;
    expired = true;
  }
  if (expired) report(now_usec);
}

void SrmDownForceStatusProcessor::configure(const veltrin::config::PlanterConfig& config) {
  row_count_ = configured_row_count(config);
}

void SrmDownForceStatusProcessor::reset() {
  first_status_.fill(0);
  second_status_.fill(0);
  set_.max_row = -1;
  set_.reset();
}

void SrmDownForceStatusProcessor::report(int64_t now_usec) {
  StatusLine text("SRM DownForce Status:");
  ThreadComm::DcDownForceStatusPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS, 0, now_usec};
  for (int r = 0; r < kDataSetRows; ++r) {
    const unsigned first = first_status_[static_cast<std::size_t>(r)];
    const unsigned second = second_status_[static_cast<std::size_t>(r)];
    packet.statuses[r] = static_cast<uint8_t>(first | second << 4);
    if (r < row_count_) text.append("  %u,%u", first, second);
  }
  post_packet(poster_, packet);
  text.write();
}

}  // namespace Comm
