// The simulated modules' queues and the stamping of their packets.
#include "comm/sim/sim_periph.h"

#include <algorithm>

#include "comm/drivers/driver.h"

namespace Comm {

bool SimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  // Checked before either queue is touched, so a buffer that is too small costs no packet.
  if (out.size() < kIncabMaxPacketLength) return false;
  if (!immediate_.empty()) {
    std::copy(immediate_.front().begin(), immediate_.front().end(), out.begin());
    immediate_.pop_front();
  } else if (!timed_.empty() && timed_.begin()->first <= now_us) {
    std::copy(timed_.begin()->second.begin(), timed_.begin()->second.end(), out.begin());
    timed_.erase(timed_.begin());
  } else {
    return false;
  }
  // Stamping on delivery, not on queuing, gives a packet that already waits the address a later
  // set_address has set.
  stamp(out);
  return true;
}

void SimPeriph::stamp(std::span<uint8_t> packet) const {
  uint32_t id = (incab_id(packet) & 0x0FFFFFFFu) | (uint32_t{group_} << 28);
  if (group_ == kIdGroupCan) id = (id & ~0x00FF0000u) | (uint32_t{address_} << 16);
  if (group_ == kIdGroupRs485 && sub_address_ != kNoSimSubAddress) {
    id = (id & ~0x0F000000u) | (uint32_t{sub_address_ & 0x0Fu} << 24);
    // Sub-address 0 also carries the low four bits of the address, in the upper half of the next
    // byte: address 0x25 makes that byte 0x50.
    if (sub_address_ == 0) id = (id & ~0x00FF0000u) | (uint32_t{address_ & 0x0Fu} << 20);
  }
  set_incab_id(packet, id);
}

}  // namespace Comm
