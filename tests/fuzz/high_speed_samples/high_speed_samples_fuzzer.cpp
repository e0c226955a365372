// The kRotor, Vellox and system health checks and the insecticide calibration fed
// high-speed data packets of any content and module table while they run,
// with their clock moving on by any step: nothing is read or written out of
// bounds and the counts stay consistent.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <array>
#include <cstdint>
#include <vector>

#include "dataproc/health_checks/high_speed_sample.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_calibration_test.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "fuzz/support/fuzz_support.h"
#include "support/health_check_run.h"

// Five checks share one clock, one outputs recorder and one module table, so each sample and each
// clock move reaches them under the same conditions. All are started and stepped before the first
// packet; the loop then repeats table change, clock move, sample, state update until the input
// ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The runs write their logs into a scratch folder's data folder.
  static fuzz::ScratchFolder folder;
  // Static, so the folder is entered once per process and not once per input. A data folder that
  // is already there counts as success.
  static const bool entered = chdir(folder.path().c_str()) == 0 && (mkdir("data", 0755) == 0 || errno == EEXIST);
  if (!entered) fuzz::fail_setup("cannot enter the scratch folder");
  FuzzedDataProvider input(data, size);
  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  auto info = health_check_info(54);
  KRotorVoltageCurrentTest krotor(clock, outputs);
  KRotorInsecticideVoltageCurrentTest insecticide(clock, outputs);
  krotor.start_test(health_check_config(krotor_health_check_planter(8)), 0);
  std::vector<bool> section(8, true);
  insecticide.start_test(health_check_config(insecticide_health_check_planter(section)));
  VelloxVoltageCurrentTest vellox(clock, outputs);
  info->feature_status[4] = 0x02;
  // Rows 0 to 7 get modules 1 to 8: row 0 holds 1, and the state set for it is srm[1], not srm[0].
  // This must come before the Vellox start, which is handed the table.
  for (int row = 0; row < 8; ++row) {
    info->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
    info->srm[static_cast<std::size_t>(row + 1)].periph_state = PERIPH_ACTIVE;
  }
  vellox.start_test(health_check_config(krotor_health_check_planter(8)), *info);
  KRotorInsecticideCalibrationTest calibration(clock, outputs);
  auto calibration_planter = insecticide_health_check_planter(section);
  calibration_planter.mutable_insecticide()->mutable_section(0)->mutable_product()->set_name("fuzz");
  // All 54 entries are set although the section list above has only 8.
  std::array<uint8_t, 54> selected{};
  selected.fill(1);
  calibration.start_test(health_check_config(calibration_planter), selected);
  // Both tanks' drives and the Vellox belts.
  SystemVoltageCurrentTest system(clock, outputs);
  system.start_test(health_check_config(krotor_health_check_planter(
                        8, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM)),
                    *info);
  // The clock is not advanced between these two rounds.
  for (int tick = 0; tick < 2; ++tick) {
    krotor.update_state(kAutoloadHeld, *info);
    insecticide.update_state(kAutoloadHeld, *info);
    vellox.update_state(0, *info);
    calibration.update_state(0, *info);
    system.update_state(kAutoloadHeld, *info);
  }
  while (input.remaining_bytes() > 0) {
    // The new value may be any byte, 0 to 255, so it can name a row far outside the table. The
    // change stays for all later packets.
    if (input.ConsumeBool()) info->srm_row[input.ConsumeIntegralInRange<std::size_t>(0, 55)] = input.ConsumeIntegral<uint8_t>();
    clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 2'000'000));
    // Near the end of the input this returns fewer bytes than asked for, so the real size goes to
    // the decoder, and a refused payload ends the run.
    const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(kHighSpeedPayloadSize);
    HighSpeedSample sample;
    if (!decode_high_speed_sample(bytes.data(), bytes.size(), sample)) break;
    // All five take the sample before any state is updated, and both steps happen at the same
    // clock time.
    krotor.process_srm_high_speed_data(sample, *info);
    insecticide.process_srm_high_speed_data(sample, *info);
    vellox.process_srm_high_speed_data(sample, *info);
    calibration.process_srm_high_speed_data(sample, *info);
    system.process_srm_high_speed_data(sample, *info);
    krotor.update_state(kAutoloadHeld, *info);
    insecticide.update_state(kAutoloadHeld, *info);
    vellox.update_state(0, *info);
    calibration.update_state(0, *info);
    system.update_state(kAutoloadHeld, *info);
  }
  // The limits are judged once, after the last packet. Vellox is held to its own tested count, the
  // others to fixed numbers.
  if (krotor.record().reporting_count > 108 || insecticide.record().reporting_count > 54 ||
      vellox.record().rows_reporting > vellox.record().tested_count || calibration.record().rows_reporting > 54 ||
      system.record().rows_reporting > 54) {
    __builtin_trap();
  }
  fuzz::drain_debug_log();
  return 0;
}
