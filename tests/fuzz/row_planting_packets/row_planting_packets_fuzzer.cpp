// The row planting state fed any layout (row and section counts, section
// and unit numbers out of range included) and any sequence of Lintrel swath
// packets, electric drive status packets, fixes and swath state sends:
// nothing is read or written out of bounds, the extent stays within the
// rows, section bytes stay 0 or 1 and the planted fraction within 0 to 1.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "dataproc/control_model/row_planting_state.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/planter_control_edrive_status_packet.h"
#include "packets/planter_control_lnm_swath_packet.h"

namespace {

// Overlays raw input bytes on a packet's memory, so Packet has to be a plain trivially copyable
// struct. The packet starts zeroed because ConsumeBytes returns fewer bytes than asked when the
// input runs short, and the fields past them then read as zero.
template <typename Packet>
Packet row_fuzz_packet(FuzzedDataProvider& input) {
  Packet packet{};
  const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(sizeof packet);
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(&packet));
  return packet;
}

// Each count is drawn on its own, so the counts can disagree with one another and with the tables.
// The order of the draws decides which input bytes feed which field, so moving one changes what a
// saved input means. An exhausted input gives each draw its minimum: row_count -2, every
// row_section entry -128, unit_count -1.
RowPlantingLayout row_fuzz_layout(FuzzedDataProvider& input) {
  RowPlantingLayout layout;
  layout.row_count = input.ConsumeIntegralInRange(-2, 70);
  layout.configured_rows = input.ConsumeIntegralInRange(-2, 70);
  layout.section_count = input.ConsumeIntegralInRange(-2, 70);
  layout.electric_drives = input.ConsumeBool();
  layout.hydraulic_drive = input.ConsumeBool();
  layout.liquid_swath_control = input.ConsumeBool();
  layout.swath_output_count = input.ConsumeIntegral<int8_t>();
  for (int8_t& s : layout.row_section) s = input.ConsumeIntegral<int8_t>();
  for (int8_t& u : layout.section_unit) u = input.ConsumeIntegral<int8_t>();
  for (int8_t& u : layout.serial_unit) u = input.ConsumeIntegral<int8_t>();
  layout.unit_count = input.ConsumeIntegralInRange(-1, 70);
  layout.module0_units = input.ConsumeIntegralInRange(-1, 70);
  return layout;
}

void row_fuzz_fix(FuzzedDataProvider& input, RowPlantingState& state) {
  PlanterLocationRecord record;
  record.per_row_units = input.ConsumeIntegralInRange(0, 1);
  // Drawn apart from the sections array, so it can be negative or differ from the number of
  // entries filled below.
  record.section_count = input.ConsumeIntegralInRange(-2, 70);
  for (SwathSectionLocation& unit : record.sections) {
    unit.plt = input.ConsumeIntegralInRange(-1, 2);
    unit.processed = input.ConsumeIntegralInRange(0, 1);
    unit.dte = input.ConsumeFloatingPoint<float>();
    unit.adte = input.ConsumeFloatingPoint<float>();
  }
  ThreadComm::comm_in_sv_events sv;
  state.update_commanded_rows(record, input.ConsumeBool() ? &sv : nullptr);
  for (const uint16_t word : sv.rows) {
    // The top bit is masked off before the limit applies: 0x87FF leaves 2047 and passes, 0x0800 is
    // 2048 and traps.
    if ((word & 0x7FFF) > 2047) __builtin_trap();
  }
  std::array<float, kMaxPlanterRows> speed_a{};
  std::array<float, kMaxPlanterRows> speed_b{};
  for (float& speed : speed_a) speed = input.ConsumeFloatingPoint<float>();
  for (float& speed : speed_b) speed = input.ConsumeFloatingPoint<float>();
  // Bit kMaxPlanterRows or any higher one survives the shift and traps. The shift is defined only
  // while the mask type has more bits than kMaxPlanterRows.
  if ((state.planting_rows_mask(speed_a, speed_b) >> kMaxPlanterRows) != 0) __builtin_trap();
}

// Runs after each step, whichever call it made, so a broken bound stops the run at the step that
// caused it. An extent equal to kMaxPlanterRows is still valid.
void row_fuzz_check(const RowPlantingState& state) {
  if (state.active_extent < 0 || state.active_extent > kMaxPlanterRows) __builtin_trap();
  for (const SwathSectionState& section : state.sections) {
    if (section.controlled > 1 || section.planting > 1 || section.commanded > 1) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  RowPlantingState state;
  state.set_layout(row_fuzz_layout(input));
  for (SwathSectionState& section : state.sections) section.width_ft = input.ConsumeIntegral<uint8_t>();
  int64_t now_us = 1'000'000;
  while (input.remaining_bytes() > 0) {
    // Time may run backwards and below zero: a first step of -2,000,000 from 1,000,000 gives
    // -1,000,000. While bytes remain this draw uses some up, so the loop ends.
    now_us += input.ConsumeIntegralInRange<int64_t>(-2'000'000, 2'000'000);
    switch (input.ConsumeIntegralInRange(0, 4)) {
      case 0: {
        // Drawn in its own statement because C++ leaves the order of argument evaluation open, and
        // the packet in the same call also draws from the input.
        const bool demo = input.ConsumeBool();
        state.update_lnm_swath_state(now_us, row_fuzz_packet<ThreadComm::PlanterControlLnmSwathPacket>(input), demo);
        break;
      }
      case 1:
        state.update_edrive_swath_state(now_us, row_fuzz_packet<ThreadComm::PlanterControlEdriveStatusPacket>(input));
        break;
      case 2:
        row_fuzz_fix(input, state);
        break;
      case 3: {
        ThreadComm::DcSwathStatePacket packet{};
        if (state.send_swath_state(now_us, input.ConsumeIntegralInRange(-1, 4), packet)) {
          if (packet.header.type != ThreadComm::DC_PACKET_TYPE_SWATH_STATE) __builtin_trap();
          // Written as a negated range so that NaN, which fails both comparisons, traps too.
          if (!(packet.planted_fraction >= 0.0f && packet.planted_fraction <= 1.0f)) __builtin_trap();
        }
        break;
      }
      default:
        state.reset_control_state();
        break;
    }
    row_fuzz_check(state);
  }
  return 0;
}
