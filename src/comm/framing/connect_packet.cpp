// The packet of the Connect gateway link.
#include "comm/framing/connect_packet.h"

#include <algorithm>

#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {

void log_gateway_message(std::span<const uint8_t> packet, const char* text) {
  if (packet.size() < kConnectHeaderLength) return;
  uint32_t id = 0;
  for (std::size_t i = 0; i < 4; ++i) id |= static_cast<uint32_t>(packet[8 + i]) << (8 * i);
  const std::size_t held = packet.size() - kConnectHeaderLength;
  const std::span<const uint8_t> data = packet.subspan(kConnectHeaderLength, std::min<std::size_t>(packet[7], held));
  debug_printf(DLOG_TS "%s: id=0x%08x src=0x%02x dst=0x%02x bus=%u pri=%u { %s }\n", get_current_time_us(), text, id,
               unsigned{packet[2]}, unsigned{packet[3]}, packet[5] & 1u, unsigned{packet[4]},
               hex_dump_block(data).c_str());
}

}  // namespace Comm
