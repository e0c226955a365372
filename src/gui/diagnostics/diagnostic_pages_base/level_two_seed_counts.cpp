/*
 * Reads seed counts by row from the live display data and decodes a module's seed sensor kind from
 * its device table record. any_row_counted joins the diagnostic model's locations to those row
 * counts, and reset_seed_counts posts a system command rather than changing the live data itself.
 * Nothing is kept between calls.
 */
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"

#include <algorithm>

#include "ConnectCommands.pb.h"
#include "config/modules/srm_periph_table.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/sections/core/section_commands.h"
#include "util/thousands_text.h"

namespace Gui {

std::string seed_count_text(uint32_t count) { return insert_thousands_separators(std::to_string(count)); }

uint32_t row_seed_count(const GuiDisplayData& live, int row) {
  if (row < 0 || row >= kSeedCounterRows) return 0;
  return static_cast<uint32_t>(live.seed_counters.first[static_cast<std::size_t>(row)]);
}

// The word pairs indexed below rely on this size: the last module's high word is the last word of
// the table.
static_assert(kPeriphConfigWords == 2 * veltrin::config::kSrmPeriphEntries);

int module_seed_sensor_kind(const GuiDataImpl& data, int module) {
  if (data.active_periph_valid() == 0 || module < 0 || module >= veltrin::config::kSrmPeriphEntries) return 0;
  // A record is two words, low half first.
  const auto& words = data.active_periph_config();
  const auto at = static_cast<std::size_t>(module) * 2;
  // Module 3 takes words 6 (low) and 7 (high). The casts to 32 bits come before widening, so a set
  // top bit in the low word cannot spread into the high half.
  const uint64_t record = uint64_t{static_cast<uint32_t>(words[at + 1])} << 32 | static_cast<uint32_t>(words[at]);
  // The shift binds before the mask, so the result is a four-bit value from 0 to 15.
  return static_cast<int>(record >> veltrin::config::kSrmPeriphSsShift & 0xFu);
}

bool module_reports_seed_counts(const GuiDataImpl& data, int module) {
  return module_seed_sensor_kind(data, module) != 0;
}

void reset_seed_counts() {
  veltrin::protobuf::SystemCommand command;
  command.add_reset_counter(veltrin::protobuf::SystemCommand::SEED_COUNTER);
  post_system_command(command);
}

bool any_row_counted(const ConfigDiagnosticInfo& diag, const GuiDisplayData& live, int system_type,
                     const std::function<bool(int)>& valid_row) {
  // The clamp keeps a fill count outside the range from indexing past location_rows.
  const int locations = std::clamp(diag.loc_fill, 0, kDiagLocations);
  for (int location = 0; location < locations; ++location) {
    if (diag.cell(static_cast<DiagSystemType>(system_type), location) == DiagState::NONE) continue;
    const int row = diag.location_rows[static_cast<std::size_t>(location)];
    // valid_row gets the row as stored, even a negative one; row_seed_count then gives 0 for rows
    // outside its range.
    if (valid_row(row) && row_seed_count(live, row) > 0) return true;
  }
  return false;
}

}  // namespace Gui
