// The shapefile reader on any files: the input is a little-endian u32 .shp
// length, a u32 .shx length, the .shp bytes, the .shx bytes and the .dbf
// bytes (the rest; none means no .dbf). Parsing, the zone lookup and
// rendering end with an answer, never read out of bounds, and whatever is
// rendered has only parts with points; a file that renders reads whole, and
// no more zones hold no number than there are shapes. The soil-map feature's shapefile
// layer reads the same files: it ends with its shapes or one of its
// exceptions, and every shape it keeps has only closed outer rings; so does
// soil-map field creation's clipping handler, cutting them to a boundary
// around the whole globe.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "mapping/geo/geo_factory.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/terravo/shapefile/shape_exceptions.h"
#include "mapping/terravo/shapefile/shape_file.h"
#include "mapping/terravo/shapefile/shape_poly_handler.h"
#include "mapping/terravo/usda/clipping_shape_poly_handler.h"

namespace {

using veltrin::mapping::MapPoint;
using veltrin::mapping::MultipartPolygon;
using veltrin::mapping::OutlineColor;

// Counts the shapes and points it is asked to draw.
class CountingRasterizer : public veltrin::mapping::Rasterizer<MapPoint> {
 public:
  void draw_polygon(const std::vector<MapPoint>&, uint32_t, const OutlineColor*, int32_t) override { std::abort(); }
  void draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>& shape, uint8_t, uint8_t) override {
    ++shapes;
    for (const auto& part : shape.parts) points += part.points.size();
  }
  void draw_line(MapPoint, MapPoint, uint32_t, float) override { std::abort(); }

  size_t shapes = 0;
  size_t points = 0;
};

// Every outer ring of the kept shapes is closed and encloses something.
void abort_unless_closed(const std::vector<shapefile::ShapePoly*>& polys) {
  for (const shapefile::ShapePoly* poly : polys) {
    for (const geo::GeoPoly* outer : poly->get_polys()) {
      geo::GeoSequence ring;
      outer->get_sequence(&ring);
      const auto& points = ring.get_points();
      if (points.size() < 4) std::abort();
      const bool closed = points.front().get_latitude() == points.back().get_latitude() &&
                          points.front().get_longitude() == points.back().get_longitude();
      if (!closed) std::abort();
    }
  }
}

// Whether the read ended with its shapes rather than one of the layers'
// exceptions.
bool read_ends_with_shapes(const shapefile::ShapeFileConfig& config) {
  try {
    shapefile::ShapeFile(config).read();
  } catch (const shapefile::ShapeException&) {
    return false;
  } catch (const geo::GeoTopologyException&) {
    return false;
  }
  return true;
}

// Reads the files with the soil-map shapefile layer.
void read_with_shape_layer(const std::string& path) {
  logging::NullLogger logger;
  geo::GeoFactoryProvider provider(&logger);
  const std::unique_ptr<geo::GeoFactory> factory(provider.get_factory());
  shapefile::ShapePolyHandler handler(factory.get(), &logger);
  shapefile::ShapeFileConfig config{path + ".shp", path + ".shp", &handler, factory.get(), &logger, 200, true};
  if (read_ends_with_shapes(config)) abort_unless_closed(handler.get_polys());
}

// Reads the files with soil-map field creation's clipping handler.
void read_with_soil_clipper(const std::string& path) {
  logging::NullLogger logger;
  geo::GeoFactoryProvider provider(&logger);
  const std::unique_ptr<geo::GeoFactory> factory(provider.get_factory());
  geo::GeoSequence globe;
  for (const auto& [latitude, longitude] : {std::pair{-90.0, -180.0}, {90.0, -180.0}, {90.0, 180.0}, {-90.0, 180.0},
                                            {-90.0, -180.0}}) {
    globe.add_point(geo::GeoPoint(latitude, longitude));
  }
  const std::unique_ptr<geo::GeoMultipartPoly> boundary(factory->create_multipart_poly());
  boundary->add_poly(factory->create_poly(&globe));
  terravo::usda::ClippingShapePolyHandler handler(boundary.get(), factory.get(), &logger);
  shapefile::ShapeFileConfig config{path + ".shp", path + ".dbf", &handler, factory.get(), &logger, 0, true};
  if (read_ends_with_shapes(config)) abort_unless_closed(handler.get_polys());
}

uint32_t take_length(const uint8_t*& data, std::size_t& size) {
  uint32_t value = 0;
  for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) value |= static_cast<uint32_t>(*data) << (8 * i);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const uint32_t shp_length = take_length(data, size);
  const uint32_t shx_length = take_length(data, size);
  const std::size_t shp = std::min<std::size_t>(shp_length, size);
  const std::size_t shx = std::min<std::size_t>(shx_length, size - shp);
  fuzz::ScratchFolder folder;
  folder.write("in.shp", data, shp);
  folder.write("in.shx", data + shp, shx);
  if (size > shp + shx) folder.write("in.dbf", data + shp + shx, size - shp - shx);

  read_with_shape_layer(folder.path() + "/in");
  read_with_soil_clipper(folder.path() + "/in");
  veltrin::mapping::ShapeFile file(folder.path() + "/in");
  if (!file.parse()) return 0;
  veltrin::mapping::PrescriptionAttributeTable attributes("RATE", veltrin::mapping::kProductSeeding);
  attributes.attributes.push_back({"ZONE", veltrin::mapping::kProductFluid});
  auto table = std::make_shared<veltrin::mapping::IndexTable>(attributes);
  // Without fields the lookup stays empty and every polygon gets value 1.
  const bool looked_up = file.build_lookup_table(attributes, *table) && !file.attributes().empty();

  veltrin::mapping::TileMapFormat format;
  format.zoom = 20;
  format.bits_per_pixel = 8;
  CountingRasterizer rasterizer;
  std::vector<MultipartPolygon<MapPoint>> polygons;
  const bool rendered = file.render(format, attributes, &rasterizer, &polygons, nullptr, table.get());
  const int32_t without_number = file.zones_without_number("RATE");
  if (without_number < 0 || without_number > std::max(file.entity_count(), 0)) std::abort();
  if (rendered && !file.reads_whole()) std::abort();
  if (file.table_reads_whole() && !file.has_db()) std::abort();
  if (rendered) {
    if (polygons.size() != static_cast<std::size_t>(file.entity_count()) || rasterizer.shapes != polygons.size()) {
      std::abort();
    }
    for (const auto& polygon : polygons) {
      if (looked_up && polygon.value >= table->size()) std::abort();
      for (const auto& part : polygon.parts) {
        if (part.points.empty() || (part.kind != 0 && part.kind != 1)) std::abort();
      }
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
