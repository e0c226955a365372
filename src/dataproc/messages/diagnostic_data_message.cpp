/*
 * Copies the bus error rates and the present modules' figures into the message, leaving out zeros.
 */
#include "dataproc/messages/diagnostic_data_message.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "util/rounding.h"

namespace {

constexpr std::size_t kSlots = 55;

}  // namespace

void build_diagnostic_data(const DiagnosticInput& in, veltrin::protobuf::DiagnosticData& out) {
  // The two rates are added before rounding, so their fractions count together.
  const uint32_t bus_a = round_to_u32(in.bus_a_error_x10[0] + in.bus_a_error_x10[1]);
  const uint32_t bus_b = round_to_u32(in.bus_b_error_x10[0] + in.bus_b_error_x10[1]);
  if (bus_a != 0) out.set_can_bus_a_comm_error_pct_x10(bus_a);
  if (bus_b != 0) out.set_can_bus_b_comm_error_pct_x10(bus_b);
  const std::size_t slots = std::min(in.slots.size(), kSlots);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const SrmSlotDiagnostics& module = in.slots[slot];
    // Absent slots get no entry, so an entry's position isn't its slot and srm_index carries it:
    // slots 0 and 2 present give two entries, indexed 0 and 2.
    if (!module.present) continue;
    auto* entry = out.add_srm();
    entry->set_srm_index(static_cast<uint32_t>(slot));
    if (module.supply_voltage_x10 != 0) entry->set_srm_supply_voltage_x10(module.supply_voltage_x10);
    if (module.planter_can_error_pct != 0) entry->set_planter_can_bus_error_percent(module.planter_can_error_pct);
    if (module.row_can_error_pct != 0) entry->set_row_can_bus_error_percent(module.row_can_error_pct);
  }
}
