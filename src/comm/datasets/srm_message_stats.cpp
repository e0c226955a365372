// The row modules' message rates.
#include "comm/datasets/srm_message_stats.h"

#include <algorithm>
#include <cstring>

#include "comm/link/dc_post.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_srm_packet_stats_packet.h"

namespace Comm {
namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kRateCap = 65535;

int kind_of(uint32_t pgn) {
  if (pgn == SrmMessageStats::kIdentifyPgn) return 0;
  if (pgn == SrmMessageStats::kKvMonitorPgn) return 1;
  return -1;
}

}  // namespace

uint16_t message_rate_x100(int64_t count, int64_t window_s) {
  if (count <= 0 || window_s <= 0) return 0;
  return static_cast<uint16_t>(std::min((count * 100 + window_s / 2) / window_s, kRateCap));
}

void SrmMessageStats::record(int64_t time_usec, int source_address, uint32_t pgn) {
  const int module = source_address - kFirstAddress;
  const int kind = kind_of(pgn);
  if (module < 0 || module >= kModules || kind < 0) return;
  if (start_time_us_ == 0) start_time_us_ = time_usec;
  times_[static_cast<std::size_t>(module)][static_cast<std::size_t>(kind)].push_back(time_usec);
}

void SrmMessageStats::report(int64_t now_usec) {
  int64_t elapsed = now_usec - start_time_us_;
  if (elapsed >= 0) elapsed = std::min(elapsed, kWindowUs);
  const int64_t window_s = (elapsed + kMicrosPerSecond / 2) / kMicrosPerSecond;

  ThreadComm::DcSrmPacketStatsPacket packet{};
  packet.type = ThreadComm::DC_PACKET_TYPE_SRM_PACKET_STATS;
  for (std::size_t module = 0; module < times_.size(); ++module) {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
      std::deque<int64_t>& times = times_[module][kind];
      while (!times.empty() && times.front() < now_usec - kWindowUs) times.pop_front();
      packet.rates[module][kind] = message_rate_x100(static_cast<int64_t>(times.size()), window_s);
    }
  }
  std::array<uint8_t, sizeof packet> body{};
  std::memcpy(body.data(), &packet, sizeof packet);
  poster_.post(body);
}

}  // namespace Comm
