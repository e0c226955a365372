// The per-row texts of the level-two diagnostic screens: a row shut off by
// swath control, a row whose seed sensor is being updated, a row that does
// not plant, and the row's population and commanded rate.
#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/level_two_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/population_status.h"

namespace Gui {

namespace {

constexpr double kAcresPerHectare = 0.404685642;
constexpr int kKrotorInsecticideType = 0;
constexpr int kRowsPerConnector = 16;
constexpr int kGroundDrive = 0;
constexpr int kOtherDrive = 4;

std::string row_text(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

std::string whole_number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(value > 0 ? std::lround(value) : 0));
  return buffer;
}

}  // namespace

bool ConfigDiagnosticLevelTwoScreen::row_assigned(int row) const {
  if (!gui_data_) return false;
  const auto& population = gui_data_->config().config.config().population();
  for (int i = 0; i < population.row_list_size() && i < population.set_point_size(); ++i) {
    const auto& rows = population.row_list(i).row_active();
    if (population.set_point(i) > 0 && row < rows.size() && rows.Get(row)) return true;
  }
  return false;
}

bool ConfigDiagnosticLevelTwoScreen::_format_row_not_planting(std::string& text, int row, bool check_assignment) const {
  if (live_ == nullptr) return false;
  const population_status_t& population = live_->population;
  if (row < 0 || row >= population.row_count || row >= kPopulationRows) {
    text += "---";
    return true;
  }
  const int state = population.row[static_cast<std::size_t>(row)].state;
  if (state == kRowStateNone && check_assignment) {
    if (!row_assigned(row)) {
      text += row_text("No Assign");
    } else {
      text += get_system_type() == kKrotorInsecticideType ? row_text("Not Plant") : row_text("Not Apply");
    }
    return true;
  }
  if (state == kRowStateAlarm && get_system_type() != kKrotorInsecticideType) {
    text += row_text("Row Fail");
    return true;
  }
  return false;
}

bool ConfigDiagnosticLevelTwoScreen::_format_swath_off(std::string& text, int row) const {
  if (live_ == nullptr || row < 0 || row >= kSwathStatusEntries) return false;
  const SwathSectionStatus& swath = live_->drive_control_status;
  const bool swath_control = swath.swath_section_count > 0 || swath.controller_section_count > 0;
  if (!swath_control || swath.rows[static_cast<std::size_t>(row)].flag_a != 0) return false;
  text += row_text("Swath");
  return true;
}

bool ConfigDiagnosticLevelTwoScreen::row_seed_sensor_updating(int row) const {
  if (diag_ == nullptr || !_is_valid_row(row)) return false;
  const int location = diag_->row_locations[static_cast<std::size_t>(row)];
  const auto updating = [&](DiagSystemType type) {
    return location >= 0 && location < kLevelTwoLocations && diag_->cell(type, location) == DiagState::UPDATING;
  };
  switch (diag_->row_seed_sensor_source[static_cast<std::size_t>(row)]) {
    case diag_type_index(DiagSystemType::VELLOX):
      return updating(DiagSystemType::SRM) || updating(DiagSystemType::VELLOX);
    case diag_type_index(DiagSystemType::TESSIK_CONNECTOR):
      return live_ != nullptr &&
             live_->system_info.tk_slots[static_cast<std::size_t>(row / kRowsPerConnector % kTkSlots)].periph_state ==
                 PERIPH_UPDATING;
    case diag_type_index(DiagSystemType::SRM):
      return updating(DiagSystemType::SRM) || updating(DiagSystemType::SEED_DATA);
    default:
      return false;
  }
}

bool ConfigDiagnosticLevelTwoScreen::_format_update(std::string& text, int row) const {
  if (!row_seed_sensor_updating(row)) return false;
  text += row_text("update");
  return true;
}

bool ConfigDiagnosticLevelTwoScreen::_format_row_population(std::string& text, int row) const {
  if (live_ == nullptr || row < 0 || row >= kPopulationRows) return false;
  const int location =
      diag_ != nullptr && _is_valid_row(row) ? diag_->row_locations[static_cast<std::size_t>(row)] : -1;
  if (location >= 0 && location < kLevelTwoLocations &&
      diag_->cell(DiagSystemType::SEED_DATA, location) == DiagState::MISSING) {
    text += row_text("Missing");
    return true;
  }
  if (_format_swath_off(text, row) || _format_update(text, row) || _format_row_not_planting(text, row, true)) {
    return true;
  }
  const double per_acre = live_->population.row[static_cast<std::size_t>(row)].population;
  text += whole_number(units_ == 1 ? per_acre / kAcresPerHectare : per_acre);
  return true;
}

bool ConfigDiagnosticLevelTwoScreen::_format_row_product_rate(std::string& text, int row, int) const {
  if (live_ == nullptr) return false;
  const int drive = gui_data_ ? static_cast<int>(gui_data_->config().config.config().planter().drive_system()) : 0;
  if (drive == kGroundDrive || drive == kOtherDrive) {
    text += "---";
    return true;
  }
  if (_format_row_not_planting(text, row, false)) return true;
  if (row < 0 || row >= kPopulationRows) return false;
  const double per_acre = live_->population.row[static_cast<std::size_t>(row)].target;
  text += whole_number(units_ == 1 ? per_acre / kAcresPerHectare : per_acre);
  return true;
}

}  // namespace Gui
