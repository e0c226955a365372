// The module status and liquid status data sets on any module messages:
// messages of any length for any module index, product and sensor slot,
// window moves, ticks at any time and any liquid configuration. Every
// packet posted has its table's size and type.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/liquid_status_data_set.h"
#include "comm/datasets/srm_status_data_set.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_srm_status_packet.h"
#include "support/manual_clock.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Fertility = veltrin::config::PlanterConfig::Fertility;

// A DC inbox that checks each posted body against its type's size.
struct CheckedInbox {
  // One static buffer holds the body being built, since alloc and post are plain functions without
  // an object to keep it in. A second alloc overwrites the first body, so each body has to be
  // posted before the next is requested.
  static inline std::vector<uint8_t> record;

  // Zeroing the whole buffer means that a body posted without its type filled in reads as type 0,
  // not as the type left by the body before it.
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  // The pointer argument is ignored: the body is looked up in record, which also knows its size,
  // something a bare pointer can't tell.
  static void post(void*) {
    int32_t type = 0;
    // Without this test, the copy below would read past the end of a body shorter than four bytes.
    if (record.size() < sizeof type) std::abort();
    std::memcpy(&type, record.data(), sizeof type);
    switch (type) {
      case ThreadComm::DC_PACKET_TYPE_SRM_STATUS_DATA:
        if (record.size() != sizeof(ThreadComm::DcSrmStatusPacket)) std::abort();
        break;
      case ThreadComm::DC_PACKET_TYPE_KDOSE_DIAGNOSTICS:
        if (record.size() != sizeof(ThreadComm::DcLiquidStatusPacket)) std::abort();
        break;
      case ThreadComm::DC_PACKET_TYPE_KDOSE_STATUS:
        if (record.size() != sizeof(ThreadComm::DcLiquidDiagnosticsPacket)) std::abort();
        break;
      // A type outside the three above counts as a failure, so a data set that starts posting a
      // new type needs a case here.
      default:
        std::abort();
    }
  }
};

// Pops until the queue gives null. The type is the packet's leading int32_t and is read before the
// release, after which the packet must not be touched.
void drain_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    if (*static_cast<const int32_t*>(packet) != PLANTER_CONTROL_IN_SRM_STATUS) std::abort();
    release_planter_control_packet(packet);
  }
}

veltrin::config::PlanterConfig any_config(FuzzedDataProvider& input) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(input.ConsumeIntegralInRange<uint32_t>(0, 60));
  config.mutable_planter()->set_effective_planter_width(input.ConsumeFloatingPoint<float>());
  config.mutable_planter()->set_effective_row_spacing(input.ConsumeFloatingPoint<float>());
  Fertility& fertility = *config.mutable_fertility();
  fertility.set_fertility_system(static_cast<Fertility::FertilitySystem>(input.ConsumeIntegralInRange(0, 4)));
  const int products = input.ConsumeIntegralInRange(0, 3);
  for (int p = 0; p < products; ++p) {
    Fertility::Product& product = *fertility.add_product();
    product.set_control_style(static_cast<Fertility::Product::ControlStyle>(input.ConsumeIntegralInRange(0, 3)));
    product.set_end_row_rate_adjustment(
        static_cast<Fertility::Product::EndRowRateAdjustment>(input.ConsumeIntegralInRange(0, 2)));
    product.set_row_monitor_module(
        static_cast<Fertility::Product::RowMonitorModule>(input.ConsumeIntegralInRange(0, 2)));
    product.set_flow_rate_adjustment_pct(input.ConsumeIntegral<int32_t>());
    // The count and the list below are drawn separately and may disagree, for example 70 sections
    // with only 2 rows listed. The listed numbers can be negative, repeated or higher than the
    // planter's row count.
    product.set_section_count(input.ConsumeIntegralInRange<uint32_t>(0, 70));
    const int listed = input.ConsumeIntegralInRange(0, 60);
    for (int k = 0; k < listed; ++k) product.add_row_section(input.ConsumeIntegralInRange(-3, 60));
  }
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Both options are globals that outlive the call, so they are set again from each input;
  // otherwise a result would depend on the input run before it.
  opt::d_srm = input.ConsumeBool();
  opt::force_protobuf_field_map = input.ConsumeBool();
  Comm::DataSetRegistry registry;
  ManualClock clock(input.ConsumeIntegral<int32_t>());
  Comm::DcPoster poster({CheckedInbox::alloc, CheckedInbox::post});
  // Both processors are built on this one map, which the loop below rebuilds and clears while they
  // are in use.
  ThreadComm::ModuleRowMap row_map;
  Comm::SrmStatusProcessor status(registry, clock, poster, row_map);
  auto liquid = std::make_unique<Comm::SrmKDoseStatusProcessor>(registry, clock, poster, row_map);
  // A reference into the object that liquid owns, so liquid must not be replaced or released while
  // the loop runs.
  Comm::LiquidStatusDataSet& set = liquid->set();

  while (input.remaining_bytes() > 0) {
    const int module = input.ConsumeIntegralInRange(-2, 57);
    // Taken before the switch, so a clock step in the same pass doesn't change it.
    const int64_t time = clock.monotonic_us();
    // Drawn in every pass, even for operations that don't use it. The message can be empty, and
    // comes out shorter than asked when fewer bytes are left.
    const std::vector<uint8_t> message = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 10));
    switch (input.ConsumeIntegralInRange(0, 12)) {
      case 0:
        // The module status set and the liquid status set get the same message at the same time,
        // so their views of a module start from equal data.
        status.set().on_srm_status(time, module, message);
        set.on_srm_status(time, module, message);
        break;
      case 1:
        set.on_kdose_status(time, module, message);
        break;
      case 2:
        set.on_kdose_hd_status(time, module, message);
        break;
      case 3:
        set.on_kdose_diagnostics(time, module, message);
        break;
      case 4:
        set.on_kdose_hd_diagnostics(time, module, message);
        break;
      case 5:
        set.on_kdose_diagnostics2(time, module, message);
        break;
      case 6:
        set.on_aux_sensor(input.ConsumeIntegral<int>(), time, module, input.ConsumeIntegralInRange(-1, 3), message);
        break;
      case 7:
        registry.advance_data_sets();
        break;
      case 8:
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 5'000'000));
        // The clock is read again because time still holds the value from before the step: from
        // 1,000,000 with a step of 500,000, both ticks get 1,500,000.
        status.tick(clock.monotonic_us());
        liquid->tick(clock.monotonic_us(), input.ConsumeBool());
        break;
      case 9: {
        const veltrin::config::PlanterConfig config = any_config(input);
        // The map is rebuilt from the new configuration first, so that configure runs with a map
        // that matches it.
        ThreadComm::row_module_map_update(row_map, config);
        liquid->configure(config);
        break;
      }
      case 10:
        liquid->reset();
        break;
      case 11:
        registry.reset_all_data_sets();
        break;
      default:
        // Assigning an empty map keeps the same object, the one the processors were given, and
        // leaves the configuration as it was. Messages that follow can then come from modules the
        // map doesn't know.
        row_map = ThreadComm::ModuleRowMap{};
        break;
    }
    // Runs after each operation, so a packet of the wrong type aborts in the pass that posted it.
    drain_planter_control();
  }
  fuzz::drain_debug_log();
  return 0;
}
