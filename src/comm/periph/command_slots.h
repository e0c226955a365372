// The three command slots of a row-bus request (request bytes 3 to 17) and
// the reply buckets that keep two commands whose answers land in the same
// place from being outstanding together; and the comparison of a module's
// firmware version with an image's before an update.
#pragma once

#include <cstdint>
#include <span>

#include "comm/periph/rs485_periph.h"

namespace Comm {

// Places the five-byte command (id, four parameters) in the first free
// slot, raises timeout_s to the command's time-out and notes the id in its
// reply bucket. 0 when placed, -1 when refused (unknown id, bucket taken,
// no free slot); a refusal changes nothing. Command 0 occupies nothing.
int tk_add_command(rs485_periph& periph, std::span<const uint8_t, kRs485CommandSize> command);

// True when all three slots hold a command.
bool tk_command_slots_full(const rs485_periph& periph);

// 1 when version (major, minor, patch, 16-bit CRC) is set in its first
// three bytes and differs in any byte from the periph's firmware_version.
int firmware_version_differs(std::span<const uint8_t, 5> version, const rs485_periph& periph);

}  // namespace Comm
