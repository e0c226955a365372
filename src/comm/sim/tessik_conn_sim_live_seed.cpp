// The simulated connector's live seed: a start for one of its channels is
// answered, as each seed record of that channel's row falls due until the
// stop, by one entry per recorded seed spaced at the plan's seed time (the nominal
// spacing of the latest location, else the record's time shared out), its
// skips a gap of two spacings and its doubles right behind the seed before,
// after a first entry that names the channel and the start's sequence.
#include <algorithm>
#include <array>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/periph/tk_messages.h"
#include "comm/record_writer.h"
#include "comm/sim/sim_seed_gate.h"
#include "comm/sim/tessik_conn_sim_periph.h"

namespace Comm {
namespace {

constexpr std::size_t kConnSimLiveEntryBytes = 4;
constexpr std::size_t kConnSimLiveEntriesPerPacket = 6;
constexpr uint16_t kConnSimLiveMarker = 0xF000;
constexpr uint16_t kConnSimLiveGood = 1;
constexpr uint16_t kConnSimLiveDouble = 2;
constexpr uint16_t kConnSimLiveSkip = 3;
constexpr int kConnSimLiveKindShift = 12;
constexpr uint16_t kConnSimLiveSpacingBits = 0x0FFF;
constexpr uint32_t kConnSimLiveRecordMs = 200;

struct ConnSimLiveEntry {
  uint16_t half_ms;  // since the seed before
  uint16_t code;     // kind in bits 12-15, spacing in hundredths of a second in bits 0-11
};

ConnSimLiveEntry conn_sim_live_seed(uint32_t spacing_ms, uint16_t kind) {
  const auto spacing_cs = static_cast<uint16_t>(std::min<uint32_t>((spacing_ms + 5) / 10, kConnSimLiveSpacingBits));
  return {static_cast<uint16_t>(std::min<uint32_t>(spacing_ms * 2, 0xFFFF)),
          static_cast<uint16_t>(kind << kConnSimLiveKindShift | spacing_cs)};
}

}  // namespace

void TessikConnSimPeriph::start_live_seed(uint32_t id, std::span<const uint8_t> data) {
  const int target = static_cast<int>((id >> 20) & 0xF);
  if (target != (address() & 0xF) || data.empty()) return;
  live_channel_ = static_cast<int>((id >> 16) & 0xF);
  live_sequence_ = data[0];
  live_marker_due_ = true;
}

void TessikConnSimPeriph::keep_live_counts(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds) {
  LiveCounts counts;
  for (const auto& detail : seeds.row()) {
    for (std::size_t channel = 0; channel < counts.size(); ++channel) {
      if (channel_rows_[channel] != kTkSimNoRow && static_cast<int32_t>(channel_rows_[channel]) == detail.planter_row()) {
        counts[channel] = {detail.new_seeds(), detail.skips(), detail.doubles()};
      }
    }
  }
  live_counts_.emplace(time_us, counts);
}

void TessikConnSimPeriph::queue_due_live_seeds(uint64_t now_us) {
  while (!live_counts_.empty() && live_counts_.begin()->first <= now_us) {
    LiveCount count =
        live_channel_ >= 0 ? live_counts_.begin()->second[static_cast<std::size_t>(live_channel_)] : LiveCount{};
    live_counts_.erase(live_counts_.begin());
    if (live_channel_ < 0) continue;
    if (seed_gate_ != nullptr && !seed_gate_->flowing(channel_rows_[static_cast<std::size_t>(live_channel_)])) {
      count = {};
    }
    queue_live_entries(count);
  }
}

void TessikConnSimPeriph::queue_live_entries(const LiveCount& count) {
  std::vector<ConnSimLiveEntry> entries;
  if (live_marker_due_) {
    entries.push_back({static_cast<uint16_t>(live_sequence_ | live_channel_ << 8), kConnSimLiveMarker});
    live_marker_due_ = false;
  }
  if (count.seeds > 0) {
    const uint32_t spacing_ms = nominal_spacing_ms_ > 0 ? nominal_spacing_ms_ : kConnSimLiveRecordMs / count.seeds;
    const uint32_t doubles = std::min(count.doubles, count.seeds);
    const uint32_t skips = std::min(count.skips, count.seeds - doubles);
    for (uint32_t seed = 0; seed < count.seeds; ++seed) {
      if (seed < doubles) {
        entries.push_back(conn_sim_live_seed(0, kConnSimLiveDouble));
      } else if (seed < doubles + skips) {
        entries.push_back(conn_sim_live_seed(2 * spacing_ms, kConnSimLiveSkip));
      } else {
        entries.push_back(conn_sim_live_seed(spacing_ms, kConnSimLiveGood));
      }
    }
  }
  for (std::size_t first = 0; first < entries.size(); first += kConnSimLiveEntriesPerPacket) {
    const std::size_t n = std::min(kConnSimLiveEntriesPerPacket, entries.size() - first);
    std::array<uint8_t, kConnSimLiveEntriesPerPacket * kConnSimLiveEntryBytes> data{};
    RecordWriter writer(data);
    for (std::size_t i = 0; i < n; ++i) {
      writer.u16(i * kConnSimLiveEntryBytes, entries[first + i].half_ms)
          .u16(i * kConnSimLiveEntryBytes + 2, entries[first + i].code);
    }
    queue_now(conn_sim_packet(INCAB_PGN_485_TK_SEND_LIVE_SEED_DATA,
                              std::span<const uint8_t>(data).first(n * kConnSimLiveEntryBytes)));
  }
}

}  // namespace Comm
