// The PIC8 image family: a byte image of [start, end) whose reader hands
// out each 64-byte row as two 32-byte halves.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "comm/firmware/buffered_image.h"
#include "comm/firmware/firmware_families.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/crc16.h"

namespace Comm {
namespace {

constexpr std::size_t kPic8HalfBytes = 32;
constexpr uint64_t kPic8RowBytes = 64;

class Pic8FirmwareReader final : public FirmwareReader {
 public:
  Pic8FirmwareReader(std::vector<uint8_t> image, const FirmwareDescriptor& descriptor)
      : image_(std::move(image)), row_address_(descriptor.start), end_(descriptor.end) {}

  // A buffer shorter than a half row gets nothing.
  int read(std::span<uint8_t> buffer, uint32_t& block_address) override {
    block_address = 0;
    if (buffer.size() < kPic8HalfBytes || offset_ + kPic8HalfBytes > image_.size() ||
        row_address_ + kPic8HalfBytes > end_) {
      return 0;
    }
    block_address = static_cast<uint32_t>(half_ << 24) | static_cast<uint32_t>(row_address_ & 0xFFFFFF);
    std::copy_n(image_.begin() + static_cast<std::ptrdiff_t>(offset_), kPic8HalfBytes, buffer.begin());
    offset_ += kPic8HalfBytes;
    half_ ^= 1;
    if (half_ == 0) row_address_ += kPic8RowBytes;
    return static_cast<int>(kPic8HalfBytes);
  }

 private:
  std::vector<uint8_t> image_;
  std::size_t offset_ = 0;
  uint64_t row_address_;
  uint64_t end_;
  uint8_t half_ = 0;
};

std::optional<BufferedImage> load_pic8_image(const FirmwareDescriptor& descriptor) {
  const std::size_t size = descriptor.end > descriptor.start ? descriptor.end - descriptor.start : 0;
  if (opt::d_hexfile != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "PIC8Firmware: Allocating buffer of size %d for firmware checksum\n", get_current_time_us(),
                 static_cast<int>(size));
  }
  std::optional<std::vector<uint8_t>> bytes =
      read_hex_image(descriptor, size, [&descriptor](uint64_t address) -> std::optional<std::size_t> {
        if (address < descriptor.start || address >= descriptor.end) return std::nullopt;
        return static_cast<std::size_t>(address - descriptor.start);
      });
  if (!bytes) return std::nullopt;
  const uint16_t crc = descriptor.check_low_position < size
                           ? crc16_ccitt(std::span<const uint8_t>(*bytes).first(descriptor.check_low_position))
                           : 0;
  const FirmwareVersion version = image_version(*bytes, descriptor, crc);
  write_check_bytes(*bytes, descriptor, crc);
  return BufferedImage{std::move(*bytes), version, static_cast<int32_t>(size)};
}

std::unique_ptr<FirmwareReader> make_pic8_reader(std::vector<uint8_t> bytes, const FirmwareDescriptor& descriptor) {
  return std::make_unique<Pic8FirmwareReader>(std::move(bytes), descriptor);
}

}  // namespace

std::shared_ptr<Firmware> load_pic8_firmware(const FirmwareDescriptor& descriptor) {
  return BufferedFirmware::create(descriptor, "PIC8Firmware", load_pic8_image, make_pic8_reader);
}

}  // namespace Comm
