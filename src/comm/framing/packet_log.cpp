// The packet log line of the gateway link.
#include "comm/framing/packet_log.h"

#include <atomic>

#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/framing/message_names.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {

namespace {

// Atomic, so that one thread can change the hook while another is logging.
std::atomic<PacketDumpHook> dump_hook{nullptr};

}  // namespace

// The exchange swaps and returns in one step, which lets a caller put the earlier hook back.
PacketDumpHook set_packet_dump_hook(PacketDumpHook hook) { return dump_hook.exchange(hook); }

void log_incab_packet(std::span<const uint8_t> packet, const char* prefix, int direction) {
  const PacketDescription description = describe_packet_id(packet);
  const int data_length = incab_data_length(packet);
  std::span<const uint8_t> data;
  // For a length outside the range data stays empty, while the line still prints the length
  // itself.
  if (data_length >= 1 && data_length <= kIncabMaxDataLength) data = incab_data(packet);
  // Read once into a local, so the null test and the call use the same pointer even if the hook is
  // replaced in between.
  const PacketDumpHook hook = dump_hook.load();
  const std::string dump = hook != nullptr ? hook(description.key.value, direction, packet) : std::string();
  debug_printf(DLOG_TS "%sInCabPacket: data_len = %2i, %s{ %s}%s\n", get_current_time_us(), prefix, data_length,
               description.text.c_str(), hex_dump_block(data).c_str(), dump.c_str());
}

bool packet_dump_selected(uint32_t id) {
  if (opt::d_packet_all || opt::d_detailed_log) return true;
  const int group = incab_group(id);
  if (group == kIdGroupGateway && opt::d_packet_incab) return true;
  if (group == kIdGroupRs485 && incab_sub(id) == 0 && opt::d_packet_tk) return true;
  if (group == kIdGroupRs485 && incab_sub(id) == 1 && opt::d_packet_nbm) return true;
  if (group == kIdGroupCan && opt::d_packet_can) return true;
  // An option id with bits outside the mask cannot match: mask 0xFF00 clears the low byte, so
  // 0x1234 is never equal.
  return opt::packet_dump_id != 0 && (id & opt::packet_dump_mask) == opt::packet_dump_id;
}

}  // namespace Comm
