// The VTLML prescription input map on any file: parsing and rendering end
// with an answer, never read out of bounds, and whatever is rendered has
// rings of the two kinds only, each wound as its kind wants or without area,
// and zone indexes that the table holds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "geo/polygon/ring_orientation.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "io/safe_xml_input.h"
#include "mapping/maps/vtlml_parser.h"

namespace {

using veltrin::mapping::MapPoint;
using veltrin::mapping::MultipartPolygon;
using veltrin::mapping::OutlineColor;

// Draws nothing; counts the zones it is given.
class NullRasterizer : public veltrin::mapping::Rasterizer<MapPoint> {
 public:
  void draw_polygon(const std::vector<MapPoint>&, uint32_t, const OutlineColor*, int32_t) override { std::abort(); }
  void draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>&, uint8_t, uint8_t) override { ++zones; }
  void draw_line(MapPoint, MapPoint, uint32_t, float) override { std::abort(); }

  std::size_t zones = 0;
};

void check_zone(const MultipartPolygon<MapPoint>& zone, uint32_t table_size) {
  if (zone.value >= table_size) std::abort();
  for (const auto& ring : zone.parts) {
    const int32_t winding = veltrin::mapping::orientation(ring.points);
    if (ring.kind == veltrin::mapping::kExteriorRing) {
      if (winding == veltrin::mapping::kRingCounterClockwise) std::abort();
    } else if (ring.kind != veltrin::mapping::kInteriorRing || winding == veltrin::mapping::kRingClockwise) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!register_safe_xml_input()) std::abort();
  fuzz::ScratchFolder folder;
  folder.write("rx.xml", data, size);
  Mapping::VtlmlParser parser(folder.path() + "/rx.xml");
  parser.parse();
  veltrin::mapping::PrescriptionAttributeTable attributes("population", veltrin::mapping::kProductSeeding);
  attributes.attributes.push_back({"liquid", veltrin::mapping::kProductFluid});
  veltrin::mapping::IndexTable table(attributes);
  veltrin::mapping::TileMapFormat format;
  format.zoom = 20;
  format.bits_per_pixel = 8;
  NullRasterizer rasterizer;
  std::vector<MultipartPolygon<MapPoint>> zones;
  if (parser.render(format, attributes, &rasterizer, &zones, nullptr, &table)) {
    if (rasterizer.zones != zones.size()) std::abort();
    for (const auto& zone : zones) check_zone(zone, table.size());
  }
  fuzz::drain_debug_log();
  return 0;
}
