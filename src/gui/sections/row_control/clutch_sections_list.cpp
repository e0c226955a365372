/*
 * Fills the shared selection window with one checkable item per swath section and turns its check
 * marks back into a swath command. Opening reads the configuration for the row texts and the live
 * status for the checks. Posting reads only the editor, so it relies on the clutch list being the
 * one that is open. Item numbers are section indexes throughout.
 */
#include "gui/sections/row_control/clutch_sections_list.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/core/section_rows_text.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "packets/swath_section_status.h"

namespace Gui {

namespace {

constexpr int kClutchListManualSwathMode = 3;

// Short texts are padded so the small list buttons centre them.
std::string padded_clutch_rows_text(const char* text) {
  // A null text counts as empty. "1-3" gets two spaces on each side and "1-12" gets one; five
  // characters or more stay as they are.
  const std::string rows = text != nullptr ? text : "";
  if (rows.size() <= 3) return "  " + rows + "  ";
  if (rows.size() == 4) return " " + rows + " ";
  return rows;
}

}  // namespace

bool open_clutch_sections_list(SelectionWindow& editor, int item, bool available,
                               const veltrin::config::PlanterConfig& config, const SwathSectionStatus& swath) {
  if (!available || swath.swath_mode != kClutchListManualSwathMode) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return false;
  }
  editor.open(item, selection_mode::kGridTinyMultiple, TextSpec{0, "Clutch Sections", nullptr}.translated(), -1, -1);
  const std::vector<int32_t> row_sections(config.swath_control().row_swath_section().begin(),
                                          config.swath_control().row_swath_section().end());
  // The reported count is held to the size of the status array, because the loop indexes
  // swath_sections with it.
  const int count = std::clamp(swath.swath_section_count, 0, kSwathStatusEntries);
  GString* rows = g_string_new(nullptr);
  for (int s = 0; s < count; ++s) {
    format_section_rows(rows, row_sections, config.planter().num_rows(), s);
    editor.add_item(s, padded_clutch_rows_text(rows->str).c_str(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    editor.set_check_mark(s, swath.swath_sections[static_cast<std::size_t>(s)].active_count != 0 ? 1 : 0);
  }
  g_string_free(rows, TRUE);
  return true;
}

// The command carries no section index: the position of each value names its section, so all
// entries go out in order. The array starts at zero, so an entry the editor leaves unfilled is
// sent as not planting.
void post_clutch_sections_plan(SelectionWindow& editor) {
  std::array<uint8_t, kSwathStatusEntries> checks{};
  editor.get_checks(checks.data(), kSwathStatusEntries);
  veltrin::protobuf::SwathCommand command;
  for (const uint8_t check : checks) command.add_section_planting(check != 0);
  post_swath_command(command);
}

}  // namespace Gui
