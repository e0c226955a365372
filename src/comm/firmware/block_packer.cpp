// The sub-block packer of block-programmed instruction images.
#include "comm/firmware/block_packer.h"

#include "comm/periph/command_table.h"
#include "util/crc16.h"

namespace Comm {

bool copy_firmware_bytes(std::span<const uint8_t> image, std::size_t first, std::size_t image_bytes,
                         std::span<uint8_t> out) {
  if (first > image.size() || image_bytes > image.size() - first) return false;
  if (out.size() < image_bytes - image_bytes / 4) return false;
  std::size_t at = 0;
  for (std::size_t j = 0; j < image_bytes; ++j) {
    if (j % 4 != 3) out[at++] = image[first + j];
  }
  return true;
}

bool pack_firmware_sub_block(std::span<const uint8_t> image, int block, int sub_block, std::span<uint8_t> out) {
  // Block numbers whose word address still fits in 24 bits.
  constexpr int kMaxBlock = (1 << 24) / 128 - 1;
  if (block < 0 || block > kMaxBlock || sub_block < 0 || sub_block >= kFirmwareSubBlocks) return false;
  if (out.size() < kFirmwareSubBlockPacketBytes) return false;
  const std::size_t first = static_cast<std::size_t>(block) * kFirmwareBlockBytes +
                            static_cast<std::size_t>(sub_block) * kFirmwareSubBlockImageBytes;
  if (!copy_firmware_bytes(image, first, kFirmwareSubBlockImageBytes, out.subspan(4))) return false;

  const uint32_t address = firmware_block_word_address(block);
  out[0] = static_cast<uint8_t>(address);
  out[1] = static_cast<uint8_t>(address >> 8);
  out[2] = static_cast<uint8_t>(address >> 16);
  out[3] = static_cast<uint8_t>(sub_block);
  return true;
}

bool pack_row_bus_firmware_block(std::span<const uint8_t> image, int block, std::array<uint8_t, 5>& command,
                                 std::span<uint8_t, kRowBusFirmwareData> data) {
  if (block < 0 || block > 0xFFFF) return false;
  const std::size_t first = static_cast<std::size_t>(block) * kFirmwareBlockBytes;
  if (!copy_firmware_bytes(image, first, kFirmwareBlockBytes, data)) return false;
  const uint16_t crc = crc16_ccitt(data.first<kRowBusFirmwarePayload>());
  data[kRowBusFirmwarePayload] = static_cast<uint8_t>(crc & 0xFF);
  data[kRowBusFirmwarePayload + 1] = static_cast<uint8_t>(crc >> 8);
  command = {PERIPH_CMD_SEND_FIRMWARE, static_cast<uint8_t>(block & 0xFF), static_cast<uint8_t>(block >> 8),
             static_cast<uint8_t>(kRowBusFirmwarePayload), 0};
  return true;
}

}  // namespace Comm
