// HEX file to image buffer, the version record, the check bytes and the
// image object of the buffered families.
#include "comm/firmware/buffered_image.h"

#include <string>
#include <utility>

#include "comm/firmware/hex_file.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

using veltrin::bootloader::flash::HexFile;
using veltrin::bootloader::flash::HexRecord;
using veltrin::bootloader::flash::HexRecordResult;

constexpr uint8_t kBufferedDataRecord = 0;
constexpr uint8_t kBufferedEndRecord = 1;
constexpr uint8_t kBufferedUpperAddressRecord = 4;

}  // namespace

bool firmware_load_log_on() { return opt::d_detailed_log != 0 || opt::d_hexfile != 0; }

void log_version_enter(const char* family, std::string_view path) {
  if (!firmware_load_log_on()) return;
  const std::string name(path);
  debug_printf(DLOG_TS "ENTER %s::get_version for %s\n", get_current_time_us(), family, name.c_str());
}

void log_version_exit(const char* family, std::string_view path, const FirmwareVersion& version) {
  if (!firmware_load_log_on()) return;
  const std::string name(path);
  debug_printf(DLOG_TS "EXIT %s::get_version for %s (version=%d.%d.%d crc=%.04X)\n", get_current_time_us(), family,
               name.c_str(), version.major, version.minor, version.build, version.crc);
}

std::optional<std::vector<uint8_t>> read_hex_image(const FirmwareDescriptor& descriptor, std::size_t size,
                                                   const HexBytePlacement& place) {
  std::vector<uint8_t> image(size, 0xFF);
  HexFile file{std::string(descriptor.path)};
  HexRecord record;
  uint64_t upper = 0;
  bool placed = false;
  for (;;) {
    if (file.next_record(record) != HexRecordResult::kRecord) return std::nullopt;
    if (record.type == kBufferedEndRecord) break;
    if (record.type == kBufferedUpperAddressRecord) {
      if (record.count < 2) return std::nullopt;
      upper = static_cast<uint64_t>(record.data[0] << 8 | record.data[1]) << 16;
    } else if (record.type == kBufferedDataRecord) {
      for (std::size_t j = 0; j < record.count; ++j) {
        const std::optional<std::size_t> index = place(upper + record.address + j);
        if (!index || *index >= image.size()) continue;
        image[*index] = record.data[j];
        placed = true;
      }
    }
  }
  if (!placed) return std::nullopt;
  return image;
}

uint8_t image_byte(std::span<const uint8_t> image, std::size_t position) {
  return position < image.size() ? image[position] : 0;
}

FirmwareVersion image_version(std::span<const uint8_t> image, const FirmwareDescriptor& descriptor, uint16_t crc) {
  return {crc, image_byte(image, descriptor.major_position), image_byte(image, descriptor.minor_position),
          image_byte(image, descriptor.build_position)};
}

void write_check_bytes(std::span<uint8_t> image, const FirmwareDescriptor& descriptor, uint16_t crc) {
  const auto put = [image](uint32_t position, uint8_t value) {
    if (position != 0 && position < image.size()) image[position] = value;
  };
  put(descriptor.check_low_position, static_cast<uint8_t>(crc & 0xFF));
  put(descriptor.check_high_position, static_cast<uint8_t>(crc >> 8));
  put(descriptor.zero_position, 0);
}

std::shared_ptr<Firmware> BufferedFirmware::create(const FirmwareDescriptor& descriptor, const char* family,
                                                   BufferedImageLoader load, BufferedReaderMaker make_reader) {
  std::optional<BufferedImage> image = load(descriptor);
  if (!image) return nullptr;
  log_version_enter(family, descriptor.path);
  log_version_exit(family, descriptor.path, image->version);
  return std::make_shared<BufferedFirmware>(descriptor, load, make_reader, image->version, image->size);
}

BufferedFirmware::BufferedFirmware(const FirmwareDescriptor& descriptor, BufferedImageLoader load,
                                   BufferedReaderMaker make_reader, FirmwareVersion version, int32_t size)
    : path_(descriptor.path),
      descriptor_(descriptor),
      load_(load),
      make_reader_(make_reader),
      version_(version),
      size_(size) {
  descriptor_.path = path_;
}

std::unique_ptr<FirmwareReader> BufferedFirmware::create_reader() {
  std::optional<BufferedImage> image = load_(descriptor_);
  if (!image || image->version != version_) return nullptr;
  return make_reader_(std::move(image->bytes), descriptor_);
}

}  // namespace Comm
