// Writes the CSV logs of the kRotor health checks into the folder given:
// a No Load run on a two-tank planter, a Full Load run on a one-tank
// planter and an insecticide run, each of four rows answering with sound
// readings on a simulated clock. The end-to-end check reads them back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "dataproc/health_checks/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor_voltage_current_test.h"
#include "support/health_check_run.h"

namespace {

constexpr int kRows = 4;
constexpr int64_t kLongestRunUs = 60'000'000;

template <typename Test>
void feed_rows(Test& test, const system_info_data& info, uint8_t device, const float (&rps)[2]) {
  test.update_state(kAutoloadHeld, info);
  const double speed = rps[test.stage() <= Test::kData1 ? 0 : 1];
  for (int row = 0; row < kRows; ++row) {
    for (const HighSpeedSample& sample : sound_drive_samples(static_cast<uint16_t>(row + 1), device, speed)) {
      test.process_srm_high_speed_data(sample, info);
    }
  }
}

void run_krotor(ManualClock& clock, const system_info_data& info, uint32_t type,
                veltrin::config::PlanterConfig_Planter::DriveSystem drive) {
  RecordingHealthCheckOutputs outputs;
  KRotorVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(krotor_health_check_planter(kRows, drive)), type);
  const float rps[2] = {30.0f, 80.0f};
  run_health_check(test, clock, info, kLongestRunUs, [&] {
    const bool tank_2 = !outputs.requests.empty() && outputs.requests.back().device_mask == 2;
    feed_rows(test, info, tank_2 ? 10 : 9, rps);
  });
}

void run_insecticide(ManualClock& clock, const system_info_data& info) {
  RecordingHealthCheckOutputs outputs;
  KRotorInsecticideVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(insecticide_health_check_planter({true, true, true, true})));
  run_health_check(test, clock, info, kLongestRunUs,
                   [&] { feed_rows(test, info, 11, KRotorInsecticideVoltageCurrentTest::kTargetRps); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  ::mkdir("data", 0755);
  ManualClock clock(1'000'000, 1'700'000'000'000'000);
  const auto info = health_check_info(kRows);
  run_krotor(clock, *info, 0, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  run_krotor(clock, *info, 1, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  run_insecticide(clock, *info);
  return 0;
}
