// A module firmware image as the programmers see it: its five-byte version
// record, its count of bytes to program and a reader that hands it out
// block by block. Images are built by Firmware::create from a descriptor,
// through the image family registered for the descriptor's processor kind.
// Without a family, or when the family cannot load the file, create gives
// an unusable image: version all zero, size 0, a reader with no blocks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace Comm {

// The version record of an image or a module: the image's 16-bit check
// value (little-endian on the wire), then major, minor and build.
struct FirmwareVersion {
  static constexpr std::size_t kSize = 5;

  uint16_t crc = 0;
  uint8_t major = 0;
  uint8_t minor = 0;
  uint8_t build = 0;

  // Reads the five wire bytes; a span shorter than five gives all zero.
  static FirmwareVersion from_bytes(std::span<const uint8_t> bytes);
  std::array<uint8_t, kSize> bytes() const;
  bool is_zero() const { return *this == FirmwareVersion{}; }

  bool operator==(const FirmwareVersion&) const = default;
};

// The processor kinds of the descriptors.
inline constexpr int32_t kFirmwareKindC2000 = 0;
inline constexpr int32_t kFirmwareKindPic32 = 1;
inline constexpr int32_t kFirmwareKindDsPic33 = 2;
inline constexpr int32_t kFirmwareKindPic8 = 3;
inline constexpr int32_t kFirmwareKindCount = 4;

// Which file holds an image and how its family reads it: the programmed
// address range and the image offsets of the version bytes, of the check
// value's low and high byte and of a byte set to zero (0 = none).
struct FirmwareDescriptor {
  std::string_view path;
  int32_t kind = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t major_position = 0;
  uint32_t minor_position = 0;
  uint32_t build_position = 0;
  uint32_t check_low_position = 0;
  uint32_t check_high_position = 0;
  uint32_t zero_position = 0;
};

class FirmwareReader {
 public:
  virtual ~FirmwareReader() = default;
  // Writes the next block's image bytes into buffer (at most its size) and
  // the block's address into block_address. Returns the count written; 0 or
  // less when the image is exhausted.
  virtual int read(std::span<uint8_t> buffer, uint32_t& block_address) = 0;
};

class Firmware {
 public:
  virtual ~Firmware() = default;

  // The image's version, worked out once and kept.
  virtual FirmwareVersion version() = 0;
  // The count of image bytes to program.
  virtual int32_t size() = 0;
  // A new reader at the start of the image; nullptr when it cannot open.
  virtual std::unique_ptr<FirmwareReader> create_reader() = 0;

  // True when there is something worth programming: bytes to send and a
  // version that is not all zero.
  bool usable();

  // The image of descriptor, built by its kind's family; an unusable image
  // when no family is registered for the kind or the family gives none.
  static std::shared_ptr<Firmware> create(const FirmwareDescriptor& descriptor);
};

// Builds the image of a descriptor; nullptr when the file gives no image.
using FirmwareFamily = std::function<std::shared_ptr<Firmware>(const FirmwareDescriptor&)>;

// Registers the family of a processor kind (0 to 3), replacing any earlier
// one; an empty family removes it. Other kinds are ignored.
void set_firmware_family(int32_t kind, FirmwareFamily family);

}  // namespace Comm
