// The in-cab driver's packet writer.
#include "comm/gateways/incab_packets.h"

#include <algorithm>

#include "comm/framing/incab_packet.h"

namespace Comm {

int put_incab_message(std::span<uint8_t> out, uint32_t id, std::span<const uint8_t> data) {
  if (data.size() > static_cast<std::size_t>(kIncabMaxDataLength)) return 0;
  // Non-empty data takes two more bytes at the end, counted in the length but not filled here. A
  // message without data has none.
  const std::size_t length = data.empty() ? kIncabHeaderLength : kIncabHeaderLength + data.size() + 2;
  if (out.size() < length) return 0;
  // Byte 0 is left untouched, as the start byte is added by the framing.
  out[1] = static_cast<uint8_t>(data.size());
  set_incab_id(out, id);
  std::copy(data.begin(), data.end(), out.begin() + kIncabHeaderLength);
  return static_cast<int>(length);
}

}  // namespace Comm
