/*
 * Writes the state of the planter's drives, and what lies ahead of them, into a SystemLocationData
 * message. add_drive_records appends the drive records, and add_look_ahead then goes through those
 * same records to add upcoming values, so it has to be called second. Rates and populations are
 * stored as scaled, rounded integers. Many fields are left unset when there is no positive value
 * or no event distance to tell.
 */
#include "dataproc/planter_location/location_control_state.h"

#include <algorithm>
#include <array>

#include "FieldMapData.pb.h"
#include "dataproc/planter_location/row_new_seeds.h"
#include "util/entry_at.h"
#include "util/rounding.h"

using veltrin::protobuf::SystemLocationData;
using veltrin::protobuf::SystemLocationData_VRDriveData;

namespace {

constexpr int kSectionDrives = 6;
constexpr int kSerialDrives = 4;
constexpr int kKDoseProducts = 2;
constexpr int kKDoseSections = 54;
constexpr int kInsecticideSections = 4;
// Distances from this value up mean that no event is ahead, and the field is left unset. In
// hundredths it equals 10000 units.
constexpr uint32_t kNoDistance = 1'000'000;

// The minimum is taken on the unsigned sizes before narrowing, so even a huge size can't turn
// negative. Nine sections with a limit of 6 give 6.
int limit(std::size_t size, int most) { return static_cast<int>(std::min<std::size_t>(size, static_cast<std::size_t>(most))); }

struct SampledRow {
  int row;
  bool tank_b;
};

// A row outside the table or an inactive tank gets no record. The tank index is written only for
// tank B; add_drive_look_ahead relies on this and treats anything but 1 as tank A.
void add_row_drive(const LocationControlInput& in, SampledRow sample, SystemLocationData& out) {
  if (sample.row < 0 || sample.row >= kMaxPlanterRows) return;
  const RowDriveState state = entry_at(in.rows, sample.row);
  if (!(sample.tank_b ? state.active_b : state.active_a)) return;
  SystemLocationData_VRDriveData* drive = out.add_vr_drive();
  drive->set_drive_index(sample.row);
  if (sample.tank_b) drive->set_tank_index(1);
}

void add_row_drives(const LocationControlInput& in, SystemLocationData& out) {
  const int n = std::clamp(in.num_rows, 0, kMaxPlanterRows);
  const bool two_tanks = in.kind == DriveKind::kTwoTankRowDrives;
  // Only a few rows get a drive record, taken from both ends and the middle of the planter. With
  // 16 rows, two tanks give rows 0, 8 and 15 twice each, once per tank, and a single tank gives
  // rows 0, 1, 7, 8, 14 and 15.
  std::array<SampledRow, 6> samples{};
  if (two_tanks) {
    samples = {{{0, false}, {0, true}, {n / 2, false}, {n / 2, true}, {n - 1, false}, {n - 1, true}}};
  } else {
    samples = {{{0, false}, {1, false}, {n / 2 - 1, false}, {n / 2, false}, {n - 2, false}, {n - 1, false}}};
  }
  for (const SampledRow& sample : samples) {
    // Narrow planters push some samples out of range. With one row, sample 1 is dropped here and
    // sample -1 is dropped by add_row_drive.
    if (sample.row < n) add_row_drive(in, sample, out);
  }
  auto* control = out.mutable_control_status();
  // Unlike the sampled records, the populations cover every row, active or not, so that a value's
  // position in the list is its row number. A population of 32000 is stored as 3200.
  for (int row = 0; row < n; ++row) {
    const RowDriveState state = entry_at(in.rows, row);
    control->add_commanded_population_d10(round_to_u32(state.commanded_population_a / 10.0));
    if (two_tanks) control->add_ksort_tankb_commanded_population_d10(round_to_u32(state.commanded_population_b / 10.0));
  }
}

void add_section_drives(const LocationControlInput& in, SystemLocationData& out) {
  for (int index = 0; index < limit(in.sections.size(), kSectionDrives); ++index) {
    const SectionDriveState& section = in.sections[static_cast<std::size_t>(index)];
    // Skipped sections leave no gap in the record list, so a record is identified by its
    // drive_index and not by its position.
    if (!section.active) continue;
    SystemLocationData_VRDriveData* drive = out.add_vr_drive();
    drive->set_drive_index(index);
    // A liquid or granular section reports its commanded rate even at zero, with 12.34 stored as
    // 123, while a seed section reports its population only when positive.
    if (section.liquid_or_granular) {
      drive->set_commanded_liquid_rate_x10(round_to_u32(section.commanded_rate * 10.0));
      if (section.next_rate > 0.0) drive->set_next_liquid_rate_x10(round_to_u32(section.next_rate * 10.0));
    } else if (section.commanded_population > 0.0) {
      drive->set_commanded_population(round_to_u32(section.commanded_population));
    }
  }
  for (int index = 0; index < limit(in.serial_drives.size(), kSerialDrives); ++index) {
    const SerialDriveState& serial = in.serial_drives[static_cast<std::size_t>(index)];
    if (!serial.active) continue;
    // Serial drives go into a list of their own with their own numbering, so index 0 here and
    // index 0 above are different drives.
    SystemLocationData_VRDriveData* drive = out.add_vr_serial_drive();
    drive->set_drive_index(index);
    if (serial.commanded_population > 0.0) drive->set_commanded_population(round_to_u32(serial.commanded_population));
  }
}

void set_distance(uint32_t distance_x100, SystemLocationData_VRDriveData& drive) {
  if (distance_x100 < kNoDistance) drive.set_distance_to_event_x100(distance_x100);
}

void add_drive_look_ahead(const LocationControlInput& in, SystemLocationData& out) {
  const bool row_drives = in.kind != DriveKind::kSectionDrives;
  // Works on the records already in the message, so drives that were left out as inactive get no
  // look-ahead either.
  for (SystemLocationData_VRDriveData& drive : *out.mutable_vr_drive()) {
    const int index = drive.drive_index();
    // drive_index serves as an index into the look-ahead tables, so records beyond the rows they
    // cover stay as they are.
    if (index < 0 || index >= kMaxPlanterRows || index >= in.look_ahead_rows) continue;
    // Section drive records carry no tank index, which reads as 0, and so use the first table.
    const DriveLookAhead ahead = entry_at(drive.tank_index() == 1 ? in.look_ahead_b : in.look_ahead_a, index);
    // Row drives get the next population in hundreds, 32000 becoming 320, while section drives get
    // current and next states, with 0 left unset.
    if (row_drives) {
      if (ahead.next_population > 0.0) drive.set_next_population_d100(round_to_u32(ahead.next_population / 100.0));
    } else {
      if (ahead.current_state != 0) drive.set_current_state(ahead.current_state);
      if (ahead.next_state != 0) drive.set_next_state(ahead.next_state);
    }
    set_distance(ahead.distance_x100, drive);
  }
  for (SystemLocationData_VRDriveData& drive : *out.mutable_vr_serial_drive()) {
    const int index = drive.drive_index();
    if (index < 0 || index >= kSerialDrives || index >= limit(in.serial_look_ahead.size(), kSerialDrives)) continue;
    const SerialLookAhead& ahead = in.serial_look_ahead[static_cast<std::size_t>(index)];
    // The states are tested for being positive before the cast, as a negative one would become a
    // huge unsigned number.
    if (ahead.current_state > 0) drive.set_current_state(static_cast<uint32_t>(ahead.current_state));
    if (ahead.next_state > 0) drive.set_next_state(static_cast<uint32_t>(ahead.next_state));
    set_distance(ahead.distance_x100, drive);
  }
}

void add_kdose_look_ahead(const LocationControlInput& in, SystemLocationData& out) {
  for (int p = 0; p < limit(in.kdose_products.size(), kKDoseProducts); ++p) {
    const KDoseProductLookAhead& product = in.kdose_products[static_cast<std::size_t>(p)];
    // A product with mode 0 is skipped, but positions must still match product numbers. If only
    // product 1 is in use, the padding below first adds an empty entry for product 0.
    if (product.variable_rate_mode == 0) continue;
    while (out.kdose_product_size() <= p) out.add_kdose_product();
    auto* element_p = out.mutable_kdose_product(p);
    element_p->set_variable_rate_mode(product.variable_rate_mode);
    for (int s = 0; s < limit(product.sections.size(), kKDoseSections); ++s) {
      const KDoseSectionLookAhead& section = product.sections[static_cast<std::size_t>(s)];
      while (element_p->section_size() <= s) element_p->add_section();
      auto* element_s = element_p->mutable_section(s);
      // A section's entry exists even when none of its values is set, which keeps its position
      // equal to the section number. A rate of 1.5 is stored as 150.
      if (section.current_rate > 0.0) element_s->set_current_rate_x100(round_to_u32(section.current_rate * 100.0));
      if (section.next_rate > 0.0) element_s->set_next_rate_x100(round_to_u32(section.next_rate * 100.0));
      if (section.distance_x100 < kNoDistance) element_s->set_distance_to_event_x100(section.distance_x100);
    }
  }
}

void add_insecticide_look_ahead(const LocationControlInput& in, SystemLocationData& out) {
  if (!in.insecticide_configured) return;
  for (int i = 0; i < limit(in.insecticide_section_rows.size(), kInsecticideSections); ++i) {
    // One row stands for the whole section: its rate is reported as the section's rate.
    const int row = in.insecticide_section_rows[static_cast<std::size_t>(i)];
    // Without a usable row nothing is written for the section. It shows up as an empty entry if a
    // later section has a row, and otherwise the list just ends sooner.
    if (row < 0 || row >= in.look_ahead_rows) continue;
    auto* insecticide = out.mutable_insecticide();
    while (insecticide->section_size() <= i) insecticide->add_section();
    // Written even when the rate is zero, unlike the kDose rates. A rate of 1.25 is stored as 125.
    insecticide->mutable_section(i)->set_current_pounds_per_acre_x100(
        round_to_u32(entry_at(in.row_insecticide_rate, row) * 100.0));
  }
}

}  // namespace

void add_drive_records(const LocationControlInput& in, SystemLocationData& out) {
  // Both remaining kinds of drive, with one tank or two, take the row path, which tells them apart
  // itself.
  if (in.kind == DriveKind::kSectionDrives) {
    add_section_drives(in, out);
  } else {
    add_row_drives(in, out);
  }
}

void add_look_ahead(const LocationControlInput& in, SystemLocationData& out) {
  // With look-ahead inactive, the drive records stay exactly as add_drive_records left them, and
  // no kDose or insecticide entries are added.
  if (!in.look_ahead_active) return;
  add_drive_look_ahead(in, out);
  add_kdose_look_ahead(in, out);
  add_insecticide_look_ahead(in, out);
}
