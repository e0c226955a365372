// The switch, kDose section and calibration enables, the seeding row each
// non-seeding row follows, and swath events on the rate records.
#include "dataproc/rate_control/drive_enables.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/control_ports/rate_records.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/prescription_lookahead.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using SwathSettings = veltrin::config::PlanterConfig_SwathControl;
using KdoseProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr int kEnableDriveSections = 6;
// A set bit means off: a drive is disabled when its bit is present in the switch byte, and a byte
// of 0 leaves everything on.
constexpr uint8_t kSwitchLeft = 0x40;
constexpr uint8_t kSwitchMiddle = 0x10;
constexpr uint8_t kSwitchRight = 0x04;
// Ored into a serial step, so the step's other bits survive while the drive is off.
constexpr uint16_t kSerialStepOff = 0x80;

// The cap keeps section indexes inside the fixed arrays of kEnableDriveSections entries, however
// long the configured list is.
int first_sections(const PlanterConfig& config) {
  return std::min(veltrin::config::active_drive_sections(config).size(), kEnableDriveSections);
}

int first_serials(const PlanterConfig& config) {
  return std::min(veltrin::config::active_serial_drives(config).size(), kEnableSerials);
}

int section_state(const PlanterConfig& config, int section) {
  return veltrin::config::active_drive_sections(config).Get(section).state();
}

bool serial_enabled(const PlanterConfig& config, int serial) {
  return veltrin::config::active_serial_drives(config).Get(serial).state() == SerialDrive::VR_SERIAL_STATE_ENABLED;
}

int64_t planter_rows(const PlanterConfig& config) { return static_cast<int64_t>(config.planter().num_rows()); }

bool sidedress(const PlanterConfig& config) {
  return config.variable_rate().config_mode() == veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

// The switch a drive at position n (in list order) follows, or 0 for none.
uint8_t switch_of_position(int position, int drives) {
  // Two drives take the left and right switches, three take left, middle and right. A drive from
  // position 3 on gets no bit, so no switch can turn it off.
  switch (position) {
    case 0:
      return kSwitchLeft;
    case 1:
      return drives == 2 ? kSwitchRight : kSwitchMiddle;
    case 2:
      return kSwitchRight;
    default:
      return 0;
  }
}

// The section's distance to its next change as an event distance: 0 when
// the change is due, at most 1,000,000.
uint32_t section_event_distance(const SwathSectionLocation& section) {
  return section.adte < 0.0f ? 0 : event_distance_ft_x100(section.adte);
}

bool section_on(const SwathSectionLocation& section) { return section.plt == 1; }

// An off section stops the record now and restarts it at the change with the
// rate kept; an on section runs it now and stops it at the change.
void apply_swath_event(ThreadComm::MotorDriveRecord& record, const SwathSectionLocation& section) {
  const uint32_t distance = section_event_distance(section);
  const bool on = section_on(section);
  // On equal distances the swath change counts as nearer and replaces the change already planned
  // in the record.
  const bool nearer = distance <= record.distance_ft_x100;
  // An on section whose change lies beyond the planned one leaves the record alone. One tank with
  // a rate is enough to qualify, and then all tanks of the record are changed.
  const bool qualifies = std::any_of(record.tanks.begin(), record.tanks.end(),
                                     [&](const auto& tank) { return tank.rate > 0.0 && (!on || nearer); });
  if (!qualifies) return;
  for (ThreadComm::SrmTankCommand& tank : record.tanks) {
    // The current command must be copied to next_command before it is cleared below, or an off
    // section would have nothing to restart with.
    if (nearer) {
      tank.next_rate = tank.rate;
      tank.next_command = tank.command;
    }
    if (on) {
      tank.next_command = 0;
    } else {
      tank.command = 0;
    }
  }
  // An off section sets its distance even when it is the farther one. With a change planned at 500
  // and the section coming on at 800, the tanks stop now, the planned next rate and command stay,
  // and they take effect at 800.
  record.distance_ft_x100 = distance;
}

// Follows the same cases as the tank version, but stops the drive through the off bit of the step
// instead of a zero command. The step is saved to next_step before the bit is set, so the restart
// does not inherit it.
void apply_serial_swath_event(SerialRateRecord& record, const SwathSectionLocation& section) {
  if (!(record.rate > 0.0)) return;
  const uint32_t distance = section_event_distance(section);
  const bool nearer = distance <= record.distance_ft_x100;
  if (!section_on(section)) {
    if (nearer) {
      record.next_rate = record.rate;
      record.next_step = record.step;
    }
    record.step |= kSerialStepOff;
    record.distance_ft_x100 = distance;
  } else if (nearer) {
    record.next_step |= kSerialStepOff;
    record.distance_ft_x100 = distance;
  }
}

}  // namespace

// Gives each non-seeding row the active seeding row with the smallest difference in row_y_offset.
// Rows that seed, and non-seeding rows for which no candidate exists, keep the value from
// own_rows().
void DriveEnables::configure(const PlanterConfig& config) {
  nearest_seeding_row_ = own_rows();
  const auto& planter = config.planter();
  const auto& non_seeding = config.insecticide().non_seeding_row_enabled();
  // Limited by the shortest of the lists, so every index used below exists in all of them.
  const int64_t rows = std::min<int64_t>({planter_rows(config), planter.row_y_offset_size(), planter.row_active_size(),
                                          non_seeding.size(), kEnableRecords});
  const auto candidate = [&](int64_t k) { return planter.row_active(static_cast<int>(k)) && !non_seeding.Get(k); };
  for (int j = 0; j < rows; ++j) {
    if (!non_seeding.Get(j)) continue;
    const float own_offset = planter.row_y_offset(j);
    int best = -1;
    for (int k = 0; k < rows; ++k) {
      if (!candidate(k)) continue;
      if (best < 0) {
        best = k;
        continue;
      }
      // With offsets -45, -15, 15 and 45 and row 1 not seeding, rows 0 and 2 are both 30 away; row
      // 2 wins because 15 is nearer to 0 than 45. If that ties as well, the lower row stays, since
      // both comparisons are strict.
      const float gap = std::fabs(planter.row_y_offset(k) - own_offset);
      const float best_gap = std::fabs(planter.row_y_offset(best) - own_offset);
      // On equal distance the row nearer the centre line.
      if (gap < best_gap ||
          (gap == best_gap && std::fabs(planter.row_y_offset(k)) < std::fabs(planter.row_y_offset(best)))) {
        best = k;
      }
    }
    if (best >= 0) nearest_seeding_row_[static_cast<std::size_t>(j)] = best;
  }
}

// Rebuilds all switch enables from the switch byte: the first kEnableRecords entries belong to
// rows, the ones after them to serial drives. No earlier state is carried over, so the same byte
// and configuration give the same result.
void DriveEnables::apply_switches(const PlanterConfig& config, uint8_t switch_byte) {
  // Serial entries are only ever cleared below, so they have to start at 1; in the one-drive case
  // they all stay on.
  std::fill(switch_enables_.begin() + kEnableRecords, switch_enables_.end(), uint8_t{1});
  const int sections = first_sections(config);
  const int serials = first_serials(config);
  int drives = 0;
  // Sections in any state but disabled are counted here, while further down just the seeding ones
  // take a switch position. The total decides whether the second position gets the middle or the
  // right switch.
  for (int j = 0; j < sections; ++j) drives += section_state(config, j) != DriveSection::VR_DRIVE_STATE_DISABLED;
  for (int s = 0; s < serials; ++s) drives += serial_enabled(config, s);

  const int drive_system = config.planter().drive_system();
  const bool one_electric_drive =
      drives == 1 && (drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR ||
                      drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
                      drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM);
  if (one_electric_drive) {
    // The three switches split the rows in thirds.
    const int64_t third = (planter_rows(config) + 1) / 3;
    // With 16 rows a third is 5: rows 0 to 4 follow the left switch, rows 5 to 10 the middle one
    // and rows 11 and up the right one. Entries past the last row also follow the right switch.
    for (int i = 0; i < kEnableRecords; ++i) {
      const uint8_t bit = i < third ? kSwitchLeft : (i < planter_rows(config) - third ? kSwitchMiddle : kSwitchRight);
      switch_enables_[static_cast<std::size_t>(i)] = (switch_byte & bit) != 0 ? 0 : 1;
    }
  } else {
    std::array<bool, kEnableDriveSections> section_off{};
    // The position runs on from the sections into the serial drives, so two seeding sections and
    // one enabled serial drive take left, middle and right in that order. Skipped drives use up no
    // position.
    int position = 0;
    for (int j = 0; j < sections; ++j) {
      if (section_state(config, j) != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
      section_off[static_cast<std::size_t>(j)] = (switch_byte & switch_of_position(position++, drives)) != 0;
    }
    for (int s = 0; s < serials; ++s) {
      if (!serial_enabled(config, s)) continue;
      if ((switch_byte & switch_of_position(position++, drives)) != 0) {
        switch_enables_[static_cast<std::size_t>(kEnableRecords + s)] = 0;
      }
    }
    for (int i = 0; i < kEnableRecords; ++i) {
      const int drive = veltrin::config::row_drive_section(config, i);
      // A row with no drive section, or one past the handled sections, stays switched on.
      const bool off = drive >= 0 && drive < kEnableDriveSections && section_off[static_cast<std::size_t>(drive)];
      switch_enables_[static_cast<std::size_t>(i)] = off ? 0 : 1;
    }
  }
  // Has to come last, because it counts rows by the switch enables just written.
  apply_kdose_section_enables(config);
}

void DriveEnables::apply_kdose_section_enables(const PlanterConfig& config) {
  const auto& products = config.fertility().product();
  const auto& drive_of_row = config.variable_rate().row_section();
  for (int k = 0; k < kEnableKdoseProducts; ++k) {
    auto& enables = kdose_section_enables_[static_cast<std::size_t>(k)];
    // Cleared first, so a disabled or absent product and the sections past the product's count end
    // up off.
    enables.fill(0);
    if (k >= products.size() || !products.Get(k).enabled()) continue;
    const KdoseProduct& product = products.Get(k);
    const int64_t section_count = std::min<int64_t>(product.section_count(), kEnableRecords);
    // Per section: the rows counted and those whose drive is switched on.
    std::array<int, kEnableRecords> counted{};
    std::array<int, kEnableRecords> on{};
    const int64_t rows = std::min<int64_t>({planter_rows(config), kEnableRecords, product.row_section_size()});
    for (int r = 0; r < rows; ++r) {
      const int section = product.row_section(r);
      // Rows with no valid section or no drive entry are left out of both counts, so they neither
      // hold a section off nor keep it on.
      if (section < 0 || section >= section_count || r >= drive_of_row.size()) continue;
      const int position = drive_of_row.Get(r);
      if (position < 0 || position >= kEnablePositions) continue;
      ++counted[static_cast<std::size_t>(section)];
      on[static_cast<std::size_t>(section)] += switch_enables_[static_cast<std::size_t>(position)] == 1;
    }
    for (int j = 0; j < section_count; ++j) {
      const int total = counted[static_cast<std::size_t>(j)];
      const int rows_on = on[static_cast<std::size_t>(j)];
      bool enabled = false;
      // A section for which no row was counted has no switch to follow and is left on.
      if (total == 0) {
        enabled = true;
      } else if (product.coverage_pattern() == KdoseProduct::COVERAGE_PATTERN_UNDER_APPLY) {
        enabled = rows_on == total;
      } else if (product.coverage_pattern() == KdoseProduct::COVERAGE_PATTERN_OVER_APPLY) {
        enabled = rows_on >= 1;
      } else if (product.coverage_pattern() == KdoseProduct::COVERAGE_PATTERN_SPLIT_50_50) {
        // Integer division rounds the half down: of 5 counted rows, 2 switched on are enough. With
        // 2 of 4 rows on, under-apply turns the section off, while over-apply and the split keep
        // it on. A pattern other than these three leaves it off.
        enabled = rows_on >= total / 2;
      }
      enables[static_cast<std::size_t>(j)] = enabled ? 1 : 0;
    }
  }
}

// Replaces the whole row part and serial part with the given bytes as they are, without looking at
// the configuration; the fixed span sizes make a length check unnecessary.
void DriveEnables::set_calibration_row_table(std::span<const uint8_t, 54> rows, std::span<const uint8_t, 4> serials) {
  std::copy(rows.begin(), rows.end(), calibration_row_enables_.begin());
  std::copy(serials.begin(), serials.end(), calibration_row_enables_.begin() + kEnableRecords);
}

void DriveEnables::set_calibration_rows(const PlanterConfig& config, int row_drive_mode, std::span<const uint8_t> bytes,
                                        int32_t per_row) {
  // For a sidedress planter or any other control style the call returns early and the calibration
  // enables keep their earlier values.
  const int style = config.swath_control().control_style();
  if (sidedress(config) ||
      (style != SwathSettings::CONTROL_HYDRAULIC_DRIVE && style != SwathSettings::CONTROL_KROTOR)) {
    return;
  }
  // Only bytes the packet carries are read: in per-row form only the rows
  // below its count.
  const auto byte_at = [&](int64_t index, int64_t limit) -> uint8_t {
    // A byte that is out of range or was not sent reads as 0, so a short packet turns the drives
    // it does not cover off.
    return index >= 0 && index < limit && index < static_cast<int64_t>(bytes.size())
               ? bytes[static_cast<std::size_t>(index)]
               : 0;
  };
  // In this mode the table is indexed by row. A nonzero per_row is also the number of row bytes,
  // so with 8 the rows from 8 on get 0; otherwise each row takes the byte of its swath section,
  // and a row without one gets 0. The serial entries are not touched.
  if (row_drive_mode == 1) {
    const auto& row_sections = config.swath_control().row_swath_section();
    for (int i = 0; i < kEnableRecords; ++i) {
      uint8_t enable = 0;
      if (per_row != 0) {
        enable = byte_at(i, per_row);
      } else if (i < row_sections.size()) {
        enable = byte_at(row_sections.Get(i), kEnableRecords);
      }
      calibration_row_enables_[static_cast<std::size_t>(i)] = enable;
    }
    return;
  }
  // In the other modes the bytes are packed, one for each seeding section and then one for each
  // enabled serial drive. With sections 0 and 2 seeding and one serial drive, bytes 0, 1 and 2 go
  // to section 0, section 2 and the serial drive. Here the table's first entries stand for drive
  // sections, not rows.
  int64_t next = 0;
  const auto take = [&]() { return byte_at(next++, kEnableRecords); };
  const int sections = first_sections(config);
  for (int j = 0; j < kEnableDriveSections; ++j) {
    const bool seeding = j < sections && section_state(config, j) == DriveSection::VR_DRIVE_STATE_SEEDING;
    // A section that does not seed is set to 1 and must not call take(), or every later drive
    // would read its neighbour's byte.
    calibration_row_enables_[static_cast<std::size_t>(j)] = seeding ? take() : 1;
  }
  const int serials = first_serials(config);
  for (int s = 0; s < kEnableSerials; ++s) {
    calibration_row_enables_[static_cast<std::size_t>(kEnableRecords + s)] =
        s < serials && serial_enabled(config, s) ? take() : 1;
  }
}

void DriveEnables::apply_row_swath_events(const PlanterConfig& config, const PlanterLocationRecord& fix,
                                          RateRecords& records) const {
  const auto& row_sections = config.swath_control().row_swath_section();
  const int sections = std::min(veltrin::config::active_drive_sections(config).size(), kEnableDriveSections);
  // The count comes with the location record, so it is clamped to the size of the sections array
  // before it bounds an index.
  const int swath_sections = std::clamp(fix.section_count, 0, kPlanterLocationSections);
  // Rows beyond the records or the swath section list get no event and keep their planned change.
  const int count = std::min({records.record_count, kEnableRecords, row_sections.size()});
  for (int i = 0; i < count; ++i) {
    const int drive = veltrin::config::row_drive_section(config, i);
    const int section = row_sections.Get(i);
    if (drive < 0 || drive >= sections || section_state(config, drive) == DriveSection::VR_DRIVE_STATE_DISABLED) {
      continue;
    }
    if (section < 0 || section >= swath_sections) continue;
    apply_swath_event(records.drives[static_cast<std::size_t>(i)], fix.sections[static_cast<std::size_t>(section)]);
  }
}

// Hands out the swath sections in order instead of looking them up per row: each record with a
// seeding drive takes the next one, and the enabled serial drives carry on from there. It stops
// when the sections run out.
void DriveEnables::apply_section_swath_events(const PlanterConfig& config, const PlanterLocationRecord& fix,
                                              RateRecords& records) const {
  const int sections = veltrin::config::active_drive_sections(config).size();
  const int swath_sections = std::clamp(fix.section_count, 0, kPlanterLocationSections);
  const int count = std::min(records.record_count, kEnableRecords);
  int s = 0;
  for (int j = 0; j < count && s < swath_sections; ++j) {
    const int drive = veltrin::config::row_drive_section(config, j);
    if (drive < 0 || drive >= sections || section_state(config, drive) != DriveSection::VR_DRIVE_STATE_SEEDING) {
      continue;
    }
    // The section is used up even if apply_swath_event() leaves the record unchanged, which keeps
    // the later drives matched to their own sections.
    apply_swath_event(records.drives[static_cast<std::size_t>(j)], fix.sections[static_cast<std::size_t>(s++)]);
  }
  const int serials = std::min({first_serials(config), records.serial_count, kEnableSerials});
  for (int k = 0; k < serials && s < swath_sections; ++k) {
    if (!serial_enabled(config, k)) continue;
    apply_serial_swath_event(records.serials[static_cast<std::size_t>(k)], fix.sections[static_cast<std::size_t>(s++)]);
  }
}

// A position outside the table reads as 0, that is, switched off; the two enable getters below do
// the same.
uint8_t DriveEnables::switch_enable(int position) const {
  return position >= 0 && position < kEnablePositions ? switch_enables_[static_cast<std::size_t>(position)] : 0;
}

uint8_t DriveEnables::kdose_section_enable(int product, int section) const {
  if (product < 0 || product >= kEnableKdoseProducts || section < 0 || section >= kEnableRecords) return 0;
  return kdose_section_enables_[static_cast<std::size_t>(product)][static_cast<std::size_t>(section)];
}

uint8_t DriveEnables::calibration_row_enable(int position) const {
  return position >= 0 && position < kEnablePositions ? calibration_row_enables_[static_cast<std::size_t>(position)]
                                                      : 0;
}

// A row outside the table is returned unchanged, so it follows itself.
int DriveEnables::nearest_seeding_row(int row) const {
  return row >= 0 && row < kEnableRecords ? nearest_seeding_row_[static_cast<std::size_t>(row)] : row;
}
