// The check-strip locations of a Fendrix script's well-known text.
#include "mapping/maps/check_strip_text.h"

#include <gtest/gtest.h>

#include <string>

#include "geo/map_point.h"

namespace veltrin::mapping {
namespace {

// The parser fills at most two entries and ignores a third pair. A pair it cannot read leaves its
// own entry empty without spoiling the other.
TEST(CheckStripTextTest, EachParenthesisedPairFillsItsEntry) {
  // LatLon takes the latitude first, while the text has the longitude first: "-93.5 41.5" is
  // latitude 41.5.
  const MapPoint first = LatLon{41.5, -93.5}.to_map_point();
  const MapPoint second = LatLon{41.6, -93.6}.to_map_point();
  const struct {
    std::string text;
    // Separate from the filled flags, because the truncated MULTIPOINT row fails as a whole and
    // still leaves its first entry filled.
    bool parsed;
    bool first_filled;
    bool second_filled;
  } cases[] = {
      {"POINT(-93.5 41.5)", true, true, false},
      {"POINT(-93.5,41.5)", true, true, false},
      {"MULTIPOINT((-93.5 41.5),(-93.6 41.6))", true, true, true},
      {"MULTIPOINT((-93.5 41.5))", true, true, false},
      {"MULTIPOINT((-93.5 41.5),(-93.6 41.6),(-93.7 41.7))", true, true, true},
      {"MULTIPOINT((nonsense),(-93.6 41.6))", true, false, true},
      {"MULTIPOINT(-93.5 41.5,-93.6 41.6)", false, false, false},
      {"MULTIPOINT((-93.5 41.5),(-93.6 41.6", false, true, false},
      {"LINESTRING(-93.5 41.5)", false, false, false},
      {"POINT (-93.5 41.5)", false, false, false},
      {"POINT(-93.5 41.5", false, false, false},
      {"-93.5 41.5", false, false, false},
      {"", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Zeroed for each case, so a valid flag of 1 can come only from this call.
    CheckStripLocation strips[2] = {};
    EXPECT_EQ(parse_check_strip_locations(c.text, 30000.0, strips), c.parsed);
    EXPECT_EQ(strips[0].valid, c.first_filled ? 1 : 0);
    EXPECT_EQ(strips[1].valid, c.second_filled ? 1 : 0);
    if (c.first_filled) {
      EXPECT_EQ(strips[0].x, first.x);
      EXPECT_EQ(strips[0].y, first.y);
      // The population passed in goes to the first value, and the second stays 0.
      EXPECT_EQ(strips[0].population[0], 30000.0);
      EXPECT_EQ(strips[0].population[1], 0.0);
    }
    if (c.second_filled) {
      EXPECT_EQ(strips[1].x, second.x);
      EXPECT_EQ(strips[1].y, second.y);
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
