// Ten sequences of a 54-row planter through the soil-sensor and the strain
// sensor data sets, each message kind at its module's rate (every second
// or tenth sequence) and with new values: the sequences processed, their
// events built and published and every changed table posted (to an inbox
// that drops it).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "comm/datasets/retrovel_data_set.h"
#include "comm/datasets/tessik_firmer_data_set.h"
#include "comm/link/dc_post.h"
#include "platform/clock_source.h"

namespace {

alignas(8) std::array<uint8_t, 512> bench_dc_record;

Comm::DcPoster::Inbox dropping_inbox() {
  return {[](std::size_t) -> void* { return bench_dc_record.data(); }, [](void*) {}};
}

veltrin::config::PlanterConfig full_planter() {
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(Comm::kDataSetRows);
  return planter;
}

void BM_SoilSensorTenSequences(benchmark::State& state) {
  Comm::DcPoster poster(dropping_inbox());
  Comm::DataSetRegistry registry;
  Comm::SrmTessikFirmerDataProcessor processor(registry, system_clock_source(), poster);
  processor.configure(full_planter());
  Comm::TessikFirmerDataSet& set = processor.set();
  uint8_t value = 0;
  for (auto _ : state) {
    for (int step = 0; step < 5; ++step) {
      const auto sequence = static_cast<uint8_t>(registry.seq() % 60);
      const std::array<uint8_t, 8> message{static_cast<uint8_t>(sequence | 0x40), ++value, 3, 4, 5, 6, 7, 8};
      const int64_t now = system_clock_source().monotonic_us();
      for (int row = 0; row < Comm::kDataSetRows; ++row) {
        set.on_data(now, row, message);
        set.on_reflectance_normalized(now, row, message);
        set.on_reflectance_raw(now, row, message);
        set.on_volts(now, row, message);
      }
      registry.advance_data_sets();
      registry.advance_data_sets();
    }
  }
}
BENCHMARK(BM_SoilSensorTenSequences);

void BM_StrainSensorTenSequences(benchmark::State& state) {
  Comm::DcPoster poster(dropping_inbox());
  Comm::DataSetRegistry registry;
  Comm::SrmRetrovelDataProcessor processor(registry, system_clock_source(), poster);
  processor.configure(full_planter());
  Comm::RetrovelDataSet& set = processor.set();
  uint8_t value = 0;
  for (auto _ : state) {
    for (int step = 0; step < 5; ++step) {
      const auto sequence = static_cast<uint8_t>(registry.seq() % 60);
      const std::array<uint8_t, 8> message{sequence, ++value, 3, 4, 5, 6, 7, 8};
      const int64_t now = system_clock_source().monotonic_us();
      for (int row = 0; row < Comm::kDataSetRows; ++row) {
        if (step == 0) set.on_diagnostic(now, row, message);
        set.on_status(now, row, message);
      }
      registry.advance_data_sets();
      registry.advance_data_sets();
    }
  }
}
BENCHMARK(BM_StrainSensorTenSequences);

}  // namespace
