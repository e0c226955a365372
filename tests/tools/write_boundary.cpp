// Writes a rectangular field boundary as the program writes a boundary it
// records: a polygon shapefile (.shp and .shx) and its attribute table of
// numbered records (.dbf), for the end-to-end tests.
//
//   orv_write_boundary STEM SOUTH WEST NORTH EAST
//
// STEM is the path without ".shp"; the corners are in decimal degrees.
// Anything else prints the usage, exits 2 and writes nothing.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geo/geo_log.h"
#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/prescription/shape_file.h"
#include "geo/prescription/shape_records.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s STEM SOUTH WEST NORTH EAST\n", program);
  return 2;
}

// The decimal number text, or false.
bool parse_degrees(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  double south = 0.0;
  double west = 0.0;
  double north = 0.0;
  double east = 0.0;
  if (argc != 6 || !parse_degrees(argv[2], south) || !parse_degrees(argv[3], west) ||
      !parse_degrees(argv[4], north) || !parse_degrees(argv[5], east) || south >= north || west >= east) {
    return usage(argv[0]);
  }
  // The writer's log lines are not wanted (the new shapefile has no
  // attribute table until this writes it): its failures are told here.
  constexpr unsigned kLoggerOff = 0;
  veltrin::mapping::shapefile_logger().setLogLevel(kLoggerOff);
  using veltrin::mapping::LatLon;
  veltrin::mapping::MultipartPolygon<LatLon> polygon;
  // Clockwise on the ground: an exterior ring.
  polygon.parts.emplace_back().points = {{south, west}, {north, west}, {north, east}, {south, east}, {south, west}};
  const std::string stem = argv[1];
  veltrin::mapping::ShapeFile shape(stem + ".shp");
  shape.set_update(true);
  if (!shape.create() || !shape.add_polygon(polygon) || !shape.save()) {
    std::fprintf(stderr, "%s: the shapefile %s.shp was not written\n", argv[0], stem.c_str());
    return 1;
  }
  shape.close();
  if (!veltrin::mapping::write_numbered_records(stem + ".dbf", 1)) {
    std::fprintf(stderr, "%s: the attribute table %s.dbf was not written\n", argv[0], stem.c_str());
    return 1;
  }
  return 0;
}
