// Packs one sub-block of a 24-bit instruction image for modules that take
// their firmware in 256-byte blocks of four sub-blocks: the block's word
// address (block x 128, 24 bits little-endian), the sub-block number, then
// the sub-block's 64 image bytes less every fourth (phantom) byte. Also
// packs a whole block as the row-bus modules take it in one request.
#pragma once

#include <array>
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

// The image bytes of a whole block less its phantom bytes, and with their CRC.
inline constexpr std::size_t kRowBusFirmwarePayload = 192;
inline constexpr std::size_t kRowBusFirmwareData = kRowBusFirmwarePayload + 2;

// Writes block `block` of image as a row-bus send-firmware request: the
// command (12, block low byte, block high byte, 192, 0) and the data (the
// block's 256 image bytes less every fourth, then their CRC-16/CCITT-FALSE
// low byte first). False, writing nothing, when block is outside 0 to
// 65535 or lies past the end of image.
bool pack_row_bus_firmware_block(std::span<const uint8_t> image, int block, std::array<uint8_t, 5>& command,
                                 std::span<uint8_t, kRowBusFirmwareData> data);

}  // namespace Comm
