#include "comm/datasets/down_force_status_data_set.h"

#include "packets/dc_down_force_packets.h"
#include "platform/clock_source.h"

namespace Comm {

namespace {

constexpr int64_t kDownForceStatusSilenceUsec = 4'000'000;

}  // namespace

SrmDownForceStatusProcessor::SrmDownForceStatusProcessor(DataSetRegistry& registry, ClockSource& clock,
                                                         DcPoster& poster)
    : RowTableProcessor(registry, clock, poster, *this) {}

void SrmDownForceStatusProcessor::process(DownForceStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  const int rows = visited_row_count(set.max_row, row_count_);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
    const auto& row = set.event_status[r];
    if (!row.has_current()) continue;
    first_status_[r] = down_force_first_status(row.current());
    second_status_[r] = down_force_second_status(row.current());
    row_heard(r, row.current_time());
  }
  report(now);
}

void SrmDownForceStatusProcessor::tick(int64_t now_usec) {
  if (expire_silent_rows(now_usec, kDownForceStatusSilenceUsec, visited_row_count(set_.max_row, row_count_),
                         [this](std::size_t r) { clear_row(r); })) {
    report(now_usec);
  }
}

void SrmDownForceStatusProcessor::clear_row(std::size_t r) {
  first_status_[r] = 0;
  second_status_[r] = 0;
}

void SrmDownForceStatusProcessor::reset() {
  first_status_.fill(0);
  second_status_.fill(0);
  set_.reset_rows();
}

void SrmDownForceStatusProcessor::report(int64_t now_usec) {
  post_row_table<ThreadComm::DcDownForceStatusPacket>(
      poster_, "SRM DownForce Status:", ThreadComm::DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS, now_usec, row_count_,
      [this](ThreadComm::DcDownForceStatusPacket& packet, int r) {
        const auto row = static_cast<std::size_t>(r);
        packet.statuses[r] = static_cast<uint8_t>(first_status_[row] | second_status_[row] << 4);
      },
      [this](StatusLine& text, int r) {
        const auto row = static_cast<std::size_t>(r);
        text.append("  %u,%u", unsigned{first_status_[row]}, unsigned{second_status_[row]});
      });
}

}  // namespace Comm
