// The cab control monitor's switch states, change counts and sends.
#include "dataproc/monitors/cab_control_monitor.h"

#include <array>

#include "dataproc/gui_feeds/gui_block_post.h"
#include "packets/dc_gateway_packets.h"
#include "packets/gui_packets.h"

namespace {

// Per switch: the bit that is set while it is off, and the bit that puts it
// in its second state (none for the master plant and swath switches).
struct CabSwitchBits {
  uint8_t off;
  uint8_t second;
};
constexpr std::array<CabSwitchBits, kCabSwitchCount> kCabSwitchBits = {{
    {0x80, 0x00},
    {0x01, 0x00},
    {0x40, 0x20},
    {0x10, 0x08},
    {0x04, 0x02},
}};

uint32_t switch_state_of(uint8_t switch_byte, const CabSwitchBits& bits) {
  if ((switch_byte & bits.second) != 0) return kCabSwitchSecond;
  return (switch_byte & bits.off) != 0 ? kCabSwitchOff : kCabSwitchOn;
}

}  // namespace

void CabControlMonitor::incab_data_update(const ThreadComm::DcIncabDataPacket& packet) {
  for (int i = 0; i < kCabSwitchCount; ++i) {
    const uint32_t old_state = status_.switch_state[i];
    const uint32_t new_state = switch_state_of(packet.switch_status, kCabSwitchBits[i]);
    if (old_state != new_state && old_state < kCabSwitchStates) ++status_.transitions[i][old_state][new_state];
    status_.switch_state[i] = new_state;
  }
  changed_ = true;
}

void CabControlMonitor::incab_periodic(int64_t now_us) {
  if (changed_ && now_us - last_send_us_ > kSendPeriodUs) incab_status_send(now_us);
}

void CabControlMonitor::incab_transitions_clear(int64_t now_us) {
  status_.transitions = {};
  incab_status_send(now_us);
}

void CabControlMonitor::incab_status_send(int64_t now_us) {
  post_gui_block(GUI_DATA_IN_GPS_GYRO_DATA, status_);
  last_send_us_ = now_us;
  changed_ = false;
}
