// Sources of prescription and boundary polygons in latitude and longitude,
// each polygon carrying a row of attribute values; rendered as zone indexes
// through a rasterizer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"

namespace veltrin::mapping {

class IndexTable;
class PrescriptionAttributeTable;
struct TileMapFormat;
template <typename P>
class Rasterizer;

class InputMap {
 public:
  virtual ~InputMap() = default;

  virtual bool parse() = 0;
  // A new empty map at the path.
  virtual bool create() = 0;
  virtual void close() {}
  // Writes what was added and reads it back.
  virtual bool save() = 0;
  virtual bool is_empty() = 0;
  virtual bool has_db() = 0;
  // One zone index per polygon from its attribute values.
  virtual bool build_lookup_table(const PrescriptionAttributeTable& attributes, IndexTable& table) {
    (void)attributes;
    (void)table;
    return false;
  }
  // Every polygon at the format's zoom painted with its zone index (1
  // without a table) through rasterizer; each output and table is optional.
  // False as well when the rasterizer stopped.
  virtual bool render(const TileMapFormat& format, const PrescriptionAttributeTable& attributes,
                      Rasterizer<MapPoint>* rasterizer, std::vector<MultipartPolygon<MapPoint>>* map_polygons,
                      std::vector<MultipartPolygon<LatLon>>* lat_lon_polygons, IndexTable* table) = 0;
  // The names of the attribute fields.
  virtual std::vector<std::string> attributes() = 0;
  virtual bool add_polygon(const MultipartPolygon<LatLon>& polygon) = 0;
  virtual void extents(LatLon& minimum, LatLon& maximum) = 0;
  virtual std::string path() = 0;
  // How many polygons' text of the attribute holds no number, each read as
  // 0; 0 for a map whose rates are numbers by their format.
  virtual int32_t zones_without_number(const std::string& attribute) {
    (void)attribute;
    return 0;
  }
  // Whether rings wound as holes are drawn as exteriors.
  virtual void set_value(bool value) { force_exterior = value; }

  // Non-zero: attribute values are per hectare and turned per acre.
  int32_t metric = 0;
  bool force_exterior = false;
};

}  // namespace veltrin::mapping
