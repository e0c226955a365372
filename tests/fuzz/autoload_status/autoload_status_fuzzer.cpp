// The meter auto-load driven by any sequence of loop passes, seed counts,
// row and meter statuses of any length, calibration starts and stops,
// quick starts and rate queries, on planters of any row count and drive
// system: nothing is read or written out of bounds and no value overflows.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/swath/autoload_row_states.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/clock_source.h"

namespace {

// Builds an Autoload from a fuzzed configuration, then turns the remaining input into a sequence
// of calls on it until the bytes run out. Commands to the machine go to stubs that drop them,
// while row state writes are checked against the row range and trap outside it. Time moves only
// when the loop advances the clock, so an input replays with the same times. The configuration is
// applied before the first step, and state built up by one step carries over to the next within
// the same input.
class AutoloadFuzzClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  // Shared by both readings and public so that the loop can advance it; in microseconds, so time
  // starts at one second.
  int64_t now_us = 1'000'000;
};

class AutoloadFuzzOutputs final : public AutoloadOutputs {
 public:
  void set_autoload_mode(int32_t, float) override {}
  void srm_command(int32_t) override {}
  void quick_start(int32_t) override {}
  void autoload_state(const AutoloadModePacket&) override {}
  void stop_calibration(int32_t) override {}
  void play_alert() override {}
};

class AutoloadFuzzRows final : public AutoloadRowStates {
 public:
  void set_autoload_row(int section, int8_t) override {
    // Section -1 is accepted along with 0 to kAutoloadRows - 1. Nothing is stored here that a
    // sanitizer could watch, so a bad index has to be turned into a crash by hand.
    if (section < -1 || section >= kAutoloadRows) __builtin_trap();
  }
};

// Draws the configuration in a fixed order; adding or moving a draw changes what existing corpus
// inputs mean.
veltrin::config::PlanterConfig autoload_fuzz_config(FuzzedDataProvider& input) {
  using namespace veltrin::config;
  PlanterConfig config;
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_drive_system(static_cast<PlanterConfig_Planter::DriveSystem>(input.ConsumeIntegralInRange(0, 5)));
  // Length of the per-row lists, drawn apart from num_rows so the two can disagree, such as 70
  // declared rows with 5 list entries.
  const int rows = input.ConsumeIntegralInRange(0, 70);
  planter->set_num_rows(static_cast<uint32_t>(input.ConsumeIntegralInRange(0, 70)));
  // Without bounds this draws from the whole finite float range, so spacings and speeds can be
  // negative, zero or huge.
  planter->set_effective_row_spacing(input.ConsumeFloatingPoint<float>());
  PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
  rate->set_ksort_hybrid_mode(
      static_cast<PlanterConfig_VariableRate::KsortHybridMode>(input.ConsumeIntegralInRange(0, 2)));
  rate->set_autoload_speed(input.ConsumeFloatingPoint<float>());
  const int drives = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < drives; ++i) {
    auto* drive = rate->add_planting_drive_section();
    drive->set_state(static_cast<PlanterConfig_VariableRate_DriveSection::State>(input.ConsumeIntegralInRange(0, 3)));
    // Can be zero or close to 2^32, which tests divisions by it and products with it.
    drive->set_seeds_per_revolution(input.ConsumeIntegral<uint32_t>());
    drive->add_tank()->set_default_population(input.ConsumeFloatingPoint<double>());
    drive->add_tank()->set_default_population(input.ConsumeFloatingPoint<double>());
  }
  // When the draw is false, the list of serial drives stays empty.
  if (input.ConsumeBool())
    rate->add_planting_serial_drive()->set_state(PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED);
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  swath->set_control_style(static_cast<PlanterConfig_SwathControl::ControlStyle>(input.ConsumeIntegralInRange(0, 4)));
  swath->set_section_count(input.ConsumeIntegralInRange<uint32_t>(0, 70));
  swath->set_clutch_cal_speed(input.ConsumeFloatingPoint<float>());
  config.mutable_krotor()->set_quick_start_delay(input.ConsumeIntegral<uint32_t>());
  for (int row = 0; row < rows; ++row) {
    planter->add_row_active(input.ConsumeBool());
    // Any value from -128 to 127, so a row can name a negative section or one beyond
    // section_count.
    rate->add_row_section(input.ConsumeIntegral<int8_t>());
    swath->add_row_swath_section(input.ConsumeIntegral<int8_t>());
  }
  return config;
}

void autoload_fuzz_start(FuzzedDataProvider& input, Autoload& autoload) {
  CalibrationStart start;
  // The range runs below zero so that ids no calibration would use are tried as well.
  start.cal_id = input.ConsumeIntegralInRange(-2, 30);
  start.override = input.ConsumeIntegralInRange(0, 2);
  start.ramp_time = input.ConsumeFloatingPoint<float>();
  start.speed = input.ConsumeFloatingPoint<float>();
  start.insecticide_rpm = input.ConsumeFloatingPoint<float>();
  start.kdose_product = input.ConsumeIntegralInRange(-2, 3);
  AutoloadRowMeterRates targets{};
  // The arrays are filled even if their pointers end up null below, so the bytes drawn do not
  // depend on those choices.
  for (auto& row : targets) row = {input.ConsumeFloatingPoint<float>(), input.ConsumeFloatingPoint<float>()};
  std::array<uint8_t, kAutoloadRows> rows{};
  for (auto& row : rows) row = input.ConsumeIntegral<uint8_t>();
  std::array<float, kAutoloadRows> rates{};
  for (auto& value : rates) value = input.ConsumeFloatingPoint<float>();
  // Each pointer is null or set independently of the calibration id, so a start can lack the data
  // its kind needs. The pointers refer to locals of this function, so whatever is needed after
  // start_calibration returns must be copied during the call.
  start.target_rps = input.ConsumeBool() ? &targets : nullptr;
  start.insecticide_rows = input.ConsumeBool() ? &rows : nullptr;
  start.kdose_target_rate = input.ConsumeBool() ? &rates : nullptr;
  start.kdose_row_enabled = input.ConsumeBool() ? &rows : nullptr;
  autoload.start_calibration(start);
}

void autoload_fuzz_queries(FuzzedDataProvider& input, const Autoload& autoload) {
  // Row and meter reach past both ends of their ranges, since the queries must cope with bad
  // indexes.
  const int row = input.ConsumeIntegralInRange(-70, 70);
  const int meter = input.ConsumeIntegralInRange(-3, 3);
  const float value = input.ConsumeFloatingPoint<float>();
  const float elapsed = input.ConsumeFloatingPoint<float>();
  // The results are ignored here and below; these calls look for bad reads and overflow, not for
  // wrong answers.
  autoload.row_meter_loading(row, meter);
  autoload.insecticide_row_selected(row);
  autoload.insecticide_row_rpm(row);
  autoload.kdose_product_selected(meter);
  autoload.kdose_rate(meter, row, value, elapsed);
  autoload.motor_distance(row, meter, input.ConsumeIntegral<int>(), elapsed);
  autoload.mode_change_allowed();
  autoload.load_state();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  AutoloadFuzzClock clock;
  AutoloadFuzzOutputs outputs;
  AutoloadFuzzRows rows;
  // Built from outputs and clock, which are declared earlier and so outlive it.
  Autoload autoload(outputs, clock);
  autoload.apply_config(veltrin::config::ConfigRef(
      std::make_shared<const veltrin::config::PlanterConfig>(autoload_fuzz_config(input)), nullptr));
  // Kept across passes, so meter rates set by one selection remain for the next unless
  // overwritten.
  auto record = std::make_unique<PlanterLocationRecord>();
  int control_mode = 3;
  while (input.remaining_bytes() > 0) {
    // Up to 30 seconds per pass and never backwards. The draw also uses up input, so the loop
    // ends.
    clock.now_us += input.ConsumeIntegralInRange<int64_t>(0, 30'000'000);
    switch (input.ConsumeIntegralInRange(0, 8)) {
      case 0:
        autoload.update(input.ConsumeIntegralInRange(0, 1), input.ConsumeIntegralInRange(0, 1),
                        input.ConsumeIntegralInRange(0, 1), input.ConsumeIntegralInRange(0, 3),
                        input.ConsumeBool() ? &control_mode : nullptr, rows);
        break;
      case 1: {
        std::array<uint8_t, kAutoloadRows> counts{};
        for (auto& count : counts) count = input.ConsumeIntegral<uint8_t>();
        autoload.add_seed_counts(counts);
        break;
      }
      case 2:
        // Statuses of 0 to 70 bytes; ConsumeBytes returns fewer when the input runs out.
        autoload.process_row_status(input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 70)));
        break;
      case 3: {
        // The length stays as drawn even if the input ends early, in which case the remaining
        // words are zero.
        std::vector<uint32_t> words(input.ConsumeIntegralInRange(0, 200));
        for (auto& word : words) word = input.ConsumeIntegral<uint32_t>();
        autoload.process_meter_status(words);
        break;
      }
      case 4:
        autoload_fuzz_start(input, autoload);
        break;
      case 5:
        autoload.stop_calibration();
        break;
      case 6:
        if (input.ConsumeBool()) {
          autoload.request_quick_start();
        } else {
          autoload.cancel_quick_start();
        }
        break;
      case 7:
        // Drawn without regard to the size of rows, so the count can be negative or disagree with
        // the array.
        record->row_count = input.ConsumeIntegralInRange(-2, 60);
        for (auto& row : record->rows)
          row.meter_rate[input.ConsumeIntegralInRange(0, 1)] = input.ConsumeFloatingPoint<double>();
        autoload.select_meters(*record);
        break;
      default:
        autoload_fuzz_queries(input, autoload);
        break;
    }
  }
  // The fuzzer runs many inputs in one process, so log lines must not pile up from one to the
  // next.
  fuzz::drain_debug_log();
  return 0;
}
