// The kRotor, Vellox and system health checks' hot paths: one CSV period of
// 54 rows and four value types appended to the log, under the log's mutex,
// beside fprintf of the same cells to the same kind of file (goal: at most
// 1.5x); and one high-speed packet of two measurements taken while a data
// stage records, the Vellox and system tests' beside the kRotor test's
// (goal: at most 1.5x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "bench_folder.h"
#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/krotor/krotor_drive_results.h"
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "support/health_check_run.h"

namespace {

constexpr int kBenchRows = 54;
constexpr const char* kBenchPrefix = "12.000000,1,30,DATA_1,";

// Each value type and row takes 20 readings that climb with the row, so the rows print different
// figures. Row 0 gets values 500 to 519, with 505 to 524 as the second figure and 1000 to 1038 as
// the third; row 53 starts at 553. The largest second figure, 577, fits 16 bits, so the casts lose
// nothing.
KRotorCsvStats full_period() {
  KRotorCsvStats stats;
  for (int type = 0; type < 4; ++type) {
    for (int row = 0; row < kBenchRows; ++row) {
      for (int reading = 0; reading < 20; ++reading) {
        const auto value = static_cast<uint16_t>(500 + row + reading);
        stats[static_cast<std::size_t>(type)].add(row, value, static_cast<uint16_t>(value + 5), 2u * value);
      }
    }
  }
  return stats;
}

// Four value types with four lines each make 16 lines of 54 cells per pass. The file is opened for
// append and closed inside the loop, so the cost of both is part of the floor.
void BM_CsvPeriodFprintfFloor(benchmark::State& state) {
  BenchFolder folder("health_check_bench");
  const std::string path = folder.file("floor.csv");
  const KRotorCsvStats stats = full_period();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    for (int type = 0; type < 4; ++type) {
      // The scale and decimals come from the same block table that the kRotor period write passes
      // on, so both cases format cells of the same shape.
      const CsvBlockFormat& format = kKRotorCsvBlocks[type];
      const CsvValueStats& values = stats[static_cast<std::size_t>(type)];
      std::fprintf(file, "%s%s,readings", kBenchPrefix, format.value_type);
      for (const CsvRowStats& row : values.rows) std::fprintf(file, ",%u", row.count);
      std::fputc('\n', file);
      for (const char* word : {"minimum", "average", "maximum"}) {
        std::fprintf(file, "%s%s,%s", kBenchPrefix, format.value_type, word);
        for (const CsvRowStats& row : values.rows) std::fprintf(file, ",%.*f", format.decimals, row.min * format.scale);
        std::fputc('\n', file);
      }
    }
    std::fclose(file);
    if (state.iterations() % 1000 == 0) std::remove(path.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CsvPeriodFprintfFloor);

void BM_KRotorCsvPeriodWrite(benchmark::State& state) {
  BenchFolder folder("health_check_bench");
  const std::string path = folder.file("period.csv");
  const KRotorCsvStats stats = full_period();
  HealthCheckCsvLog log;
  for (auto _ : state) {
    // Taken inside the loop so that locking is timed with the write. The log object supplies only
    // its mutex here; the rows go straight to append_csv_period, and the lock is held until the
    // pass ends.
    const std::lock_guard<std::mutex> lock(log.mutex());
    benchmark::DoNotOptimize(append_csv_period(path.c_str(), kBenchPrefix, kKRotorCsvBlocks, stats.data(), 4, kBenchRows));
    if (state.iterations() % 1000 == 0) std::remove(path.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KRotorCsvPeriodWrite);

// The test is driven into its data stage before timing starts, then is handed one sample over and
// over. Nothing advances the clock inside the loop, so no stage time runs out between packets.
void BM_KRotorHighSpeedPacket(benchmark::State& state) {
  // Run where no ./data folder is: the stage changes write no log.
  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  const auto info = health_check_info(kBenchRows);
  KRotorVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(krotor_health_check_planter(kBenchRows)), 0);
  run_health_check(test, clock, *info, 4'100'000);  // into DATA_1
  // An error set before the loop makes the range-for run no passes, so a test that missed its
  // stage reports the error and not a time for packets taken in another stage.
  if (test.stage() != KRotorVoltageCurrentTest::kData1) state.SkipWithError("not in DATA_1");
  const HighSpeedSample sample =
      high_speed_sample(27, 9, {kHighSpeedVoltage, 520, 540}, {kHighSpeedCurrent, 20, 0});
  for (auto _ : state) test.process_srm_high_speed_data(sample, *info);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KRotorHighSpeedPacket);

// Reuses the kRotor figures, so this case differs from the kRotor write in its block table and in
// building its prefix on every pass.
void BM_VelloxCsvPeriodWrite(benchmark::State& state) {
  BenchFolder folder("health_check_bench");
  const std::string path = folder.file("vellox_period.csv");
  const KRotorCsvStats stats = full_period();
  HealthCheckCsvLog log;
  for (auto _ : state) {
    char prefix[96];
    // Formatted before the lock is taken, so the mutex is not held for it. These values give
    // "64.200000,0.5,7.3,DATA_1,", 25 characters, well inside the 96-byte buffer.
    std::snprintf(prefix, sizeof prefix, "%.6f,%.1f,%.1f,%s,", 64.2, 0.5, 7.3, "DATA_1");
    const std::lock_guard<std::mutex> lock(log.mutex());
    benchmark::DoNotOptimize(
        append_csv_period(path.c_str(), prefix, VelloxVoltageCurrentTest::kCsvBlocks, stats.data(), 4, kBenchRows));
    if (state.iterations() % 1000 == 0) std::remove(path.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VelloxCsvPeriodWrite);

// Sets up the module data first, because start_test here takes the info as well as the
// configuration, then ticks into DATA_1 and times one repeated sample with the clock standing
// still.
void BM_VelloxHighSpeedPacket(benchmark::State& state) {
  // Run where no ./data folder is: the periods write no log.
  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  const auto info = health_check_info(kBenchRows);
  info->feature_status[4] = 0x02;
  for (int row = 0; row < kBenchRows; ++row) {
    // Row n is mapped to module n + 1, so rows 0 to 53 use modules 1 to 54 and entry 0 is not used
    // by a row. The next line marks the same module active; the two indexes must stay in step.
    info->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
    info->srm[static_cast<std::size_t>(row + 1)].periph_state = PERIPH_ACTIVE;
  }
  VelloxVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(krotor_health_check_planter(kBenchRows)), *info);
  // The state test ends the loop if the check stops being active before it reaches DATA_1; without
  // it such a run would tick for ever. The stage check below then reports the failure.
  while (test.stage() != VelloxVoltageCurrentTest::kData1 && test.state() == VelloxState::Active) {
    tick_health_check(test, clock, *info, 0);
  }
  if (test.stage() != VelloxVoltageCurrentTest::kData1) state.SkipWithError("not in DATA_1");
  const HighSpeedSample sample =
      high_speed_sample(27, 12, {kHighSpeedVoltage, 520, 540}, {kHighSpeedCurrent, 20, 0});
  for (auto _ : state) test.process_srm_high_speed_data(sample, *info);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VelloxHighSpeedPacket);

// Follows the same plan as the Vellox packet case, but sets no peripheral states and waits for the
// single kData stage.
void BM_SystemHighSpeedPacket(benchmark::State& state) {
  // Run where no ./data folder is: the periods write no log.
  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  const auto info = health_check_info(kBenchRows);
  info->feature_status[4] = 0x02;
  for (int row = 0; row < kBenchRows; ++row) info->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
  SystemVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(krotor_health_check_planter(kBenchRows)), *info);
  // At most 100 ticks, so a test that never reaches its data stage ends in the error below and not
  // in an endless loop.
  for (int tick = 0; tick < 100 && test.stage() != SystemVoltageCurrentTest::kData; ++tick) {
    tick_health_check(test, clock, *info);
  }
  if (test.stage() != SystemVoltageCurrentTest::kData) state.SkipWithError("not in DATA");
  const HighSpeedSample sample =
      high_speed_sample(27, 12, {kHighSpeedVoltage, 520, 540}, {kHighSpeedCurrent, 20, 0});
  for (auto _ : state) test.process_srm_high_speed_data(sample, *info);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SystemHighSpeedPacket);

}  // namespace
