// The seed-sensor text of a planter row on the level-two pages: the test
// stand, a sensor being updated, the sensor's maker by the row's
// seed-sensor system while its modules report, else whether the cab
// controller is still detected.
#include <cstdint>
#include <string>

#include "dataproc/system_info/system_info_queries.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_seed_counts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

constexpr int kTestStandMode = 4;
constexpr uint8_t kRowPresent = 1;

std::string seed_sensor_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Compares the enum by number, both ends included: 5 and 8 count as reporting, 4 and 9 do not.
bool reporting(DiagState state) {
  const auto v = static_cast<int32_t>(state);
  return v >= 5 && v <= 8;
}

// The maker of a sensor kind of a row module's device table record.
const char* module_sensor_maker(int kind) {
  // Kinds outside 1 to 3, including the 0 given when there is no valid table, have no name, and
  // the caller then adds no text.
  switch (kind) {
    case 1:
      return "DICKEY-john";
    case 2:
      return "Glimora";
    case 3:
      return "Vellox";
    default:
      return nullptr;
  }
}

}  // namespace

// Appends to text and does not clear it, so the caller's earlier content stays in front. The tests
// run in order of precedence: test stand, update, sensor source, then the detection text at the
// end.
void ConfigDiagnosticLevelTwoScreen::_format_seed_sensor(std::string& text, int row) const {
  if (live_ == nullptr || diag_ == nullptr) return;
  const system_info_data& info = live_->system_info;
  if (info.system_mode == kTestStandMode) {
    text += seed_sensor_tr("CXUltra");
    return;
  }
  if (_format_update(text, row)) return;
  const bool planter_row = row >= 0 && row < kLevelTwoRows;
  // A row outside the page gets location -1, which fails the next test and leads straight to the
  // detection text.
  const int location = planter_row ? diag_->row_locations[static_cast<std::size_t>(row)] : -1;
  if (location >= 0 && location < kLevelTwoLocations &&
      diag_->cell(DiagSystemType::SEED_DATA, location) != DiagState::MISSING) {
    const auto at = static_cast<std::size_t>(row);
    // A case that returns has settled the text; one that breaks falls through to "missing" or
    // "detecting" at the end.
    switch (diag_->row_seed_sensor_source[at]) {
      case diag_type_index(DiagSystemType::VELLOX):
        // Both the VELLOX and the SRM cell of the location must report; with either one out of
        // range the maker is not shown.
        if (reporting(diag_->cell(DiagSystemType::VELLOX, location)) &&
            reporting(diag_->cell(DiagSystemType::SRM, location))) {
          text += seed_sensor_tr("Vellox");
          return;
        }
        break;
      case diag_type_index(DiagSystemType::TESSIK_CONNECTOR):
        if (info.rows[at].row_presence == kRowPresent) {
          // Once the row is present, a nonzero unknown_code selects the second maker name and zero
          // the first.
          text += seed_sensor_tr(info.rows[at].unknown_code != 0 ? "Glimora" : "DICKEY-john");
          return;
        }
        break;
      case diag_type_index(DiagSystemType::SRM):
        if (reporting(diag_->cell(DiagSystemType::SRM, location))) {
          const int module = diag_->location_modules[static_cast<std::size_t>(location)];
          // The kind comes from the device table through the location's module. A negative module
          // number gives kind 0 and so no maker.
          const char* maker = gui_data_ ? module_sensor_maker(module_seed_sensor_kind(*gui_data_, module)) : nullptr;
          if (maker != nullptr) text += seed_sensor_tr(maker);
          // Returns even when no maker was found: a reporting SRM with an unnamed kind leaves the
          // text as it was instead of showing "detecting".
          return;
        }
        break;
      default:
        break;
    }
  }
  text += seed_sensor_tr(incab_detected(info) ? "missing" : "detecting");
}

}  // namespace Gui
