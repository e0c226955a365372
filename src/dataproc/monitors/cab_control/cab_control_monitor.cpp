// The cab control monitor's supply voltage, switch states, change counts
// and sends.
#include "dataproc/monitors/cab_control/cab_control_monitor.h"

#include <array>

#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/gui_packets.h"
#include "syslog/event_posting.h"

namespace {

constexpr int32_t kCabModuleComponent = 8;
constexpr int32_t kCabFirstCode = 800;
constexpr int32_t kCabNotPresentCode = 801;
constexpr int32_t kCabFirstBitCode = 803;
constexpr int32_t kCabLastCode = 808;
constexpr int32_t kDisplayInternalErrorCode = 112;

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

CabControlMonitor::CabControlMonitor()
    : events_(kCabModuleComponent, kCabFirstCode, kCabLastCode + 1, status_.event_active, status_.event_severity) {}

void CabControlMonitor::incab_data_update(const ThreadComm::DcIncabDataPacket& packet) {
  // Of the module's input values the packet names only the supply voltage.
  status_.input_value_1 = packet.voltage;
  for (int i = 0; i < kCabSwitchCount; ++i) {
    const uint32_t old_state = status_.switch_state[i];
    const uint32_t new_state = switch_state_of(packet.switch_status, kCabSwitchBits[i]);
    if (old_state != new_state && old_state < kCabSwitchStates) ++status_.transitions[i][old_state][new_state];
    status_.switch_state[i] = new_state;
  }
  changed_ = true;
}

void CabControlMonitor::incab_event_update(const ThreadComm::DcIncabEventPacket& packet) {
  const uint8_t bits[] = {packet.event_code};
  events_.set_from_bits(kCabFirstBitCode, kCabLastCode, bits);
  if (packet.value >= kCabFirstCode && packet.value <= kCabLastCode) syslog_post_event(packet.value, 0, true, 1, "", nullptr);
}

void CabControlMonitor::update_presence(const system_info_data& info) {
  const uint8_t state = info.incab.entry.periph_state;
  uint8_t& not_present = status_.event_active[static_cast<std::size_t>(kCabNotPresentCode - kCabFirstCode)];
  if (state == PERIPH_LOST) {
    if (opt::omap == 0) {
      not_present = 1;
    } else if (!internal_error_raised_) {
      syslog_post_event(kDisplayInternalErrorCode, 0, true, 1, "", nullptr);
      internal_error_raised_ = true;
    }
  } else if (state == PERIPH_ACTIVE) {
    if (opt::omap == 0) {
      not_present = 0;
    } else if (internal_error_raised_) {
      syslog_post_event(kDisplayInternalErrorCode, 0, false, 0, "", nullptr);
      internal_error_raised_ = false;
    }
  }
}

void CabControlMonitor::incab_periodic(int64_t now_us, const system_info_data& info) {
  update_presence(info);
  if (events_.process().changed) changed_ = true;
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
