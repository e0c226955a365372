// A row module's device object fed any packets, cut anywhere, in any state,
// between clock steps and request passes: nothing is read out of bounds and
// every request fits its buffer and holds its announced data.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "comm/features/planter_feature_status.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_device_host.h"
#include "comm/periph/srm_device_table.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "support/manual_clock.h"

namespace {

// The keys the device reads, so that most packets reach a handler.
constexpr std::array<uint32_t, 11> kDeviceKeys = {224, 228, 234, 465, 147, 0xF2A4, 192, 160, 155, 161, 0xF2A6};

struct DeviceInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {}
};

class FuzzHost final : public Comm::SrmDeviceHost {
 public:
  FuzzHost(const ThreadComm::ModuleRowMap& row_map, Comm::DcPoster& poster, ClockSource& clock)
      : features_(row_map, poster), poster_(poster), clock_(clock) {}
  void device_state_changed(Comm::PeriphSrm&) override {}
  void configuration_changed(Comm::PeriphSrm&) override {}
  bool srm_update_finished(int) override { return finished; }
  bool update_pending(int) const override { return pending; }
  bool sub_device_update(Comm::SrmSubDevice, int, int& progress) const override {
    progress = 50;
    return pending;
  }
  std::span<const uint8_t> firmware_versions() override { return versions_; }
  Comm::PlanterFeatureStatus& features() override { return features_; }
  Comm::DcPoster& poster() override { return poster_; }
  ClockSource& clock() override { return clock_; }

  bool finished = false;
  bool pending = false;

 private:
  Comm::PlanterFeatureStatus features_;
  Comm::DcPoster& poster_;
  ClockSource& clock_;
  std::array<uint8_t, 61> versions_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ManualClock clock;
  ThreadComm::ModuleRowMap row_map{};
  Comm::DcPoster poster({DeviceInbox::alloc, DeviceInbox::post});
  FuzzHost host(row_map, poster, clock);
  Comm::SrmTableEntry entry{input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint16_t>(), 1};
  const int index = input.ConsumeIntegralInRange<int>(0, 54);
  Comm::PeriphSrm device(host, index, row_map, entry, clock.monotonic_us());
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
      case 0: {
        std::vector<uint8_t> packet = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 80));
        if (packet.size() >= Comm::kIncabHeaderLength && input.ConsumeBool()) {
          Comm::set_j1939_pgn(packet, kDeviceKeys[input.ConsumeIntegralInRange<std::size_t>(0, kDeviceKeys.size() - 1)]);
        }
        device.process_packet(packet, clock.monotonic_us());
        break;
      }
      case 1: {
        std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
        const int length = device.get_request(out, clock.monotonic_us());
        if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
        if (length > 0 && !Comm::holds_incab_data(std::span<const uint8_t>(out.data(), static_cast<std::size_t>(length)))) {
          std::abort();
        }
        break;
      }
      case 2:
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 2'000'000));
        break;
      case 3:
        device.set_state(static_cast<Comm::SrmState>(input.ConsumeIntegralInRange<int>(0, 6)), clock.monotonic_us());
        break;
      default:
        host.finished = input.ConsumeBool();
        host.pending = input.ConsumeBool();
        if (input.ConsumeBool()) host.features().row_module_seen(index, clock.monotonic_us());
        break;
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
