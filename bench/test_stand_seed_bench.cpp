// The test stand's seed statistics of one live-seed packet (15 seeds of
// each sensor) during a test, with the crop's averaging window at 500
// against 5000 opportunities: the window's work per seed is the same, so
// the goal is at most 1.2 times the small window's time, and under 20 us
// per packet. Items are packets.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "dataproc/test_stand/seed_statistics.h"
#include "packets/dc_cx_packets.h"

namespace {

constexpr int64_t kPacketsBeforeRestart = 200'000;

// 15 seeds a sensor: mostly singles, a skip, a double and a misplaced seed.
ThreadComm::DcCxLiveSeedPacket live_seed_packet() {
  ThreadComm::DcCxLiveSeedPacket packet{};
  packet.count_a = packet.count_b = ThreadComm::kCxLiveSeedListEntries;
  for (int i = 0; i < ThreadComm::kCxLiveSeedListEntries; ++i) {
    const int32_t seed_class = i == 4 ? 3 : i == 9 ? 2 : i == 12 ? 4 : 1;
    const auto code = static_cast<uint16_t>((seed_class << 12) | (90 + i));
    for (auto* entries : {packet.entries_a, packet.entries_b}) {
      entries[i][0] = 55;
      entries[i][2] = static_cast<uint8_t>(code);
      entries[i][3] = static_cast<uint8_t>(code >> 8);
      entries[i][4] = static_cast<uint8_t>(1 + i % 12);
    }
  }
  return packet;
}

CalvexUltraTestRecord running_record() {
  CalvexUltraTestRecord record{};
  record.test_number = 1;
  record.seeds_per_test = INT32_MAX;
  record.population_set_point = 34000.0;
  record.set_nominal_spacing_distance = 0.5F;
  record.ground_speed = 5.0F;
  clear_test_results(&record);
  return record;
}

// A test whose window is already full.
void start_test(CalvexSeedStatistics* statistics, CalvexUltraTestRecord* record,
                const ThreadComm::DcCxLiveSeedPacket& packet, const CalvexCropFigures& crop) {
  statistics->clear_live_seed_data();
  *record = running_record();
  while (statistics->window()[0].opportunities < crop.averaging_window_size) {
    statistics->process_live_seeds(packet, CXULTRA_TEST_RUNNING, crop, record);
  }
}

void BM_TestStandSeedStatistics(benchmark::State& state) {
  CalvexCropFigures crop;
  crop.averaging_window_size = static_cast<int32_t>(state.range(0));
  crop.ears_per_bushel = 140.0F;
  crop.price_per_bushel = 4.0F;
  const ThreadComm::DcCxLiveSeedPacket packet = live_seed_packet();
  CalvexSeedStatistics statistics;
  CalvexUltraTestRecord record{};
  start_test(&statistics, &record, packet, crop);
  int64_t packets = 0;
  for (auto _ : state) {
    statistics.process_live_seeds(packet, CXULTRA_TEST_RUNNING, crop, &record);
    benchmark::DoNotOptimize(record);
    if (++packets % kPacketsBeforeRestart == 0) {
      state.PauseTiming();
      start_test(&statistics, &record, packet, crop);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_TestStandSeedStatistics)->Arg(500)->Arg(5000);

}  // namespace
