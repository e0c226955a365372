// The standard CRC-32 (reflected, polynomial 0xEDB88320, initial value and
// final XOR 0xFFFFFFFF), continued piece by piece.
#pragma once

#include <cstdint>
#include <string_view>

// The CRC-32 of what crc covered followed by bytes (start with 0).
uint32_t crc32_continue(uint32_t crc, std::string_view bytes);
