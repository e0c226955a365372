// The editors and value texts the kDose HD and Meridox product setup
// screens share: the control style, nickname, placement and active-rows
// lists, the custom name keyboards, the tank volume keypad, and the texts of
// the placement and application position cells, with the stores of a
// chosen nickname or placement row. Each screen numbers the items itself.
// GTK thread only.
#pragma once

#include <string>

#include "config/change_set/change_set.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {
class PlanterConfig_Fertility_Product;
class ValueLimitsBase;
}  // namespace veltrin::config

namespace Gui {

class SelectionWindow;

// The nickname rows before "Custom" and "Disabled".
inline constexpr int kKDoseFixedNicknames = 7;
inline constexpr int kKDoseCustomNicknameRow = kKDoseFixedNicknames;
inline constexpr int kKDoseNameLength = 15;

using KDoseProductConfig = veltrin::config::PlanterConfig_Fertility_Product;

// Every control style with its name, "kDose" only while it is the product's.
void open_control_style_list(SelectionWindow& editor, int item, const KDoseProductConfig& product);
// The seven fixed nicknames, "Custom" and "Disabled"; the product's selected.
void open_nickname_list(SelectionWindow& editor, int item, const KDoseProductConfig& product);
// The nine placement names; the product's selected.
void open_placement_list(SelectionWindow& editor, int item, const KDoseProductConfig& product);
// The active-rows names; the product's selected.
void open_active_rows_list(SelectionWindow& editor, int item, const KDoseProductConfig& product);
// Rows 1 to the planter's (at most 54), ticked as the product enables them.
void open_active_rows_checks(SelectionWindow& editor, int item, const KDoseProductConfig& product, uint32_t rows);
// A keyboard of at most 15 characters holding text.
void open_name_keyboard(SelectionWindow& editor, int item, const char* title, const std::string& text);
// "Tank Volume": the volume in gallons, or litres in metric units.
void open_tank_volume_keypad(SelectionWindow& editor, int item, const KDoseProductConfig& product, bool metric);

// A shown value in format ("%.2f %s") with the unit its field's limits give
// in the display's unit system.
std::string kdose_value_with_unit(const char* format, double shown, const veltrin::config::ValueLimitsBase& limits,
                                  bool metric);

// The placement name, or the product's own name for "Other".
std::string kdose_placement_text(const KDoseProductConfig& product);
// "Not Set", or "<magnitude> in|cm ahead|behind".
std::string kdose_application_position_text(const KDoseProductConfig& product, bool metric);

// Stores the fixed nickname or "Disabled" of a nickname row below "Custom".
veltrin::config::ValidationResult store_nickname_row(
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle, int product, int row);
// Stores a placement value other than "Other" with its name.
veltrin::config::ValidationResult store_placement(
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle, int product, int value);
// The typed tank volume (litres in metric units) in gallons.
veltrin::config::ValidationResult store_tank_volume(
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle, int product, const char* text,
    bool metric);
// The ticks of the listed rows as the product's custom rows; the rows past
// them up to 54 are cleared.
veltrin::config::ValidationResult store_active_rows_checks(
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>& handle, int product, SelectionWindow& editor);

}  // namespace Gui
