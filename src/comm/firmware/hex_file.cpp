// The record-at-a-time Intel HEX reader.
#include "comm/firmware/hex_file.h"

#include <fcntl.h>

#include "comm/firmware/hex_digits.h"
#include "io/device_input_stream.h"
#include "io/file_device.h"

namespace veltrin::bootloader::flash {
namespace {

constexpr unsigned kHexDebugLevel = 5;
constexpr uint8_t kHexEndOfFileType = 1;

}  // namespace

HexFile::HexFile(const std::string& path) {
  if (logger_.isEnabledFor(kHexDebugLevel)) {
    logger_.log(kHexDebugLevel, "Opening firmware: " + path, "veltrin::bootloader::flash::HexFile::HexFile", __LINE__);
  }
  auto device = std::make_shared<io::FileDevice>(path, O_RDONLY);
  opened_ = device->open();
  stream_ = std::make_shared<io::BufferedInputStream>(std::make_shared<io::DeviceInputStream>(device));
}

uint8_t HexFile::read_byte() {
  const int first = stream_->read();
  const int second = stream_->read();
  const uint8_t value = Comm::hex_pair_value(first < 0 ? 0xFF : first, second < 0 ? 0xFF : second);
  checksum_sum_ = static_cast<uint8_t>(checksum_sum_ + value);
  return value;
}

HexRecordResult HexFile::stop(HexRecordResult result) {
  stopped_ = true;
  final_result_ = result;
  return result;
}

HexRecordResult HexFile::next_record(HexRecord& record) {
  if (stopped_) return final_result_;
  if (!opened_) return stop(HexRecordResult::kError);
  for (;;) {
    const int c = stream_->read();
    if (c < 0 || c == '\0') return stop(end_record_seen_ ? HexRecordResult::kEnd : HexRecordResult::kError);
    if (c == ':') break;
  }
  checksum_sum_ = 0;
  record = HexRecord{};
  record.count = read_byte();
  const uint8_t address_high = read_byte();
  record.address = static_cast<uint16_t>(address_high << 8 | read_byte());
  record.type = read_byte();
  if (record.count > HexRecord::kMaxData) return stop(HexRecordResult::kError);
  for (int i = 0; i < record.count; ++i) record.data[static_cast<std::size_t>(i)] = read_byte();
  const uint8_t expected = static_cast<uint8_t>(-checksum_sum_);
  record.checksum = read_byte();
  if (record.checksum != expected) return stop(HexRecordResult::kError);
  if (record.type == kHexEndOfFileType) end_record_seen_ = true;
  return HexRecordResult::kRecord;
}

}  // namespace veltrin::bootloader::flash
