// The command slots and reply buckets of a row-bus request.
#include "comm/periph/command_slots.h"

#include <algorithm>

#include "comm/periph/command_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Slots lie back to back: with commands of five bytes starting at request byte 3, slots 0, 1 and 2
// begin at bytes 3, 8 and 13.
std::size_t slot_offset(int slot) { return static_cast<std::size_t>(kRs485CommandOffset + slot * kRs485CommandSize); }

int slot_command(const rs485_periph& periph, int slot) { return periph.request[slot_offset(slot)]; }

}  // namespace

int tk_add_command(rs485_periph& periph, std::span<const uint8_t, kRs485CommandSize> command) {
  const int id = command[0];
  const PeriphCommandInfo* info = periph_command_info(id);
  if (info == nullptr) {
    debug_printf(DLOG_TS "ERROR, invalid command %i not sent to TK\n", get_current_time_us(), id);
    return -1;
  }
  // Accepted without a slot: an id byte of 0 is what marks a slot as free, so a stored command 0
  // could not be told from an empty slot.
  if (id == PERIPH_CMD_NO_COMMAND) return 0;
  const int bucket = info->reply_bucket;
  // A bucket holds the id of the command that took it, 0 when free. With command 1 noted in bucket
  // 1, command 4 is refused even if two slots are free, because it answers into the same bucket.
  if (bucket != kNoReplyBucket && periph.reply_buckets[static_cast<std::size_t>(bucket)] != 0) {
    if (opt::d_rs485 || opt::d_detailed_log) {
      const int64_t now = get_current_time_us();
      debug_printf(DLOG_TS "Response bucket already in use, can't add command #%i\n", now, id);
      debug_printf(DLOG_TS "existing commands already queued %i, %i, %i\n", now, slot_command(periph, 0),
                   slot_command(periph, 1), slot_command(periph, 2));
    }
    return -1;
  }
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    if (slot_command(periph, slot) != 0) continue;
    std::copy(command.begin(), command.end(), periph.request.begin() + static_cast<std::ptrdiff_t>(slot_offset(slot)));
    // The three commands share one time-out, so it may only grow here: a reset with its 0 seconds
    // leaves the 1 second of an earlier command in place.
    periph.timeout_s = std::max(periph.timeout_s, info->timeout_s);
    if (bucket != kNoReplyBucket) periph.reply_buckets[static_cast<std::size_t>(bucket)] = id;
    return 0;
  }
  const int64_t now = get_current_time_us();
  debug_printf(DLOG_TS "3 command slots full, THIS SHOULD NOT HAPPEN, failure to insert command %i\n", now, id);
  debug_printf(DLOG_TS "existing commands: %i, %i, %i\n", now, slot_command(periph, 0), slot_command(periph, 1),
               slot_command(periph, 2));
  return -1;
}

bool tk_command_slots_full(const rs485_periph& periph) {
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    if (slot_command(periph, slot) == 0) return false;
  }
  return true;
}

int firmware_version_differs(std::span<const uint8_t, 5> version, const rs485_periph& periph) {
  // One non-zero byte among major, minor and patch is enough to count as set; with all three 0 the
  // CRC bytes are not looked at.
  if (version[0] == 0 && version[1] == 0 && version[2] == 0) return 0;
  return std::equal(version.begin(), version.end(), periph.firmware_version.begin()) ? 0 : 1;
}

}  // namespace Comm
