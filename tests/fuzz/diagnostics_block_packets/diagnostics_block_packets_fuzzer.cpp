// The module diagnostics block fed module packets of any content, any kDose
// pump slot, configuration and system mode, and expiry at any time: nothing
// is read or written out of bounds and every connector status stays valid.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/module_blocks/diagnostics_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "fuzz/support/fuzz_packets.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_firmer_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_tk_packets.h"
#include "platform/clock_source.h"

namespace {

// Monotonic and wall time both return now_us, which the main loop sets before each step. Nothing
// makes it increase, so the block may see time run backwards or be negative.
class DiagFuzzClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  DiagFuzzClock clock;
  // The block reports events through this callback. The one code allowed is the low-voltage event,
  // and its component must be a connector index from 0 to kDiagTkConnectors - 1; anything else
  // traps at once.
  DiagnosticsBlock block(clock, [](int32_t code, int32_t component, bool) {
    if (code != kTkLowVoltageEvent || component < 0 || component >= kDiagTkConnectors) __builtin_trap();
  });
  // Configuration and system info start at their defaults and last for the whole input. Case 0
  // changes them, and the later voltage and kDose steps read what it left.
  veltrin::config::PlanterConfig config;
  system_info_data info;
  while (input.remaining_bytes() > 0) {
    // A new time is drawn for every step, so a reading may be of any age when case 10 expires it.
    clock.now_us = input.ConsumeIntegral<int64_t>();
    switch (input.ConsumeIntegralInRange(0, 10)) {
      case 0:
        // Each of these fields takes a raw byte, so values from 0 to 255 occur whether or not they
        // have a meaning.
        info.flags = input.ConsumeIntegral<uint8_t>();
        info.system_mode = input.ConsumeIntegral<uint8_t>();
        info.nbm.entry.periph_state = input.ConsumeIntegral<uint8_t>();
        info.srm_row[55] = input.ConsumeIntegral<uint8_t>();
        config.mutable_down_force()->set_down_force_system(
            static_cast<veltrin::config::PlanterConfig_DownForce::DownForceSystem>(input.ConsumeIntegralInRange(0, 6)));
        break;
      case 1:
        block.update_tk_voltage_readings(fuzz::packet_from_input<ThreadComm::DcTkVoltagePacket>(input), config, info);
        break;
      case 2:
        block.update_row_unit_readings(fuzz::packet_from_input<ThreadComm::DcRowUnitPacket>(input));
        break;
      case 3:
        block.update_krotor_readings(fuzz::packet_from_input<ThreadComm::DcKrotorDiagnosticsPacket>(input));
        break;
      case 4:
        // Besides the voltage update, this is the one step that is given the system info.
        block.update_kdose_readings(fuzz::packet_from_input<ThreadComm::DcLiquidDiagnosticsPacket>(input), info);
        break;
      case 5:
        block.update_vellox_readings(fuzz::packet_from_input<ThreadComm::DcVelloxDiagnosticsPacket>(input));
        break;
      case 6:
        block.update_tessikfirmer_voltages(fuzz::packet_from_input<ThreadComm::DcFirmerTablePacket>(input));
        break;
      case 7:
        block.update_wprism_readings(fuzz::packet_from_input<ThreadComm::DcWPrismDataPacket>(input));
        break;
      case 8:
        block.update_flow_reducer_reading(fuzz::packet_from_input<ThreadComm::DcSrmFlowReducerPacket>(input));
        break;
      case 9:
        block.update_blower_reading(fuzz::packet_from_input<ThreadComm::DcSrmBlowerControlPacket>(input));
        break;
      default:
        block.expire_diagnostic_readings();
        break;
    }
    // All connectors are checked after every step, not once at the end, so a bad status is caught
    // at the step that caused it, before a later packet or expiry can overwrite it.
    for (const DiagnosticReading& r : block.block().tk) {
      if (r.present != kDiagTkNone && r.present != kDiagTkNormal && r.present != kDiagTkLowVoltage) __builtin_trap();
    }
    // Drained within the loop, so what one step queued is gone before the next; the debug log
    // waits until the input is used up.
    fuzz::drain_gui_and_commands();
  }
  fuzz::drain_debug_log();
  return 0;
}
