// Prescription rates as written in attribute tables, read as numbers and
// turned into the display's per-acre units.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrin::mapping {

// The number at the start of text after leading blanks, taking the last '.'
// or ',' as the decimal point and dropping the ones before it; none when
// there is no number.
std::optional<double> read_number(std::string_view text);
// read_number, 0 when there is no number.
double parse_number(std::string_view text);

// value for an attribute of product_type: seeding rates below 750 taken as
// thousands, other rates of 750 and more as thousandths, and per-hectare
// rates (metric non-zero) turned per-acre; 5,000,000 and more, NaN and
// unknown types unchanged.
double convert_rate(double value, int32_t product_type, int32_t metric);

}  // namespace veltrin::mapping
