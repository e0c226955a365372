// One second (ten sequences) of a 54-row planter with two kDose HD
// products through the module status and liquid status sets: every module
// sends its status every 2nd sequence, each product's status every 2nd and
// its diagnostics every 10th, with flows that change every sequence.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "comm/datasets/liquid_status_data_set.h"
#include "comm/datasets/srm_status_data_set.h"
#include "comm/link/dc_post.h"
#include "config_manager/module_row_map.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kLiquidRows = 54;
constexpr int kLiquidSequencesPerSecond = 10;

// Every allocation gets this same buffer whatever size is asked for, and the post does nothing.
// Records are thus overwritten and dropped, which keeps heap and queue costs out of the timing as
// long as a record fits in 4096 bytes.
std::array<uint8_t, 4096> liquid_dropped_record;
void* liquid_drop_alloc(std::size_t) { return liquid_dropped_record.data(); }
void liquid_drop_post(void*) {}

veltrin::config::PlanterConfig liquid_planter() {
  using Fertility = veltrin::config::PlanterConfig::Fertility;
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kLiquidRows);
  config.mutable_planter()->set_effective_planter_width(135);
  config.mutable_planter()->set_effective_row_spacing(30);
  config.mutable_fertility()->set_fertility_system(Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  for (int p = 0; p < 2; ++p) {
    Fertility::Product& product = *config.mutable_fertility()->add_product();
    product.set_control_style(Fertility::Product::CONTROL_STYLE_KDOSE_HD);
    product.set_section_count(6);
    // Nine rows to a section: rows 0 to 8 are section 0 and rows 45 to 53 are section 5, which
    // agrees with the section count of 6. A change of kLiquidRows must keep the two in step.
    for (int r = 0; r < kLiquidRows; ++r) product.add_row_section(r / 9);
  }
  return config;
}

// Lowest byte first, so 0x000803E9 is stored as E9 03 08 00. The offset may be at most 4.
void put_u32(std::array<uint8_t, 8>& bytes, std::size_t offset, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void BM_LiquidSetsOneSecond(benchmark::State& state) {
  Comm::DcPoster poster({liquid_drop_alloc, liquid_drop_post});
  const veltrin::config::PlanterConfig config = liquid_planter();
  ThreadComm::ModuleRowMap row_map;
  // The row map is filled before the processors are built on it, and the liquid processor is
  // configured before its first message.
  ThreadComm::row_module_map_update(row_map, config);
  Comm::DataSetRegistry registry;
  Comm::SrmStatusProcessor srm_status(registry, system_clock_source(), poster, row_map);
  Comm::SrmKDoseStatusProcessor liquid(registry, system_clock_source(), poster, row_map);
  liquid.configure(config);
  int sequence = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLiquidSequencesPerSecond; ++i, ++sequence) {
      // Runs from 0 to 59, so it fits in the six bits below the product bit used further down. 60
      // is a multiple of both 2 and 10, so the sending rhythm stays even when it wraps.
      const auto s = static_cast<uint8_t>(sequence % 60);
      // One time for all modules of a sequence. The ten sequences run back to back on the real
      // clock, so their times are not a tenth of a second apart.
      const int64_t now = system_clock_source().monotonic_us();
      for (int module = 1; module <= kLiquidRows; ++module) {
        if (s % 2 != 0) continue;
        std::array<uint8_t, 8> status{s, 12, 1, 2, 0xF4, 0x01, 0, 0};
        srm_status.set().on_srm_status(now, module, status);
        liquid.set().on_srm_status(now, module, status);
        for (int p = 0; p < 2; ++p) {
          std::array<uint8_t, 8> hd{};
          // Product 1 at sequence 59 gives 64 + 59 = 123.
          put_u32(hd, 0, static_cast<uint32_t>(p << 6) | s);
          // The varying part is at most 1000 + 6 + 54 = 1060, well below bit 18, so it never
          // disturbs the value placed there. Sent sequences are two apart, so the remainder by 7
          // differs from one status to the next.
          put_u32(hd, 4, static_cast<uint32_t>(1000 + sequence % 7 + module) | (2u << 18));
          liquid.set().on_kdose_hd_status(now, module, hd);
          // Multiples of 10 are even, so the skip of odd sequences above loses no diagnostics.
          if (s % 10 == 0) {
            std::array<uint8_t, 8> diagnostics{static_cast<uint8_t>(p << 6 | s), 120, 40, 0, 0, 0, 0, 0};
            liquid.set().on_kdose_hd_diagnostics(now, module, diagnostics);
          }
        }
      }
    }
    // The ticks run once per ten sequences. The queue is emptied after them so that records do not
    // pile up from one iteration to the next.
    srm_status.tick(system_clock_source().monotonic_us());
    liquid.tick(system_clock_source().monotonic_us(), true);
    while (void* record = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(record);
  }
}
BENCHMARK(BM_LiquidSetsOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
