// The row status and downforce sets on any sequence of module messages,
// window moves, ticks, configurations and resets: messages of any length,
// any row, any sequence and any time. Every posted body must have its
// packet's size, and nothing may crash or leak.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/down_force_data_set.h"
#include "comm/datasets/down_force_status_data_set.h"
#include "comm/datasets/insecticide_data_set.h"
#include "comm/datasets/vellox_data_set.h"
#include "comm/datasets/wprism_data_set.h"
#include "comm/link/dc_post.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/dc_down_force_packets.h"
#include "packets/dc_row_status_packets.h"
#include "support/manual_clock.h"

namespace {

// Carries the size from fuzz_alloc to fuzz_post, which is handed only a pointer. This works only
// if each body is posted before the next is allocated. Zero matches no packet, so a post without
// an earlier allocation aborts.
std::size_t fuzz_alloc_size = 0;

void* fuzz_alloc(std::size_t size) {
  fuzz_alloc_size = size;
  return std::malloc(size);
}

// Each body has the size of one of the tables.
void fuzz_post(void* record) {
  const std::size_t size = fuzz_alloc_size;
  // Freed before the size check, which needs only the saved number, so the body is released on the
  // matching path as well.
  std::free(record);
  // A size passes if it equals any of the six; which processor posted the body is not checked.
  for (std::size_t known : {sizeof(ThreadComm::DcInsecticideStatusPacket), sizeof(ThreadComm::DcVelloxStatusPacket),
                            sizeof(ThreadComm::DcVelloxDiagnosticsPacket), sizeof(ThreadComm::DcWPrismDataPacket),
                            sizeof(ThreadComm::DcAdfDataPacket), sizeof(ThreadComm::DcDownForceStatusPacket)}) {
    if (size == known) return;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Options are globals that outlast one input in the fuzzing process, so both are set again on
  // each run.
  opt::force_protobuf_field_map = 1;
  opt::d_srm = in.ConsumeBool() ? 1 : 0;
  ManualClock clock(in.ConsumeIntegral<int64_t>());
  Comm::DcPoster poster({fuzz_alloc, fuzz_post});
  // The processors take the registry, clock and poster at construction. Declared after them, they
  // are destroyed first.
  Comm::DataSetRegistry registry;
  Comm::SrmInsecticideProcessor insecticide(registry, clock, poster);
  Comm::SrmVelloxStatusProcessor vellox(registry, clock, poster);
  Comm::SrmWPrismStatusProcessor wprism(registry, clock, poster);
  Comm::SrmDownForceProcessor down_force(registry, clock, poster);
  Comm::SrmDownForceStatusProcessor down_force_status(registry, clock, poster);

  while (in.remaining_bytes() > 0) {
    // Time, row and message are drawn before the case is chosen, so steps that ignore them, such
    // as a reset, use up those bytes too.
    const int64_t time = in.ConsumeIntegral<int64_t>();
    const int row = in.ConsumeIntegralInRange(-2, 60);
    // The length is drawn first, then up to that many bytes; an empty message is possible, and a
    // short input gives fewer than asked.
    const std::vector<uint8_t> message = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 12));
    switch (in.ConsumeIntegralInRange(0, 10)) {
      case 0: insecticide.set().on_status(time, row, message); break;
      case 1: vellox.set().on_status(time, row, message); break;
      case 2: vellox.set().on_diagnostics(time, row, message); break;
      case 3: wprism.set().on_wprism_data(time, row, message); break;
      case 4: down_force.set().on_kv_monitor2(time, row, message); break;
      case 5: down_force_status.set().on_kv_event_status(time, row, message); break;
      case 6:
        registry.advance_data_sets();
        break;
      case 7: {
        // The only place the clock moves after construction. It takes the same time as the ticks,
        // so both agree here, while message times in the other cases are unrelated to it.
        clock.set_monotonic_us(time);
        const bool heard = in.ConsumeBool();
        insecticide.tick(time, heard);
        vellox.tick(time, heard);
        wprism.tick(time, heard);
        down_force.tick(time);
        down_force_status.tick(time);
        break;
      }
      case 8: {
        veltrin::config::PlanterConfig config;
        // Any 32-bit count is possible, from 0 to 4,294,967,295, far beyond the rows the messages
        // use.
        config.mutable_planter()->set_num_rows(in.ConsumeIntegral<uint32_t>());
        // Without this branch the down force system stays unset, so configurations with and
        // without it can follow each other.
        if (in.ConsumeBool()) {
          config.mutable_down_force()->set_down_force_system(
              veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
        }
        insecticide.configure(config);
        vellox.configure(config);
        wprism.configure(config);
        down_force.configure(config);
        down_force_status.configure(config);
        break;
      }
      case 9:
        insecticide.reset();
        vellox.reset();
        wprism.reset();
        down_force.reset();
        down_force_status.reset();
        break;
      default:
        // Resets through the registry, whereas case 9 resets each processor itself; either can
        // come between any two messages.
        registry.reset_all_data_sets();
        break;
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
