// write_hex_bytes: a buffer's content as text for trace lines.
#pragma once

#include <ostream>

class ByteBuffer;

// Writes every content byte, from the first to the content length whatever
// the read position, as "0x", its value in lower-case hexadecimal without
// leading zeros, and a blank. Returns out.
std::ostream& write_hex_bytes(std::ostream& out, const ByteBuffer& buffer);
