// The Lintrel configuration readout fed any answers (any length, any block
// number), clock steps, starts and idles between its steps. It asks only
// for blocks 0 to 6, its state stays within 0-8, and whatever it posts is
// the whole 184-byte configuration packet.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "comm/drivers/lnm_get_config.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/manual_clock.h"

namespace {

constexpr int64_t kLongestStepUs = 6'000'000;

std::vector<uint8_t> record;

void* checked_alloc(std::size_t size) {
  record.resize(size);
  return record.data();
}

void checked_post(void* body) {
  const int32_t type = ThreadComm::dc_body_type(std::span<const uint8_t>(static_cast<uint8_t*>(body), record.size()));
  if (type != ThreadComm::DC_PACKET_TYPE_SV_CONFIG || record.size() != 184) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool set_up = [] {
    ThreadComm::set_companion_comm_active(false);
    opt::d_lnm = 1;
    return true;
  }();
  (void)set_up;
  FuzzedDataProvider in(data, size);
  ManualClock clock;
  Comm::DcPoster poster({checked_alloc, checked_post});
  Comm::LnmGetConfig reader(in.ConsumeIntegral<uint8_t>(), poster, clock);
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0: {
        std::vector<uint8_t> answer = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 40));
        reader.receive(answer);
        break;
      }
      case 1:
        clock.advance_us(in.ConsumeIntegralInRange<int64_t>(0, kLongestStepUs));
        break;
      case 2: {
        const std::optional<uint8_t> block = reader.step();
        if (block && *block > 6) std::abort();
        break;
      }
      case 3:
        reader.start();
        break;
      default:
        reader.idle();
        break;
    }
    if (reader.state() < 0 || reader.state() > 8) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
