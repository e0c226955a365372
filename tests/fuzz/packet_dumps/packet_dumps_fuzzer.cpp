// The payload text of any packet under any dumped key: the first byte picks
// the key (and, with its top bit, the option omap), the second the direction,
// the rest is the packet, its length byte free to lie. The text never reads
// past the packet and stays short.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "comm/framing/packet_dumps/packet_dump.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"

namespace {

constexpr std::array<uint32_t, 40> kPacketDumpsFuzzKeys = {
    0x32, 0x41, 0x43, 0x44, 0x45,  0x46,  0x47,   0x76,   0x77,   0x81,   0x97,   0x98,  0x99, 0x9A,
    0x9B, 0x9C, 0x9E, 0x9F, 0xA0,  0xA7,  0xA9,   0xAC,   0xC2,   0xC7,   0xC8,   0xCB,  0xCC, 0xCD,
    0xD6, 0xD7, 0xD8, 0xDB, 0x1A9, 0x1C3, 0xF2A4, 0xF2A6, 0xF2B1, 0xF2B4, 0xF2B5, 0xF2B9};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const uint8_t selector = data[0];
  const int direction = data[1] % 3 - 1;
  const std::span<const uint8_t> packet(data + 2, std::min<std::size_t>(size - 2, 80));
  const int saved_omap = opt::omap;
  opt::omap = (selector & 0x80) != 0 ? 1 : 0;
  const std::string text =
      Comm::dump_packet_payload(packet, kPacketDumpsFuzzKeys[selector % kPacketDumpsFuzzKeys.size()], direction);
  opt::omap = saved_omap;
  if (text.size() > 1024) std::abort();
  fuzz::drain_debug_log();
  return 0;
}
