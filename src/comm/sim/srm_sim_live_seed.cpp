// The simulated SRM's live seed: a start from the display (its live-seed
// control message, data 0 then 1; 0 then 0 stops) makes each seed record of
// its row, as it falls due, give one entry per recorded seed, spaced at the
// plan's seed time (the nominal seed time of the latest location, else the
// record's time shared out), its skips a gap of two spacings and its doubles
// right behind the seed before. Three seeds go in a message, sent as its
// last seed falls; the stop drops what is not yet sent.
#include <algorithm>
#include <array>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr uint32_t kSrmSimLiveSeedKey = 0xA4;
constexpr std::size_t kSrmSimLiveSeedsPerMessage = 3;
constexpr std::size_t kSrmSimLiveMessageBytes = 8;
constexpr uint32_t kSrmSimLiveTimeBits = 0x3FF;
constexpr uint32_t kSrmSimLiveDistanceBits = 0xFF;
constexpr uint32_t kSrmSimLiveGood = 1;
constexpr uint32_t kSrmSimLiveDouble = 2;
constexpr uint32_t kSrmSimLiveSkip = 3;
// A record's time when it gives none.
constexpr uint32_t kSrmSimLiveRecordMs = 200;
constexpr std::size_t kSrmSimLiveControlBytes = 2;

struct SrmSimLiveSeed {
  uint32_t time_ms;  // since the seed before
  uint32_t characterization;
};

}  // namespace

void SrmSimPeriph::take_live_seed_control(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimLiveControlBytes) return;
  const bool start = data[1] == 1;
  if (!start) live_due_.clear();
  live_seed_on_ = start;
}

void SrmSimPeriph::keep_live_count(uint64_t time_us, const veltrin::protobuf::RowSeedData_RowSeedDataDetails& row) {
  const uint32_t record_ms = row.new_seed_time_msec() > 0 ? row.new_seed_time_msec() : kSrmSimLiveRecordMs;
  live_counts_.emplace(time_us, LiveCount{row.new_seeds(), row.skips(), row.doubles(), record_ms});
}

void SrmSimPeriph::queue_due_live_seeds(uint64_t now_us) {
  while (!live_counts_.empty() && live_counts_.begin()->first <= now_us) {
    const uint64_t due_us = live_counts_.begin()->first;
    const LiveCount count = live_counts_.begin()->second;
    live_counts_.erase(live_counts_.begin());
    if (live_seed_on_) queue_live_messages(due_us, count);
  }
  while (!live_due_.empty() && live_due_.front().first <= now_us) {
    queue_now(live_due_.front().second);
    live_due_.pop_front();
  }
}

void SrmSimPeriph::queue_live_messages(uint64_t due_us, const LiveCount& count) {
  if (count.seeds == 0) return;
  const uint32_t spacing_ms =
      std::max<uint32_t>(nominal_seed_ms_ > 0 ? nominal_seed_ms_ : count.record_ms / count.seeds, 1);
  const uint32_t doubles = std::min(count.doubles, count.seeds);
  const uint32_t skips = std::min(count.skips, count.seeds - doubles);
  std::vector<SrmSimLiveSeed> seeds;
  for (uint32_t seed = 0; seed < count.seeds; ++seed) {
    if (seed < doubles) {
      seeds.push_back({0, kSrmSimLiveDouble});
    } else if (seed < doubles + skips) {
      seeds.push_back({2 * spacing_ms, kSrmSimLiveSkip});
    } else {
      seeds.push_back({spacing_ms, kSrmSimLiveGood});
    }
  }
  const uint32_t nominal_ms = std::min(spacing_ms, kSrmSimLiveTimeBits);
  // Quarter inches travelled in the nominal seed time at the GPS speed.
  const auto distance_x4 =
      std::min<uint64_t>(uint64_t{ground_fps_x100_} * nominal_ms * 48 / 100'000, kSrmSimLiveDistanceBits);
  uint64_t at_us = due_us;
  for (std::size_t first = 0; first < seeds.size(); first += kSrmSimLiveSeedsPerMessage) {
    uint64_t word = uint64_t{nominal_ms} << 44 | distance_x4 << 54;
    const std::size_t n = std::min(kSrmSimLiveSeedsPerMessage, seeds.size() - first);
    for (std::size_t k = 0; k < n; ++k) {
      const SrmSimLiveSeed& seed = seeds[first + k];
      word |= uint64_t{std::min(seed.time_ms, kSrmSimLiveTimeBits)} << (10 * k);
      word |= uint64_t{seed.characterization} << (32 + 4 * k);
      at_us += uint64_t{seed.time_ms} * 1000;
    }
    SimPacket packet{};
    packet[1] = static_cast<uint8_t>(kSrmSimLiveMessageBytes);
    set_j1939_pgn(packet, kSrmSimLiveSeedKey);
    for (std::size_t i = 0; i < kSrmSimLiveMessageBytes; ++i) {
      packet[kIncabHeaderLength + i] = static_cast<uint8_t>(word >> (8 * i));
    }
    live_due_.emplace_back(at_us, packet);
  }
}

}  // namespace Comm
