// The row-bus response check.
#include "comm/buses/rs485_response.h"

#include <algorithm>

#include "util/crc16.h"

namespace Comm {
namespace {

constexpr std::size_t kHeaderCrcOffset = 24;
constexpr std::size_t kData2LenOffset = 22;
constexpr std::size_t kData3LenOffset = 23;

uint16_t crc_at(std::span<const uint8_t> frame, std::size_t offset) {
  return static_cast<uint16_t>(frame[offset] | (frame[offset + 1] << 8));
}

int block_size(int data_len) { return data_len > 0 ? data_len + 2 : 0; }

// Takes the bytes into the response: behind a kept partial, or from the
// first start byte on. Returns the frame's byte count; sets continued.
int take_bytes(std::span<const uint8_t> bytes, rs485_periph& periph, bool& continued) {
  std::span<uint8_t> response(periph.response);
  if (periph.partial_len > 0) {
    const std::size_t kept = std::min(static_cast<std::size_t>(periph.partial_len), response.size());
    const std::size_t taken = std::min(bytes.size(), response.size() - kept);
    std::copy_n(bytes.begin(), taken, response.begin() + static_cast<std::ptrdiff_t>(kept));
    periph.partial_len = 0;
    continued = true;
    return static_cast<int>(kept + taken);
  }
  std::fill(response.begin(), response.end(), uint8_t{0});
  const auto start = std::find(bytes.begin(), bytes.end(), kRs485ResponseStart);
  const std::size_t taken = std::min(static_cast<std::size_t>(bytes.end() - start), response.size());
  std::copy_n(start, taken, response.begin());
  return static_cast<int>(taken);
}

}  // namespace

int rs485_response_size(int data2_len, int data3_len) {
  return kRs485ResponseHeaderSize + block_size(data2_len) + block_size(data3_len);
}

Rs485Check check_rs485_response(std::span<const uint8_t> bytes, rs485_periph& periph, const Rs485CheckRules& rules) {
  Rs485Check check;
  auto fail = [&check](Rs485Window window) {
    check.events |= 1u << window;
    return check;
  };
  if (bytes.empty()) {
    periph.partial_len = 0;
    return fail(RS485_WINDOW_NO_RESPONSE);
  }
  bool continued = false;
  check.count = take_bytes(bytes, periph, continued);
  const std::span<const uint8_t> frame(periph.response);
  if (frame[0] != kRs485ResponseStart) return fail(RS485_WINDOW_START_BYTE_MISSING);
  if (check.count < kRs485ResponseHeaderSize && !continued) {
    periph.partial_len = check.count;
    return fail(RS485_WINDOW_PARTIAL);
  }
  if (rules.check_header && crc16_ccitt(frame.subspan(1, kHeaderCrcOffset - 1)) != crc_at(frame, kHeaderCrcOffset)) {
    return fail(RS485_WINDOW_HEADER_CRC);
  }
  check.data2_len = frame[kData2LenOffset];
  check.data3_len = frame[kData3LenOffset];
  check.expected = rs485_response_size(check.data2_len, check.data3_len);
  if (check.count < check.expected && !continued) {
    periph.partial_len = check.count;
    return fail(RS485_WINDOW_PARTIAL);
  }
  if (rules.check_header && frame[1] != rules.address) return fail(RS485_WINDOW_WRONG_ADDRESS);
  if (check.data2_len > kRs485MaxData2 || check.data3_len > kRs485MaxData3) return fail(RS485_WINDOW_LENGTH);

  // Both lengths are within bounds, so both blocks and their CRCs lie inside the 252 bytes.
  std::size_t offset = kRs485ResponseHeaderSize;
  if (check.data2_len > 0) {
    const auto length = static_cast<std::size_t>(check.data2_len);
    check.data2_calc = crc16_ccitt(frame.subspan(offset, length));
    check.data2_received = crc_at(frame, offset + length);
    if (check.data2_calc != check.data2_received) check.events |= 1u << RS485_WINDOW_DATA2_CRC;
    offset += length + 2;
  }
  if (check.data3_len > 0) {
    const auto length = static_cast<std::size_t>(check.data3_len);
    check.data3_calc = crc16_ccitt(frame.subspan(offset, length));
    check.data3_received = crc_at(frame, offset + length);
    if (check.data3_calc != check.data3_received) check.events |= 1u << RS485_WINDOW_DATA3_CRC;
  }
  check.good = check.events == 0;
  return check;
}

std::span<const uint8_t> rs485_data2(const rs485_periph& periph) {
  const std::size_t length = periph.response[kData2LenOffset];
  const std::size_t room = periph.response.size() - kRs485ResponseHeaderSize;
  return std::span<const uint8_t>(periph.response).subspan(kRs485ResponseHeaderSize, std::min(length, room));
}

std::span<const uint8_t> rs485_data3(const rs485_periph& periph) {
  const std::size_t start =
      kRs485ResponseHeaderSize + static_cast<std::size_t>(block_size(periph.response[kData2LenOffset]));
  if (start >= periph.response.size()) return {};
  const std::size_t length = std::min<std::size_t>(periph.response[kData3LenOffset], periph.response.size() - start);
  return std::span<const uint8_t>(periph.response).subspan(start, length);
}

}  // namespace Comm
