// The zones of a VTLML prescription as map-point polygons, built from the
// texts of one pass: each zone that names every attribute of the table
// (each name followed by its value, before its geometry) becomes one
// record whose value is the index of its combination of values. Takes
// both the current layout (vrConfig/zones) and the older one (mgmtZones).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geo/polygon/polygon.h"
#include "geo/prescription/prescription_attributes.h"
#include "mapping/maps/vtlml_text_pass.h"

namespace veltrin::mapping {
class IndexTable;
struct TileMapFormat;
}  // namespace veltrin::mapping

namespace Mapping {

class VtlmlZoneBuilder : public VtlmlPassHandler {
 public:
  using Zone = veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>;

  // zones is cleared; table, when given, receives every combination (and
  // the zones its indexes), else every zone gets index 1.
  VtlmlZoneBuilder(const veltrin::mapping::TileMapFormat& format,
                   const veltrin::mapping::PrescriptionAttributeTable& attributes, veltrin::mapping::IndexTable* table,
                   std::vector<Zone>& zones);

  bool on_element(const std::string& path) override;
  bool on_text(const std::string& path, const char* text) override;

 private:
  void start_zone();
  void take_name(const char* text);
  void take_value(const char* text);
  bool take_ring(const char* text, int32_t kind);
  uint32_t index_of_values();

  const veltrin::mapping::TileMapFormat& format_;
  const veltrin::mapping::PrescriptionAttributeTable& attributes_;
  veltrin::mapping::IndexTable* table_;
  std::vector<Zone>& zones_;
  // The zone element being read has its record (the last one).
  bool zone_open_ = false;
  int32_t next_attribute_ = -1;
  int32_t matched_ = 0;
  std::vector<double> values_;
};

}  // namespace Mapping
