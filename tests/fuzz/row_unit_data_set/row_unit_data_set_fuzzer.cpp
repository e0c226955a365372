// The row-unit data set fed any messages of any length, for any row,
// sensor and sequence, between configurations, flag commands, resets,
// window moves and ticks: nothing is read out of bounds, the highest row
// stays within the planter's 54 rows, and every packet posted has its full
// size and type.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/link/dc_post.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/planter_control_packets.h"
#include "packets/planter_control_row_lift_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The DC inbox: checks each body as it is posted and frees it.
void* alloc_body(std::size_t size) {
  if (size != sizeof(ThreadComm::DcRowUnitPacket)) std::abort();
  return std::malloc(size);
}

void post_body(void* record) {
  int32_t type = 0;
  std::memcpy(&type, record, sizeof type);
  if (type != ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA) std::abort();
  std::free(record);
}

void drain_planter_control() {
  while (void* packet = ThreadComm::planter_control_in_try_pop()) {
    if (*static_cast<const int32_t*>(packet) != PLANTER_CONTROL_IN_ROW_LIFT_STATUS) std::abort();
    release_planter_control_packet(packet);
  }
}

veltrin::config::PlanterConfig drawn_config(FuzzedDataProvider& in) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(in.ConsumeIntegralInRange<uint32_t>(0, 70));
  const int load_rows = in.ConsumeIntegralInRange(0, 60);
  for (int i = 0; i < load_rows; ++i) {
    auto* row = config.mutable_sensors()->mutable_load()->add_row();
    row->set_gain(in.ConsumeFloatingPoint<float>());
    row->set_zero_offset(in.ConsumeIntegral<int32_t>());
  }
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Comm::DataSetRegistry registry;
  Comm::DcPoster poster({alloc_body, post_body});
  Comm::SrmRowUnitDataProcessor processor(registry, poster);
  Comm::RowUnitDataSet& set = processor.set();
  int64_t now = 1;
  while (in.remaining_bytes() > 0) {
    now += in.ConsumeIntegralInRange<int64_t>(0, 3'000'000);
    const int row = in.ConsumeIntegralInRange(-2, 56);
    switch (in.ConsumeIntegralInRange(0, 8)) {
      case 0: set.on_kv_monitor(now, row, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 9))); break;
      case 1: set.on_kv_monitor2(now, row, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 9))); break;
      case 2: set.on_status(now, row, in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 9))); break;
      case 3: {
        const int sequence = in.ConsumeIntegral<uint8_t>();
        const int sensor = in.ConsumeIntegralInRange(-1, 4);
        const uint16_t type = in.ConsumeIntegral<uint16_t>();
        set.on_aux_status(now, row, sequence, sensor, Comm::aux_sensor_record(type, in.ConsumeIntegral<uint16_t>()));
        break;
      }
      case 4: processor.tick(now); break;
      case 5: processor.configure(drawn_config(in)); break;
      case 6: processor.set_row_flags(in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 60))); break;
      case 7: processor.reset(); break;
      default:
        registry.advance_data_sets();
        break;
    }
    if (processor.max_row() < -1 || processor.max_row() >= Comm::kDataSetRows) std::abort();
    drain_planter_control();
  }
  return 0;
}
