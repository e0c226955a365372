// What the row planting state makes of one fix's swath control: the
// commanded units with the per-row command words, the rows that should be
// driving, and the swath state packet for the data processing thread.
#include <algorithm>

#include "dataproc/control_model/row_planting_state.h"
#include "dataproc/control_model/row_planting_units.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "packets/comm_in_sv_packets.h"
#include "packets/dc_status_packets.h"

namespace {

constexpr uint16_t kWordRowOff = 0x8000;
// Equals 204.7 ft and fills the low eleven bits, so a distance can never spill into the off bit.
constexpr uint16_t kWordMaxTenths = 2047;
constexpr uint16_t kWordHydraulic = 0x07FF;
constexpr int64_t kSwathStateResendUs = 1'000'000;

// The row's command word: bit 15 set when the row is off, the low bits the
// distance to its next change in tenths of a foot, at most 2047.
uint16_t row_command_word(int state, float distance_ft, bool hydraulic) {
  // With a hydraulic drive each row gets the same word, on with the greatest distance, whatever
  // its state.
  if (hydraulic) return kWordHydraulic;
  const uint16_t off = state != 1 ? kWordRowOff : 0;
  // The added half rounds to the nearest tenth once the cast cuts the fraction: 12.36 ft becomes
  // 124.1 and then 124.
  const double tenths = static_cast<double>(distance_ft) * 10.0 + 0.5;
  // A change already passed is sent as distance 0; a negative value must not reach the unsigned
  // cast.
  if (distance_ft < 0.0f) return off;
  if (tenths < kWordMaxTenths) return static_cast<uint16_t>(off | static_cast<uint16_t>(tenths));
  return off | kWordMaxTenths;
}

// Weighs sections by width, not by number: widths of 10, 10 and 20 ft with the last one off give
// 0.5. Without liquid swath control, or with no width at all, the result is 1.
float planted_fraction(const RowPlantingState& state) {
  if (!state.layout.liquid_swath_control) return 1.0f;
  float total = 0.0f;
  float planted = 0.0f;
  const int count = sections_in_use(state.layout);
  for (int s = 0; s < count; ++s) {
    const SwathSectionState& section = state.sections[static_cast<std::size_t>(s)];
    total += section.width_ft;
    if (section.planting != 0) planted += section.width_ft;
  }
  return total > 0.0f ? planted / total : 1.0f;
}

}  // namespace

// Works in two passes: first the row mask and command words, then the section states. The record's
// entries are indexed by row when per_row_units is 1 and by swath section otherwise. A null sv
// skips the words but still updates the state.
void RowPlantingState::update_commanded_rows(const PlanterLocationRecord& record, ThreadComm::comm_in_sv_events* sv) {
  commanded_mask = 0;
  const bool per_row_units = record.per_row_units == 1;
  const int rows = rows_in_use(layout);
  for (int row = 0; row < rows; ++row) {
    // A row that belongs to no section keeps these defaults and so counts as on.
    int state = 1;
    float distance_ft = kSectionLookAheadFt;
    if (per_row_units) {
      state = record.sections[static_cast<std::size_t>(row)].plt;
    } else if (const int s = row_section(layout, row); s >= 0) {
      const SwathSectionLocation& unit = record.sections[static_cast<std::size_t>(s)];
      state = unit.plt;
      distance_ft = unit.adte;
    }
    // The word is built before a due change is applied, so it carries the present state with its
    // distance, while the mask below already holds the state after the change.
    if (sv != nullptr)
      sv->rows[static_cast<std::size_t>(row)] = row_command_word(state, distance_ft, layout.hydraulic_drive);
    // The change is due now.
    if (distance_ft <= 0.0f) state = state == 1 ? 0 : 1;
    if (state == 1) set_unit(commanded_mask, row, true);
  }
  if (sv != nullptr) sv->row_count = layout.swath_output_count;

  if (per_row_units) {
    const int count = sections_in_use(layout);
    for (int s = 0; s < count; ++s) {
      SwathSectionState& section = sections[static_cast<std::size_t>(s)];
      section.commanded = 1;
      section.look_ahead_ft = {kSectionLookAheadFt, kSectionLookAheadFt};
    }
    for (int row = 0; row < rows; ++row) {
      const int s = row_section(layout, row);
      // A section stays commanded only if none of its rows is off. This reads commanded_mask,
      // which the first loop must have finished.
      if (s >= 0 && !has_unit(commanded_mask, row)) sections[static_cast<std::size_t>(s)].commanded = 0;
    }
    return;
  }
  const int units = std::clamp(record.section_count, 0, kRowPlantingSections);
  for (int s = 0; s < units; ++s) {
    const SwathSectionLocation& unit = record.sections[static_cast<std::size_t>(s)];
    SwathSectionState& section = sections[static_cast<std::size_t>(s)];
    // With the change still ahead, the section follows the present state, unless the unit is
    // marked processed, which keeps the earlier command. Once the distance reaches 0 the opposite
    // state applies: plt 0 turns the section on.
    if (unit.adte > 0.0f) {
      if (unit.processed == 0) section.commanded = unit.plt == 1 ? 1 : 0;
    } else {
      section.commanded = unit.plt == 0 ? 1 : 0;
    }
    section.look_ahead_ft = {unit.dte, unit.adte};
  }
}

// A row counts when either of its two speeds is above 0 and its section is not off. Rows without a
// section are judged by speed alone.
uint64_t RowPlantingState::planting_rows_mask(std::span<const float, kMaxPlanterRows> speed_a,
                                              std::span<const float, kMaxPlanterRows> speed_b) const {
  uint64_t mask = 0;
  const int rows = rows_in_use(layout);
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // The negated comparisons make a NaN speed count as standing still.
    if (!(speed_a[r] > 0.0f) && !(speed_b[r] > 0.0f)) continue;
    const int s = row_section(layout, row);
    if (s >= 0 && sections[static_cast<std::size_t>(s)].planting == 0) continue;
    set_unit(mask, row, true);
  }
  return mask;
}

// A change goes out at once; an unchanged state is repeated after one second. On false, out is
// left untouched. The planted fraction is not compared, so a change in it alone waits for the next
// packet.
bool RowPlantingState::send_swath_state(int64_t time_us, int swath_mode, ThreadComm::DcSwathStatePacket& out) {
  const bool changed = swath_mode != sent_mode || active_extent != sent_extent || controlled_mask != sent_controlled ||
                       commanded_mask != sent_commanded || planting_mask != sent_planting;
  if (!changed) {
    // An earlier time would wrap the unsigned difference below into a huge number and force a
    // send.
    if (time_us < sent_time_us) return false;
    // time_us is not earlier, so the unsigned difference is exact.
    const uint64_t since = static_cast<uint64_t>(time_us) - static_cast<uint64_t>(sent_time_us);
    if (since < static_cast<uint64_t>(kSwathStateResendUs)) return false;
  }
  out = {};
  out.header = {ThreadComm::DC_PACKET_TYPE_SWATH_STATE, 0, 0};
  out.swath_mode = swath_mode;
  out.active_extent = active_extent;
  out.controlled_mask = controlled_mask;
  out.commanded_mask = commanded_mask;
  out.planting_mask = planting_mask;
  out.planted_fraction = planted_fraction(*this);
  // These copies are what the next call compares with, so a field added to the change test needs
  // its copy here as well.
  sent_mode = swath_mode;
  sent_extent = active_extent;
  sent_controlled = controlled_mask;
  sent_commanded = commanded_mask;
  sent_planting = planting_mask;
  sent_time_us = time_us;
  return true;
}
