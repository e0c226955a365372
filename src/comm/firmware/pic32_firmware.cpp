// The PIC32 image family: a byte image of [start, end) whose reader hands
// out blocks of consecutive 16-byte lines, skipping blank (all 0xFF) lines
// and never crossing a 256-byte boundary of the image.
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

constexpr std::size_t kPic32LineBytes = 16;
constexpr std::size_t kPic32PageBytes = 256;

class Pic32FirmwareReader final : public FirmwareReader {
 public:
  Pic32FirmwareReader(std::vector<uint8_t> image, uint32_t start) : image_(std::move(image)), start_(start) {}

  // Only whole lines are read: a tail shorter than a line is not sent
  // (every image in use is a whole number of lines).
  int read(std::span<uint8_t> buffer, uint32_t& block_address) override {
    block_address = 0;
    std::size_t count = 0;
    while (buffer.size() - count >= kPic32LineBytes && offset_ + kPic32LineBytes <= image_.size()) {
      const auto line = std::span<const uint8_t>(image_).subspan(offset_, kPic32LineBytes);
      if (std::ranges::all_of(line, [](uint8_t byte) { return byte == 0xFF; })) {
        offset_ += kPic32LineBytes;
        if (count > 0) break;
        continue;
      }
      if (count == 0) block_address = start_ + static_cast<uint32_t>(offset_);
      std::ranges::copy(line, buffer.begin() + static_cast<std::ptrdiff_t>(count));
      count += kPic32LineBytes;
      offset_ += kPic32LineBytes;
      if (offset_ % kPic32PageBytes == 0) break;
    }
    return static_cast<int>(count);
  }

 private:
  std::vector<uint8_t> image_;
  uint32_t start_;
  std::size_t offset_ = 0;
};

std::optional<BufferedImage> load_pic32_image(const FirmwareDescriptor& descriptor) {
  const std::size_t size = descriptor.end > descriptor.start ? descriptor.end - descriptor.start : 0;
  if (opt::d_hexfile_data != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "PIC32Firmware: Allocating buffer of size %d for firmware checksum\n", get_current_time_us(),
                 static_cast<int>(size));
  }
  std::optional<std::vector<uint8_t>> bytes =
      read_hex_image(descriptor, size, [&descriptor](uint64_t address) -> std::optional<std::size_t> {
        if (address < descriptor.start || address >= descriptor.end) return std::nullopt;
        return static_cast<std::size_t>(address - descriptor.start);
      });
  if (!bytes) return std::nullopt;
  const std::size_t checked = descriptor.check_low_position != 0 && descriptor.check_low_position < size
                                  ? descriptor.check_low_position
                                  : size;
  const uint16_t crc = crc16_ccitt(std::span<const uint8_t>(*bytes).first(checked));
  const FirmwareVersion version = image_version(*bytes, descriptor, crc);
  write_check_bytes(*bytes, descriptor, crc);
  return BufferedImage{std::move(*bytes), version, static_cast<int32_t>(size)};
}

std::unique_ptr<FirmwareReader> make_pic32_reader(std::vector<uint8_t> bytes, const FirmwareDescriptor& descriptor) {
  return std::make_unique<Pic32FirmwareReader>(std::move(bytes), descriptor.start);
}

}  // namespace

std::shared_ptr<Firmware> load_pic32_firmware(const FirmwareDescriptor& descriptor) {
  return BufferedFirmware::create(descriptor, "PIC32Firmware", load_pic32_image, make_pic32_reader);
}

}  // namespace Comm
