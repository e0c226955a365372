/*
 * Supplies the wording of the swath section setup screen: two tables that back the exported name
 * maps, and a summary made by joining an offset word to a pattern word. The pattern words carry
 * their own leading space or bar, so the join adds no separator.
 */
#include "gui/gps_swath/swath/swath_control_names.h"

#include <array>

#include "i18n/text_spec.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;

constexpr std::array<EnumName, 5> kSwathStyleShort = {{
    {0, "Disabled"},
    {1, ""},
    {2, "Disconnects"},
    {3, "Hyd. Drive"},
    {4, "kRotor"},
}};

constexpr std::array<EnumName, 13> kSwathClutchShort = {{
    {0, "Disabled"},
    {1, "Air"},
    {2, "Elec-Std"},
    {3, "Elec-Merg"},
    {4, "Elec-Dual"},
    {5, "Elec-Ends"},
    {6, "Elec-Cust"},
    {7, "3 Out. Disc."},
    {8, "Relay Disc."},
    {9, "Hyd. Drive"},
    {10, "Single Row"},
    {11, "Dual Ends"},
    {12, "Custom"},
}};

std::string swath_offset_word(uint32_t offset) {
  // Matches are exact: 25 or 75 falls through to the translated "Custom", while the digit words
  // skip translation.
  if (offset == 0) return "0";
  if (offset == 50) return "1/2";
  if (offset == 100) return "1";
  return TextSpec{0, "Custom", nullptr}.translated();
}

std::string swath_pattern_word(int32_t pattern) {
  switch (pattern) {
    case 0:
      return TextSpec{0, " Offset", nullptr}.translated();
    case 1:
      return TextSpec{0, " | Under", nullptr}.translated();
    case 2:
      return TextSpec{0, " | Split", nullptr}.translated();
    case 3:
      return TextSpec{0, " | Over", nullptr}.translated();
    default:
      // An unlisted pattern, negative ones included, leaves the offset word alone: offset 100 with
      // pattern 7 gives "1".
      return "";
  }
}

}  // namespace

const veltrin::config::EnumNameMap swath_control_style_names{kSwathStyleShort};
const veltrin::config::EnumNameMap clutch_type_names{kSwathClutchShort};

std::string swath_coverage_summary(uint32_t coverage_offset, int32_t coverage_pattern) {
  return swath_offset_word(coverage_offset) + swath_pattern_word(coverage_pattern);
}

}  // namespace Gui
