/*
 * Turns squares into GeoJSON text and has ogr2ogr convert that text into a shapefile. Features are
 * built as plain strings, which the write step joins into one collection, saves in a temporary
 * folder and names on the tool's command line. No JSON escaping is done, so a caller must pass
 * property text that is already valid JSON. The conversion needs ogr2ogr on the PATH, which the
 * availability check looks for in the same way.
 */
#include "ogr_shapefile.h"

#include <glib.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace ogr_shapefile {

bool available() {
  gchar* found = g_find_program_in_path("ogr2ogr");
  const bool present = found != nullptr;
  // g_free accepts null, so the case where nothing was found needs no branch.
  g_free(found);
  return present;
}

namespace {

// Longitude comes before latitude, as GeoJSON wants. The corners run south-west, south-east,
// north-east, north-west and back to the first, which closes the ring. South 41, west -93 and side
// 1 give [-93,41],[-92,41],[-92,42],[-93,42],[-93,41], each number with seven decimals.
std::string square_ring(const Square& square) {
  char ring[512];
  const double north = square.south + square.side;
  const double east = square.west + square.side;
  std::snprintf(ring, sizeof ring, "[[%.7f,%.7f],[%.7f,%.7f],[%.7f,%.7f],[%.7f,%.7f],[%.7f,%.7f]]", square.west,
                square.south, east, square.south, east, north, square.west, north, square.west, square.south);
  return ring;
}

}  // namespace

std::string polygon_feature(const std::vector<Square>& rings, const std::string& properties) {
  std::string coordinates;
  // The text is still empty only for the first ring, so commas fall between rings and none leads.
  for (const Square& square : rings) coordinates += (coordinates.empty() ? "" : ",") + square_ring(square);
  return std::string(R"({"type":"Feature","properties":{)") + properties +
         R"(},"geometry":{"type":"Polygon","coordinates":[)" + coordinates + "]}}";
}

std::string square_feature(double south, double west, double side, const std::string& properties) {
  return polygon_feature({{south, west, side}}, properties);
}

bool write(const std::string& shp_path, const std::vector<std::string>& features) {
  std::string json = R"({"type":"FeatureCollection","features":[)";
  for (size_t i = 0; i < features.size(); ++i) json += (i > 0 ? "," : "") + features[i];
  json += "]}";
  // Apart from the shapefile, where a finder of its files would meet it.
  const TempDir source_dir;
  const std::string source = source_dir.file("features.geojson");
  write_file_text(source, json);
  // The arguments go to the program without a shell, so a path with spaces needs no quoting. The
  // list must end in a null pointer.
  gchar* argv[] = {const_cast<gchar*>("ogr2ogr"), const_cast<gchar*>("-f"), const_cast<gchar*>("ESRI Shapefile"),
                   const_cast<gchar*>(shp_path.c_str()), const_cast<gchar*>(source.c_str()), nullptr};
  gint status = 0;
  // Waits for the program to end, so source_dir still exists while ogr2ogr reads from it.
  const gboolean ran = g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                                    &status, nullptr);
  // If the program never started, status holds no exit state and is not looked at. A non-zero exit
  // or death by a signal also gives false.
  return ran && g_spawn_check_wait_status(status, nullptr);
}

}  // namespace ogr_shapefile
