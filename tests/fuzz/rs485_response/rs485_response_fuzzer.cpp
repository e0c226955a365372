// The row-bus response check over any bytes cut into reads, with a partial
// frame carried from one read to the next as the bus does: nothing is read
// out of bounds, a kept partial never exceeds the frame buffer, and every
// frame the check passes has its start byte, data lengths within bounds and
// matching data CRCs (and, when checked, header CRC and address).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "comm/buses/rs485_response.h"
#include "comm/periph/rs485_periph.h"
#include "util/crc16.h"

namespace {

constexpr uint8_t kAddress = 0x21;

class SilentHooks : public Comm::Rs485PeriphHooks {
 public:
  void on_response(Comm::rs485_periph&) override {}
  bool get_request(Comm::rs485_periph&) override { return false; }
  void on_error(Comm::rs485_periph&, int) override {}
  void fill_status(Comm::rs485_periph&, std::span<uint8_t>) override {}
};

uint16_t crc_at(std::span<const uint8_t> frame, std::size_t offset) {
  return static_cast<uint16_t>(frame[offset] | (frame[offset + 1] << 8));
}

void check_passed_frame(std::span<const uint8_t> frame, bool header_checked) {
  if (frame[0] != Comm::kRs485ResponseStart) std::abort();
  const std::size_t data2 = frame[22];
  const std::size_t data3 = frame[23];
  if (data2 > Comm::kRs485MaxData2 || data3 > Comm::kRs485MaxData3) std::abort();
  if (header_checked && (frame[1] != kAddress || crc16_ccitt(frame.subspan(1, 23)) != crc_at(frame, 24))) std::abort();
  std::size_t offset = Comm::kRs485ResponseHeaderSize;
  if (data2 > 0) {
    if (crc16_ccitt(frame.subspan(offset, data2)) != crc_at(frame, offset + data2)) std::abort();
    offset += data2 + 2;
  }
  if (data3 > 0 && crc16_ccitt(frame.subspan(offset, data3)) != crc_at(frame, offset + data3)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  SilentHooks hooks;
  Comm::rs485_periph periph(hooks, "fuzz", kAddress);
  while (provider.remaining_bytes() > 0) {
    const bool header_checked = provider.ConsumeBool();
    const auto length = provider.ConsumeIntegralInRange<std::size_t>(0, Comm::kRs485ReadSize);
    const std::vector<uint8_t> read = provider.ConsumeBytes<uint8_t>(length);
    const Comm::Rs485Check check =
        Comm::check_rs485_response(read, periph, {.check_header = header_checked, .address = kAddress});
    if (periph.partial_len < 0 || periph.partial_len > Comm::kRs485MaxResponse) std::abort();
    if (check.count < 0 || check.count > Comm::kRs485MaxResponse) std::abort();
    if (check.good != (check.events == 0)) std::abort();
    if (check.good) check_passed_frame(periph.response, header_checked);
  }
  return 0;
}
