// What the image families that hold their whole image in memory share:
// reading a HEX file into an image buffer, the version record read from the
// image, the check bytes written into it, and the image object that loads
// the file again for each reader, so the buffer lives only while a reader
// is in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comm/firmware/firmware.h"

namespace Comm {

// True when the image loading is traced in the debug log.
bool firmware_load_log_on();
void log_version_enter(const char* family, std::string_view path);
void log_version_exit(const char* family, std::string_view path, const FirmwareVersion& version);

// The image index of a HEX byte address; nothing drops the byte.
using HexBytePlacement = std::function<std::optional<std::size_t>(uint64_t address)>;

// Reads the descriptor's HEX file into size bytes of 0xFF, each data byte
// at the index place gives. Nothing when the file is missing, a record is
// bad (wrong checksum, too long, an extended address record without its two
// bytes), the file ends without an end record or no byte lands in the image.
std::optional<std::vector<uint8_t>> read_hex_image(const FirmwareDescriptor& descriptor, std::size_t size,
                                                   const HexBytePlacement& place);

// The image byte at position; 0 for a position past the image.
uint8_t image_byte(std::span<const uint8_t> image, std::size_t position);

// The version numbers at the descriptor's offsets, with crc.
FirmwareVersion image_version(std::span<const uint8_t> image, const FirmwareDescriptor& descriptor, uint16_t crc);

// Writes crc's low and high byte and the zero byte at the descriptor's
// offsets, each only when its offset is not 0 and lies inside the image.
void write_check_bytes(std::span<uint8_t> image, const FirmwareDescriptor& descriptor, uint16_t crc);

// A loaded image: its bytes with the check bytes written, its version and
// the count of bytes programming transfers.
struct BufferedImage {
  std::vector<uint8_t> bytes;
  FirmwareVersion version;
  int32_t size = 0;
};

using BufferedImageLoader = std::optional<BufferedImage> (*)(const FirmwareDescriptor& descriptor);
using BufferedReaderMaker = std::unique_ptr<FirmwareReader> (*)(std::vector<uint8_t> bytes,
                                                                 const FirmwareDescriptor& descriptor);

// Loads the image once to learn its version and size, then drops the bytes;
// each reader gets a fresh load. A reader is refused when the file no longer
// gives the same version, so what is programmed is what was checked.
class BufferedFirmware final : public Firmware {
 public:
  // The image of descriptor; nullptr when load gives none.
  static std::shared_ptr<Firmware> create(const FirmwareDescriptor& descriptor, const char* family,
                                          BufferedImageLoader load, BufferedReaderMaker make_reader);

  BufferedFirmware(const FirmwareDescriptor& descriptor, BufferedImageLoader load, BufferedReaderMaker make_reader,
                   FirmwareVersion version, int32_t size);

  FirmwareVersion version() override { return version_; }
  int32_t size() override { return size_; }
  std::unique_ptr<FirmwareReader> create_reader() override;

 private:
  std::string path_;
  FirmwareDescriptor descriptor_;
  BufferedImageLoader load_;
  BufferedReaderMaker make_reader_;
  FirmwareVersion version_;
  int32_t size_;
};

}  // namespace Comm
