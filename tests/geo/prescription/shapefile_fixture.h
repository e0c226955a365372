// Writes small shapefiles for the tests with shapelib itself: polygons given
// as rings of latitude and longitude, and a .dbf with text, number or
// logical fields.
#pragma once

#include <string>
#include <vector>

#include "geo/map_point.h"

namespace shapefile_fixture {

using Ring = std::vector<veltrin::mapping::LatLon>;
using Shape = std::vector<Ring>;

struct Field {
  std::string name;
  // 'C' text, 'N' number (the text as written, right-aligned in the cell),
  // 'I' integer, 'L' logical
  char type = 'C';
};

// A closed square ring from (south, west) with side degrees, clockwise on
// the ground (an exterior) or counter-clockwise (a hole).
Ring square_ring(double south, double west, double side, bool clockwise);

// path + ".shp" and ".shx" holding one polygon shape per entry.
void write_shapes(const std::string& path, const std::vector<Shape>& shapes);

// path + ".dbf" with the fields and one record of texts per row.
void write_records(const std::string& path, const std::vector<Field>& fields,
                   const std::vector<std::vector<std::string>>& rows);

}  // namespace shapefile_fixture
