// Packs one sub-block of a 24-bit instruction image for modules that take
// their firmware in 256-byte blocks of four sub-blocks: the block's word
// address (block x 128, 24 bits little-endian), the sub-block number, then
// the sub-block's 64 image bytes less every fourth (phantom) byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

inline constexpr int kFirmwareBlockBytes = 256;
inline constexpr int kFirmwareSubBlocks = 4;
inline constexpr int kFirmwareSubBlockImageBytes = kFirmwareBlockBytes / kFirmwareSubBlocks;
// The image bytes a sub-block carries.
inline constexpr std::size_t kFirmwareSubBlockDataBytes = 48;
// Address, sub-block number and data.
inline constexpr std::size_t kFirmwareSubBlockPacketBytes = 3 + 1 + kFirmwareSubBlockDataBytes;

// The word address of a block.
constexpr uint32_t firmware_block_word_address(int block) { return static_cast<uint32_t>(block) * 128u; }

// Copies image_bytes image bytes from first, less every fourth (phantom)
// byte, to the start of out. False, writing nothing, when they lie past
// the end of image or out is shorter than the bytes kept.
bool copy_firmware_bytes(std::span<const uint8_t> image, std::size_t first, std::size_t image_bytes,
                         std::span<uint8_t> out);

// Writes the sub-block into out. False, writing nothing, when block or
// sub_block is out of range, the sub-block lies past the end of image or
// out is shorter than kFirmwareSubBlockPacketBytes.
bool pack_firmware_sub_block(std::span<const uint8_t> image, int block, int sub_block, std::span<uint8_t> out);

}  // namespace Comm
