// The electric drive status and new seed data sets on any module traffic:
// messages of any length, module or row, sequence and drive group, with
// ticks, row masks, window moves, resets and planter configurations
// between them. Every packet posted to the data processing thread has its
// type's size; every planter control packet is one of the two types.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/edrive_status_data_set.h"
#include "comm/datasets/new_seed_data_set.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "config_manager/companion_comm.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Planter = veltrin::config::PlanterConfig::Planter;

// Times stay in the clock's range: microseconds of a run of some days.
constexpr int64_t kMaxTime = int64_t{1} << 40;

// Both clocks return the same settable time. The loop also passes that value to the data sets as
// an argument, so a call's time and the clock always agree.
class FuzzClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now; }
  int64_t wall_us() override { return now; }
  int64_t now = 0;
};

// The one buffer behind checked_alloc and checked_post. Its size tells checked_post how long the
// posted record is, so each alloc must be followed by its own post before the next alloc.
std::vector<uint8_t> record;

// Accepts just the four sizes that checked_post knows. resize keeps old bytes, so a new record can
// start out with the content of the last one.
void* checked_alloc(std::size_t size) {
  if (size != 1006 && size != 1996 && size != 664 && size != 680) std::abort();
  record.resize(size);
  return record.data();
}

// Ties type and size together, which checked_alloc cannot do as it sees no type: a 664-byte record
// marked as status passes there but aborts here, where status must be 1006 bytes.
void checked_post(void* body) {
  const int32_t type = ThreadComm::dc_body_type(std::span<const uint8_t>(static_cast<uint8_t*>(body), record.size()));
  const bool sized = (type == ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_STATUS && record.size() == 1006) ||
                     (type == ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS && record.size() == 1996) ||
                     (type == ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_PERFORMANCE && record.size() == 664) ||
                     (type == ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA && record.size() == 680);
  if (!sized) std::abort();
}

// Empties the planter control inbox. The type is the packet's first four bytes and is read before
// the release, after which the packet must not be used.
void drain_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    const int32_t type = *static_cast<const int32_t*>(packet);
    if (type != PLANTER_CONTROL_IN_SRM_EDRIVE_STATUS && type != PLANTER_CONTROL_IN_NEW_SEED_DATA) std::abort();
    release_planter_control_packet(packet);
  }
}

// Builds a configuration whose parts need not agree: row count, active flags and row sections are
// drawn separately, so 80 rows may come with 3 flags, or none with 70.
veltrin::config::PlanterConfig planter(FuzzedDataProvider& in) {
  veltrin::config::PlanterConfig config;
  Planter& p = *config.mutable_planter();
  p.set_num_rows(in.ConsumeIntegralInRange<uint32_t>(0, 80));
  p.set_drive_system(in.PickValueInArray({Planter::DRIVE_SYSTEM_GROUND, Planter::DRIVE_SYSTEM_KROTOR,
                                          Planter::DRIVE_SYSTEM_KSORT, Planter::DRIVE_SYSTEM_WPRISM}));
  for (int r = in.ConsumeIntegralInRange(0, 70); r > 0; --r) p.add_row_active(in.ConsumeBool());
  auto& rate = *config.mutable_variable_rate();
  // When the toss fails, the mode is left unset, so the default case is covered as well.
  if (in.ConsumeBool()) rate.set_config_mode(veltrin::config::PlanterConfig::VariableRate::VR_CONFIG_SIDEDRESS);
  for (int s = in.ConsumeIntegralInRange(0, 8); s > 0; --s) {
    // Each section goes to either list whatever the mode is, so the list in use may be empty while
    // the other is filled.
    auto& section = in.ConsumeBool() ? *rate.add_planting_drive_section() : *rate.add_sidedress_drive_section();
    section.set_seeds_per_revolution(in.ConsumeIntegral<uint32_t>());
    // Any finite float, so zero and negative ratios occur.
    section.set_gear_ratio(in.ConsumeFloatingPoint<float>());
  }
  // The value can be any int32, so negative numbers and ones far beyond the 8 sections at most
  // added above are included.
  for (int r = in.ConsumeIntegralInRange(0, 70); r > 0; --r) rate.add_row_section(in.ConsumeIntegral<int32_t>());
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Runs once per process, on the first input, before any data set exists.
  static const bool set_up = [] {
    ThreadComm::set_companion_comm_active(false);  // no events: no dispatcher threads
    opt::d_srm = 1;
    opt::d_newseed = 1;
    return true;
  }();
  (void)set_up;
  FuzzedDataProvider in(data, size);
  FuzzClock clock;
  Comm::DcPoster poster({checked_alloc, checked_post});
  // The row map, ready state and registry are declared before the processors that are given them,
  // so they are destroyed after them. All are new for each input.
  ThreadComm::ModuleRowMap row_map;
  Comm::CommReadyState ready;
  Comm::DataSetRegistry registry;
  Comm::SrmEDriveStatusProcessor edrive(registry, clock, poster, row_map);
  Comm::SrmNewSeedProcessor new_seed(registry, clock, poster, ready);
  while (in.remaining_bytes() > 0) {
    // Times are drawn independently from 0 to 2^40 microseconds, about 12.7 days, so a step may
    // lie before the previous one.
    clock.now = in.ConsumeIntegralInRange<int64_t>(0, kMaxTime);
    // Drawn for every step, though just the message cases use it. The range includes negative
    // indexes.
    const int index = in.ConsumeIntegralInRange(-2, 57);
    switch (in.ConsumeIntegralInRange(0, 9)) {
      case 0:
        // Payloads are 0 to 10 bytes, so messages too short for their fields are tried as well;
        // they get shorter still when the input runs out.
        edrive.set().on_status(clock.now, index, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 10)));
        break;
      case 1:
        edrive.set().on_diagnostics(clock.now, index, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 10)));
        break;
      case 2:
        edrive.set().on_performance(clock.now, index, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 10)));
        break;
      case 3:
        new_seed.set().on_seed_data(clock.now, index, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 10)));
        break;
      case 4:
        new_seed.set().on_krotor_status(clock.now, index, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 10)));
        break;
      case 5:
        // Both processors tick at the same time, but each gets its own flag.
        edrive.tick(clock.now, in.ConsumeBool());
        new_seed.tick(clock.now, in.ConsumeBool());
        break;
      case 6:
        new_seed.set_row_mask(in.ConsumeIntegral<uint64_t>(), in.ConsumeBool());
        ready.ready = in.ConsumeBool();
        break;
      // The row map is updated before the processors are configured, so edrive, which was given
      // the map, is configured against the new rows. The two map fields are set after the update
      // so that the drawn values are the ones that stay.
      case 7: {
        const veltrin::config::PlanterConfig config = planter(in);
        ThreadComm::row_module_map_update(row_map, config);
        row_map.split_row_kind = in.ConsumeIntegralInRange(0, 3);
        row_map.kalvorn = in.ConsumeBool();
        edrive.configure(config);
        new_seed.configure(config);
        break;
      }
      case 8:
        registry.advance_data_sets();
        break;
      default:
        // Both are reset in mid-run and go on being used, so later messages meet freshly reset
        // sets.
        edrive.reset();
        new_seed.reset();
        break;
    }
  }
  // The inbox is not one of this input's objects, so packets left in it would turn up in the next
  // run.
  drain_planter_control();
  fuzz::drain_debug_log();
  return 0;
}
