// Shapefiles for the soil-map tests, written by ogr2ogr from GeoJSON the
// test gives, so the readers meet files as that tool writes them.
#pragma once

#include <string>
#include <vector>

namespace ogr_shapefile {

// Whether ogr2ogr can be run.
bool available();

// A square from (south, west) with side degrees.
struct Square {
  double south;
  double west;
  double side;
};

// A GeoJSON polygon feature: the first square its outline, the others its
// holes, with the properties given as the text of a JSON object's members.
std::string polygon_feature(const std::vector<Square>& rings, const std::string& properties);

// A GeoJSON feature: a square polygon from (south, west) with side degrees
// and the properties, given as the text of a JSON object's members.
std::string square_feature(double south, double west, double side, const std::string& properties);

// Writes shp_path (with its .shx and .dbf) from the features; false when
// ogr2ogr fails.
bool write(const std::string& shp_path, const std::vector<std::string>& features);

}  // namespace ogr_shapefile
