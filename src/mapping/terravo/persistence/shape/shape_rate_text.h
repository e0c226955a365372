// Rates in the text cells of a prescription shapefile: which cells a save
// may rewrite, and the text it writes.
#pragma once

#include <cstdint>
#include <string>

namespace terravo::persistence::shape {

// The label columns of a soil-map prescription; never rewritten.
inline constexpr const char* kSoilTypeColumn = "SOIL_TYPE";
inline constexpr const char* kSoilDescriptionColumn = "SOIL_DESCR";

// rate in general notation with 6 significant digits ("32000", "0").
std::string format_rate_text(double rate);

// Whether the cell of column name, holding text of field type and read as
// rate, may be rewritten: never a label column, and a text cell only when
// it holds one number that format_rate_text gives back unrounded.
bool is_rewritable_cell(const std::string& name, const std::string& text, int32_t type, double rate);

}  // namespace terravo::persistence::shape
