// The firmware blocks the Tessik Connector driver sends and the answers it
// gets: connector image pages on the row bus and, a quarter at a time,
// through the gateway; 64-byte RUM and Glimora sensor image blocks, whole
// on the row bus and in two halves through the gateway; and the per-channel
// codes of a RUM or Glimora answer.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/firmware/tk_firmware_update.h"
#include "comm/periph/rs485_periph.h"

namespace Comm {

// RUM and Glimora images are sent from block 64 (address 0x1000) to block 511.
inline constexpr int kTkRumFirstBlock = 64;
inline constexpr int kTkRumLastBlock = 511;
inline constexpr int kTkRumBlockBytes = 64;
inline constexpr int kTkRumHalfBytes = 32;
// Data of the gateway's connector and RUM firmware packets.
inline constexpr int kTkGatewayPageData = 4 + kTkSubBlockPayload;
inline constexpr int kTkGatewayRumData = 4 + kTkRumHalfBytes;
// Answer codes of one channel: 0 to 2 success, 3 failure.
inline constexpr int kTkRumAnswerChannels = 16;
inline constexpr uint8_t kTkRumCodeFailed = 3;
// Answer byte 0 of a connector image block.
inline constexpr uint8_t kTkPageAccepted = 2;
inline constexpr uint8_t kTkPageRejected = 3;

// The block word of a connector image block: sub-device x 4096 + page mod 4096.
uint16_t tk_block_word(const TkUpdateBlock& block);

// Puts a connector image page into a row-bus request: the send-firmware
// command (block word, 192) and the payload with its CRC. False, and the
// request unchanged, when the command is refused.
bool put_tk_page_request(rs485_periph& periph, const TkUpdateBlock& block,
                         std::span<const uint8_t, kTkPagePayload> payload);

// Puts RUM or Glimora image block `block` of image into a row-bus request:
// command (block x 64, 64) and the 64 bytes with their CRC. False, and the
// request unchanged, when the block lies outside the image or the command
// is refused.
bool put_rum_block_request(rs485_periph& periph, uint8_t command, std::span<const uint8_t> image, int block);

// The gateway packet data of a connector image quarter page: block word,
// sub-block, the low byte of the connectors being updated, the 48 bytes.
std::array<uint8_t, kTkGatewayPageData> tk_gateway_page_data(const TkUpdateBlock& block, uint8_t update_bitmap,
                                                            std::span<const uint8_t, kTkSubBlockPayload> payload);

// The gateway packet data of half `half` (0 or 1) of a RUM or Glimora image
// block: block number, half, 0, the 32 bytes. False when the half lies
// outside the image.
bool tk_gateway_rum_data(std::span<const uint8_t> image, int block, int half,
                         std::array<uint8_t, kTkGatewayRumData>& data);

// The failed channels (code 3) of a RUM or Glimora answer, logging each
// failure and each unknown code.
int tk_rum_answer_failures(std::span<const uint8_t, kTkRumAnswerChannels> codes, int block);

}  // namespace Comm
