/*
 * Formats rates for text cells and tests whether a cell would survive being rewritten.
 */
#include "mapping/terravo/persistence/shape/shape_rate_text.h"

#include <glib.h>

#include <locale>
#include <sstream>

#include "mapping/terravo/shapefile/shape_attribute.h"

namespace terravo::persistence::shape {

std::string format_rate_text(double rate) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << rate;
  return text.str();
}

bool is_rewritable_cell(const std::string& name, const std::string& text, int32_t type, double rate) {
  if (name == kSoilTypeColumn || name == kSoilDescriptionColumn) return false;
  if (type != shapefile::kFieldText) return true;
  char* end = nullptr;
  g_strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  while (*end == ' ') ++end;
  if (*end != '\0') return false;
  // Six digits turn 1234567 into "1.23457e+06", which parses as 1234570, so that cell is refused;
  // 32000 comes back equal and is accepted.
  return g_strtod(format_rate_text(rate).c_str(), nullptr) == rate;
}

}  // namespace terravo::persistence::shape
