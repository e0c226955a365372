// The per-row and per-drive configuration questions of the planter control
// thread.
#include "config/planter/row_rules.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/change/drive_queries.h"
#include "config/change_set/config_ref.h"
#include "config/swath/swath_outputs.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using SwathSettings = PlanterConfig_SwathControl;

constexpr int kRuleRows = 54;

// The row is 0 to 53, below num_rows and marked active.
bool row_in_use(const PlanterConfig& config, int row) {
  const PlanterConfig_Planter& planter = config.planter();
  // A count above 54 is cut to 54. The 64-bit type keeps a large unsigned count positive when it
  // is compared with the signed row.
  const int64_t rows = std::min<int64_t>(planter.num_rows(), kRuleRows);
  // The size test comes before the read, so a row past the end of a short row_active list counts
  // as not in use.
  return row >= 0 && row < rows && row < planter.row_active_size() && planter.row_active(row);
}

}  // namespace

// The cases run from the direct mapping, where a row is its own section, to the clutch types that
// pair, shift or look up rows. A style other than row clutches always ends with the row number
// itself.
int controller_section_of_row(const PlanterConfig& config, int row) {
  const SwathSettings& swath = config.swath_control();
  const bool row_clutches = swath.control_style() == SwathSettings::CONTROL_ROW_CLUTCHES;
  if (row >= 0 && (swath.control_style() == SwathSettings::CONTROL_KROTOR ||
                   (row_clutches && swath.clutch_type() == SwathSettings::CLUTCH_TYPE_ELECTRIC))) {
    return row;
  }
  // Two neighbouring rows share a section: rows 4 and 5 both give 2. Without the test for a
  // negative row, -1 / 2 would round to 0 and name a real section.
  if (row >= 0 && row_clutches && swath.clutch_type() == SwathSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL) return row / 2;
  if (!row_clutches) return row;
  switch (swath.clutch_type()) {
    case SwathSettings::CLUTCH_TYPE_ELECTRIC_AG_DUAL_ENDS: {
      // The first and last rows have no section and the rest move down by one: with 16 rows, 0 and
      // 15 give -1 while 1 to 14 give 0 to 13. Signed arithmetic turns a count of 0 into -1 here
      // instead of wrapping to a huge number.
      const int64_t last = static_cast<int64_t>(config.planter().num_rows()) - 1;
      return row == 0 || row >= last ? -1 : row - 1;
    }
    case SwathSettings::CLUTCH_TYPE_ELECTRIC_CUSTOM:
      // The section comes from the configured table, and a row the table does not reach has none.
      return row < swath.row_physical_output_size() ? swath.row_physical_output(row) : -1;
    default:
      return row;
  }
}

int swath_section_of_controller_section(const PlanterConfig& config, int section) {
  const auto& sections = config.swath_control().row_swath_section();
  if (section < 0 || section >= kRuleRows || section >= sections.size()) return -1;
  // An entry beyond the sections a record can hold names none.
  const int swath = sections.Get(section);
  return swath >= 0 && swath < kRuleRows ? swath : -1;
}

bool row_is_seeding(const PlanterConfig& config, int row) {
  if (!row_in_use(config, row)) return false;
  const auto& non_seeding = config.insecticide().non_seeding_row_enabled();
  // The list names exceptions, so a row it does not reach counts as seeding.
  return row >= non_seeding.size() || !non_seeding.Get(row);
}

bool row_is_liquid(const PlanterConfig& config, int row) {
  if (!row_in_use(config, row)) return false;
  const auto& row_sections = config.variable_rate().row_section();
  // Here a missing entry means the opposite of the one in row_is_seeding: a row without a drive
  // section is not liquid. The entry is used as the drive number for the fluid test.
  return row < row_sections.size() && change::is_fluid_drive(PlainConfigReader(config), row_sections.Get(row));
}

// Two lookups in a row, from the row to its swath output and from the output to its section; a
// miss in either gives -1.
int row_swath_section_index(const ConfigRef& config, int row) {
  if (row < 0 || row >= kRuleRows) return -1;
  const PlanterConfig& planter_config = config.config();
  const int output = row_swath_output(planter_config, row);
  if (output < 0) return -1;
  // An entry beyond the sections a record can hold names none.
  const int section = swath_output_section(planter_config, output);
  return section >= 0 && section < kRuleRows ? section : -1;
}

// The drive and row predicates from here on hold no rules themselves. They wrap the configuration
// in a reader so that the same query code serves each form of it.
bool is_drive_enabled(const ConfigRef& config, int drive) {
  return change::is_drive_enabled(RefConfigReader(config), drive);
}
bool is_seeding_drive(const ConfigRef& config, int drive) {
  return change::is_seeding_drive(RefConfigReader(config), drive);
}
bool is_fluid_drive(const ConfigRef& config, int drive) {
  return change::is_fluid_drive(RefConfigReader(config), drive);
}
bool is_granular_drive(const ConfigRef& config, int drive) {
  return change::is_granular_drive(RefConfigReader(config), drive);
}

bool is_row_drive_seeding(const ConfigRef& config, int row) {
  return change::is_row_drive_seeding(RefConfigReader(config), row);
}
bool is_row_drive_granular(const ConfigRef& config, int row) {
  return change::is_row_drive_granular(RefConfigReader(config), row);
}
// The same question asked of the change-tracking tree, which needs its own reader.
bool is_row_drive_granular(const CTPlanterConfig& config, int row) {
  return change::is_row_drive_granular(TreeConfigReader(config), row);
}
bool is_row_drive_liquid_or_granular(const ConfigRef& config, int row) {
  return change::is_row_drive_liquid_or_granular(RefConfigReader(config), row);
}

}  // namespace veltrin::config
