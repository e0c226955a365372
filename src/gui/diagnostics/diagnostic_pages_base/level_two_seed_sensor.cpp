#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_sensor.h"

#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/gui_data/gui_display_data.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

std::string seed_sensor_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

}  // namespace

std::string seed_sensor_text(const ConfigDiagnosticInfo& diag, const GuiDisplayData& live, int row, bool updating) {
  if (updating) return seed_sensor_tr("update");
  if (row < 0 || row >= kDiagRows) return seed_sensor_tr("missing");
  const int location = diag.row_locations[static_cast<std::size_t>(row)];
  const DiagState seed =
      location >= 0 && location < kDiagLocations ? diag.cell(DiagSystemType::SEED_DATA, location) : DiagState::NONE;
  if (seed == DiagState::DETECTING) return seed_sensor_tr("detecting");
  if (seed == DiagState::MISSING || seed == DiagState::NONE) return seed_sensor_tr("missing");
  if (diag.row_seed_sensor_source[static_cast<std::size_t>(row)] == diag_type_index(DiagSystemType::VELLOX))
    return "Vellox";
  // The GUI data names no sensor kind per row: Glimora while it counts any.
  return live.seed_sensor_counts.glimora > 0 ? "Glimora" : "DICKEY-john";
}

}  // namespace Gui
