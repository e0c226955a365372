// The simulated connector's live seed: a start for one of its channels is
// answered, with each seed record of that channel's row until the stop, by
// one entry per recorded seed spaced at the plan's seed time (the nominal
// spacing of the latest location, else the record's time shared out), its
// skips a gap of two spacings and its doubles right behind the seed before,
// after a first entry that names the channel and the start's sequence.
#include <algorithm>
#include <array>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/periph/tk_messages.h"
#include "comm/record_writer.h"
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
// Live seed packets follow a record's calculation packets, in order.
constexpr uint64_t kConnSimLiveAfterUs = 10;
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

void TessikConnSimPeriph::queue_live_seeds(uint64_t time_us, const veltrin::protobuf::RowSeedData& seeds) {
  if (live_channel_ < 0) return;
  const uint8_t row = channel_rows_[static_cast<std::size_t>(live_channel_)];
  std::vector<ConnSimLiveEntry> entries;
  if (live_marker_due_) {
    entries.push_back({static_cast<uint16_t>(live_sequence_ | live_channel_ << 8), kConnSimLiveMarker});
    live_marker_due_ = false;
  }
  for (const auto& detail : seeds.row()) {
    if (detail.planter_row() != static_cast<int32_t>(row) || detail.new_seeds() == 0) continue;
    const uint32_t count = detail.new_seeds();
    const uint32_t spacing_ms = nominal_spacing_ms_ > 0 ? nominal_spacing_ms_ : kConnSimLiveRecordMs / count;
    const uint32_t doubles = std::min(detail.doubles(), count);
    const uint32_t skips = std::min(detail.skips(), count - doubles);
    for (uint32_t seed = 0; seed < count; ++seed) {
      if (seed < doubles) {
        entries.push_back(conn_sim_live_seed(0, kConnSimLiveDouble));
      } else if (seed < doubles + skips) {
        entries.push_back(conn_sim_live_seed(2 * spacing_ms, kConnSimLiveSkip));
      } else {
        entries.push_back(conn_sim_live_seed(spacing_ms, kConnSimLiveGood));
      }
    }
  }
  uint64_t due = time_us + kConnSimLiveAfterUs;
  for (std::size_t first = 0; first < entries.size(); first += kConnSimLiveEntriesPerPacket) {
    const std::size_t count = std::min(kConnSimLiveEntriesPerPacket, entries.size() - first);
    std::array<uint8_t, kConnSimLiveEntriesPerPacket * kConnSimLiveEntryBytes> data{};
    RecordWriter writer(data);
    for (std::size_t i = 0; i < count; ++i) {
      writer.u16(i * kConnSimLiveEntryBytes, entries[first + i].half_ms)
          .u16(i * kConnSimLiveEntryBytes + 2, entries[first + i].code);
    }
    queue_at(due++, conn_sim_packet(INCAB_PGN_485_TK_SEND_LIVE_SEED_DATA,
                                    std::span<const uint8_t>(data).first(count * kConnSimLiveEntryBytes)));
  }
}

}  // namespace Comm
