// Firmware blocks and answers of the Tessik Connector driver.
#include "comm/drivers/tk_firmware_blocks.h"

#include <algorithm>
#include <cstddef>

#include "comm/periph/command_slots.h"
#include "comm/periph/command_table.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/crc16.h"

namespace Comm {
namespace {

constexpr int kTkSubDeviceShift = 12;
constexpr int kTkBlockMask = 0xFFF;

// Places command with the 16-bit word and the length, and data with its
// CRC, as the request's data.
bool put_block_request(rs485_periph& periph, uint8_t command, uint16_t word, std::span<const uint8_t> data) {
  // The slot carries the word low byte first and the payload's length without its CRC.
  const std::array<uint8_t, kRs485CommandSize> slot = {command, static_cast<uint8_t>(word & 0xFF),
                                                       static_cast<uint8_t>(word >> 8),
                                                       static_cast<uint8_t>(data.size()), 0};
  const std::size_t length = data.size() + 2;
  // The size check and tk_add_command both come before the first write to the data area, so a
  // refused block leaves the request's data and length as they were.
  if (length > static_cast<std::size_t>(kRs485MaxRequestData)) return false;
  if (tk_add_command(periph, slot) != 0) return false;
  const auto out = periph.request.begin() + kRs485RequestHeaderSize;
  std::copy(data.begin(), data.end(), out);
  // The CRC covers the payload alone, not the command, and follows it low byte first. A 192-byte
  // page therefore makes a request data length of 194.
  const uint16_t crc = crc16_ccitt(data);
  out[static_cast<std::ptrdiff_t>(data.size())] = static_cast<uint8_t>(crc & 0xFF);
  out[static_cast<std::ptrdiff_t>(data.size()) + 1] = static_cast<uint8_t>(crc >> 8);
  periph.request_data_len = static_cast<int>(length);
  return true;
}

// The bytes of image from offset, when they all lie inside it.
bool image_part(std::span<const uint8_t> image, int offset, int length, std::span<const uint8_t>& part) {
  // Negative values must be turned away before the casts, which would wrap them to huge unsigned
  // numbers.
  if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > image.size()) {
    return false;
  }
  part = image.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  return true;
}

}  // namespace

uint16_t tk_block_word(const TkUpdateBlock& block) {
  // Target 2 and page 5 give 0x2005. The mask keeps a page above 4095 from running into the
  // target's bits, so page 4097 is sent as 1. Only targets 0 to 15 survive the cast to 16 bits.
  return static_cast<uint16_t>((block.target << kTkSubDeviceShift) + (block.page & kTkBlockMask));
}

bool put_tk_page_request(rs485_periph& periph, const TkUpdateBlock& block,
                         std::span<const uint8_t, kTkPagePayload> payload) {
  return put_block_request(periph, PERIPH_CMD_SEND_FIRMWARE, tk_block_word(block), payload);
}

bool put_rum_block_request(rs485_periph& periph, uint8_t command, std::span<const uint8_t> image, int block) {
  std::span<const uint8_t> part;
  if (!image_part(image, block * kTkRumBlockBytes, kTkRumBlockBytes, part)) return false;
  // On the row bus the word is the byte address in the image, not the block number: block 64 gives
  // 4096. The last block, 511, gives 32704, which still fits 16 bits.
  return put_block_request(periph, command, static_cast<uint16_t>(block * kTkRumBlockBytes), part);
}

std::array<uint8_t, kTkGatewayPageData> tk_gateway_page_data(const TkUpdateBlock& block, uint8_t update_bitmap,
                                                            std::span<const uint8_t, kTkSubBlockPayload> payload) {
  const uint16_t word = tk_block_word(block);
  // Four header bytes come first, so the payload starts at index 4.
  std::array<uint8_t, kTkGatewayPageData> data{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8),
                                               static_cast<uint8_t>(block.sub_block), update_bitmap};
  std::copy(payload.begin(), payload.end(), data.begin() + 4);
  return data;
}

bool tk_gateway_rum_data(std::span<const uint8_t> image, int block, int half,
                         std::array<uint8_t, kTkGatewayRumData>& data) {
  std::span<const uint8_t> part;
  // Half 1 of block 64 starts at 64 x 64 + 32 = 4128. When the check fails, data keeps its old
  // content.
  if (half < 0 || half > 1 || !image_part(image, block * kTkRumBlockBytes + half * kTkRumHalfBytes, kTkRumHalfBytes, part)) {
    return false;
  }
  // Unlike put_rum_block_request, this header carries the block number itself, with the half in a
  // byte of its own.
  data = {static_cast<uint8_t>(block & 0xFF), static_cast<uint8_t>(block >> 8), static_cast<uint8_t>(half), 0};
  std::copy(part.begin(), part.end(), data.begin() + 4);
  return true;
}

int tk_rum_answer_failures(std::span<const uint8_t, kTkRumAnswerChannels> codes, int block) {
  int failures = 0;
  for (int channel = 0; channel < kTkRumAnswerChannels; ++channel) {
    const int code = codes[static_cast<std::size_t>(channel)];
    if (code == kTkRumCodeFailed) {
      debug_printf(DLOG_TS "tessik_conn TK: RUM programming failure, row = %i, block = %i\n", get_current_time_us(),
                   channel, block);
      ++failures;
    } else if (code > kTkRumCodeFailed) {
      // An unknown code is logged but not counted. Codes 3, 0 and 7 on three channels, with
      // success on the others, log two lines and return 1, so a result of 0 does not prove that
      // every code was known.
      debug_printf(DLOG_TS "tessik_conn TK: Unknown response %i to SEND_RUM_FIRMWARE on row %i\n",
                   get_current_time_us(), code, channel);
    }
  }
  return failures;
}

}  // namespace Comm
