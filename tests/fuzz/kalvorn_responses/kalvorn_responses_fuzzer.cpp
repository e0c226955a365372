// The Kalvorn module tests and the system test fed row-module answers of any content, module
// table and peripheral records while they wait or run, with their clock
// moving on by any step: nothing is read or written out of bounds, and the
// counts and percents stay within the modules and 100.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/kalvorn/kalvorn_tests.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_srm_packets.h"
#include "support/health_check_run.h"

namespace {

// Four module tests and one system test share a clock, an output recorder and one info record, and
// the entry point starts them all before its loop. Each pass may alter the info record, moves the
// clock, hands over an answer or restarts a test, and then calls update_state on all five. This
// template builds the answers: the header stays value-initialised and only the bytes behind it
// come from the input, with zeros where the input runs short. The run records are judged once,
// after the last pass.
template <typename Packet>
Packet kalvorn_fuzz_packet(FuzzedDataProvider& input) {
  Packet packet{};
  const std::vector<uint8_t> body = input.ConsumeBytes<uint8_t>(sizeof packet - sizeof packet.header);
  if (!body.empty()) std::memcpy(reinterpret_cast<uint8_t*>(&packet) + sizeof packet.header, body.data(), body.size());
  return packet;
}

bool kalvorn_counts_hold(const KalvornModuleTest& test) {
  const KalvornRunRecord& run = test.run_record();
  return run.responding_count <= kGuiKalvornModules && run.present_count <= kGuiKalvornModules &&
         run.percent_complete >= 0 && run.percent_complete <= 100;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The completions append their logs in a scratch folder's data folder.
  static fuzz::ScratchFolder folder;
  // Being static, the folder change runs once per process and later inputs reuse its result. A
  // data folder that is already there counts as success, which is why EEXIST is accepted.
  static const bool entered = chdir(folder.path().c_str()) == 0 && (mkdir("data", 0755) == 0 || errno == EEXIST);
  if (!entered) fuzz::fail_setup("cannot enter the scratch folder");
  FuzzedDataProvider input(data, size);
  ManualClock clock;
  RecordingHealthCheckOutputs outputs;
  auto info = health_check_info(54);
  auto planter = krotor_health_check_planter(8);
  planter.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // Rows 0, 3 and 6 are disabled and rows 1, 2, 4, 5 and 7 enabled, so the tests start with gaps
  // between the enabled rows. The planter must be complete before health_check_config takes it.
  for (int row = 0; row < 8; ++row) planter.mutable_kalvorn()->add_row_enabled(row % 3 != 0);
  const auto config = health_check_config(planter);
  KalvornAirPurgeTest air_purge(clock, outputs);
  KalvornAppliedForceTest applied_force(clock, outputs);
  KalvornVoltageCurrentTest voltage_current(clock, outputs);
  KalvornAdvancedAppliedForceTest advanced(clock, outputs);
  // A braced list is evaluated left to right, so the same input gives the same four values in the
  // same order. The restart inside the loop uses them again.
  const std::vector<int32_t> values = {input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>(),
                                       input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>()};
  air_purge.start_test(config, values);
  applied_force.start_test(config, values);
  voltage_current.start_test(config, values);
  advanced.start_test(config, values);
  SystemVoltageCurrentTest system(clock, outputs);
  system.start_test(config, *info);
  while (input.remaining_bytes() > 0) {
    // The index is bounded for the harness's own write, while the value may be any byte.
    if (input.ConsumeBool()) info->srm_row[input.ConsumeIntegralInRange<std::size_t>(0, 55)] = input.ConsumeIntegral<uint8_t>();
    if (input.ConsumeBool()) {
      info->srm_features[input.ConsumeIntegralInRange<std::size_t>(0, 54)][input.ConsumeIntegralInRange<std::size_t>(0, 1)] =
          input.ConsumeIntegral<uint8_t>();
    }
    // A step of 0 is possible, so several answers can arrive at the same instant; the largest step
    // is two seconds.
    clock.advance_us(input.ConsumeIntegralInRange<int64_t>(0, 2'000'000));
    // Drawn before the answer, because a packet body can use up the remaining bytes and later
    // draws would then give only the lowest value of their range.
    const uint8_t switches = input.ConsumeIntegral<uint8_t>();
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
        air_purge.process_air_purge_response(kalvorn_fuzz_packet<ThreadComm::DcSrmAirPurgeTestResponsePacket>(input),
                                             *info);
        break;
      case 1:
        applied_force.process_applied_force_response(
            kalvorn_fuzz_packet<ThreadComm::DcSrmForceTestResponsePacket>(input), *info);
        break;
      case 2: {
        // One answer goes to both the module test and the system test, so both see identical
        // readings.
        const auto answer = kalvorn_fuzz_packet<ThreadComm::DcSrmVoltageCurrentTestResponsePacket>(input);
        voltage_current.process_voltage_current_response(answer, *info);
        system.process_srm_voltage_current_response(answer);
        break;
      }
      case 3:
        advanced.process_advanced_applied_force_response(
            kalvorn_fuzz_packet<ThreadComm::DcSrmForceTestResponsePacket>(input), *info);
        break;
      default:
        // Choice 4 stops one test and starts another again in mid-run, while the other three carry
        // on with the state they have.
        applied_force.stop_test();
        voltage_current.start_test(config, values);
        break;
    }
    // All five are updated on each pass, whether or not they got an answer, so stopped and waiting
    // tests are stepped too.
    air_purge.update_state(switches, *info);
    applied_force.update_state(switches, *info);
    voltage_current.update_state(switches, *info);
    advanced.update_state(switches, *info);
    system.update_state(switches, *info);
  }
  if (!kalvorn_counts_hold(air_purge) || !kalvorn_counts_hold(applied_force) ||
      !kalvorn_counts_hold(voltage_current) || !kalvorn_counts_hold(advanced) ||
      system.record().kalvorn_positions_reporting > kGuiKalvornModules) {
    __builtin_trap();
  }
  fuzz::drain_debug_log();
  return 0;
}
