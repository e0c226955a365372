/*
 * Builds the fixed lift command packet of the simulated control module, whose body stays zero
 * except for the two supply pressure bytes.
 */
#include "comm/sim/sim_kalvorn_supply.h"

#include "comm/framing/incab_packet.h"

namespace Comm {
namespace {

constexpr uint32_t kSimLiftCommandsKey = 0xF2A2;
constexpr uint8_t kSimLiftCommandsBytes = 8;
constexpr std::size_t kSimSupplyAt = kIncabHeaderLength + 4;

}  // namespace

SimPacket sim_kalvorn_supply_report() {
  SimPacket packet{};
  packet[1] = kSimLiftCommandsBytes;
  set_j1939_pgn(packet, kSimLiftCommandsKey);
  // Low byte first: 2200 is 0x0898, so 0x98 and then 0x08.
  packet[kSimSupplyAt] = static_cast<uint8_t>(kSimKalvornSupplyPsi);
  packet[kSimSupplyAt + 1] = static_cast<uint8_t>(kSimKalvornSupplyPsi >> 8);
  return packet;
}

}  // namespace Comm
