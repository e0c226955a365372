// The unit masks and extent from the row modules' status packets, and the
// section merge that turns them into per-section planting states.
#include "dataproc/control_model/row_planting_state.h"

#include <algorithm>
#include <span>
#include <string>

#include "comm/drivers/lnm_blocks.h"
#include "comm/module_record.h"
#include "dataproc/control_model/row_planting_units.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/planter_control_edrive_status_packet.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "platform/clock.h"

namespace {

// Row status bytes of a Lintrel module's swath block.
constexpr uint8_t kRowActive = 0x01;
constexpr uint8_t kRowControlled = 0x02;
constexpr uint8_t kRowShutOff = 0x04;
// Module 1 therefore starts at row 24: its entry 6 is row 30.
constexpr int kLnmRowsPerModule = 24;
// Drive values that mean the hydraulic drive is not planting.
constexpr uint16_t kDriveStopped = 0;
constexpr uint16_t kDriveNoValue = 55555;
constexpr int kLnmDrivesPerModule = 3;
constexpr int kLnmSerialsPerModule = 2;
constexpr int kDriveSections = 6;
constexpr int kSerialDrives = 4;
// Electric drive state codes.
constexpr uint16_t kEdriveStateMask = 0x000F;
constexpr uint16_t kEdriveTurning = 8;
constexpr uint16_t kEdriveNone = 14;
constexpr uint16_t kEdriveNoSample = 15;

// The module's drive status block of drive 0, 1 or 2 and its 16-bit drive
// value (the actual motor speed): drive 0 sits in the 50 Hz block, drives 1
// and 2 in the control block.
struct LnmDriveStatus {
  uint8_t flags = 0;
  uint16_t value = 0;
};

// Expects drive 0, 1 or 2. Block and offset must be chosen together, because the offset of drive 0
// has a meaning only in the 50 Hz block.
LnmDriveStatus lnm_drive_status(const ThreadComm::PlanterControlLnmSwathPacket& packet, int drive) {
  const ModuleRecord block = drive == 0 ? ModuleRecord(std::span<const uint8_t>(packet.hz50))
                                        : ModuleRecord(std::span<const uint8_t>(packet.control));
  std::size_t at = Comm::lnm_hz50::kDrive;
  if (drive == 1) at = Comm::lnm_control::kDrive1;
  if (drive == 2) at = Comm::lnm_control::kDrive2;
  return {block.byte(at + Comm::lnm_drive::kFlags), block.word16(at + Comm::lnm_drive::kActualMotorSpeed)};
}

// One packet covers one module, so bits are set row by row and those of the other module stay as
// they are.
void apply_lnm_rows(RowPlantingState& state, const ThreadComm::PlanterControlLnmSwathPacket& packet) {
  const int module = packet.module_index;
  // Pulls the extent back below 24 before this module's rows are looked at. If none of them is in
  // use, it stays there and module 0's next packet can set it again; an active row 30 raises it to
  // 31.
  if (module == 1) state.active_extent = std::min(state.active_extent, kLnmRowsPerModule - 1);
  const int rows = rows_in_use(state.layout);
  for (int i = 0; i < kLnmRowsPerModule; ++i) {
    const int row = module * kLnmRowsPerModule + i;
    if (row >= rows) break;
    const uint8_t status = packet.swath[i];
    const bool controlled = (status & kRowControlled) != 0;
    set_unit(state.controlled_mask, row, controlled);
    // The shut-off bit counts only for a controlled row: status 0x06 is not planting, while 0x04
    // still counts as planting.
    set_unit(state.planting_mask, row, !controlled || (status & kRowShutOff) == 0);
    // A row neither active nor controlled has its mask bits set above but does not move the
    // extent.
    if ((status & (kRowActive | kRowControlled)) == 0) continue;
    // Rows come in rising order, so the last active one decides. An extent of 24 or more is left
    // to module 1.
    if (module == 0 && state.active_extent < kLnmRowsPerModule) state.active_extent = row + 1;
    if (module == 1) state.active_extent = row + 1;
  }
}

// Does for hydraulic drives what apply_lnm_rows does for rows, but the mask bits here stand for
// the drive units that number_drive_units handed out.
void apply_lnm_units(RowPlantingState& state, const ThreadComm::PlanterControlLnmSwathPacket& packet, bool demo) {
  const RowPlantingLayout& layout = state.layout;
  const int units = layout.unit_count;
  if (units <= 0) return;
  const int module = packet.module_index;
  if (module == 1) state.active_extent = std::min(state.active_extent, std::max(layout.module0_units, 0));
  int highest_active = -1;
  for (int drive = 0; drive < kLnmDrivesPerModule; ++drive) {
    const int section = module * kLnmDrivesPerModule + drive;
    if (section >= kDriveSections) break;
    const int unit = layout.section_unit[static_cast<std::size_t>(section)];
    // Sections that are not seeding drives were given no number in the layout and have no bit to
    // set.
    if (!is_unit(unit)) continue;
    const LnmDriveStatus status = lnm_drive_status(packet, drive);
    // In demo mode numbered units count as controlled and active without the module's flags, while
    // planting still follows the drive value.
    const bool demo_unit = demo && unit < units;
    set_unit(state.controlled_mask, unit, (status.flags & Comm::lnm_drive::kPresent) != 0 || demo_unit);
    set_unit(state.planting_mask, unit, status.value != kDriveStopped && status.value != kDriveNoValue);
    // Wider than the controlled test: a drive that is found but not present still extends the
    // extent.
    const bool active = (status.flags & (Comm::lnm_drive::kFound | Comm::lnm_drive::kPresent)) != 0 || demo_unit;
    if (active) highest_active = std::max(highest_active, unit);
  }
  const uint8_t serial_status = packet.control[Comm::lnm_control::kStatus];
  for (int k = 0; k < kLnmSerialsPerModule; ++k) {
    const int serial = module * kLnmSerialsPerModule + k;
    if (serial >= kSerialDrives) break;
    const int unit = layout.serial_unit[static_cast<std::size_t>(serial)];
    if (!is_unit(unit)) continue;
    const bool controlled = ((serial_status >> k) & 1) != 0 || (demo && unit < units);
    set_unit(state.controlled_mask, unit, controlled);
    // No drive value is read for a serial drive, so its planting bit repeats what was last
    // commanded.
    set_unit(state.planting_mask, unit, has_unit(state.commanded_mask, unit));
    if (controlled) highest_active = std::max(highest_active, unit);
  }
  if (highest_active < 0) return;
  // Module 0 may set the extent only while it lies within its own units. With 3 units on module 0
  // and an extent of 5 from module 1, its packet leaves the 5 alone.
  if ((module == 0 && layout.module0_units >= state.active_extent) || module == 1) {
    state.active_extent = highest_active + 1;
  }
}

// Only the low four bits hold the code; the rest of the state word is masked off before comparing.
bool edrive_present(const ThreadComm::PlanterControlEdriveEntry& entry) {
  const uint16_t code = entry.state & kEdriveStateMask;
  return code != kEdriveNone && code != kEdriveNoSample;
}

// Either sign is enough: the turning code, or a measured speed other than 0 under a different
// code.
bool edrive_turning(const ThreadComm::PlanterControlEdriveEntry& entry) {
  return (entry.state & kEdriveStateMask) == kEdriveTurning || entry.actual_rps_x100 != 0;
}

}  // namespace

// The seeds must follow each layout change, since they keep their own row count.
void RowPlantingState::set_layout(const RowPlantingLayout& new_layout) {
  layout = new_layout;
  seeds.set_row_count(rows_in_use(layout));
}

// Commanded and planting start with all bits set, so rows count as planting until a status packet
// says otherwise. The sent copies are not reset, which lets send_swath_state notice the
// difference.
void RowPlantingState::reset_control_state() {
  controlled_mask = 0;
  commanded_mask = kAllUnits;
  planting_mask = kAllUnits;
  active_extent = 0;
  // The widths belong to the configuration and stay.
  for (SwathSectionState& section : sections) section = SwathSectionState{.width_ft = section.width_ft};
}

void RowPlantingState::update_lnm_swath_state(int64_t time_us, const ThreadComm::PlanterControlLnmSwathPacket& packet,
                                              bool demo) {
  // Electric planters get their masks from update_edrive_swath_state; returning before the merge
  // keeps these packets from touching the sections.
  if (layout.electric_drives) return;
  if (layout.hydraulic_drive) {
    apply_lnm_units(*this, packet, demo);
  } else if ((packet.flags & ThreadComm::kLnmSwathAlways) != 0) {
    apply_lnm_rows(*this, packet);
  }
  // Also runs when the packet changed no mask, in which case the sections are merged again from
  // the masks already held.
  merge_sections(time_us);
}

void RowPlantingState::update_edrive_swath_state(int64_t time_us,
                                                 const ThreadComm::PlanterControlEdriveStatusPacket& status) {
  if (!layout.electric_drives) return;
  // The status covers the whole planter, so the mask can be rebuilt from nothing, unlike the
  // module packets, which each bring only a part.
  controlled_mask = 0;
  active_extent = std::clamp(layout.configured_rows, 0, kMaxPlanterRows);
  const int rows = rows_in_use(layout);
  for (int row = 0; row < rows; ++row) {
    const ThreadComm::PlanterControlEdriveEntry& tank_a = status.entries[row][0];
    const ThreadComm::PlanterControlEdriveEntry& tank_b = status.entries[row][1];
    const bool present_a = edrive_present(tank_a);
    const bool present_b = edrive_present(tank_b);
    if (!present_a && !present_b) {
      // With neither tank's drive present the row is marked planting but not controlled, so it
      // cannot switch its section off in the merge.
      set_unit(planting_mask, row, true);
      continue;
    }
    set_unit(controlled_mask, row, true);
    // One turning tank is enough for the row to plant; a tank whose drive is absent is not asked.
    set_unit(planting_mask, row, (present_a && edrive_turning(tank_a)) || (present_b && edrive_turning(tank_b)));
  }
  merge_sections(time_us);
}

// A section is off as soon as one controlled row in it is not planting: with rows 0 to 3 in
// section 0 and only row 2 shut off, the whole section reads 0. A section without controlled rows
// reads as planting.
void RowPlantingState::merge_sections(int64_t time_us) {
  // Built aside from the stored states so that the loop below can still compare new with old.
  std::array<uint8_t, kRowPlantingSections> planting;
  planting.fill(1);
  for (SwathSectionState& section : sections) section.controlled = 0;
  const int rows = rows_in_use(layout);
  for (int row = 0; row < rows; ++row) {
    const int s = row_section(layout, row);
    if (s < 0 || !has_unit(controlled_mask, row)) continue;
    sections[static_cast<std::size_t>(s)].controlled = 1;
    if (!has_unit(planting_mask, row)) planting[static_cast<std::size_t>(s)] = 0;
  }
  for (std::size_t s = 0; s < sections.size(); ++s) {
    // The change time moves only when the state flips, so repeated packets with the same state
    // keep the time of the real change.
    if (sections[s].planting == planting[s]) continue;
    sections[s].planting = planting[s];
    sections[s].change_time_us = time_us;
  }
  // Both options must be on, since the text is built anew with each merge. Each section prints two
  // digits, controlled and then planting, so 10 is a controlled section that is off.
  if (opt::d_mapping != 0 && opt::d_dump != 0) {
    std::string text;
    for (const SwathSectionState& section : sections) {
      text += std::to_string(section.controlled) + std::to_string(section.planting) + " ";
    }
    debug_printf(DLOG_TS "Swath:  %s\n", get_current_time_us(), text.c_str());
  }
}
