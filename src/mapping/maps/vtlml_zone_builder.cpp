#include "mapping/maps/vtlml_zone_builder.h"

#include <glib.h>

#include <cinttypes>
#include <string_view>

#include "debuglog/debug_log.h"
#include "geo/geometry/point_geometry.h"
#include "geo/prescription/index_table.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Mapping {
namespace {

using veltrin::mapping::kExteriorRing;
using veltrin::mapping::kInteriorRing;

enum class ZoneText { kNone, kZone, kName, kValue, kExterior, kInterior };

struct ZonePath {
  const char* path;
  ZoneText role;
};

constexpr ZonePath kZonePaths[] = {
    {"/field/vrConfig/zones/zone", ZoneText::kZone},
    {"/field/vrConfig/zones/zone/attributes/attribute/name", ZoneText::kName},
    {"/field/vrConfig/zones/zone/attributes/attribute/value", ZoneText::kValue},
    {"/field/vrConfig/zones/zone/geometry/Polygon/exterior/LinearRing/coordinates", ZoneText::kExterior},
    {"/field/vrConfig/zones/zone/geometry/Polygon/interior/LinearRing/coordinates", ZoneText::kInterior},
    {"/field/mgmtZones/zone", ZoneText::kZone},
    {"/field/mgmtZones/zone/prescriptions/zonePrescription/name", ZoneText::kName},
    {"/field/mgmtZones/zone/prescriptions/zonePrescription/value", ZoneText::kValue},
    {"/field/mgmtZones/zone/boundary/Polygon/exterior/LinearRing/coordinates", ZoneText::kExterior},
    {"/field/mgmtZones/zone/boundary/Polygon/interior/LinearRing/coordinates", ZoneText::kInterior},
};

ZoneText zone_text_of(const std::string& path) {
  for (const ZonePath& entry : kZonePaths) {
    if (path == entry.path) return entry.role;
  }
  return ZoneText::kNone;
}

// Calls take with each text between single blanks, empty ones left out,
// until it returns false.
template <typename Take>
void for_each_coordinate_text(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    if (blank != 0 && !take(text.substr(0, blank))) return;
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
}

}  // namespace

VtlmlZoneBuilder::VtlmlZoneBuilder(const veltrin::mapping::TileMapFormat& format,
                                   const veltrin::mapping::PrescriptionAttributeTable& attributes,
                                   veltrin::mapping::IndexTable* table, std::vector<Zone>& zones)
    : format_(format), attributes_(attributes), table_(table), zones_(zones) {
  zones_.clear();
  if (table_ != nullptr)
    table_->find_or_add(std::vector<double>(static_cast<std::size_t>(attributes_.attribute_count()), -1.0));
}

bool VtlmlZoneBuilder::on_element(const std::string& path) {
  if (zone_text_of(path) == ZoneText::kZone) start_zone();
  return true;
}

bool VtlmlZoneBuilder::on_text(const std::string& path, const char* text) {
  switch (zone_text_of(path)) {
    case ZoneText::kZone:
      next_attribute_ = -1;
      matched_ = 0;
      return true;
    case ZoneText::kName:
      take_name(text);
      return true;
    case ZoneText::kValue:
      take_value(text);
      return true;
    case ZoneText::kExterior:
      return take_ring(text, kExteriorRing);
    case ZoneText::kInterior:
      return take_ring(text, kInteriorRing);
    case ZoneText::kNone:
      return true;
  }
  return true;
}

// A zone's names count from its own start, and its rings go to its own
// record only. Without attributes to match, every zone is one record.
void VtlmlZoneBuilder::start_zone() {
  zone_open_ = false;
  next_attribute_ = -1;
  matched_ = 0;
  if (attributes_.attribute_count() == 0) {
    zones_.emplace_back().value = index_of_values();
    zone_open_ = true;
  }
}

void VtlmlZoneBuilder::take_name(const char* text) {
  for (int32_t i = 0; i < attributes_.attribute_count(); ++i) {
    if (attributes_.attributes[static_cast<std::size_t>(i)].name != text) continue;
    next_attribute_ = i;
    if (++matched_ == attributes_.attribute_count()) {
      zones_.emplace_back();
      zone_open_ = true;
    }
    return;
  }
}

void VtlmlZoneBuilder::take_value(const char* text) {
  if (next_attribute_ < 0) return;
  values_.resize(static_cast<std::size_t>(attributes_.attribute_count()));
  values_[static_cast<std::size_t>(next_attribute_)] = g_strtod(text, nullptr);
  next_attribute_ = -1;
  if (matched_ != attributes_.attribute_count() || zones_.empty()) return;
  Zone& zone = zones_.back();
  zone.value = index_of_values();
  if (opt::d_vtlml != 0) {
    debug_printf(DLOG_TS "VTLML: entity %i, value: %s, index_value: %i\n", get_current_time_us(),
                 static_cast<int>(zones_.size() - 1), text, static_cast<int>(zone.value));
  }
  matched_ = 0;
}

uint32_t VtlmlZoneBuilder::index_of_values() {
  if (table_ == nullptr) return 1;
  values_.resize(static_cast<std::size_t>(attributes_.attribute_count()));
  return static_cast<uint32_t>(table_->find_or_add(values_));
}

bool VtlmlZoneBuilder::take_ring(const char* text, int32_t kind) {
  if (!zone_open_) return true;
  std::size_t count = 0;
  for_each_coordinate_text(text, [&count](std::string_view) { return ++count <= kVtlmlMaxRingPoints; });
  if (count > kVtlmlMaxRingPoints) return false;
  veltrin::mapping::PolygonPart<veltrin::mapping::MapPoint> ring;
  ring.kind = kind;
  ring.points.reserve(count);
  for_each_coordinate_text(text, [&](std::string_view token) {
    veltrin::mapping::LatLon position;
    if (veltrin::mapping::parse_coordinates(token, position)) {
      ring.points.push_back(veltrin::mapping::geo_to_map_point(format_, position));
    } else if (opt::d_vtlml != 0) {
      debug_printf(DLOG_TS "VTLML: skipped coordinates %s\n", get_current_time_us(), std::string(token).c_str());
    }
    return true;
  });
  if (opt::d_vtlml != 0) {
    debug_printf(kind == kExteriorRing ? DLOG_TS "VTLML: found exterior polygon, num points = %i\n"
                                       : DLOG_TS "VTLML: found interior polygon, num points = %i\n",
                 get_current_time_us(), static_cast<int>(ring.points.size()));
  }
  zones_.back().parts.push_back(std::move(ring));
  return true;
}

}  // namespace Mapping
