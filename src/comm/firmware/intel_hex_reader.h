// Reads an Intel HEX firmware file into a buffer at absolute addresses
// (buffer index = the record's full 32-bit address). Any format error fails
// the whole read: a checksum error, a record shorter than its byte count, a
// short extended-address record or a missing end-of-file record. Records
// hold at most 20 data bytes; longer ones fail as checksum errors.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

// Reads the file at path into buffer (covering addresses 0 to size - 1).
// 0 on success, -1 on failure; after a failure the buffer holds no image.
int read_intel_hex_file(const std::string& path, std::span<uint8_t> buffer);

}  // namespace Comm
