// The kDose flow alarms on any sequence of diagnostics and variable-rate
// state packets, status records whose indices and values are anything, any
// crop limits and evaluations: nothing is read or written out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/kdose/kdose_flow_alarm.h"
#include "fuzz/support/fuzz_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_vr_report_packet.h"

namespace {

using FuzzCropProduct = veltrin::config::PlanterConfig_Crop_Product;
using FuzzFertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

// The entry point builds one configuration here, sets the flow baseline from it, and then loops
// over diagnostics packets, variable-rate packets and direct changes to the status record.
// Baseline and status live through the whole input, so each step meets what the earlier ones left
// behind. Up to three fertility products are made, one more than the two status records that
// fuzz_record can pick.
void fuzz_configure(FuzzedDataProvider& input, veltrin::config::PlanterConfig& config) {
  const int products = input.ConsumeIntegralInRange(0, 3);
  auto* crop = config.add_crop();
  for (int p = 0; p < products; ++p) {
    FuzzFertilityProduct* product = config.mutable_fertility()->add_product();
    product->set_control_style(static_cast<FuzzFertilityProduct::ControlStyle>(input.ConsumeIntegralInRange(0, 3)));
    product->set_enabled(input.ConsumeBool());
    product->set_tank_volume(input.ConsumeFloatingPoint<float>());
    const int rows = input.ConsumeIntegralInRange(0, 60);
    for (int r = 0; r < rows; ++r) product->add_row_enabled(input.ConsumeBool());
    // Skipping the crop entry makes the crop's list shorter than the fertility list and shifts its
    // positions. With three products and draws of true, false, true, crop entry 1 holds the limits
    // drawn along with fertility product 2.
    if (!input.ConsumeBool()) continue;
    FuzzCropProduct* entry = crop->add_product();
    entry->set_flow_alert(input.ConsumeIntegral<uint32_t>());
    entry->set_flow_alarm(input.ConsumeIntegral<uint32_t>());
    entry->set_tank_alert(input.ConsumeIntegral<uint32_t>());
    entry->set_tank_alarm(input.ConsumeIntegral<uint32_t>());
    entry->set_meridox_target_or_auto(input.ConsumeFloatingPoint<float>());
    entry->set_row_failure_action(
        static_cast<FuzzCropProduct::LiquidRowFailureAction>(input.ConsumeIntegralInRange(0, 2)));
    entry->set_tank_alert_alarm_action(
        static_cast<FuzzCropProduct::LiquidTankAction>(input.ConsumeIntegralInRange(0, 2)));
  }
}

// Sets one row, section and module of a product record to anything.
void fuzz_record(FuzzedDataProvider& input, KDoseStatus& status) {
  // Positions in the tables are bounded here so that the harness itself writes inside them; the
  // values stored there are not.
  KDoseProductStatus& record = status.products[input.ConsumeIntegralInRange<std::size_t>(0, 1)];
  record.section_count = input.ConsumeIntegral<int32_t>();
  record.tank_level = input.ConsumeFloatingPoint<float>();
  record.kdose_test_active = input.ConsumeBool() ? 1 : 0;
  KDoseRowStatus& row = record.rows[input.ConsumeIntegralInRange<std::size_t>(0, kKDoseStatusRows - 1)];
  // The section may be negative or far beyond the section table, so code that uses it as an index
  // has to check it first. The same goes for first_running_module below.
  row.section = input.ConsumeIntegral<int32_t>();
  row.active = input.ConsumeIntegral<uint8_t>();
  row.module_rate = input.ConsumeFloatingPoint<float>();
  KDoseSection& section = record.sections[input.ConsumeIntegralInRange<std::size_t>(0, kKDoseStatusSections - 1)];
  section.first_running_module = input.ConsumeIntegral<int32_t>();
  KDoseModuleStatus& module = record.modules[input.ConsumeIntegralInRange<std::size_t>(0, kKDoseStatusModules - 1)];
  module.state = input.ConsumeIntegral<int32_t>();
  module.row_fail = input.ConsumeIntegral<uint8_t>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  veltrin::config::PlanterConfig config;
  fuzz_configure(input, config);
  auto store = std::make_unique<KDoseFlowBaseline>();
  auto status = std::make_unique<KDoseStatus>();
  // Runs before any packet, and the loop leaves config alone, so the baseline and the
  // configuration passed with the diagnostics stay in step.
  kdose_flow_baseline_configure(*store, config);
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
      case 0: {
        const auto packet = std::make_unique<ThreadComm::DcLiquidStatusPacket>(
            fuzz::packet_from_input<ThreadComm::DcLiquidStatusPacket>(input));
        // The braces fix the order of the draws. The last value is any 64-bit number and need not
        // grow from one pass to the next.
        const KDoseFlowAlarmInputs in{config, input.ConsumeFloatingPoint<float>(), input.ConsumeBool(),
                                      input.ConsumeBool(), input.ConsumeIntegral<int64_t>()};
        kdose_flow_after_diagnostics(*store, *status, *packet, in);
        break;
      }
      case 1: {
        const auto packet = std::make_unique<ThreadComm::DcVrReportPacket>(
            fuzz::packet_from_input<ThreadComm::DcVrReportPacket>(input));
        kdose_flow_sample_targets(*store, *status, *packet);
        break;
      }
      // Changing the record directly reaches states that no packet may have produced, and the next
      // packet has to cope with them.
      default:
        fuzz_record(input, *status);
        break;
    }
    // Emptied on each pass so that what one step posts does not pile up over a long input.
    fuzz::drain_gui_and_commands();
  }
  return 0;
}
