// Live seed of one planter row, the in-cab module's live-seed peripheral
// and the seed transitions of the swath-clutch calibration: the commands
// that start and stop live seed, and the answers turned into their packets.
#include <algorithm>
#include <string>

#include "comm/drivers/tessik_conn.h"
#include "comm/link/dc_post.h"
#include "comm/periph/tk_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_live_seed_packets.h"
#include "packets/dc_tk_packets.h"

namespace Comm {

namespace {

constexpr std::size_t kTkLiveEntryBytes = 4;
constexpr std::size_t kTkLiveEntries = 6;
constexpr uint16_t kTkMarkerFirstValue = 0xF000;
constexpr std::size_t kTkLsCountsOffset = offsetof(ThreadComm::DcLsLiveSeedPacket, row_counts);
constexpr std::size_t kTkLsEntriesOffset = offsetof(ThreadComm::DcLsLiveSeedPacket, entries);
constexpr std::size_t kTkLsFirstPartMin = 17;
constexpr int kTkLsLastPart = 3;
constexpr std::size_t kTkTransitionsMin = 20;
static_assert(sizeof(ThreadComm::DcLsLiveSeedPacket) == 176);

uint16_t live_word(const uint8_t* entry, std::size_t at) {
  return static_cast<uint16_t>(entry[at] | (entry[at + 1] << 8));
}

bool live_seed_log() { return opt::d_liveseed != 0 || tk_debug_log(); }

void dump_live_entries(const ThreadComm::DcTkLiveSeedDataPacket& packet, int64_t time) {
  for (std::size_t i = 0; i < packet.count; ++i) {
    const uint8_t* entry = packet.entries[i];
    const uint16_t value = live_word(entry, 2);
    if (value >= kTkMarkerFirstValue) {
      debug_printf(DLOG_TS "live[*]: %i, %i, %i\n", time, value >> 12, entry[1], entry[0]);
    } else {
      debug_printf(DLOG_TS "live[%i]: %d, %d, %d\n", time, static_cast<int>(i), value >> 12,
                   static_cast<int>(static_cast<int16_t>(live_word(entry, 0))), value & 0x0FFF);
    }
  }
}

void dump_ls_buffer(const std::array<uint8_t, 176>& buffer, int64_t time) {
  debug_printf(DLOG_TS "LS: live seeds from InCab:\n", time);
  std::size_t entry = 0;
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int count = buffer[kTkLsCountsOffset + static_cast<std::size_t>(channel)];
    for (int i = 0; i < count; ++i, ++entry) {
      if (entry >= static_cast<std::size_t>(ThreadComm::kLsLiveSeedEntries)) {
        debug_printf(DLOG_TS "tk_ls_dump_live_seed(): WARNING, VERY BAD!! indexing beyond array!!!\n", time);
        return;
      }
      const uint8_t* bytes = buffer.data() + kTkLsEntriesOffset + entry * kTkLiveEntryBytes;
      const uint16_t value = live_word(bytes, 2);
      if ((value >> 12) == 0x0F) {
        debug_printf(DLOG_TS "LS: live[%i][*]: %i, %i, %i\n", time, channel, value >> 12, bytes[1], bytes[0]);
      } else {
        debug_printf(DLOG_TS "LS: live[%i][%i]: %d, %d, %d\n", time, channel, i, value >> 12, live_word(bytes, 0),
                     value & 0x0FFF);
      }
    }
  }
}

}  // namespace

void TessikConn::start_live_seed(int row, int sequence) {
  if (row < 0 || row >= map_.row_count) return;
  const TkRowPlace place = map_.rows[static_cast<std::size_t>(row)];
  for (auto& connector : connectors_) {
    const bool on = connector->periph.index == place.connector;
    connector->live = on ? TkLiveSeed{.on = true, .channel = place.channel, .sequence = sequence} : TkLiveSeed{};
    if (!on) continue;
    if (live_seed_log()) {
      debug_printf(DLOG_TS "Enabling live seed on row %i, (TK #%i, row %i), seq num = %i\n", log_time(), row,
                   place.connector, place.channel, sequence);
    }
    if (mode_ == kTkModeGateway) {
      const std::array<uint8_t, 1> data = {static_cast<uint8_t>(sequence & 0xFF)};
      queue_gateway(*connector, INCAB_PGN_485_TK_START_LIVE_SEED_DATA,
                    static_cast<uint8_t>(place.connector * 16 + place.channel), data);
    }
  }
}

void TessikConn::stop_live_seed() {
  if (mode_ == kTkModeGateway) queue_gateway_all(INCAB_PGN_485_TK_STOP_LIVE_SEED_DATA);
  for (auto& connector : connectors_) connector->live = {};
}

void TessikConn::live_seed_data(const TkConnector& connector, std::span<const uint8_t> data) {
  ThreadComm::DcTkLiveSeedDataPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA;
  packet.header.time = connector.periph.receive_time_us;
  // The packet holds six entries; a longer answer keeps its first six.
  const std::size_t entries = std::min(data.size() / kTkLiveEntryBytes, kTkLiveEntries);
  if (data.size() / kTkLiveEntryBytes > kTkLiveEntries && opt::d_liveseed != 0) {
    debug_printf(DLOG_TS "tessik_conn TK: live seed answer of %i bytes cut to %i entries\n", log_time(),
                 static_cast<int>(data.size()), static_cast<int>(kTkLiveEntries));
  }
  packet.count = static_cast<uint8_t>(entries);
  std::copy_n(data.begin(), entries * kTkLiveEntryBytes, &packet.entries[0][0]);
  if (entries > 0 && live_word(packet.entries[0], 2) >= kTkMarkerFirstValue && packet.entries[0][1] < kTkChannels) {
    packet.entries[0][1] = static_cast<uint8_t>(connector.channel_row[packet.entries[0][1]]);
  }
  if (opt::d_liveseed != 0) dump_live_entries(packet, log_time());
  s_.poster.post(std::span(reinterpret_cast<const uint8_t*>(&packet), sizeof packet));
}

void TessikConn::ls_periph_data(std::span<const uint8_t> data) {
  if (data.empty()) {
    debug_printf(DLOG_TS "tessik_conn TK: did not receive enough data for live seeds\n", log_time());
    return;
  }
  const int part = data[0];
  if (part > kTkLsLastPart) {
    debug_printf(DLOG_TS "process_ls_data: packet_number out of range\n", log_time());
    return;
  }
  if (part == 0) {
    if (data.size() < kTkLsFirstPartMin) {
      debug_printf(DLOG_TS "tessik_conn TK: did not receive enough data for live seeds\n", log_time());
      return;
    }
    ls_buffer_.fill(0);
    ThreadComm::write_dc_header(ls_buffer_, ThreadComm::DC_PACKET_TYPE_LS_LIVE_SEED, now_us());
    for (std::size_t channel = 0; channel < kTkChannels; ++channel) {
      ls_buffer_[kTkLsCountsOffset + channel] = static_cast<uint8_t>(data[1 + channel] / 4);
    }
    return;
  }
  // Parts 1 to 3 fill the entries in thirds; bytes past the buffer's end are cut.
  const std::size_t at = kTkLsEntriesOffset + (data.size() / 4) * static_cast<std::size_t>(part - 1) * 4;
  if (at < ls_buffer_.size()) {
    const std::size_t length = std::min(data.size() - 1, ls_buffer_.size() - at);
    std::copy_n(data.begin() + 1, length, ls_buffer_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (part != kTkLsLastPart) return;
  s_.poster.post(ls_buffer_);
  if (opt::d_ls != 0) dump_ls_buffer(ls_buffer_, log_time());
}

void TessikConn::seed_transitions(const TkConnector& connector, std::span<const uint8_t> data) {
  if (data.size() < kTkTransitionsMin) {
    debug_printf(DLOG_TS "tessik_conn WARNING: did not receive enough data for InCabDataTkReportSeedTransitions\n",
                 log_time());
    return;
  }
  const unsigned kinds = data[0] | (data[1] << 8);
  const unsigned channels = data[2] | (data[3] << 8);
  ThreadComm::DcTkSeedTransitionsPacket packet{};
  packet.header.type = ThreadComm::DC_PACKET_TYPE_TK_SEED_TRANSITIONS;
  packet.header.time = now_us();
  std::size_t entries = 0;
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int row = connector.channel_row[static_cast<std::size_t>(channel)];
    if ((channels & (1u << channel)) == 0 || row < 0 || row >= map_.row_count) continue;
    uint8_t* entry = packet.entries[entries++];
    entry[0] = (kinds & (1u << channel)) != 0 ? 2 : 1;
    entry[1] = static_cast<uint8_t>(row);
    entry[2] = data[4 + static_cast<std::size_t>(channel)];
    if (opt::d_clutch_cal != 0 && opt::d_dump != 0) {
      debug_printf(DLOG_TS "tessik_conn TK: seed transition event: planter row: %i, type: %i, timestamp: %i\n",
                   log_time(), row, entry[0], entry[2]);
    }
  }
  if (entries > 0) s_.poster.post(std::span(reinterpret_cast<const uint8_t*>(&packet), sizeof packet));
}

}  // namespace Comm
