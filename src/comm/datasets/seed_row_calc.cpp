// The seed processor's block packet: the row-calculation packet of all 54
// rows, with its debug-log dump.
#include <cinttypes>
#include <cmath>
#include <cstring>

#include "comm/datasets/seed_data_set.h"
#include "comm/link/dc_post.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_row_calc_packet.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Closes a block by turning the rows' SeedRowStats into one row-calculation packet and handing it
// to the poster. post_row_calc goes through the rows, lets write_seed_entry pack the window shares
// and the deviation, adds the block counts and then empties the block sums. The sliding windows
// live on from block to block, whereas the block sums and the deviation override start afresh. A
// row's figures must therefore be read before they are cleared, and the block's last event time
// before packet_posted resets it.
constexpr int kSeedSampleMsec = 200;
constexpr uint32_t kSeedPerMilleMask = 0x3FF;
constexpr uint8_t kSeedNoDeviationByte = 255;

uint32_t seed_window_per_mille(const RatioWindow& window) {
  return seed_per_mille(window.sum(), static_cast<double>(window.total())) & kSeedPerMilleMask;
}

// The deviation x 2, rounded half up; 255 for none or beyond a byte.
uint8_t seed_deviation_byte(double deviation) {
  if (deviation < 0.0) return kSeedNoDeviationByte;
  // A deviation of 3.2 gives floor(6.9) = 6 and 3.25 gives 7, so the byte counts half units.
  const double doubled = std::floor(deviation * 2.0 + 0.5);
  return doubled > 255.0 ? kSeedNoDeviationByte : static_cast<uint8_t>(doubled);
}

void write_seed_entry(const SeedRowStats& stats, uint8_t (&entry)[8]) {
  // Four 10-bit shares make 40 bits, hence the 64-bit value and five bytes, lowest first. A share
  // of up to 1000 fits in 10 bits.
  const uint64_t shares = uint64_t{seed_window_per_mille(stats.skips)} |
                          uint64_t{seed_window_per_mille(stats.doubles)} << 10 |
                          uint64_t{seed_window_per_mille(stats.misplaced_moderate)} << 20 |
                          uint64_t{seed_window_per_mille(stats.misplaced_severe)} << 30;
  for (int i = 0; i < 5; ++i) entry[i] = static_cast<uint8_t>(shares >> (8 * i));
  entry[5] = seed_deviation_byte(stats.deviation());
  entry[6] = 0;
  entry[7] = static_cast<uint8_t>(stats.block.seeds());
}

uint16_t seed_block_counts(const SeedCounts& block) {
  // Skips 2, doubles 1, moderate 3 and severe 0 give 0x0312.
  return static_cast<uint16_t>((block.skips & 0xF) | (block.doubles & 0xF) << 4 |
                               (block.misplaced_moderate & 0xF) << 8 | (block.misplaced_severe & 0xF) << 12);
}

void dump_seed_row_calc(const ThreadComm::DcRowCalcPacket& packet, int rows) {
  for (int r = 0; r < rows; ++r) {
    const uint8_t(&entry)[8] = packet.entries[r];
    uint64_t shares = 0;
    for (int i = 0; i < 5; ++i) shares |= uint64_t{entry[i]} << (8 * i);
    const unsigned counts = packet.block_counts[r];
    debug_printf(DLOG_TS "row[%i]: %u %u %u %u %u %u  %u %u %u  %u %u %u %u\n", get_current_time_us(), r,
                 bit_field(shares, 0, 10), bit_field(shares, 10, 10), bit_field(shares, 20, 10),
                 bit_field(shares, 30, 10), unsigned{entry[5]}, unsigned{entry[6]}, unsigned{entry[7]},
                 unsigned{packet.block_seeds[r]}, unsigned{packet.block_duration_ms[r]}, bit_field(counts, 0, 4),
                 bit_field(counts, 4, 4), bit_field(counts, 8, 4), bit_field(counts, 12, 4));
  }
}

}  // namespace

void SrmSeedDataProcessor::post_row_calc() {
  ThreadComm::DcRowCalcPacket packet{};
  std::span<uint8_t> body(reinterpret_cast<uint8_t*>(&packet), sizeof packet);
  ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_ROW_CALC, block_.last_event_usec);
  int dumped_rows = 0;
  for (int r = 0; r < ThreadComm::kRowCalcRows; ++r) {
    SeedRowStats& stats = rows_[static_cast<std::size_t>(r)];
    write_seed_entry(stats, packet.entries[r]);
    packet.block_counts[r] = seed_block_counts(stats.block);
    packet.block_duration_ms[r] = static_cast<uint16_t>(stats.block_samples * kSeedSampleMsec);
    packet.block_seeds[r] = packet.entries[r][7];
    // Ends up one past the last row with samples, so the dump leaves out the silent rows after it.
    if (stats.block_samples > 0) dumped_rows = r + 1;
    stats.block = {};
    stats.block_samples = 0;
    // A ready-made deviation lasts for one packet; the next one needs a new override or spacing
    // sums.
    stats.deviation_override = -1.0f;
  }
  if (opt::d_calcdata || opt::d_detailed_log) dump_seed_row_calc(packet, dumped_rows);
  poster_.post(body);
  block_.packet_posted();
}

}  // namespace Comm
