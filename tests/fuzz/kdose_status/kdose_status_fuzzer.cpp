// The kDose products' status records on any sequence of status and SRM
// status packets, mirror records of a sharing peer and operator changes of
// modes, rates and records: nothing is read or written out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/kdose_manual_rates.h"
#include "dataproc/monitors/kdose_status_packets.h"
#include "fuzz/support/fuzz_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/queue_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto status = std::make_unique<KDoseStatus>();
  veltrin::config::PlanterConfig config;
  const int products = input.ConsumeIntegralInRange(0, 3);
  for (int p = 0; p < products; ++p)
    config.mutable_fertility()->add_product()->set_default_rate(input.ConsumeFloatingPoint<float>());
  while (input.remaining_bytes() > 0) {
    const int32_t product = input.ConsumeIntegralInRange(-2, 2);
    const int32_t section = input.ConsumeIntegralInRange(-2, 55);
    switch (input.ConsumeIntegralInRange(0, 6)) {
      case 0: {
        const auto record = fuzz::packet_from_input<ThreadComm::DcKDoseSectionRatesPacket>(input);
        kdose_set_section_rates_from_peer(*status, record.header);
        break;
      }
      case 5: {
        const auto packet = std::make_unique<ThreadComm::DcLiquidDiagnosticsPacket>(
            fuzz::packet_from_input<ThreadComm::DcLiquidDiagnosticsPacket>(input));
        kdose_process_status(*status, packet->header, input.ConsumeIntegralInRange(-1, 55));
        break;
      }
      case 6:
        kdose_set_module_speeds(*status, fuzz::packet_from_input<ThreadComm::DcSrmStatusPacket>(input).header);
        break;
      case 1:
        kdose_set_manual_rate(*status, config, product, section, input.ConsumeFloatingPoint<float>(), 0);
        break;
      case 2:
        kdose_adjust_manual_rate(*status, config, product, section, input.ConsumeFloatingPoint<float>(), 0);
        break;
      case 3:
        kdose_set_vr_mode(*status, config, product, input.ConsumeIntegralInRange(-1, 6), 0);
        break;
      default: {
        KDoseProductStatus& record = status->products[static_cast<std::size_t>(input.ConsumeIntegralInRange(0, 1))];
        record.section_count = input.ConsumeIntegral<int32_t>();
        record.mapped_rows = input.ConsumeIntegral<int32_t>();
        record.enabled = input.ConsumeBool() ? 1 : 0;
        record.vr_mode = input.ConsumeIntegral<uint8_t>();
        record.vr_manual_mode = input.ConsumeIntegralInRange<int8_t>(0, 1);
        record.diagnostics_valid = input.ConsumeBool() ? 1 : 0;
        KDoseRowStatus& row = record.rows[input.ConsumeIntegralInRange<std::size_t>(0, kKDoseStatusRows - 1)];
        row.section = input.ConsumeIntegral<int32_t>();
        row.vr_target = input.ConsumeFloatingPoint<float>();
        break;
      }
    }
    fuzz::drain_gui_and_commands();
    while (void* packet = ThreadComm::planter_control_in_pop()) release_planter_control_packet(packet);
  }
  return 0;
}
