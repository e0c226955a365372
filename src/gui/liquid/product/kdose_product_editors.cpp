/*
 * Fills the shared selection window for the settings of a kDose product, formats some of those
 * settings for display, and writes chosen values through a change set. The open functions add rows
 * whose numbers are enum values, nickname positions or row indexes, and mark the current one. The
 * store functions take such a number, the typed text or the check marks back and return a
 * ValidationResult. The two halves therefore have to agree on row numbering and on units, with
 * volumes stored in gallons and converted only at the display edge.
 */
#include "gui/liquid/product/kdose_product_editors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/number_parse.h"
#include "gui/config_screen/active_rows_options.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/selection_window/selection_window.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;

// Position is the row number in the list, and store_nickname_row turns that number back into the
// name, so both follow this order. The count must match the names: a larger one would leave null
// entries, which cannot be compared with a string.
constexpr std::array<const char*, kKDoseFixedNicknames> kKDoseNicknames = {
    "Nitrogen", "Insecticide", "Fungicide", "Starter", "Herbicide", "Spray", "Popup"};

// The translated word itself is what gets stored as the nickname. Storing and matching both go
// through this function so that they use the same text.
const char* disabled_nickname() { return TextSpec{0, "Disabled", nullptr}.translated(); }

std::string enum_text(const veltrin::config::EnumNameMap& names, int value) { return names.name(value).translated(); }

void add_row(SelectionWindow& editor, int value, const std::string& text) {
  editor.add_item(value, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

}  // namespace

void open_control_style_list(SelectionWindow& editor, int item, const KDoseProductConfig& product) {
  editor.open(
      item, selection_mode::kGrid,
      TextSpec{0, "Control Style\n\nSelect which flow system is associated with this product", nullptr}.translated(),
      -1, -1);
  for (int v = KDoseProductConfig::CONTROL_STYLE_KDOSE_HD; v <= KDoseProductConfig::CONTROL_STYLE_DISABLED; ++v) {
    // This style is offered only to a product that already has it, so other products cannot be
    // switched to it from the list.
    if (v == KDoseProductConfig::CONTROL_STYLE_KDOSE && product.control_style() != v) continue;
    add_row(editor, v, enum_text(veltrin::config::product_control_style_names, v));
    // A skipped style makes row positions differ from enum values, so the row just added is
    // selected by its position, not by v.
    if (v == product.control_style()) editor.select_row(editor.row_count() - 1);
  }
}

void open_nickname_list(SelectionWindow& editor, int item, const KDoseProductConfig& product) {
  editor.open(item, selection_mode::kGrid,
              TextSpec{0,
                       "Application Nickname\n\nThis is used for distinguishing multiple systems.\nIt is also the name "
                       "on the as applied map.",
                       nullptr}
                  .translated(),
              -1, -1);
  for (int i = 0; i < kKDoseFixedNicknames; ++i) {
    add_row(editor, i, kKDoseNicknames[static_cast<std::size_t>(i)]);
    if (product.blend_name() == kKDoseNicknames[static_cast<std::size_t>(i)]) editor.select_row(i);
  }
  add_row(editor, kKDoseCustomNicknameRow, TextSpec{0, "Custom", nullptr}.translated());
  add_row(editor, kKDoseCustomNicknameRow + 1, disabled_nickname());
  // A custom name matches neither a fixed nickname nor the disabled word, so no row is selected
  // here for it.
  if (product.blend_name() == disabled_nickname()) editor.select_row(kKDoseCustomNicknameRow + 1);
}

void open_placement_list(SelectionWindow& editor, int item, const KDoseProductConfig& product) {
  editor.open(item, selection_mode::kGrid, TextSpec{0, "Placement Hardware", nullptr}.translated(), -1, -1);
  for (int v = KDoseProductConfig::PlacementHardware_MIN; v <= KDoseProductConfig::PlacementHardware_MAX; ++v) {
    add_row(editor, v, enum_text(veltrin::config::kPlacementHardwareButtonNames, v));
    if (v == product.placement_hardware()) editor.select_row(editor.row_count() - 1);
  }
}

void open_active_rows_list(SelectionWindow& editor, int item, const KDoseProductConfig& product) {
  editor.open(item, selection_mode::kGrid, TextSpec{0, "Active Rows", nullptr}.translated(), -1, -1);
  add_active_rows_options(editor, veltrin::config::kActiveRowsNames, product.enabled_rows());
}

void open_active_rows_checks(SelectionWindow& editor, int item, const KDoseProductConfig& product, uint32_t rows) {
  editor.open(item, selection_mode::kGridTinyMultiple, TextSpec{0, "Active Rows List", nullptr}.translated(), -1, -1);
  // The planter's row count is capped at the size of the stored row list, which is also how many
  // checks store_active_rows_checks reads back.
  const int shown = static_cast<int>(std::min<uint32_t>(rows, veltrin::config::kRowListSize));
  for (int r = 0; r < shown; ++r) {
    add_row(editor, r, format_with_number(TextArg("%d"), r + 1));
    // Rows past the end of the product's stored list start unchecked. Row values count from 0 and
    // labels from 1, so value 0 reads "1".
    editor.set_check_mark(r, r < product.row_enabled_size() && product.row_enabled(r) ? 1 : 0);
  }
}

void open_name_keyboard(SelectionWindow& editor, int item, const char* title, const std::string& text) {
  editor.open(item, selection_mode::kKeyboard, title, -1, -1);
  editor.set_edit_text(kKDoseNameLength, text.c_str());
}

void open_tank_volume_keypad(SelectionWindow& editor, int item, const KDoseProductConfig& product, bool metric) {
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Tank Volume", nullptr}.translated(), -1, -1);
  // The stored volume is in gallons. store_tank_volume divides by the same factor, so both must be
  // given the same metric flag.
  const double volume = metric ? product.tank_volume() * kKDoseLitresPerGallon : product.tank_volume();
  const std::string text = format_with_number_and_text(
      TextSpec{0, "%.2f %s", nullptr}, volume, TextSpec{0, metric ? "liters" : "gallons", nullptr}.translated());
  editor.set_edit_text(-1, text.c_str());
}

std::string kdose_value_with_unit(const char* format, double shown, const veltrin::config::ValueLimitsBase& limits,
                                  bool metric) {
  const std::string& unit = (metric ? limits.metric_text : limits.english_text).units;
  return format_with_number_and_text(TextSpec{0, format, nullptr}, shown, unit.c_str());
}

std::string kdose_placement_text(const KDoseProductConfig& product) {
  // For the "other" hardware the product's own name is shown in place of the enum's label.
  if (product.placement_hardware() == KDoseProductConfig::PLACEMENT_HARDWARE_OTHER) {
    return product.placement_hardware_name();
  }
  return enum_text(veltrin::config::kPlacementHardwareButtonNames, product.placement_hardware());
}

std::string kdose_application_position_text(const KDoseProductConfig& product, bool metric) {
  // Exactly zero means no position has been set, so it cannot also be shown as a measured
  // position.
  if (product.application_position() == 0.0f) return TextSpec{0, "Not Set", nullptr}.translated();
  const double shown =
      metric ? product.application_position() * kKDoseCentimetresPerInch : product.application_position();
  const std::string unit = TextSpec{0, metric ? "cm" : "in", nullptr}.translated();
  // The sign becomes a word and the number is shown without it: -4 inches reads "4.0 in behind".
  const std::string word = TextSpec{0, shown > 0.0 ? "ahead" : "behind", nullptr}.translated();
  return format_with_number_and_text(TextArg("%.1f %s"), std::fabs(shown), (unit + " " + word).c_str());
}

ValidationResult store_nickname_row(const ChangeSet<CTPlanterConfig>& handle, int product, int row) {
  // A row outside the fixed names stores the disabled word, and that includes a Custom row. The
  // caller has to take Custom elsewhere, to an editor where the name is typed.
  const std::string name =
      row >= 0 && row < kKDoseFixedNicknames ? kKDoseNicknames[static_cast<std::size_t>(row)] : disabled_nickname();
  return veltrin::config::set_fertility_product_blend_name(handle, static_cast<unsigned>(product), name);
}

ValidationResult store_placement(const ChangeSet<CTPlanterConfig>& handle, int product, int value) {
  // The label passed along with the value comes from the same name map as the list rows, so the
  // text handed over is the one the user picked.
  return veltrin::config::set_fertility_product_placement_hardware(
      handle, static_cast<unsigned>(product), static_cast<KDoseProductConfig::PlacementHardware>(value),
      enum_text(veltrin::config::kPlacementHardwareButtonNames, value));
}

ValidationResult store_tank_volume(const ChangeSet<CTPlanterConfig>& handle, int product, const char* text,
                                   bool metric) {
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  // Text that is no number returns the tank volume limits' own message, and nothing is written.
  if (!ok) {
    return ValidationResult::failure(
        veltrin::config::PlanterConfig_Fertility_CTProduct_tank_volume_limits().not_a_number_text());
  }
  // Typed litres are divided back to gallons in double, and the result is narrowed to float last.
  return veltrin::config::set_fertility_product_tank_volume(
      handle, static_cast<unsigned>(product), static_cast<float>(metric ? typed / kKDoseLitresPerGallon : typed));
}

ValidationResult store_active_rows_checks(const ChangeSet<CTPlanterConfig>& handle, int product,
                                          SelectionWindow& editor) {
  // The flags start out false, so an entry that get_checks leaves alone counts as a disabled row.
  veltrin::config::FertilityRowFlags rows{};
  editor.get_checks(rows.data(), veltrin::config::kRowListSize);
  return veltrin::config::set_fertility_product_custom_rows(handle, static_cast<unsigned>(product), rows);
}

}  // namespace Gui
