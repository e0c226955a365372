// The hexadecimal text forms of bytes: a buffer's content for trace lines,
// the byte block that debug-log lines print between braces, and plain
// digits, read back.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

class ByteBuffer;

// Writes every content byte, from the first to the content length whatever
// the read position, as "0x", its value in lower-case hexadecimal without
// leading zeros, and a blank. Returns out.
std::ostream& write_hex_bytes(std::ostream& out, const ByteBuffer& buffer);

// Two lower-case hexadecimal digits and a blank per byte, with one more
// blank after every eighth byte that follows the first (after the bytes at
// index 8, 16, 24, ...): the text debug-log lines print as "{ %s }".
std::string hex_dump_block(std::span<const uint8_t> bytes);

// Two lower-case hexadecimal digits per byte, nothing between them.
std::string hex_digits(std::span<const uint8_t> bytes);

// Fills bytes from exactly two hexadecimal digits (either case) per byte;
// false for any other length or character, bytes then partly written.
bool parse_hex_digits(std::string_view text, std::span<uint8_t> bytes);
