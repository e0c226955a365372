// The firmware programmer fed any module packets, in any order and at any
// times, between frames that ask it for packets through buffers of any
// size: every packet it gives fits the buffer, matches its length byte and
// is a CAN-kind message with at most 64 data bytes; progress stays within
// 0-100; and once its owner is gone the programming lock is free.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/programmer/fake_firmware.h"
#include "comm/programmer/firmware_programmer.h"
#include "comm/programmer/programming_lock.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kBootloaderType = 0x25;
constexpr int kLocalBusType = 0x40;
// The messages the programmer reads, and one it does not.
constexpr std::array<int, 5> kNumbers = {0xE0, 0xB5, 0xE4, 0xB7, 0xE1};
constexpr int64_t kLongestStepUs = 25'000'000;

void check_progress(int percent) {
  if (percent < 0 || percent > 100) std::abort();
}

void run_frame(Comm::FirmwareProgrammer& owner, std::size_t buffer_size, int64_t now_us) {
  std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
  const std::span<uint8_t> buffer = std::span(packet).first(buffer_size);
  for (int calls = 0; calls < 16; ++calls) {
    const int length = owner.run(buffer, now_us);
    if (length < 0) std::abort();
    if (length == 0) return;
    if (static_cast<std::size_t>(length) > buffer.size()) std::abort();
    if (static_cast<std::size_t>(length) != Comm::packet_length(buffer)) std::abort();
    if (Comm::incab_data_length(buffer) > Comm::kIncabMaxDataLength) std::abort();
    if ((Comm::incab_id(buffer) & 0xFFFF0000u) != 0) std::abort();
  }
}

void fuzz_owner(FuzzedDataProvider& provider) {
  Comm::FirmwareProgrammer owner;
  owner.add_programmer(false, kBootloaderType,
                       std::make_shared<FakeFirmware>(Comm::FirmwareVersion{.crc = 1, .major = 1}, fake_image_bytes(100)));
  owner.add_programmer(true, kLocalBusType,
                       std::make_shared<FakeFirmware>(Comm::FirmwareVersion{.crc = 2, .major = 2}, fake_image_bytes(100)));
  int64_t now_us = 1'000'000;
  while (provider.remaining_bytes() > 0) {
    const int address = provider.ConsumeIntegralInRange<int>(0x80, 0x83);
    switch (provider.ConsumeIntegralInRange<int>(0, 5)) {
      case 0: {
        std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
        const int number = kNumbers[provider.ConsumeIntegralInRange<std::size_t>(0, kNumbers.size() - 1)];
        packet[1] = provider.ConsumeIntegral<uint8_t>();
        Comm::set_incab_id(packet, 0xF0000000u | (static_cast<uint32_t>(address) << 16) |
                                       (static_cast<uint32_t>(number) << 8) | provider.ConsumeIntegral<uint8_t>());
        const std::vector<uint8_t> data = provider.ConsumeBytes<uint8_t>(Comm::kIncabMaxDataLength);
        std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(0, packet.size());
        owner.process_packet(std::span(packet).first(length), now_us);
        break;
      }
      case 1:
        now_us += provider.ConsumeIntegralInRange<int64_t>(0, kLongestStepUs);
        break;
      case 2:
        run_frame(owner, provider.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength), now_us);
        break;
      case 3:
        owner.reset(now_us);
        break;
      case 4:
        owner.add_device(address, provider.ConsumeIntegral<uint64_t>());
        break;
      default:
        owner.is_device_current(address);
        break;
    }
    check_progress(owner.get_progress(address));
    check_progress(owner.get_busy_progress());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  fuzz_owner(provider);
  if (Comm::firmware_programming_active()) std::abort();
  fuzz::drain_debug_log();
  return 0;
}
