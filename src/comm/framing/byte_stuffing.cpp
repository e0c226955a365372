// Byte stuffing of the gateway links.
#include "comm/framing/byte_stuffing.h"

namespace Comm {

std::size_t stuff_bytes(std::span<const uint8_t> frame, std::span<uint8_t> out) {
  if (frame.empty() || out.size() < stuffed_capacity(frame.size())) return 0;
  std::size_t count = 0;
  out[count++] = frame[0];
  for (std::size_t i = 1; i < frame.size(); ++i) {
    const uint8_t byte = frame[i];
    if (byte == kFrameStartByte || byte == kEscapeByte) {
      out[count++] = kEscapeByte;
      out[count++] = swap_nibbles(byte);
    } else {
      out[count++] = byte;
    }
  }
  return count;
}

}  // namespace Comm
