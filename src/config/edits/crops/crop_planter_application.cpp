/*
 * Replaces the main planter, swath and drive settings of a change tree with those its active crop
 * keeps. apply_crop_planter_config runs the copy helpers in order over one shared tree: rows and
 * offsets, coverage, seeds per revolution, tank populations, serial drives. Whether a drive seeds
 * is read before anything is written, and the population the tank step returns becomes set point 0
 * near the end.
 */
#include "config/edits/crops/crop_planter_application.h"

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/drive_lists.h"
#include "config/change/drive_system_rules.h"
#include "config/change/exit_row_rules.h"
#include "config/change/row_spacing_rules.h"
#include "config/drives/drive_sections.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/crops/crop_seeds_per_revolution.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/planter/row_flags.h"
#include "config/swath/swath_coverage_pattern.h"
#include "config/upgrade/upgrade_rules.h"

namespace veltrin::config {
namespace {

// The copy helpers grow shorter lists up to these counts, while any_drive_seeding stops at the
// shorter of list and bound.
constexpr int kCropDriveSections = 6;
constexpr int kCropDriveTanks = 2;
constexpr int kCropSerialDrives = 4;
// A section of the lists in use seeds, or failing that a serial drive is
// enabled.
bool any_drive_seeding(const CTPlanterConfig& tree) {
  const auto& sections = active_drive_sections(tree);
  for (int s = 0; s < sections.size() && s < kCropDriveSections; ++s) {
    if (sections.get(s).state() == PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING) return true;
  }
  const int serials = change::active_serial_drive_count(tree);
  for (int d = 0; d < serials && d < kCropSerialDrives; ++d) {
    // A serial drive counts in every state but disabled, whereas a section must be in the seeding
    // state itself.
    if (change::active_serial_drive(tree, d).state() !=
        PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED)
      return true;
  }
  return false;
}

void copy_crop_rows(const PlanterConfig_CTPlanter& crop_planter, CTPlanterConfig& tree) {
  // Kept from before the write, since spacing and width are recomputed below just when this choice
  // changed.
  const auto old_rows = tree.planter().active_rows();
  PlanterConfig_CTPlanter& planter = *tree.mutable_planter();
  planter.set_active_rows(crop_planter.active_rows());
  const int crop_flags = crop_planter.row_active_size();
  // Every flag of the list is written, so nothing of the main planter's old rows survives. With 8
  // crop flags, rows from index 8 on become false.
  for (int row = 0; row < kRowListSize; ++row) {
    set_row_flag(planter.mutable_row_active(), row, row < crop_flags && crop_planter.row_active(row));
  }
  // Must follow the copy: a custom choice keeps the flags just copied, another choice derives them
  // anew from the main planter's row count.
  fill_row_flags(planter.active_rows(), planter.num_rows(), planter.mutable_row_active());
  if (planter.active_rows() == old_rows) return;
  const TreeConfigForm form(tree);
  change::update_effective_row_spacing(form);
  change::update_effective_planter_width(form);
}

void copy_crop_row_offsets(const PlanterConfig_CTPlanter& crop_planter, CTPlanterConfig& tree) {
  PlanterConfig_CTPlanter& planter = *tree.mutable_planter();
  const bool custom = crop_planter.row_y_offset_custom_table();
  planter.set_row_y_offset_custom_table(custom);
  if (custom) {
    const auto rows = static_cast<int64_t>(crop_planter.num_rows());
    // Bounded by the crop's row count and by the offsets it holds; main offsets beyond that keep
    // their values.
    for (int row = 0; row < rows && row < crop_planter.row_y_offset_size(); ++row) {
      set_row_value(planter.mutable_row_y_offset(), row, crop_planter.row_y_offset(row), 0.0f);
    }
  }
  // Just y is taken over; x and z of the main exits stay.
  planter.mutable_exit1_offset()->set_y(crop_planter.exit1_offset().y());
  planter.mutable_exit2_offset()->set_y(crop_planter.exit2_offset().y());
}

void copy_crop_coverage(const PlanterConfig_CTSwathControl& crop_swath, CTPlanterConfig& tree) {
  PlanterConfig_CTSwathControl& swath = *tree.mutable_swath_control();
  // Fitted again to the main planter's current rows and sections, which may have changed since the
  // crop's pattern was stored.
  swath.set_coverage_pattern(coverage_pattern_for_sections(crop_swath.coverage_pattern(), tree.planter().num_rows(),
                                                           row_values(tree.swath_control().row_swath_section())));
  swath.set_coverage_offset(crop_swath.coverage_offset());
}

// The seeding sections' tanks; the first non-zero population written.
double copy_crop_tank_populations(const PlanterConfig_CTCrop& crop, CTPlanterConfig& tree) {
  double first = 0.0;
  auto& sections = mutable_active_drive_sections(tree);
  for (int s = 0; s < kCropDriveSections; ++s) {
    // Sections and tanks are added before the state check, so they exist afterwards even where
    // nothing seeds.
    if (s >= sections.size()) sections.add();
    auto& section = *sections.mutable_get(s);
    for (int t = 0; t < kCropDriveTanks; ++t) {
      if (t >= section.tank_size()) section.mutable_tank()->add();
      if (section.state() != PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING) continue;
      // With default_tank 1 and default_population 32000, a seeding section gets 0 in tank 0 and
      // 32000 in tank 1. first is then 0 after tank 0, still replaceable, and 32000 after tank 1.
      const double population = static_cast<uint32_t>(t) == crop.default_tank() ? crop.default_population() : 0.0;
      section.mutable_tank()->mutable_get(t)->set_default_population(population);
      if (first <= 0) first = population;
    }
  }
  return first;
}

void copy_crop_serial_drives(const PlanterConfig_CTCrop& crop, CTPlanterConfig& tree) {
  auto& serials = mutable_active_serial_drives(tree);
  for (int d = 0; d < kCropSerialDrives; ++d) {
    if (d >= serials.size()) serials.add();
    auto& serial = *serials.mutable_get(d);
    // The crop has one serial drive setting, which all four drives receive whatever their state.
    serial.set_base_population(crop.serial_drive().base_population());
    serial.set_incremental_change(crop.serial_drive().incremental_change());
  }
}

}  // namespace

void apply_seeds_per_revolution_to_crops(uint32_t requested, uint32_t previous, ChangeSet<CTPlanterConfig> handle) {
  CTPlanterConfig& tree = *handle;
  for (int c = 0; c < tree.crop_size(); ++c) {
    apply_crop_seeds_per_revolution(*tree.mutable_crop(c), requested, previous, tree);
  }
}

bool apply_crop_planter_config(uint32_t requested, uint32_t previous, CTPlanterConfig& tree) {
  const uint32_t active = tree.crop_active_index();
  // An index equal to the crop count is already out of range, so with no crops even index 0 is
  // refused.
  if (active >= static_cast<uint32_t>(tree.crop_size())) return false;
  PlanterConfig_CTCrop& crop = *tree.mutable_crop(static_cast<int>(active));
  const bool seeding = any_drive_seeding(tree);
  const PlanterConfig_CTPlanter& crop_planter = crop.planter_config().planter();
  copy_crop_rows(crop_planter, tree);
  copy_crop_row_offsets(crop_planter, tree);
  copy_crop_coverage(crop.planter_config().swath_control(), tree);
  apply_crop_seeds_per_revolution(crop, requested, previous, tree);
  const double first = copy_crop_tank_populations(crop, tree);
  copy_crop_serial_drives(crop, tree);
  clear_extra_tank_populations(tree);
  if (seeding) set_row_value(tree.mutable_population()->mutable_set_point(), 0, first, 0.0);
  change::compute_row_offsets(TreeConfigForm(tree));
  // By now the other settings are in the tree, so false from here, unlike the early return, does
  // not mean that nothing was written.
  return apply_row_active_to_load_rows(tree);
}

}  // namespace veltrin::config
