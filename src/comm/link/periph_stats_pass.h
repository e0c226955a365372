// The once-a-second peripheral statistics: the record the active bus
// filled goes to the data processing thread in DC packets, and on request
// to the debug log.
#pragma once

#include <cstdint>
#include <span>

#include "comm/link/dc_post.h"
#include "comm/periph/periph_stats.h"

namespace Comm {

// Basic records per DC_PACKET_TYPE_BASIC_PERIPH_STATS packet.
inline constexpr int kBasicRecordsPerPacket = 70;

// Posts the RS-485 records in one packet and the basic records in packets
// of at most 70; nothing for an empty part.
void post_periph_stats(const PeriphStats& stats, DcPoster& poster, int64_t time_us);

// Logs the records: basic ones are 5 bytes each, RS-485 ones 25.
void log_periph_stats(std::span<const uint8_t> basic_records, std::span<const uint8_t> rs485_records);
inline void log_periph_stats(const PeriphStats& stats) {
  log_periph_stats(stats.basic_records(), stats.rs485_records());
}

}  // namespace Comm
