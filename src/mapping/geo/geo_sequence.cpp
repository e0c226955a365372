/*
 * Prints points with ten decimals, so latitude 1.5, longitude 2 gives "2.0000000000,1.5000000000,0
 * "; no points give an empty string.
 */
#include "mapping/geo/geo_sequence.h"

#include "util/string_printf.h"

namespace geo {

std::string GeoSequence::to_string() const {
  std::string text;
  for (const GeoPoint& point : points_) {
    string_appendf(&text, "%3.10f,%2.10f,0 ", point.get_longitude(), point.get_latitude());
  }
  return text;
}

}  // namespace geo
