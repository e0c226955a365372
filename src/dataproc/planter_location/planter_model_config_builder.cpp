// The planter model's configuration record from the planter configuration.
#include "dataproc/planter_location/planter_model_config_builder.h"

#include <algorithm>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/planter/planter_texts.h"

namespace {

namespace pm = veltrin::planting::planter_model;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using SwathControlConfig = veltrin::config::PlanterConfig_SwathControl;
using Offset = veltrin::config::PlanterConfig_Offset;

constexpr uint8_t kDriveKindSeeding = 1;
constexpr uint8_t kDriveKindProduct = 2;

// The builder's starting values; everything else is zero.
void set_defaults(pm::PlanterModelConfig& record) {
  // Has to come before any other write, since it wipes the whole record. It works on raw bytes, so
  // the record must stay a plain struct without members that own memory.
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  record.frame_count = 1;
  record.coverage_split = 50;
  std::fill(std::begin(record.row_exit), std::end(record.row_exit), 1);
  std::fill(std::begin(record.row_drive_section), std::end(record.row_drive_section), pm::kNoSection);
  std::fill(std::begin(record.row_swath_section), std::end(record.row_swath_section), pm::kNoSection);
  std::fill(std::begin(record.row_physical_output), std::end(record.row_physical_output), pm::kNoSection);
  // Both row fillers later overwrite the three row section lists above in full. These entries
  // instead keep kNoSection wherever fill_products finds no section in range.
  for (pm::PlanterModelProduct& product : record.product) {
    std::fill(std::begin(product.row_section), std::end(product.row_section), pm::kNoSection);
  }
}

pm::PlanterModelOffset offset_of(const Offset& offset) { return {offset.x(), offset.y(), offset.z()}; }

// The low byte of a list entry, as the record stores it.
template <typename Value>
int8_t low_byte(Value value) {
  // Larger values wrap without notice: 300 is stored as 44, and 255 as -1.
  return static_cast<int8_t>(static_cast<uint8_t>(value));
}

bool has_two_frames(Planter::FrameType frame) {
  return frame == Planter::FRAME_TYPE_DUAL_FRONT || frame == Planter::FRAME_TYPE_CENTER_TRAILING ||
         frame == Planter::FRAME_TYPE_DUAL_REAR;
}

// Any pattern other than the two named gives 50, the same value set_defaults uses.
uint8_t coverage_split_of(SwathControlConfig::CoveragePattern pattern) {
  if (pattern == SwathControlConfig::COVERAGE_PATTERN_UNDER_PLANT) return 0;
  if (pattern == SwathControlConfig::COVERAGE_PATTERN_OVER_PLANT) return 100;
  return 50;
}

// Fluid and granular drives share one kind. Any other state gives 0, which is also what an
// unfilled slot holds.
uint8_t drive_kind_of(int state) {
  if (state == DriveSection::VR_DRIVE_STATE_SEEDING) return kDriveKindSeeding;
  if (state == DriveSection::VR_DRIVE_STATE_FLUID || state == DriveSection::VR_DRIVE_STATE_GRANULAR) {
    return kDriveKindProduct;
  }
  return 0;
}

// A sidedress bar: evenly spaced rows across its effective width, all on
// exit 1, with no section lists.
void fill_sidedress_rows(const PlanterConfig& config, pm::PlanterModelConfig& record) {
  const auto& sidedress = config.sidedress();
  const uint32_t rows = config.planter().num_rows();
  const float width = sidedress.effective_width();
  // Feet of width become inches of spacing: 40 ft over 16 rows gives 30. Without rows the spacing
  // is 0, which avoids a division by zero.
  const float spacing = rows == 0 ? 0.0f : width * 12.0f / static_cast<float>(rows);
  record.effective_width = width;
  record.row_spacing = spacing;
  record.effective_row_spacing = spacing;
  record.planter_offset = offset_of(sidedress.wheel_offset());
  // The bar has a single exit point, so both exits get it; row_exit keeps the 1 from set_defaults.
  record.exit1_offset = offset_of(sidedress.exit_offset());
  record.exit2_offset = offset_of(sidedress.exit_offset());
  // Only the filled rows are capped at the record's size; the spacing above still comes from the
  // full configured row count.
  const int count = static_cast<int>(std::min<uint32_t>(rows, pm::kPlanterModelRows));
  for (int i = 0; i < count; ++i) {
    record.row_active[i] = 1;
    // Inches go back to feet, measured from the bar's centre. With 40 ft and 16 rows, row 0 lies
    // at -20 and row 15 at 37.5 - 20 = 17.5, one spacing short of the other edge.
    record.row_lateral[i] = static_cast<float>(i) * spacing / 12.0f - width / 2.0f;
  }
  // Every row, active or not, goes to section 0 in place of kNoSection.
  std::fill(std::begin(record.row_drive_section), std::end(record.row_drive_section), 0);
  std::fill(std::begin(record.row_swath_section), std::end(record.row_swath_section), 0);
  std::fill(std::begin(record.row_physical_output), std::end(record.row_physical_output), 0);
}

// Copies list entry i of every row (0 for a row beyond the list).
template <typename List>
void copy_row_list(const List& list, int8_t (&rows)[pm::kPlanterModelRows]) {
  for (int i = 0; i < pm::kPlanterModelRows; ++i) rows[i] = i < list.size() ? low_byte(list.Get(i)) : 0;
}

void fill_planter_rows(const PlanterConfig& config, pm::PlanterModelConfig& record) {
  const Planter& planter = config.planter();
  record.effective_width = planter.effective_planter_width();
  record.row_spacing = planter.row_spacing();
  record.effective_row_spacing = planter.effective_row_spacing();
  record.planter_offset = offset_of(planter.planter_offset());
  record.exit1_offset = offset_of(planter.exit1_offset());
  record.exit2_offset = offset_of(planter.exit2_offset());
  for (int i = 0; i < pm::kPlanterModelRows; ++i) {
    // Each list may be shorter than the record: a row beyond its end is inactive, has lateral
    // offset 0 and uses exit 1.
    record.row_active[i] = i < planter.row_active_size() && planter.row_active(i) ? 1 : 0;
    record.row_lateral[i] = i < planter.row_y_offset_size() ? planter.row_y_offset(i) : 0.0f;
    // Only an explicit 2 selects the second exit; any other value counts as exit 1.
    record.row_exit[i] = i < planter.row_exit_location_size() && planter.row_exit_location(i) == 2 ? 2 : 1;
  }
  copy_row_list(config.variable_rate().row_section(), record.row_drive_section);
  copy_row_list(config.swath_control().row_swath_section(), record.row_swath_section);
  copy_row_list(config.swath_control().row_physical_output(), record.row_physical_output);
  record.swath_section_count = static_cast<uint8_t>(config.swath_control().section_count());
}

// List entries beyond the record's capacity are dropped, and slots beyond the list keep their
// zeros, meaning no drive.
void fill_drives(const PlanterConfig& config, pm::PlanterModelConfig& record) {
  const auto& drives = veltrin::config::active_drive_sections(config);
  const int drive_count = std::min(drives.size(), pm::kPlanterModelDriveSections);
  for (int i = 0; i < drive_count; ++i) record.drive_section_kind[i] = drive_kind_of(drives.Get(i).state());
  const auto& serials = veltrin::config::active_serial_drives(config);
  const int serial_count = std::min(serials.size(), pm::kPlanterModelSerialDrives);
  for (int i = 0; i < serial_count; ++i) {
    record.serial_drive_enabled[i] = serials.Get(i).state() == SerialDrive::VR_SERIAL_STATE_ENABLED ? 1 : 0;
  }
}

// The enabled fertility products with their row sections; a row section
// outside 0 .. section count - 1 means none.
void fill_products(const PlanterConfig& config, pm::PlanterModelConfig& record) {
  const auto& products = config.fertility().product();
  const int count = std::min(products.size(), pm::kPlanterModelProducts);
  for (int p = 0; p < count; ++p) {
    const auto& product = products.Get(p);
    // A disabled product keeps its slot, so the later ones are not renumbered.
    if (!product.enabled()) continue;
    pm::PlanterModelProduct& out = record.product[p];
    out.enabled = 1;
    // The cap keeps every accepted section index below the row limit before it is narrowed to a
    // byte.
    const uint32_t sections = std::min<uint32_t>(product.section_count(), pm::kPlanterModelRows);
    out.section_count = static_cast<uint8_t>(sections);
    const int listed = std::min(product.row_section_size(), pm::kPlanterModelRows);
    for (int i = 0; i < listed; ++i) {
      const int32_t section = product.row_section(i);
      // The sign test must come first, because a negative value cast to unsigned would turn into a
      // large one. With 4 sections, entry 3 is stored and entry 4 leaves kNoSection.
      if (section >= 0 && static_cast<uint32_t>(section) < sections) out.row_section[i] = static_cast<int8_t>(section);
    }
    // This ends as the highest enabled index plus one, not the number enabled: with only product 1
    // enabled it is 2, so readers still have to check each product's enabled flag.
    record.product_count = static_cast<uint8_t>(p + 1);
  }
}

}  // namespace

pm::PlanterModelConfig build_planter_model_config(const PlanterConfig& config, int pivot_mode) {
  pm::PlanterModelConfig record;
  set_defaults(record);
  const Tractor& tractor = config.tractor();
  const bool sidedress = config.variable_rate().config_mode() == VariableRate::VR_CONFIG_SIDEDRESS;
  // In sidedress mode the hitch and frame types come from the sidedress settings, while steering,
  // GPS mounting and the tractor's offsets still come from the tractor.
  const Tractor::HitchType hitch = sidedress ? config.sidedress().hitch_type() : tractor.hitch_type();
  const Planter::FrameType frame = sidedress ? config.sidedress().frame_type() : config.planter().frame_type();

  record.row_count = static_cast<uint8_t>(config.planter().num_rows());
  record.articulated = tractor.steering_type() == Tractor::STEERING_TYPE_ARTICULATED ? 1 : 0;
  // Any hitch other than a three-point one counts as pivoting.
  record.hitch_pivots = hitch != Tractor::HITCH_TYPE_3POINT ? 1 : 0;
  record.frame_count = has_two_frames(frame) ? 2 : 1;
  record.pivot_mode = static_cast<uint8_t>(pivot_mode);
  record.gps_on_planter = tractor.gps_mounting_location() == Tractor::GPS_MOUNTING_PLANTER ? 1 : 0;
  record.pivot_offset = offset_of(tractor.pivot_offset());
  record.rear_axle_offset = offset_of(tractor.rear_axle_offset());
  record.gps_offset = offset_of(tractor.gps_offset());
  record.hitch_offset = offset_of(tractor.hitch_offset());
  if (sidedress) {
    fill_sidedress_rows(config, record);
  } else {
    fill_planter_rows(config, record);
  }
  // For a hitch that does not pivot, the fore-aft offsets are shifted by the hitch's own: a
  // planter x of -10 with a hitch x of -4 becomes -6. This must follow the row fillers, which
  // assign these offsets and would undo the shift.
  if (hitch == Tractor::HITCH_TYPE_3POINT) {
    record.planter_offset.x -= record.hitch_offset.x;
    record.exit1_offset.x -= record.hitch_offset.x;
    record.exit2_offset.x -= record.hitch_offset.x;
  }
  fill_drives(config, record);
  // Set for both modes, and it replaces the starting value of 50.
  record.coverage_split = coverage_split_of(config.swath_control().coverage_pattern());
  fill_products(config, record);
  veltrin::config::planter_make_name_copy(config.planter().make(), record.planter_make_name);
  return record;
}
