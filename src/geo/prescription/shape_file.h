// Prescriptions and boundaries in ESRI shapefiles (.shp and .shx polygons,
// .dbf attributes beside them), read and written through shapelib. A
// damaged file, or one whose bounds are not latitudes and longitudes (a
// projected one), is refused with a fatal line, never read out of bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/input_map.h"

namespace veltrin::mapping {

class ShapeFile final : public InputMap {
 public:
  // path with or without ".shp"; nothing is opened.
  explicit ShapeFile(std::string path);
  ~ShapeFile() override;
  ShapeFile(const ShapeFile&) = delete;
  ShapeFile& operator=(const ShapeFile&) = delete;

  bool parse() override;
  bool create() override;
  // Closes both files and forgets the lookup; what parse read stays.
  void close() override;
  bool save() override;
  bool is_empty() override;
  bool has_db() override;
  bool build_lookup_table(const PrescriptionAttributeTable& attributes, IndexTable& table) override;
  bool render(const TileMapFormat& format, const PrescriptionAttributeTable& attributes,
              Rasterizer<MapPoint>* rasterizer, std::vector<MultipartPolygon<MapPoint>>* map_polygons,
              std::vector<MultipartPolygon<LatLon>>* lat_lon_polygons, IndexTable* table) override;
  std::vector<std::string> attributes() override;
  // Appends one polygon shape (no attribute record); needs set_update(true)
  // before parse or create.
  bool add_polygon(const MultipartPolygon<LatLon>& polygon) override;
  void extents(LatLon& minimum, LatLon& maximum) override;
  std::string path() override;
  int32_t zones_without_number(const std::string& attribute) override;
  // Whether the parsed file's every shape reads and its attribute table,
  // when it has one, holds a record per shape.
  bool reads_whole();
  // Whether the attribute table beside the parsed file opened, holds a
  // record per shape and every record reads; false without a table.
  bool table_reads_whole();

  // Opens the shape file for writing from the next parse or create on.
  void set_update(bool update) { update_ = update; }
  int32_t entity_count() const { return entity_count_; }
  int32_t shape_type() const { return shape_type_; }

 private:
  struct OpenFiles;

  // Parsed and still open.
  bool is_readable() const;
  // Whether the attribute file holds one record per shape (or is absent).
  bool records_match_shapes(int line);
  void read_fields();
  void log_entity(int32_t entity);
  bool render_entity(int32_t entity, const TileMapFormat& format, MultipartPolygon<MapPoint>& polygon,
                     MultipartPolygon<LatLon>* lat_lon_polygon);

  std::unique_ptr<OpenFiles> files_;
  std::string path_;
  int32_t entity_count_ = 0;
  int32_t shape_type_ = 0;
  LatLon min_bound_;
  LatLon max_bound_;
  int32_t field_count_ = 0;
  std::vector<std::string> field_names_;
  std::vector<int32_t> lookup_;
  bool lookup_built_ = false;
  bool parsed_ = false;
  bool update_ = false;
};

}  // namespace veltrin::mapping
