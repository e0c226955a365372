// Number texts of VTLML files, read alike in every locale; a text that is
// not a number reads as 0.
#pragma once

#include <cstdint>
#include <string>

namespace terravo::vtlml {

double decimal_of(const std::string& text);
// The nearest float; beyond its range, an infinity.
float float_of(const std::string& text);
int32_t integer_of(const std::string& text);
uint32_t hex_of(const std::string& text);

}  // namespace terravo::vtlml
