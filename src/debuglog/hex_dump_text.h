// Bytes as text for debug lines: two lower-case hexadecimal digits and a
// blank per byte, bytes grouped by eight with one more blank between groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// One more blank after the byte that ends the first group (first_group
// bytes long) and after every eighth byte from there on.
std::string hex_grouped_text(std::span<const uint8_t> bytes, std::size_t first_group);

// Groups of eight from the first byte: "01 ab ff ", and "... 07  08 ..."
// between the eighth and ninth bytes; three characters per byte plus one
// per full group of eight.
inline std::string hex_dump_text(std::span<const uint8_t> bytes) { return hex_grouped_text(bytes, 8); }
