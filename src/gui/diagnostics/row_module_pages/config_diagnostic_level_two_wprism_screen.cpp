/*
 * Fills the wPrism grid from the live GUI data: a cell's position becomes a row index, and the
 * column decides which field of that row becomes text. Numbers that stand for a name go through
 * one lookup, which answers "?" for a value without a name. Colour comes in two ways:
 * get_value_text hands out the diagnostic state, while get_value_colors asks cell_tank whether the
 * cell takes a tank's own colours. Without live data both report false; headers and the column
 * count do not depend on it.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_wprism_screen.h"

#include <cstddef>

#include "gui/gui_data/gui_display_data.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kWprismActualColumn = 0;
constexpr int kWprismCommandColumn = 1;
constexpr int kWprismSupplyColumn = 2;
constexpr int kWprismStateColumn = 3;
constexpr int kWprismLevelColumn = 4;
constexpr int kWprismOrangeColumn = 5;
constexpr int kWprismBlueColumn = 6;
constexpr int kWprismShortColumns = 5;
constexpr int kWprismOrangeTank = 0;
constexpr int kWprismBlueTank = 1;

constexpr const char* kWprismHeaders[] = {"Actual\nTank",   "Cmd\nTank",     "Supply\nVolts", "Control\nState",
                                          "Level\nSensor", "Orange\nPool", "Blue\nPool"};
constexpr const char* kWprismActualNames[] = {"None", "Orange", "Blue"};
constexpr const char* kWprismCommandNames[] = {"Home", "Orange", "Blue"};
constexpr const char* kWprismStateNames[] = {"Idle", "Trans", "Rundowm", "Homing", "Dumping"};
constexpr const char* kWprismLevelNames[] = {"Empty", "Full"};

std::string wprism_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// The array's length is taken from its type, so adding a name widens the accepted range by itself.
// With the five state names, 4 gives "Dumping" while 5 and -1 give "?".
template <std::size_t N>
std::string wprism_name(const char* const (&names)[N], int32_t value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? wprism_tr(names[value]) : "?";
}

// Tank value 1 is the orange tank, 2 the blue one.
int wprism_tank_of_value(int32_t value) {
  // Value 0, shown as "None" or "Home", belongs to no tank and gives -1, like an unknown value.
  return value == 1 ? kWprismOrangeTank : value == 2 ? kWprismBlueTank : -1;
}

}  // namespace

int ConfigDiagnosticLevelTwoWprismScreen::get_system_type() const { return diag_type_index(DiagSystemType::WPRISM); }

int ConfigDiagnosticLevelTwoWprismScreen::get_column_count() {
  // The short form drops columns from the end, so the two pool columns must stay last in the
  // column constants and the headers.
  return opt::d_detailed_wprism_diagnostics != 0 ? kRowModuleColumns : kWprismShortColumns;
}

bool ConfigDiagnosticLevelTwoWprismScreen::get_column_header(int column, std::string& text) {
  text = column >= 0 && column < kRowModuleColumns ? wprism_tr(kWprismHeaders[column]) : "?";
  return true;
}

bool ConfigDiagnosticLevelTwoWprismScreen::get_value_text(int displayable, int sub_line, int column,
                                                          std::string* text, DiagState* state) {
  const int row = value_row(displayable, sub_line, column);
  if (row < 0 || live() == nullptr) return false;
  // The state is written before the text pointer is tested, so a caller may pass a null text to
  // get the colour alone.
  if (state != nullptr) *state = cell_colour(displayable, column);
  if (text == nullptr) return true;
  const WPrismRow& record = live()->row_status_data.rows[static_cast<std::size_t>(row)];
  text->clear();
  switch (column) {
    case kWprismActualColumn:
      *text = wprism_name(kWprismActualNames, record.tank_active);
      break;
    case kWprismCommandColumn:
      *text = wprism_name(kWprismCommandNames, record.commanded_tank);
      break;
    case kWprismSupplyColumn:
      // The supply comes from the diagnostics block rather than the row's status record; the same
      // row index serves both.
      string_printf(text, "%.2f", static_cast<double>(live()->diagnostics.wprism[static_cast<std::size_t>(row)].a));
      break;
    case kWprismStateColumn:
      *text = wprism_name(kWprismStateNames, record.control_state);
      break;
    case kWprismLevelColumn:
      *text = wprism_name(kWprismLevelNames, record.level_sensor);
      break;
    case kWprismOrangeColumn:
      string_printf(text, "%u", static_cast<unsigned>(record.orange_seed_pool));
      break;
    case kWprismBlueColumn:
      string_printf(text, "%u", static_cast<unsigned>(record.blue_seed_pool));
      break;
    // An unknown column still returns true, with the text left empty by the clear above.
    default:
      break;
  }
  return true;
}

int ConfigDiagnosticLevelTwoWprismScreen::cell_tank(int displayable, int column) const {
  const int row = _row_of(displayable);
  // A switched-off row stays black.
  if (!_is_valid_row(row) || live() == nullptr || cell_colour(displayable, column) == DiagState::DISABLED) return -1;
  const WPrismRow& record = live()->row_status_data.rows[static_cast<std::size_t>(row)];
  switch (column) {
    case kWprismActualColumn:
      return wprism_tank_of_value(record.tank_active);
    case kWprismCommandColumn:
      return wprism_tank_of_value(record.commanded_tank);
    case kWprismOrangeColumn:
      return kWprismOrangeTank;
    case kWprismBlueColumn:
      return kWprismBlueTank;
    default:
      return -1;
  }
}

bool ConfigDiagnosticLevelTwoWprismScreen::get_value_colors(int displayable, int, int column, RgbColor* fill,
                                                            RgbColor* text) {
  const int tank = cell_tank(displayable, column);
  // A cell without a tank returns false before fill and text are touched.
  return tank >= 0 && _use_tank_colours(tank, fill, text);
}

}  // namespace Gui
