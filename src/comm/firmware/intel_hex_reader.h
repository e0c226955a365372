// Reads an Intel HEX firmware file into a buffer at absolute addresses
// (buffer index = the record's full 32-bit address). Any format error fails
// the whole read: a checksum error, a record shorter than its byte count, a
// short extended-address record or a missing end-of-file record. Records
// hold at most 20 data bytes; longer ones fail as checksum errors.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Comm {

// Applies the lines of one HEX file to a buffer, one line at a time.
class IntelHexLoader {
 public:
  // Fills the buffer with 0xFF. path is only named in the log lines.
  IntelHexLoader(std::span<uint8_t> buffer, std::string path);

  // Applies one line (its line end may be included). Lines that do not
  // begin with a colon are ignored. False on an error, which is logged;
  // the read must stop there.
  bool add_line(std::string_view line);
  // True when an end-of-file record was seen; otherwise logs the error.
  bool finish() const;

 private:
  std::span<uint8_t> buffer_;
  std::string path_;
  uint32_t upper_address_ = 0;
  bool end_seen_ = false;
};

// Reads the file at path into buffer (covering addresses 0 to size - 1).
// 0 on success, -1 on failure; after a failure the buffer holds no image.
int read_intel_hex_file(const std::string& path, std::span<uint8_t> buffer);

}  // namespace Comm
