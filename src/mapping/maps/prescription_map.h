// The prescription map of the selected field: its prescription file drawn
// as zone indexes into "prescription.tm", handed to planter control for the
// rates and to the map view for the colours and the legend. A Fendrix
// script's metadata then sets crop, hybrid, populations and check strips.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "mapping/maps/map_build_support.h"

namespace veltrin::config {
class PlanterConfig;
}
namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::mapping {

class MapColorPalette;
class FieldMapSetServices;
class IndexTable;
class InputMap;
class PrescriptionAttributeTable;
class TileMap;
struct LatLon;
struct MappingControlState;

// 18 above 2,500 ft, 19 above 1,500 ft, else 20.
uint16_t prescription_zoom(double largest_extent_ft);
// The larger of the east-west and north-south extent between the corners.
double largest_extent_ft(const LatLon& minimum, const LatLon& maximum);
// The depth the rows need (8 up to 255 rows, 16 up to 65,535, else 32), or
// the option vr_map_depth when it is 8, 16 or 32 and holds the rows; a
// smaller one is raised to the rows' depth and logged.
uint16_t prescription_bits_per_pixel(uint32_t rows, int vr_map_depth);

class PrescriptionMap {
 public:
  PrescriptionMap(MappingControlState& state, FieldMapSetServices& services,
                  TileMapOpener opener = file_tile_map_opener());
  ~PrescriptionMap();
  PrescriptionMap(const PrescriptionMap&) = delete;
  PrescriptionMap& operator=(const PrescriptionMap&) = delete;

  // The field's prescription reference for the system mode: 1 when built or
  // nothing to load (the map then reset), 0 when the file could not be
  // loaded (event 105 for a Fendrix script, else a popup; the map held so
  // far stays). A file, not a Fendrix script, that cannot be loaded or
  // drawn, or whose map a tile file cannot hold, is taken off the field; a
  // drawing the storage did not take leaves it assigned.
  int32_t load_prescription(const protobuf::FieldConfig& field, const config::PlanterConfig& config);
  // Draws input into a new "prescription.tm"; on any failure the map stays
  // reset and the operator is told.
  bool build_prescription_map(InputMap& input, const PrescriptionAttributeTable& selector,
                              const protobuf::FieldConfig& field);
  // Planter control lets go first; the view's layer and legend are cleared.
  void reset_vr_map();

  const std::shared_ptr<TileMap>& map() const { return map_; }
  const std::shared_ptr<IndexTable>& table() const { return table_; }
  const std::shared_ptr<const MapColorPalette>& colors() const { return colors_; }

 private:
  // Tells the operator the map could not be built; false.
  bool fail_build();
  // Takes the field's prescription file of the system mode off it, after
  // the popup of the text (none when empty), unless it is a Fendrix script.
  void unassign_prescription(const protobuf::FieldConfig& field, std::string_view popup = {});
  void send_vr_map();

  MappingControlState& state_;
  FieldMapSetServices& services_;
  TileMapOpener opener_;
  std::shared_ptr<TileMap> map_;
  std::shared_ptr<IndexTable> table_;
  std::shared_ptr<const MapColorPalette> colors_;
};

}  // namespace veltrin::mapping
