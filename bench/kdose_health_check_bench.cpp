// The kDose health checks per kDose packet: the pump calibration's status
// handler while it records 54 rows, and the quick test's while it reads 54
// rows, each with one GUI post of its record through the program's GUI
// inbox (drained), beside the floor of allocating, filling, posting and
// draining one GUI packet of the same size (goal: at most 1.3x).
#include <benchmark/benchmark.h>

#include <cstring>

#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "dataproc/health_checks/kdose/kdose_quick_test.h"
#include "packets/gui_packets.h"
#include "support/kdose_check_run.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kKDoseBenchRows = 54;

// 54 rows; the off and settling times short, the recording endless.
veltrin::config::PlanterConfig kdose_bench_planter() {
  auto planter = kdose_health_check_planter(kKDoseBenchRows);
  // Points into the local planter, so the three settings below are part of the configuration that
  // is returned.
  KDoseProductConfig* product = planter.mutable_fertility()->mutable_product(0);
  product->set_pump_cal_stepped_to_off_time(0.1f);
  product->set_pump_cal_at_rate_settling_time(0.1f);
  // Far longer than the few setup ticks can cover, so the calibration stays in its recording stage
  // for the whole benchmark.
  product->set_pump_cal_at_rate_recording_time(1.0e6f);
  return planter;
}

void drain_gui() {
  while (void* packet = ThreadComm::gui_in_pop()) release_packet(packet);
}

// Builds the packet by hand as type, zero word and record, at offsets 0, 4 and 8, the layout
// suggested by the post the timed cases use. The record type is a parameter because each check is
// compared with a floor of its own record's size.
template <typename Record>
void gui_packet_floor(benchmark::State& state, int32_t type) {
  Record record{};
  for (auto _ : state) {
    auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(2 * sizeof type + sizeof record));
    std::memcpy(packet, &type, sizeof type);
    std::memset(packet + sizeof type, 0, sizeof type);
    std::memcpy(packet + 2 * sizeof type, &record, sizeof record);
    ThreadComm::gui_in_post(packet);
    // Drained on every pass, so the inbox holds one packet at most and its memory can be released
    // before the next allocation.
    drain_gui();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_KDosePumpCalibrationGuiFloor(benchmark::State& state) {
  gui_packet_floor<KDosePumpCalibrationRecord>(state, GUI_DATA_IN_KDOSE_PUMP_CALIBRATION);
}
BENCHMARK(BM_KDosePumpCalibrationGuiFloor);

// The calibration is built on recording outputs, which keeps its own posts apart from the
// program's outputs used in the loop. After setup, each pass handles the same status view and then
// posts the record once.
void BM_KDosePumpCalibrationRecordingPacket(benchmark::State& state) {
  ManualClock clock;
  RecordingHealthCheckOutputs recording;
  const auto planter = kdose_bench_planter();
  const auto info = kdose_health_check_info(kKDoseBenchRows);
  KDoseProductsFixture status;
  status.report(kKDoseBenchRows, 5.0f, 0.2f);
  const KDoseProductView view(status.products, *info);
  KDosePumpCalibration calibration(clock, recording);
  tick_health_check(calibration, clock, *info, 0);
  calibration.start_calibration(1, 0, health_check_config(planter), {3.0f, 3.0f, 10.0f, 5.0f}, view);
  // Ten ticks carry the calibration through the shortened off and settling times; the stage check
  // below turns a miss into an error with no timed passes.
  for (int i = 0; i < 10; ++i) tick_health_check(calibration, clock, *info, 0);
  if (calibration.record().duty_cycle_stage != KDosePumpCalibration::AT_RATE_RECORDING) {
    state.SkipWithError("not recording");
  }
  HealthCheckOutputs& outputs = default_health_check_outputs();
  for (auto _ : state) {
    calibration.process_kdose_status_data(view);
    // Posted here explicitly through the default outputs, so the real allocation, copy and inbox
    // are timed just as in the floor.
    outputs.post_gui_record_after_zero_word(GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, &calibration.record(),
                                            sizeof calibration.record());
    drain_gui();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KDosePumpCalibrationRecordingPacket);

void BM_KDoseQuickTestGuiFloor(benchmark::State& state) {
  gui_packet_floor<KDoseQuickTestRecord>(state, GUI_DATA_IN_KDOSE_QUICK_TEST);
}
BENCHMARK(BM_KDoseQuickTestGuiFloor);

// Follows the pattern of the calibration case, with the quick test brought to its reading stage
// first. The clock is not advanced in the loop, so every packet carries the same time and the
// reading period cannot run out.
void BM_KDoseQuickTestReadingPacket(benchmark::State& state) {
  ManualClock clock;
  RecordingHealthCheckOutputs recording;
  const auto planter = kdose_bench_planter();
  const auto info = kdose_health_check_info(kKDoseBenchRows);
  KDoseProductsFixture status;
  status.report(kKDoseBenchRows, 5.0f);
  const KDoseProductView view(status.products, *info);
  KDoseQuickTest test(clock, recording);
  test.start_test(0, health_check_config(planter), view);
  for (int i = 0; i < 10; ++i) tick_health_check(test, clock, *info, 0);
  if (test.record().stage != KDoseQuickTest::READING_AT_DEFAULT) state.SkipWithError("not reading");
  HealthCheckOutputs& outputs = default_health_check_outputs();
  for (auto _ : state) {
    test.process_kdose_status_data(clock.monotonic_us(), view);
    outputs.post_gui_record_after_zero_word(GUI_DATA_IN_KDOSE_QUICK_TEST, &test.record(), sizeof test.record());
    drain_gui();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KDoseQuickTestReadingPacket);

}  // namespace
