// The kDose products' status records on any sequence of status,
// diagnostics, variable-rate state and SRM status packets, mirror records of
// a sharing peer, resets, configurations, module maps and operator changes
// of modes, rates and records: nothing is read or written out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/kdose/kdose_manual_rates.h"
#include "dataproc/monitors/kdose/kdose_status_config.h"
#include "dataproc/monitors/kdose/kdose_status_diagnostics.h"
#include "dataproc/monitors/kdose/kdose_status_packets.h"
#include "dataproc/system_info/system_info_data.h"
#include "fuzz/support/fuzz_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/queue_packet.h"

// One status record is driven through the kDose functions in an order the input picks, against a
// configuration and a module map that are drawn once before the loop. Each pass draws a product, a
// section and a time step first, then runs one of eleven choices: a packet, an operator change, a
// reset or new configuration, a mapping with a GUI post, or a direct overwrite of the record. The
// record is carried from pass to pass, so overwritten values become the starting point of the next
// call. Queues are emptied at the end of each pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto status = std::make_unique<KDoseStatus>();
  veltrin::config::PlanterConfig config;
  const int products = input.ConsumeIntegralInRange(0, 3);
  for (int p = 0; p < products; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_default_rate(input.ConsumeFloatingPoint<float>());
    product->set_control_style(static_cast<veltrin::config::PlanterConfig_Fertility_Product::ControlStyle>(
        input.ConsumeIntegralInRange(0, 3)));
    // The section count is independent of the two lists below: it can be in the billions while no
    // manual rate exists, or 0 while 60 rates do.
    product->set_section_count(input.ConsumeIntegral<uint32_t>());
    const int rows = input.ConsumeIntegralInRange(0, 60);
    for (int r = 0; r < rows; ++r) product->add_row_section(input.ConsumeIntegral<int32_t>());
    const int rates = input.ConsumeIntegralInRange(0, 60);
    for (int j = 0; j < rates; ++j) product->add_section_manual_rate(input.ConsumeFloatingPoint<float>());
  }
  config.mutable_planter()->set_num_rows(input.ConsumeIntegral<uint32_t>());
  // ConsumeFloatingPoint gives finite values over the whole range of the type, so zero and
  // negative spacings and widths occur, but not NaN or infinity.
  config.mutable_planter()->set_effective_row_spacing(input.ConsumeFloatingPoint<float>());
  config.mutable_planter()->set_effective_planter_width(input.ConsumeFloatingPoint<float>());
  auto info = std::make_unique<system_info_data>();
  // The map entries can be any byte, so a row may name a module that does not exist and the two
  // directions need not agree.
  for (uint8_t& row : info->srm_row) row = input.ConsumeIntegral<uint8_t>();
  for (uint8_t& module : info->row_srm) module = input.ConsumeIntegral<uint8_t>();
  for (PeriphEntry& entry : info->liquid) entry.periph_state = input.ConsumeIntegral<uint8_t>();
  int64_t now_us = 0;
  while (input.remaining_bytes() > 0) {
    // Both ranges reach past the valid indices on purpose of coverage: the records used below are
    // 0 and 1, so -2, -1 and 2 have to be turned away by the functions called.
    const int32_t product = input.ConsumeIntegralInRange(-2, 2);
    const int32_t section = input.ConsumeIntegralInRange(-2, 55);
    // The step is signed, so time can go back as well as forward, by up to about 2147 seconds. The
    // 64-bit sum would need some four billion passes to overflow.
    now_us += input.ConsumeIntegral<int32_t>();
    switch (input.ConsumeIntegralInRange(0, 10)) {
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
        // The temporary packet lives until the end of the full expression, so its header stays
        // valid during the call.
        kdose_set_module_speeds(*status, fuzz::packet_from_input<ThreadComm::DcSrmStatusPacket>(input).header);
        break;
      case 7: {
        const auto packet = std::make_unique<ThreadComm::DcLiquidStatusPacket>(
            fuzz::packet_from_input<ThreadComm::DcLiquidStatusPacket>(input));
        kdose_process_diagnostics(*status, packet->header, config, now_us, *info);
        break;
      }
      case 8: {
        const auto packet = std::make_unique<ThreadComm::DcVrReportPacket>(
            fuzz::packet_from_input<ThreadComm::DcVrReportPacket>(input));
        kdose_process_vr_state(*status, packet->header, config, *info);
        break;
      }
      case 9:
        // Reset and reconfiguration take the same arguments, and either can come at any point
        // between packets.
        if (input.ConsumeBool()) {
          kdose_reset(*status, config, *info, now_us);
        } else {
          kdose_apply_config(*status, config, *info, now_us);
        }
        break;
      case 10:
        kdose_map_modules(*status, *info);
        // The throttle is given a time that may have stood still or gone back since the previous
        // post.
        kdose_post_gui_status_throttled(*status, now_us);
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
      // Choice 4 lands here. It writes the record without the setters, so vr_mode can hold any
      // byte although choice 3 passes only -1 to 6.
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
    // The loop below pops until it gets null and releases each planter control packet, which would
    // otherwise stay queued and leak.
    fuzz::drain_gui_and_commands();
    while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
  }
  return 0;
}
