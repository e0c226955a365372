// The row-module driver's row data on any message: any message number
// (the routed ones and any other), any module slot and any bytes, with
// planter-height broadcasts, ticks, resets, planter configurations and
// row-status sources in between. The packets it posts itself have their
// type's size.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/srm_row_data.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "support/manual_clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The size is part of the type. A key added without raising 36 does not compile, while a key
// removed without lowering it leaves a silent 0 at the end.
constexpr std::array<uint32_t, 36> kRoutedKeys{
    50,  65,  67,  68,  214, 69,  70,  146, 176, 152, 159, 154, 118, 119, 156, 158, 163, 164,
    167, 172, 202, 199, 200, 194, 211, 216, 219, 217, 0xF2A0, 0xF2A1, 0xF2A3, 0xF2A4, 0xF2A6, 0xF2A8, 0xF2B9, 0xF204};

// A DC inbox that checks the size of each packet the row data posts.
struct RowDataInbox {
  // Holds just the latest packet, so each one has to be posted before the next is allocated.
  static inline std::vector<uint8_t> record;

  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  // The pointer is ignored because alloc handed out this very buffer; the vector also knows the
  // size that was asked for, which the bare pointer does not.
  static void post(void*) {
    int32_t type = 0;
    // The type is read from the first four bytes, so a packet too short to hold one aborts before
    // the copy.
    if (record.size() < sizeof type) std::abort();
    std::memcpy(&type, record.data(), sizeof type);
    // Starting from the real size lets a type without a case below pass the final comparison; a
    // new packet type is checked only once it gets a case.
    std::size_t expected = record.size();
    switch (type) {
      // These three event types share one packet layout, while the KRotor events have their own.
      case ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS:
      case ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS:
      case ThreadComm::DC_PACKET_TYPE_KDOSE_EVENT_STATUS:
        expected = sizeof(ThreadComm::DcSrmEventStatusPacket);
        break;
      case ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_EVENT_STATUS:
        expected = sizeof(ThreadComm::DcSrmKRotorEventStatusPacket);
        break;
      case ThreadComm::DC_PACKET_TYPE_SRM_DU_FLOW_REDUCER_STATUS:
        expected = sizeof(ThreadComm::DcSrmFlowReducerPacket);
        break;
      case ThreadComm::DC_PACKET_TYPE_SRM_DU_BLOWER_CONTROL_STATUS:
        expected = sizeof(ThreadComm::DcSrmBlowerControlPacket);
        break;
      default:
        break;
    }
    if (record.size() != expected) std::abort();
  }
};

// Checks planter-height packets on their way out and releases everything. The check copies from
// the packet, so the release has to come after it.
void drain_row_data_inboxes() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    if (*static_cast<const int32_t*>(packet) == PLANTER_CONTROL_IN_SRM_PLANTER_HEIGHT) {
      ThreadComm::PlanterControlPlanterHeightPacket height{};
      std::memcpy(&height, packet, sizeof height);
      // The limits themselves are allowed: section 7 and height 127.5 pass, section 8 or a height
      // of -0.5 aborts.
      if (height.section > 7 || height.height < 0.0f || height.height > 127.5f) std::abort();
    }
    release_planter_control_packet(packet);
  }
  while (void* packet = ThreadComm::logging_in_pop()) release_packet(packet);
}

// The spacing and width are any finite float, zero and negatives included, so code that divides by
// them meets those values too.
veltrin::config::PlanterConfig any_row_data_config(FuzzedDataProvider& input) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(input.ConsumeIntegralInRange<uint32_t>(0, 60));
  config.mutable_planter()->set_effective_row_spacing(input.ConsumeFloatingPoint<float>());
  config.mutable_planter()->set_effective_planter_width(input.ConsumeFloatingPoint<float>());
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // These options are global. Setting them from every input keeps one input's choice from leaking
  // into the next.
  opt::d_srm = input.ConsumeBool();
  opt::d_aux_values = input.ConsumeBool();
  opt::d_detailed_log = input.ConsumeBool();
  Comm::DataSetRegistry registry;
  // The start time may be negative, so nothing can rely on time 0 being the earliest.
  ManualClock clock(input.ConsumeIntegral<int32_t>());
  Comm::DcPoster poster({RowDataInbox::alloc, RowDataInbox::post});
  ThreadComm::ModuleRowMap row_map;
  Comm::CommReadyState ready;
  Comm::PlanterFeatureStatus features(row_map, poster);
  Comm::SrmRowData rows({registry, clock, poster, row_map, ready, features});

  while (input.remaining_bytes() > 0) {
    // Taken before the step. The clock step must read the clock again after moving it, or tick
    // would get the old time.
    const int64_t now = clock.monotonic_us();
    switch (input.ConsumeIntegralInRange(0, 9)) {
      // Three of the ten choices lead here, so messages come more often than any other step.
      case 0:
      case 1:
      case 2: {
        // Half the keys come from the routed list. The rest are any 17-bit number, mostly
        // unrouted, though they can still hit a listed one.
        const uint32_t key = input.ConsumeBool()
                                 ? kRoutedKeys[input.ConsumeIntegralInRange<std::size_t>(0, kRoutedKeys.size() - 1)]
                                 : input.ConsumeIntegralInRange<uint32_t>(0, 0x1FFFF);
        // Slots below zero are included, so route has to check both ends before it uses the slot
        // as an index.
        const int slot = input.ConsumeIntegralInRange(-2, 57);
        const std::vector<uint8_t> message = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 12));
        rows.route(now, slot, key, message);
        break;
      }
      case 3:
        rows.on_planter_height(now, input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 9)));
        break;
      case 4:
        clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 3'000'000));
        rows.tick(clock.monotonic_us(), input.ConsumeBool());
        break;
      case 5:
        rows.reset();
        break;
      case 6: {
        const veltrin::config::PlanterConfig config = any_row_data_config(input);
        // The map is updated first, so the row data receives the configuration when the map
        // already matches it. Swapped, apply_planter_config would run beside the previous
        // planter's map.
        ThreadComm::row_module_map_update(row_map, config);
        rows.apply_planter_config(config);
        break;
      }
      case 7:
        ready.row_status_source = input.ConsumeIntegralInRange(0, 2);
        break;
      case 8:
        registry.advance_data_sets();
        break;
      default:
        // Empties the map in place, without any call to the row data, so later messages meet a map
        // that no longer fits the configuration applied before.
        row_map = ThreadComm::ModuleRowMap{};
        break;
    }
    drain_row_data_inboxes();
  }
  fuzz::drain_debug_log();
  return 0;
}
