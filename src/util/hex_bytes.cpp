// The hexadecimal text form of a buffer's content.
#include "util/hex_bytes.h"

#include <ios>

#include "util/byte_buffer.h"

std::ostream& write_hex_bytes(std::ostream& out, const ByteBuffer& buffer) {
  const std::ios_base::fmtflags flags = out.flags();
  out << std::hex << std::nouppercase << std::noshowbase;
  for (uint32_t i = 0; i < buffer.size(); ++i) {
    out << "0x" << static_cast<unsigned>(buffer.at(i)) << ' ';
  }
  out.flags(flags);
  return out;
}
