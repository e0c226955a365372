// The Tessik Connector driver on the row bus with any answers: each step
// picks a slot and a channel, lets the driver fill the request as the bus
// would, then hands it any response bytes (with any special code and block
// lengths), a time-out, or a status request, with the clock moved on by any
// amount. Nothing is read or written out of bounds, and the driver and its
// connectors stay in their states.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/drivers/tessik_conn.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/rs485_registry.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/clock_source.h"
#include "thread_comm/queue_packet.h"

namespace {

class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

void* keep_nothing_alloc(std::size_t size) { return ::operator new(size); }
void keep_nothing_post(void* record) { ::operator delete(record); }

void check_states(const Comm::TessikConn& driver) {
  if (driver.driver_state() < 0 || driver.driver_state() >= Comm::TK_DRIVER_STATE_COUNT) std::abort();
  for (int i = 0; i < Comm::kTkConnectors; ++i) {
    const int state = driver.connector(i).state;
    if (state < 0 || state >= Comm::TK_STATE_COUNT) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  StepClock clock;
  Comm::CommModes modes;
  modes.omap = true;
  Comm::DcPoster poster({keep_nothing_alloc, keep_nothing_post});
  Comm::Rs485Registry registry(modes, clock);
  Comm::TessikConn driver({.clock = clock, .poster = poster, .modes = modes});
  driver.set_bus_kind(Comm::kBusKindRs485);
  driver.tessik_conn_init(registry);
  driver.enable(1);
  while (provider.remaining_bytes() > 0) {
    clock.now_us += provider.ConsumeIntegralInRange<int64_t>(0, 2'000'000);
    const int channel = provider.ConsumeIntegralInRange<int>(0, Comm::kRs485ChannelCount - 1);
    const int slot = provider.ConsumeIntegralInRange<int>(0, Comm::kRs485SlotCount - 1);
    Comm::rs485_periph* periph = registry.periph_in_slot(channel, slot);
    if (periph == nullptr) continue;
    periph->slot = slot;
    std::fill_n(periph->request.begin() + Comm::kRs485CommandOffset,
                Comm::kRs485CommandSlots * Comm::kRs485CommandSize, uint8_t{0});
    periph->reply_buckets.fill(0);
    periph->hooks->get_request(*periph);
    switch (provider.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: {
        periph->hooks->on_error(*periph, provider.ConsumeIntegralInRange<int>(0, 2));
        break;
      }
      case 1: {
        std::vector<uint8_t> record(25);
        periph->hooks->fill_status(*periph, record);
        break;
      }
      default: {
        const std::vector<uint8_t> bytes = provider.ConsumeBytes<uint8_t>(periph->response.size());
        periph->response.fill(0);
        std::copy(bytes.begin(), bytes.end(), periph->response.begin());
        periph->hooks->on_response(*periph);
        break;
      }
    }
    check_states(driver);
  }
  fuzz::drain_debug_log();
  return 0;
}
