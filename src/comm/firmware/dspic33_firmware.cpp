// The dsPIC33 image family: the HEX file holds four bytes per 24-bit
// instruction, the fourth a phantom byte that the image leaves out. The
// reader hands out rows of 64 instructions (192 bytes) as four 48-byte
// blocks and skips blank rows, except the image's last one.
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

constexpr std::size_t kDsPic33BlockBytes = 48;
constexpr uint8_t kDsPic33BlocksPerRow = 4;
constexpr std::size_t kDsPic33RowBytes = kDsPic33BlockBytes * kDsPic33BlocksPerRow;
// Program addresses count two per instruction.
constexpr uint64_t kDsPic33RowAddressStep = 128;

bool dspic33_blank(std::span<const uint8_t> bytes) {
  return std::ranges::all_of(bytes, [](uint8_t byte) { return byte == 0xFF; });
}

class DsPic33FirmwareReader final : public FirmwareReader {
 public:
  DsPic33FirmwareReader(std::vector<uint8_t> image, const FirmwareDescriptor& descriptor)
      : image_(std::move(image)), row_address_(descriptor.start / 2), end_(descriptor.end) {}

  // A buffer shorter than a block gets nothing.
  int read(std::span<uint8_t> buffer, uint32_t& block_address) override {
    block_address = 0;
    if (buffer.size() < kDsPic33BlockBytes || offset_ + kDsPic33BlockBytes > image_.size() ||
        row_address_ + 32 > end_) {
      return 0;
    }
    block_address = static_cast<uint32_t>(block_ << 24) | static_cast<uint32_t>(row_address_ & 0xFFFFFF);
    std::copy_n(image_.begin() + static_cast<std::ptrdiff_t>(offset_), kDsPic33BlockBytes, buffer.begin());
    offset_ += kDsPic33BlockBytes;
    block_ = static_cast<uint8_t>((block_ + 1) % kDsPic33BlocksPerRow);
    if (block_ == 0) {
      row_address_ += kDsPic33RowAddressStep;
      while (image_.size() - offset_ > kDsPic33RowBytes &&
             dspic33_blank(std::span<const uint8_t>(image_).subspan(offset_, kDsPic33RowBytes))) {
        offset_ += kDsPic33RowBytes;
        row_address_ += kDsPic33RowAddressStep;
      }
    }
    return static_cast<int>(kDsPic33BlockBytes);
  }

 private:
  std::vector<uint8_t> image_;
  std::size_t offset_ = 0;
  uint64_t row_address_;
  uint64_t end_;
  uint8_t block_ = 0;
};

// The bytes of the rows that are not blank.
int32_t dspic33_used_size(std::span<const uint8_t> image) {
  std::size_t used = 0;
  for (std::size_t offset = 0; offset < image.size(); offset += kDsPic33RowBytes) {
    const std::span<const uint8_t> row = image.subspan(offset, std::min(kDsPic33RowBytes, image.size() - offset));
    if (!dspic33_blank(row)) used += row.size();
  }
  return static_cast<int32_t>(used);
}

std::optional<BufferedImage> load_dspic33_image(const FirmwareDescriptor& descriptor) {
  const std::size_t span = descriptor.end > descriptor.start ? descriptor.end - descriptor.start : 0;
  const std::size_t size = span * 3 / 4;
  if (opt::d_hexfile_data != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "dsPIC33Firmware: Allocating buffer of size %u for firmware checksum\n",
                 get_current_time_us(), static_cast<unsigned>(size));
  }
  std::optional<std::vector<uint8_t>> bytes =
      read_hex_image(descriptor, size, [&descriptor](uint64_t address) -> std::optional<std::size_t> {
        if (address < descriptor.start || address >= descriptor.end || (address & 3) == 3) return std::nullopt;
        const uint64_t offset = address - descriptor.start;
        return static_cast<std::size_t>(offset - offset / 4);
      });
  if (!bytes) return std::nullopt;
  const uint16_t crc = descriptor.check_low_position < size
                           ? crc16_ccitt(std::span<const uint8_t>(*bytes).first(descriptor.check_low_position))
                           : 0;
  const FirmwareVersion version = image_version(*bytes, descriptor, crc);
  write_check_bytes(*bytes, descriptor, crc);
  const int32_t used = dspic33_used_size(*bytes);
  return BufferedImage{std::move(*bytes), version, used};
}

std::unique_ptr<FirmwareReader> make_dspic33_reader(std::vector<uint8_t> bytes, const FirmwareDescriptor& descriptor) {
  return std::make_unique<DsPic33FirmwareReader>(std::move(bytes), descriptor);
}

}  // namespace

std::shared_ptr<Firmware> load_dspic33_firmware(const FirmwareDescriptor& descriptor) {
  return BufferedFirmware::create(descriptor, "dsPIC33Firmware", load_dspic33_image, make_dspic33_reader);
}

}  // namespace Comm
