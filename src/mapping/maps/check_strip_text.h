// The check-strip locations a Fendrix script gives as well-known text:
// "POINT(lon lat)" for one, "MULTIPOINT((lon lat),(lon lat))" for up to two.
#pragma once

#include <string_view>

#include "packets/check_strip_location.h"

namespace veltrin::mapping {

// Fills the entry of each coordinate pair, in order, when the pair parses
// (valid 1, the population as pass 0, the position as a zoom-23 map point);
// a pair that does not parse leaves its entry empty. False when the keyword is
// neither "POINT" nor "MULTIPOINT" or a "(" or ")" is missing; entries
// filled before that stay.
bool parse_check_strip_locations(std::string_view text, double population, CheckStripLocation (&strips)[2]);

}  // namespace veltrin::mapping
