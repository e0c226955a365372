#include "mapping/maps/vtlml_parser.h"

#include <algorithm>
#include <utility>

#include "debuglog/debug_log.h"
#include "geo/polygon/ring_orientation.h"
#include "geo/raster/rasterizer.h"
#include "mapping/maps/vtlml_text_pass.h"
#include "mapping/maps/vtlml_zone_builder.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Mapping {

using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using veltrin::mapping::MultipartPolygon;

// The texts parse keeps, by their exact paths in either layout.
class VtlmlHeaderHandler : public VtlmlPassHandler {
 public:
  explicit VtlmlHeaderHandler(VtlmlParser& parser) : parser_(parser) {}

  bool on_element(const std::string&) override { return true; }

  bool on_text(const std::string& path, const char* text) override {
    if (path == "/field/mapUnitVRPrescription/attributes/attribute/name" ||
        path == "/field/soilTypePrescriptions/soilPrescription/name") {
      parser_.attribute_names_.emplace_back(text);
    } else if (path == "/field/exteriorBoundary/Envelope/lowerCorner" ||
               path == "/field/exteriorMultiBoundary/Envelope/lowerCorner" ||
               path == "/field/boundary/maxExtents/southWestCorner/Point/coordinates") {
      veltrin::mapping::parse_coordinates(text, parser_.lower_corner_);
    } else if (path == "/field/exteriorBoundary/Envelope/upperCorner" ||
               path == "/field/exteriorMultiBoundary/Envelope/upperCorner" ||
               path == "/field/boundary/maxExtents/northEastCorner/Point/coordinates") {
      veltrin::mapping::parse_coordinates(text, parser_.upper_corner_);
    } else if (path == "/field/client/name") {
      parser_.client_name_ = text;
    } else if (path == "/field/farm/name") {
      parser_.farm_name_ = text;
    } else if (path == "/field/name") {
      parser_.field_name_ = text;
    }
    return true;
  }

 private:
  VtlmlParser& parser_;
};

namespace {

// Exteriors must wind with a positive sum, interiors with a negative one.
void orient_rings(MultipartPolygon<MapPoint>& zone, int zone_index) {
  for (veltrin::mapping::PolygonPart<MapPoint>& ring : zone.parts) {
    const int32_t wanted = ring.kind == veltrin::mapping::kExteriorRing ? veltrin::mapping::kRingClockwise
                                                                        : veltrin::mapping::kRingCounterClockwise;
    if (veltrin::mapping::orientation(ring.points) == wanted) continue;
    std::reverse(ring.points.begin(), ring.points.end());
    if (opt::d_vtlml != 0) {
      debug_printf(DLOG_TS "VTLML: Warning: reversed points on part of polygon %d\n", get_current_time_us(),
                   zone_index);
    }
  }
}

}  // namespace

VtlmlParser::VtlmlParser(std::string file_name) : file_name_(std::move(file_name)) {}

bool VtlmlParser::parse() {
  if (opt::d_vtlml != 0) debug_printf(DLOG_TS "VTLML: parse\n", get_current_time_us());
  attribute_names_.clear();
  VtlmlHeaderHandler handler(*this);
  return run_vtlml_pass(file_name_, handler);
}

bool VtlmlParser::create() {
  debug_printf(DLOG_TS "ERROR: VtlmlParser::create not implemented\n", get_current_time_us());
  return false;
}

bool VtlmlParser::save() {
  debug_printf(DLOG_TS "Error: VtlmlParser::save not implemented\n", get_current_time_us());
  return false;
}

bool VtlmlParser::add_polygon(const MultipartPolygon<LatLon>&) {
  debug_printf(DLOG_TS "Error: VtlmlParser::add_polygon not implemented\n", get_current_time_us());
  return false;
}

void VtlmlParser::extents(LatLon& minimum, LatLon& maximum) {
  minimum = lower_corner_;
  maximum = upper_corner_;
}

bool VtlmlParser::render(const veltrin::mapping::TileMapFormat& format,
                         const veltrin::mapping::PrescriptionAttributeTable& attributes,
                         veltrin::mapping::Rasterizer<MapPoint>* rasterizer,
                         std::vector<MultipartPolygon<MapPoint>>* map_polygons,
                         std::vector<MultipartPolygon<LatLon>>* lat_lon_polygons, veltrin::mapping::IndexTable* table) {
  (void)lat_lon_polygons;
  if (opt::d_vtlml != 0) debug_printf(DLOG_TS "VTLML: render\n", get_current_time_us());
  std::vector<MultipartPolygon<MapPoint>> own_zones;
  std::vector<MultipartPolygon<MapPoint>>& zones = map_polygons != nullptr ? *map_polygons : own_zones;
  VtlmlZoneBuilder builder(format, attributes, table, zones);
  if (!run_vtlml_pass(file_name_, builder)) return false;
  for (std::size_t i = 0; i < zones.size(); ++i) {
    orient_rings(zones[i], static_cast<int>(i));
    if (rasterizer == nullptr) continue;
    rasterizer->draw_multipart_polygon_xy(zones[i], 1, 1);
    if (rasterizer->stopped()) return false;
  }
  return true;
}

}  // namespace Mapping
