// The gateway low-priority queues of the Tessik Connector driver: packets
// from commands, snapshots and live seed, addressed to one connector or to
// all, sent one per service pass by the gateway write.
#include <algorithm>

#include "comm/drivers/tessik_conn.h"
#include "comm/periph/tk_messages.h"

namespace Comm {

void TessikConn::queue_gateway(TkConnector& connector, uint16_t key, uint8_t address, std::span<const uint8_t> data) {
  TkPacket packet{};
  const std::size_t length = std::min<std::size_t>(data.size(), kIncabMaxDataLength);
  packet[1] = static_cast<uint8_t>(length);
  set_incab_id(packet, static_cast<uint32_t>(key) | (static_cast<uint32_t>(address) << 16));
  std::copy_n(data.begin(), length, packet.begin() + kIncabHeaderLength);
  connector.packets.push_back(packet);
}

void TessikConn::queue_gateway_all(uint16_t key, std::span<const uint8_t> data) {
  queue_gateway(*connectors_[0], key, kTkAddressAll, data);
}

}  // namespace Comm
