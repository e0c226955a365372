// Thousands separators in formatted numbers ("12345.6" -> "12,345.6").
#pragma once

#include <string>

// Inserts ',' between each group of three digits of the integer part of a
// number printed by printf ("%.0lf", "%.1lf", "%d"); a sign is kept in
// front and other text is returned unchanged.
std::string insert_thousands_separators(const std::string& number);
