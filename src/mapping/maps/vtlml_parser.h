// The input map of VTLML prescription files: parse reads the attribute
// names, the client, farm and field names and the field's corners; each
// render reads the file again and draws its zones, each with the index of
// its combination of attribute values. Nothing is written.
#pragma once

#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/prescription/input_map.h"

namespace Mapping {

class VtlmlParser : public veltrin::mapping::InputMap {
 public:
  explicit VtlmlParser(std::string file_name);

  bool parse() override;
  bool create() override;
  bool save() override;
  bool is_empty() override { return false; }
  bool has_db() override { return true; }
  // Zones go to map_polygons when given (cleared first); lat_lon_polygons
  // is left untouched. Rings wound against their kind are reversed first.
  bool render(const veltrin::mapping::TileMapFormat& format,
              const veltrin::mapping::PrescriptionAttributeTable& attributes,
              veltrin::mapping::Rasterizer<veltrin::mapping::MapPoint>* rasterizer,
              std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>>* map_polygons,
              std::vector<veltrin::mapping::MultipartPolygon<veltrin::mapping::LatLon>>* lat_lon_polygons,
              veltrin::mapping::IndexTable* table) override;
  std::vector<std::string> attributes() override { return attribute_names_; }
  bool add_polygon(const veltrin::mapping::MultipartPolygon<veltrin::mapping::LatLon>& polygon) override;
  void extents(veltrin::mapping::LatLon& minimum, veltrin::mapping::LatLon& maximum) override;
  std::string path() override { return file_name_; }

  std::string client_name() const { return client_name_; }
  std::string farm_name() const { return farm_name_; }
  std::string field_name() const { return field_name_; }

 private:
  friend class VtlmlHeaderHandler;

  std::string file_name_;
  std::vector<std::string> attribute_names_;
  veltrin::mapping::LatLon lower_corner_;
  veltrin::mapping::LatLon upper_corner_;
  std::string client_name_;
  std::string farm_name_;
  std::string field_name_;
};

}  // namespace Mapping
