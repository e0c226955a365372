// Reads an Intel HEX firmware file into a buffer at absolute addresses
// (buffer index = the record's full 32-bit address). Any format error fails
// the whole read: a checksum error, a record shorter than its byte count, a
// short extended-address record or a missing end-of-file record. Records
// hold at most 20 data bytes; longer ones fail as checksum errors. Data
// records outside the buffer or after the end-of-file record are counted.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Comm {

// The data records a successful read did not take as part of the image:
// those that do not fit the buffer (skipped) and those after the
// end-of-file record (still applied). Both are logged; a loader refuses an
// image with any.
struct IntelHexStrays {
  int outside_buffer = 0;
  int after_end = 0;

  bool any() const { return outside_buffer > 0 || after_end > 0; }
};

// Reads the file at path into buffer (covering addresses 0 to size - 1).
// 0 on success, -1 on failure; after a failure the buffer holds no image.
// strays, when given, receives the counts of a successful read.
int read_intel_hex_file(const std::string& path, std::span<uint8_t> buffer, IntelHexStrays* strays = nullptr);

}  // namespace Comm
