// The seed data set on any module messages: any rows, lengths, sequence
// numbers and receive times, mixed with ticks, window sizes, row counts and resets.
// Nothing is read out of bounds, and every block packet posted is a whole
// row-calculation packet whose per-row figures stay within their fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/datasets/seed_data_set.h"
#include "comm/link/dc_post.h"
#include "packets/dc_row_calc_packet.h"

namespace {

// Rows and lengths reach a little past every limit the set knows.
constexpr int kMaxRow = 60;
constexpr std::size_t kMaxMessageBytes = 12;
struct CheckedInbox {
  static inline std::vector<uint8_t> record;
  static void* alloc(std::size_t size) {
    record.assign(size, 0);
    return record.data();
  }
  static void post(void*) {
    ThreadComm::DcRowCalcPacket packet;
    if (record.size() != sizeof packet) std::abort();
    std::memcpy(&packet, record.data(), sizeof packet);
    if (packet.header.type != ThreadComm::DC_PACKET_TYPE_ROW_CALC || packet.header.time <= 0) std::abort();
    for (int r = 0; r < ThreadComm::kRowCalcRows; ++r) {
      if (packet.entries[r][6] != 0 || packet.entries[r][7] != packet.block_seeds[r]) std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Comm::DataSetRegistry registry;
  Comm::DcPoster poster({CheckedInbox::alloc, CheckedInbox::post});
  Comm::SrmSeedDataProcessor processor(registry, poster);
  while (in.remaining_bytes() > 0) {
    const int call = in.ConsumeIntegralInRange(0, 7);
    const auto time = in.ConsumeIntegral<int64_t>();
    if (call <= 1) {
      const int row = in.ConsumeIntegralInRange(-2, kMaxRow);
      const std::vector<uint8_t> message =
          in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, kMaxMessageBytes));
      if (call == 0) {
        processor.set().on_seed_data(time, row, message);
      } else {
        processor.set().on_sri(time, row, message);
      }
    } else if (call == 2) {
      processor.tick(time, in.ConsumeBool());
    } else if (call == 3) {
      veltrin::config::PlanterConfig config;
      config.mutable_planter()->set_num_rows(in.ConsumeIntegralInRange<uint32_t>(0, kMaxRow));
      config.add_crop()->set_averaging_window_size(in.ConsumeIntegral<uint32_t>());
      config.set_crop_active_index(in.ConsumeIntegralInRange<uint32_t>(0, 1));
      processor.configure(config);
    } else if (call == 4) {
      processor.set_window(in.ConsumeIntegralInRange(-5, 1000));
    } else if (call == 5) {
      processor.reset_rows();
    } else if (call == 6) {
      processor.reset();
    } else {
      registry.reset_all_data_sets();
    }
  }
  return 0;
}
