// The row-module events fed event, drive diagnostics and reset reports of
// any content, any slot, row and product, under any module states and
// configuration: nothing is read or written out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/monitors/row_modules/srm_events.h"
#include "dataproc/system_info/system_info_data.h"
#include "fuzz/support/fuzz_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_srm_packets.h"

// The events object, the configuration and the module states live through all steps of one input,
// so a state set in one step shapes how later packets and updates are handled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  DataProc::SrmEvents events;
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  // The ref is made once, before the loop. Case 0 goes on editing the same planter object through
  // the shared pointer and builds no new ref.
  veltrin::config::ConfigRef config(planter, std::make_shared<const veltrin::config::CTDependencyList>());
  auto info = std::make_unique<system_info_data>();
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 8)) {
      case 0: {
        // One slot is drawn and used for all three arrays, so the state, row and features belong
        // to the same module. The arrays need at least 55 entries for slot 54.
        const int slot = input.ConsumeIntegralInRange(0, 54);
        info->srm[static_cast<std::size_t>(slot)].periph_state = input.ConsumeIntegralInRange<uint8_t>(0, 3);
        info->srm_row[static_cast<std::size_t>(slot)] = input.ConsumeIntegral<uint8_t>();
        info->srm_features[static_cast<std::size_t>(slot)][0] = input.ConsumeIntegral<uint8_t>();
        info->system_status = input.ConsumeIntegralInRange(0, 2);
        // The cast checks nothing, so the bounds 0 to 6 are the sole limit on the enum value.
        planter->mutable_down_force()->set_down_force_system(
            static_cast<veltrin::config::PlanterConfig_DownForce::DownForceSystem>(input.ConsumeIntegralInRange(0, 6)));
        planter->mutable_planter()->set_num_rows(input.ConsumeIntegral<uint32_t>());
        // Entries are appended and never cleared, while the row count is any 32-bit number. The
        // two seldom agree: a count of 4,000,000,000 may stand beside a list of two entries, and
        // code that indexes by the count must cope.
        if (input.ConsumeBool()) planter->mutable_planter()->add_row_active(input.ConsumeBool());
        if (input.ConsumeBool()) {
          planter->mutable_sensors()->mutable_load()->add_row()->set_zero_offset(input.ConsumeIntegral<int32_t>());
        }
        break;
      }
      case 1: {
        const auto packet = fuzz::packet_from_input<ThreadComm::DcSrmEventStatusPacket>(input);
        events.process_srm_events_packet(packet.header, config);
        break;
      }
      case 2:
        // The temporary packet lives until the end of the full statement, so the header passed by
        // reference stays valid during the call.
        events.process_srm_krotor_events_packet(
            fuzz::packet_from_input<ThreadComm::DcSrmKRotorEventStatusPacket>(input).header);
        break;
      case 3:
        events.process_srm_vellox_events_packet(fuzz::packet_from_input<ThreadComm::DcSrmEventStatusPacket>(input).header);
        break;
      case 4:
        events.process_kdose_events_packet(fuzz::packet_from_input<ThreadComm::DcSrmEventStatusPacket>(input).header);
        break;
      case 5: {
        // The packet is copied into a heap block of exactly its own size, so a read past its end
        // leaves the block, where AddressSanitizer can catch it.
        const auto packet = std::make_unique<ThreadComm::DcKrotorDiagnosticsPacket>(
            fuzz::packet_from_input<ThreadComm::DcKrotorDiagnosticsPacket>(input));
        events.process_srm_krotor_diagnostics_packet(packet->header);
        break;
      }
      case 6:
        // The general reset cause is always followed by one of the three device resets, each with
        // a number of its own that need not match.
        events.process_reset_cause(input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>());
        switch (input.ConsumeIntegralInRange(0, 2)) {
          case 0:
            events.process_krotor_reset(input.ConsumeIntegral<int32_t>());
            break;
          case 1:
            events.process_vellox_reset(input.ConsumeIntegral<int32_t>());
            break;
          default:
            events.process_kdose_reset(input.ConsumeIntegral<int32_t>());
            break;
        }
        break;
      case 7:
        events.clear_popup_once(input.ConsumeIntegral<int32_t>());
        if (input.ConsumeBool()) events.reset();
        break;
      default:
        // This is the step that hands over the module states, so what case 0 wrote to info takes
        // effect here, not when it is written.
        events.update(config, *info);
        // The query takes any two numbers, negative ones included, and may answer at most 1; a
        // larger answer stops the run.
        if (events.srm_event_active(input.ConsumeIntegral<int32_t>(), input.ConsumeIntegral<int32_t>()) > 1) {
          __builtin_trap();
        }
        break;
    }
    fuzz::drain_gui_and_commands();
  }
  return 0;
}
