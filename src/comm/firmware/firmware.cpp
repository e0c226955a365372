// The version record, the family table and the unusable image.
#include "comm/firmware/firmware.h"

#include <string>
#include <utility>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

class UnusableFirmwareReader final : public FirmwareReader {
 public:
  int read(std::span<uint8_t> /*buffer*/, uint32_t& block_address) override {
    block_address = 0;
    return 0;
  }
};

class UnusableFirmware final : public Firmware {
 public:
  FirmwareVersion version() override { return {}; }
  int32_t size() override { return 0; }
  std::unique_ptr<FirmwareReader> create_reader() override { return std::make_unique<UnusableFirmwareReader>(); }
};

std::array<FirmwareFamily, kFirmwareKindCount>& firmware_families() {
  static std::array<FirmwareFamily, kFirmwareKindCount> families;
  return families;
}

}  // namespace

FirmwareVersion FirmwareVersion::from_bytes(std::span<const uint8_t> bytes) {
  if (bytes.size() < kSize) return {};
  return {static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)), bytes[2], bytes[3], bytes[4]};
}

std::array<uint8_t, FirmwareVersion::kSize> FirmwareVersion::bytes() const {
  return {static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8), major, minor, build};
}

bool Firmware::usable() { return size() > 0 && !version().is_zero(); }

std::shared_ptr<Firmware> Firmware::create(const FirmwareDescriptor& descriptor) {
  const bool log = opt::d_detailed_log != 0 || opt::d_hexfile != 0;
  const std::string path(descriptor.path);
  if (log) debug_printf(DLOG_TS "ENTER Firmware::create for %s\n", get_current_time_us(), path.c_str());
  std::shared_ptr<Firmware> image;
  if (descriptor.kind >= 0 && descriptor.kind < kFirmwareKindCount) {
    const FirmwareFamily& family = firmware_families()[static_cast<std::size_t>(descriptor.kind)];
    if (family) {
      image = family(descriptor);
      if (!image && log) {
        debug_printf(DLOG_TS "Firmware::create: no usable image in %s\n", get_current_time_us(), path.c_str());
      }
    }
  }
  if (!image) image = std::make_shared<UnusableFirmware>();
  if (log) debug_printf(DLOG_TS "EXIT Firmware::create for %s\n", get_current_time_us(), path.c_str());
  return image;
}

void set_firmware_family(int32_t kind, FirmwareFamily family) {
  if (kind < 0 || kind >= kFirmwareKindCount) return;
  firmware_families()[static_cast<std::size_t>(kind)] = std::move(family);
}

}  // namespace Comm
