/*
 * Maps between the columns a kRotor screen draws and a fixed set of ten logical columns, so that
 * callers can switch on a logical number whatever the screen leaves out. The screen's shape
 * decides everything: the count and the mapping drop the same columns under the same conditions
 * and must be changed together. A caller turns a visible column into a logical one first, then
 * asks for its header or value. Nothing is stored between calls.
 */
#include "gui/diagnostics/drive_pages/krotor_level_two_columns.h"

#include <glib.h>

#include <algorithm>
#include <cstddef>

#include "i18n/language.h"

namespace Gui {

namespace {

constexpr long kKRotorTankTextWidth = 6;
constexpr long kKRotorTankTextLimit = 8;

}  // namespace

int krotor_column_count(const KRotorScreenShape& shape) {
  int count = kKRotorLogicalColumns;
  if (shape.sub_lines <= 1) --count;
  if (shape.insecticide) --count;
  if (!(shape.insecticide && shape.status_column)) --count;
  return count;
}

// Steps over each hidden column in ascending order, since every test needs the index already
// shifted by the earlier ones. On a one-line insecticide screen visible 4 becomes 5 past Tank,
// then 6 past Stability, which is Volts. Without the status column visible 7 runs 8, 9, 10 and so
// means no column.
int krotor_logical_column(const KRotorScreenShape& shape, int visible) {
  if (visible < 0) return kKRotorLogicalColumns;
  int k = visible;
  if (k >= kKRotorTankColumn && shape.sub_lines <= 1) ++k;
  if (k >= kKRotorStabilityColumn && shape.insecticide) ++k;
  if (k >= kKRotorStatusColumn && !(shape.insecticide && shape.status_column)) ++k;
  return std::min(k, kKRotorLogicalColumns);
}

int krotor_tank_of_sub_line(const KRotorScreenShape& shape, int sub_line) {
  if (sub_line < 0 || sub_line >= shape.sub_lines) return -1;
  if (shape.insecticide) return kKRotorInsecticideTank;
  return std::clamp(shape.sub_lines - 1 - sub_line, 0, 1);
}

std::string krotor_column_header(const KRotorScreenShape& shape, int logical, bool metric) {
  const char* insecticide_actual = metric ? "kg/ha\nActual" : "lb/ac\nActual";
  const char* insecticide_command = metric ? "kg/ha\n Cmd " : "lb/ac\n Cmd ";
  switch (logical) {
    case kKRotorActualColumn:
      return translate(shape.insecticide ? insecticide_actual : "Pop\nActual");
    case kKRotorTankColumn:
      return translate("Tank");
    case kKRotorCommandColumn:
      return translate(shape.insecticide ? insecticide_command : "Pop\n Cmd ");
    case kKRotorRpmActualColumn:
      return translate("RPM\nActual");
    case kKRotorRpmCommandColumn:
      return translate("RPM\n Cmd ");
    case kKRotorStabilityColumn:
      return translate("Stability");
    case kKRotorVoltsColumn:
      return translate("Supply\nVolts");
    case kKRotorAmpsColumn:
      return translate("Drive\nAmps");
    case kKRotorDutyColumn:
      return translate("Duty\nCycle");
    case kKRotorStatusColumn:
      return translate("Status");
    default:
      return "?";
  }
}

std::string krotor_fit_tank_text(const std::string& text) {
  const bool utf8 = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) == TRUE;
  const long length =
      utf8 ? g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) : static_cast<long>(text.size());
  if (length > kKRotorTankTextLimit) {
    const std::size_t cut =
        utf8 ? static_cast<std::size_t>(g_utf8_offset_to_pointer(text.data(), kKRotorTankTextLimit) - text.data())
             : static_cast<std::size_t>(kKRotorTankTextLimit);
    return text.substr(0, cut);
  }
  if (length >= kKRotorTankTextWidth) return text;
  // An odd space goes behind the text: five characters get none before and one after, three get
  // one and two.
  const auto before = static_cast<std::size_t>((kKRotorTankTextWidth - length) / 2);
  const auto after = static_cast<std::size_t>(kKRotorTankTextWidth - length) - before;
  return std::string(before, ' ') + text + std::string(after, ' ');
}

}  // namespace Gui
