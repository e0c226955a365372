// The lift state fed any sequence of recorded field-map records, row status
// entries of any count, sensor, CPM and planter height inputs, configurations
// of any row count and loop passes at any time, heading and field: nothing
// is read out of bounds and the state stays within its ranges.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/lift/lift_outputs.h"
#include "dataproc/lift/planter_lift_state.h"
#include "fieldmap/planting_log_data.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_status_packets.h"
#include "packets/planter_control_planter_height_packet.h"
#include "packets/planter_control_row_lift_packet.h"
#include "platform/clock_source.h"

namespace {

// One lift state is fed records, sensor values, configurations and pass checks in an order the
// input picks, and its fields are checked after each step. This clock gives the same settable
// number for both kinds of time, and the loop moves it directly. The outputs class checks what the
// state posts at the moment it is posted, while lift_fuzz_check looks at the state itself between
// steps. A broken rule traps, which makes the fuzzer report the input.
class LiftFuzzClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

class LiftFuzzOutputs final : public LiftOutputs {
 public:
  void post_lift_data(const ThreadComm::DcPlanterLiftPacket& packet) override {
    if (packet.header.type != ThreadComm::DC_PACKET_TYPE_PLANTER_LIFT_DATA) __builtin_trap();
  }
  // The upper four bits of the flags must be clear: 0x0F passes and 0x10 traps.
  void post_planter_height(uint8_t flags) override {
    if ((flags & 0xF0) != 0) __builtin_trap();
  }
};

// Used for the first configuration and again whenever step 5 comes up. The row count is any 32-bit
// number, so the lift state must limit it to keep row_count within kLegacyRows.
veltrin::config::PlanterConfig lift_fuzz_config(FuzzedDataProvider& input) {
  using namespace veltrin::config;
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(input.ConsumeIntegral<uint32_t>());
  config.mutable_sensors()->mutable_lift()->set_planting_percentage(input.ConsumeFloatingPoint<float>());
  if (input.ConsumeBool())
    config.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  const int drives = input.ConsumeIntegralInRange(0, 60);
  for (int i = 0; i < drives; ++i) {
    config.mutable_variable_rate()->add_sidedress_drive_section()->set_state(
        static_cast<PlanterConfig_VariableRate_DriveSection::State>(input.ConsumeIntegralInRange(0, 3)));
  }
  return config;
}

void lift_fuzz_check(const PlanterLiftState& lift) {
  if (lift.row_count > kLegacyRows || lift.srm_state > 7 || lift.pass_state < 0 || lift.pass_state > 3) {
    __builtin_trap();
  }
  if (lift.known > 1 || lift.cpm_lifted > 1 || lift.lift_sensor_lifted > 1 || lift.row_lifted > 1) __builtin_trap();
  // Exactly 32767 is still accepted; only a larger height traps.
  if (lift.lift_sensor_height > 32767.0f) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  LiftFuzzClock clock;
  LiftFuzzOutputs outputs;
  // The clock and outputs are declared first and so outlive the state. It is not configured here,
  // so inputs may reach it before its first configure call.
  PlanterLiftState lift(outputs, clock);
  veltrin::config::PlanterConfig config = lift_fuzz_config(input);
  auto record = std::make_unique<planting_log_data_t>();
  while (input.remaining_bytes() > 0) {
    // Time may run backwards: from the starting value of 1,000,000, two steps of -1,000,000 lead
    // to a negative time.
    clock.now_us += input.ConsumeIntegralInRange<int64_t>(-1'000'000, 10'000'000);
    switch (input.ConsumeIntegralInRange(0, 7)) {
      case 0: {
        const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(sizeof(planting_log_data_t));
        // The input may hold fewer bytes than the record. Without the clearing, the tail would
        // keep values of the previous record.
        std::memset(record.get(), 0, sizeof(planting_log_data_t));
        // An empty vector may return a null pointer, which memcpy must not be given even for a
        // length of 0.
        if (!bytes.empty()) std::memcpy(record.get(), bytes.data(), bytes.size());
        lift.fill_from_module_data(*record, config);
        break;
      }
      case 1: {
        const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 80);
        std::vector<ThreadComm::RowLiftSensor> rows(count);
        for (auto& row : rows) row = {input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>()};
        lift.set_row_status(rows);
        break;
      }
      case 2:
        lift.set_lift_sensor(input.ConsumeFloatingPoint<float>(), input.ConsumeIntegral<int>());
        break;
      case 3:
        lift.set_cpm_lift(input.ConsumeIntegral<int64_t>(), input.ConsumeIntegral<int>());
        break;
      case 4: {
        ThreadComm::PlanterControlPlanterHeightPacket message{};
        message.section = input.ConsumeIntegral<uint32_t>();
        message.height = input.ConsumeFloatingPoint<float>();
        lift.process_srm_planter_height(message);
        break;
      }
      case 5:
        // The variable is replaced as well as passed on, so later field-map records are also read
        // with the new configuration.
        config = lift_fuzz_config(input);
        lift.configure(config);
        break;
      case 6:
        lift.add_pass_distance(input.ConsumeFloatingPoint<float>());
        break;
      default: {
        // Separate variables fix the order of the draws, which the order of function arguments
        // would not.
        const float heading = input.ConsumeFloatingPoint<float>();
        const bool planting = input.ConsumeBool();
        const std::string field = input.ConsumeRandomLengthString(40);
        lift.end_of_pass_check(heading, clock.now_us, planting, field);
        break;
      }
    }
    // Checking after each step ties a trap to the step that caused it.
    lift_fuzz_check(lift);
  }
  fuzz::drain_debug_log();
  return 0;
}
