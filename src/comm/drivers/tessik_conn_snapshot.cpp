// Snapshots of the connectors' raw sensor traces: a request is queued until
// no running connector is busy with one, then every running connector
// fetches each channel's trace in chunks of 32 samples into one snapshot
// packet, posted when all are done. Row bus: one 128-byte answer per chunk;
// gateway: two 64-byte halves, a lost fetch repeated after 3 s.
#include <algorithm>
#include <cstring>

#include "comm/drivers/tessik_conn.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_table.h"
#include "comm/periph/tk_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_tk_packets.h"

namespace Comm {

namespace {

// Samples take 4 bytes, so a chunk is 128 bytes: one row-bus answer or two gateway halves of 64.
constexpr int kTkChunkSamples = 32;
constexpr std::size_t kTkRowBusChunkBytes = 128;
constexpr std::size_t kTkGatewayChunkBytes = 64;
// Counted over all rows together, so progress reports start after five full chunks from any
// connectors.
constexpr int kTkStatusAfterSamples = 160;
constexpr int64_t kTkFetchTimeoutUs = 3'000'000;
// Both strides count samples, not bytes; snapshot_command multiplies by 4. Eight section strides
// make up one channel stride.
constexpr uint32_t kTkChannelStride = 8192;
constexpr uint32_t kTkSectionStride = 1024;

bool snapshot_log() { return opt::d_snapshot != 0; }

}  // namespace

// Tells the active connectors to record and queues one request for the later fetch, which
// snapshot_queue_check starts. A length of 0 or less is refused before anything is sent.
void TessikConn::take_snapshot(int section, int length) {
  if (snapshot_log()) {
    debug_printf(DLOG_TS "sending take snapshot for section %i, len = %i to all active TKs\n", log_time(), section,
                 length);
  }
  if (length <= 0) {
    debug_printf(DLOG_TS "tessik_conn TK: snapshot of length %i refused\n", log_time(), length);
    return;
  }
  if (length > ThreadComm::kTkSnapshotMaxSamples) {
    debug_printf(DLOG_TS "tessik_conn TK: snapshot length %i cut to %i\n", log_time(), length,
                 ThreadComm::kTkSnapshotMaxSamples);
    // The cut length is the one queued, so the packet header and the fetches both use it.
    length = ThreadComm::kTkSnapshotMaxSamples;
  }
  for (auto& connector : connectors_) {
    if (!connector->periph.active) continue;
    if (mode_ == kTkModeGateway) {
      const std::array<uint8_t, 1> data = {static_cast<uint8_t>(section)};
      queue_gateway(*connector, INCAB_PGN_485_TK_TAKE_SNAPSHOT, tk_address(connector->periph.index), data);
    } else {
      connector->commands.push_back({TK_CMD_TAKE_SNAPSHOT, static_cast<uint8_t>(section), 0, 0, 0});
    }
  }
  snapshot_requests_.emplace_back(section, length);
}

// Finds the next channel whose row lies within the map. kTkChannels means there is none, which
// callers test for before using it as an index.
int TessikConn::first_valid_channel(const TkConnector& connector, int from) const {
  for (int channel = from; channel < kTkChannels; ++channel) {
    const int row = connector.channel_row[static_cast<std::size_t>(channel)];
    if (row >= 0 && row < map_.row_count) return channel;
  }
  return kTkChannels;
}

// Starts the oldest waiting request once no running connector is busy. There is one packet buffer
// for all, so a second snapshot must not begin while the first is being filled.
void TessikConn::snapshot_queue_check() {
  if (snapshot_requests_.empty()) return;
  // A connector that is done still counts as busy until finish_snapshot_chunk posts the packet and
  // sets it inactive.
  const bool busy = std::any_of(connectors_.begin(), connectors_.end(), [](const auto& connector) {
    return tk_state_running(connector->state) && connector->snapshot.state != TK_SNAPSHOT_INACTIVE;
  });
  if (busy) return;
  const auto [section, length] = snapshot_requests_.front();
  snapshot_requests_.pop_front();

  // Zero-filled for each snapshot, so rows that deliver nothing read as 0. The header's time is
  // written only when the packet is posted.
  snapshot_packet_.assign(ThreadComm::kTkSnapshotBodySize, 0);
  ThreadComm::DcTkSnapshotHeader header{};
  header.header.type = ThreadComm::DC_PACKET_TYPE_SNAPSHOT;
  header.section = section;
  header.length = length;
  std::memcpy(snapshot_packet_.data(), &header, sizeof header);
  snapshot_samples_ = 0;
  if (snapshot_log()) debug_printf(DLOG_TS "init_snapshot, section = %i, len = %i\n", log_time(), section, length);

  for (auto& connector : connectors_) {
    if (!tk_state_running(connector->state)) continue;
    TkSnapshot& snapshot = connector->snapshot;
    if (snapshot.state == TK_SNAPSHOT_ACTIVE) debug_printf(DLOG_TS "Snapshot is already active\n", log_time());
    // A connector without a valid channel fetches channel 0 once and is done.
    const int channel = first_valid_channel(*connector, 0);
    // Replaces the whole struct, so the fields not named here return to their defaults instead of
    // keeping values from the last snapshot.
    snapshot = TkSnapshot{.state = TK_SNAPSHOT_ACTIVE,
                          .section = section,
                          .length = length,
                          .channel = channel < kTkChannels ? channel : 0,
                          .offset = 0};
  }
}

// Builds the fetch for the connector's current channel and offset. On the row bus the caller
// places the returned command; in gateway mode the fetch is queued here, and an empty result is
// then the normal outcome.
std::optional<TkCommand> TessikConn::snapshot_command(TkConnector& connector) {
  TkSnapshot& snapshot = connector.snapshot;
  if (snapshot.state != TK_SNAPSHOT_ACTIVE) {
    debug_printf(DLOG_TS "invalid snapshot state %i\n", log_time(), snapshot.state);
    return std::nullopt;
  }
  // Both halves are expected afresh, so half an answer from an earlier try does not count towards
  // this one.
  snapshot.chunk_a = false;
  snapshot.chunk_b = false;
  // Offset 32 of channel 2 in section 1 gives 4 * (32 + 16384 + 1024) = 69760, or 0x11080.
  const uint32_t address =
      4u * (static_cast<uint32_t>(snapshot.offset) + static_cast<uint32_t>(snapshot.channel) * kTkChannelStride +
            static_cast<uint32_t>(snapshot.section) * kTkSectionStride);
  if (snapshot_log()) {
    debug_printf(DLOG_TS "%s: sending get snapshot data command, row=%i, seed=%i, offset=0x%x\n", log_time(),
                 connector.periph.name.c_str(), snapshot.channel, snapshot.offset, address);
  }
  // Low byte first: 0x11080 goes out as 0x80, 0x10, 0x01, 0x00.
  const std::array<uint8_t, 4> bytes = {static_cast<uint8_t>(address), static_cast<uint8_t>(address >> 8),
                                        static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 24)};
  if (mode_ == kTkModeGateway) {
    queue_gateway(connector, INCAB_PGN_485_TK_GET_SNAPSHOT, tk_address(connector.periph.index), bytes);
    return std::nullopt;
  }
  return TkCommand{TK_CMD_GET_SNAPSHOT, bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Keeps one fetch under way per connector. While it is outstanding and under 3 s old nothing is
// sent; after that the same channel and offset are asked for again, as only a complete chunk moves
// them on.
void TessikConn::gateway_snapshot_fetch(TkConnector& connector) {
  TkSnapshot& snapshot = connector.snapshot;
  if (snapshot.state <= TK_SNAPSHOT_DONE) return;
  if (snapshot.fetch_outstanding) {
    if (now_us() - snapshot.fetch_us < kTkFetchTimeoutUs) return;
    debug_printf(DLOG_TS "tessik_conn Snapshot get timed out, resending\n", log_time());
  }
  snapshot.fetch_us = now_us();
  snapshot.fetch_outstanding = true;
  // The result is not needed, as in gateway mode the call queues the fetch itself.
  snapshot_command(connector);
}

// Copies one answer into the connector's row of the packet and then lets finish_snapshot_chunk
// move on. The answer carries no position, so it is taken to belong to the current channel and
// offset.
void TessikConn::snapshot_data(TkConnector& connector, std::span<const uint8_t> data, int chunk) {
  if (snapshot_log() || opt::d_tessikconn != 0) debug_printf(DLOG_TS "tessik_conn process_snapshot()\n", log_time());
  TkSnapshot& snapshot = connector.snapshot;
  const char* name = connector.periph.name.c_str();
  if (snapshot.state != TK_SNAPSHOT_ACTIVE) {
    debug_printf(DLOG_TS "Error, invalid snapshot state %i, %s\n", log_time(), snapshot.state, name);
    return;
  }
  const bool gateway = mode_ == kTkModeGateway;
  // A wrong length leaves the position unchanged, so the chunk is fetched again: here after the
  // time-out, on the row bus with a later request.
  if (gateway && data.size() != kTkGatewayChunkBytes) {
    debug_printf(DLOG_TS "%s: did not correct data len for SEND_SNAPSHOT\n", log_time(), name);
    return;
  }
  if (!gateway && data.size() != kTkRowBusChunkBytes) return;
  if (snapshot_log()) {
    debug_printf(DLOG_TS "%s: received snapshot data for row %i, seed %i, chunk %i\n", log_time(), name,
                 snapshot.channel, snapshot.offset, chunk);
  }
  // A row-bus answer sets both marks at once; a gateway answer sets the one for its half.
  if (!gateway || chunk == 0) snapshot.chunk_a = true;
  if (!gateway || chunk == 1) snapshot.chunk_b = true;

  const int row = connector.channel_row[static_cast<std::size_t>(snapshot.channel)];
  if (row < 0 || row >= map_.row_count) {
    // With no row to store into, the offset jumps to the end so that completing this chunk
    // finishes the channel.
    snapshot.offset = snapshot.length;
  } else {
    // For row 2, offset 32 and gateway half 1 this is the header, two full rows, 128 bytes for the
    // offset and 64 for the first half.
    const std::size_t at =
        sizeof(ThreadComm::DcTkSnapshotHeader) + static_cast<std::size_t>(row) * ThreadComm::kTkSnapshotRowBytes +
        static_cast<std::size_t>(snapshot.offset) * 4 + static_cast<std::size_t>(chunk) * data.size();
    // Data that would run past the end of the packet is not copied, though its samples are still
    // counted below.
    if (at + data.size() <= snapshot_packet_.size()) {
      std::copy(data.begin(), data.end(), snapshot_packet_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (snapshot_log()) {
      std::string bytes;
      for (const uint8_t byte : data) bytes += std::to_string(byte) + " ";
      debug_printf(DLOG_TS "snapshot data: { %s }\n", log_time(), bytes.c_str());
    }
    // 64 bytes are 16 samples and 128 bytes are 32.
    snapshot_samples_ += gateway ? 16 : 32;
  }
  finish_snapshot_chunk(connector);
}

// Moves to the next chunk or channel once both halves are in, reports progress, and posts the
// packet when all running connectors are done.
void TessikConn::finish_snapshot_chunk(TkConnector& connector) {
  TkSnapshot& snapshot = connector.snapshot;
  if (snapshot.chunk_a && snapshot.chunk_b) {
    snapshot.chunk_a = false;
    snapshot.chunk_b = false;
    snapshot.fetch_outstanding = false;
    snapshot.offset += kTkChunkSamples;
    // A length of 32 or less is finished after one chunk.
    if (snapshot.offset >= snapshot.length) {
      snapshot.channel = first_valid_channel(connector, snapshot.channel + 1);
      snapshot.offset = 0;
      if (snapshot.channel >= kTkChannels) {
        snapshot.channel = 0;
        if (snapshot_log()) {
          debug_printf(DLOG_TS "%s: transition to SNAPSHOT_STATE_DONE\n", log_time(), connector.periph.name.c_str());
        }
        snapshot.state = TK_SNAPSHOT_DONE;
      }
    } else if (snapshot.length - snapshot.offset <= kTkChunkSamples) {
      // Pulls the last chunk back so that it ends exactly at the length. For 100 samples the
      // offsets are 0, 32, 64 and then 68 instead of 96, fetching samples 96 to 99 along with some
      // already held.
      snapshot.offset = snapshot.length - kTkChunkSamples;
    }
  }

  // The sum is not reset until the next snapshot starts, so from 160 samples on a status goes out
  // with each answer that is taken.
  if (snapshot_samples_ >= kTkStatusAfterSamples) {
    ThreadComm::DcTkSnapshotStatusPacket status{};
    status.header.type = ThreadComm::DC_PACKET_TYPE_SNAPSHOT_STATUS;
    status.header.time = connector.periph.receive_time_us;
    status.section = snapshot.section;
    // An average over the map's rows: 320 samples on 16 rows report 20. A map without rows reports
    // 0 and avoids dividing by zero.
    status.samples_per_row = map_.row_count > 0 ? snapshot_samples_ / map_.row_count : 0;
    status.length = snapshot.length;
    s_.poster.post(std::span(reinterpret_cast<const uint8_t*>(&status), sizeof status));
  }

  // Connectors that are not running are not waited for, so one that drops out does not hold the
  // packet back.
  const bool all_done = std::all_of(connectors_.begin(), connectors_.end(), [](const auto& c) {
    return !tk_state_running(c->state) || c->snapshot.state == TK_SNAPSHOT_DONE;
  });
  if (!all_done) return;
  const int64_t now = now_us();
  // Written into the bytes directly, as the header was already copied there when the snapshot
  // began.
  std::memcpy(snapshot_packet_.data() + offsetof(ThreadComm::DcBodyHeader, time), &now, sizeof now);
  s_.poster.post(snapshot_packet_);
  for (auto& c : connectors_) {
    if (tk_state_running(c->state) && snapshot_log()) {
      debug_printf(DLOG_TS "%s: transition to SNAPSHOT_STATE_INACTIVE\n", log_time(), c->periph.name.c_str());
    }
    // Set for all connectors, running or not, which frees snapshot_queue_check to start the next
    // request.
    c->snapshot.state = TK_SNAPSHOT_INACTIVE;
  }
}

}  // namespace Comm
