// The row sensor and control-module blocks fed module packets of any
// content at any time, with any feature and module state: nothing is read or
// written out of bounds, no float becomes an int out of range, and the
// handed-out samples never exceed their room.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/messages/diagnostic_data_message.h"
#include "dataproc/module_blocks/cpm_blocks.h"
#include "dataproc/module_blocks/row_sensor_blocks.h"
#include "dataproc/module_blocks/tessikfirmer_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "fuzz/support/fuzz_packets.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_firmer_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_srm_status_packet.h"

// The three block objects, config and info live for the whole input, so each step meets whatever
// state earlier ones left. Config and info keep their defaults until case 0 is drawn, which means
// packets and control steps can also arrive before any configuration.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  CpmBlocks cpm;
  TessikFirmerBlock firmer;
  RowSensorBlocks rows;
  veltrin::config::PlanterConfig config;
  system_info_data info;
  while (input.remaining_bytes() > 0) {
    // Drawn afresh over the full int64_t range, so time can be negative and jump either way
    // between steps.
    const int64_t now_us = input.ConsumeIntegral<int64_t>();
    switch (input.ConsumeIntegralInRange(0, 19)) {
      case 0: {
        // When fewer bytes are left than there are features, only the first entries are
        // overwritten and the rest keep their values from earlier steps.
        const std::vector<uint8_t> features = input.ConsumeBytes<uint8_t>(info.feature_status.size());
        std::copy(features.begin(), features.end(), info.feature_status.begin());
        info.cpm.periph_state = input.ConsumeIntegral<uint8_t>();
        config.mutable_planter_control()->set_vacuum_control_mode(
            static_cast<veltrin::config::PlanterConfig_PlanterControl::VacuumControlMode>(
                input.ConsumeIntegralInRange(0, 1)));
        // ConsumeFloatingPoint covers the finite float range, negatives and huge values included,
        // but gives no NaN or infinity.
        config.mutable_planter_control()->set_vacuum_control_auto_target(input.ConsumeFloatingPoint<float>());
        break;
      }
      case 1:
        cpm.update_cpm_wheel_weight(fuzz::packet_from_input<ThreadComm::DcCpmWheelWeightPacket>(input));
        break;
      case 2:
        cpm.update_cpm_applied_force(fuzz::packet_from_input<ThreadComm::DcCpmAppliedForcePacket>(input));
        break;
      case 3:
        cpm.update_cpm_pcs(fuzz::packet_from_input<ThreadComm::DcCpmPcsStatusPacket>(input), config);
        break;
      case 4:
        cpm.update_cpm_vacuum(fuzz::packet_from_input<ThreadComm::DcCpmVacCcsStatusPacket>(input));
        break;
      case 5:
        // The three calls run back to back, and both steps see the same info, last changed by case
        // 0 if at all.
        cpm.post_cpm_status_if_changed();
        cpm.cpm_cycle_step(info);
        cpm.cpm_control_step(info);
        break;
      case 6: {
        // Sized for exactly kCpmSampleRecordsHandedOut records, leaving no slack for one more. The
        // count returned is in records, not bytes, hence the comparison with that constant.
        std::array<uint8_t, kCpmSampleRecordBytes * kCpmSampleRecordsHandedOut> samples{};
        const int count = cpm.pop_cpm_samples(samples);
        if (count < 0 || count > static_cast<int>(kCpmSampleRecordsHandedOut)) __builtin_trap();
        break;
      }
      case 7:
      case 8:
      case 9:
      case 10: {
        // Held in a local so that the group is drawn before the packet; as two arguments of one
        // call their order would be open. Four case values lead here, so table packets come up
        // more often than other steps.
        const auto group = static_cast<FirmerGroup>(input.ConsumeIntegralInRange(0, 3));
        firmer.update(group, fuzz::packet_from_input<ThreadComm::DcFirmerTablePacket>(input), now_us);
        break;
      }
      case 11:
        // This time has no tie to the one given to update, so averaging can run at a moment before
        // the newest table packet.
        firmer.average_tessikfirmer(now_us);
        break;
      case 12:
        firmer.send_tessikfirmer_block(now_us);
        break;
      case 13:
        firmer.clear_tessikfirmer_block(now_us);
        break;
      case 14:
        rows.update_wprism_block(fuzz::packet_from_input<ThreadComm::DcWPrismDataPacket>(input));
        break;
      case 15:
        rows.send_wprism_block_if_due(now_us);
        break;
      case 16:
        rows.clear_wprism_block(now_us);
        break;
      case 17:
        rows.update_vellox_status(fuzz::packet_from_input<ThreadComm::DcVelloxStatusPacket>(input));
        break;
      case 18:
        rows.update_vellox_diagnostics(fuzz::packet_from_input<ThreadComm::DcVelloxDiagnosticsPacket>(input));
        break;
      default: {
        rows.update_srm_status(fuzz::packet_from_input<ThreadComm::DcSrmStatusPacket>(input));
        // A fresh vector for each call, so its size counts the entries of this call alone. That
        // number must be kSrmStatusBlockRows whatever the packet held.
        std::vector<SrmSlotDiagnostics> slots;
        rows.add_srm_diagnostic_data(slots);
        if (slots.size() != kSrmStatusBlockRows) __builtin_trap();
        break;
      }
    }
    // Drained on every pass, so that output does not pile up over a long input; the debug log
    // waits until the loop is over.
    fuzz::drain_gui_and_commands();
  }
  fuzz::drain_debug_log();
  return 0;
}
