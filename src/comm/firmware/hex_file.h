// A one-pass reader of an Intel HEX file that hands out one record at a
// time, for the firmware image classes. It reads through an 8,192-byte
// buffered stream and holds records of up to 32 data bytes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "io/buffered_input_stream.h"
#include "logging/logger.h"

namespace veltrin::bootloader::flash {

struct HexRecord {
  static constexpr int kMaxData = 32;
  uint8_t count = 0;
  uint16_t address = 0;
  uint8_t type = 0;
  // The first count bytes are the record's data; the rest are 0.
  std::array<uint8_t, kMaxData> data{};
  uint8_t checksum = 0;
};

enum class HexRecordResult {
  kRecord,  // a good record was read
  kEnd,     // the input ended after an end-of-file record
  kError,   // no usable image: the file did not open, a record was bad,
            // or the input ended without an end-of-file record
};

class HexFile {
 public:
  // Opens path for reading; logs "Opening firmware: " and the path to the
  // "root" logger at debug level.
  explicit HexFile(const std::string& path);

  // Reads the next record. A record with more than 32 data bytes or a
  // wrong checksum is an error; after kEnd or kError every call returns
  // the same result and reads nothing.
  HexRecordResult next_record(HexRecord& record);

 private:
  // The next two characters as one byte, each missing character read as 0xFF.
  uint8_t read_byte();
  HexRecordResult stop(HexRecordResult result);

  logging::Logger logger_{"root"};
  std::shared_ptr<io::BufferedInputStream> stream_;
  bool opened_ = true;
  bool end_record_seen_ = false;
  bool stopped_ = false;
  HexRecordResult final_result_ = HexRecordResult::kError;
  uint8_t checksum_sum_ = 0;
};

}  // namespace veltrin::bootloader::flash
