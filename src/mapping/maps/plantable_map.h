// The plantable map of the selected field: its boundary file drawn into the
// one-bit "plantable.tm" (set where planting is allowed, or, drawn negative,
// where it is not), with the simulated headlands, handed to planter control
// for swath control and to the map view for shading.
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

class BoundaryMap;
class FieldMapSetServices;
class InputMap;
class TileMap;
struct MappingControlState;

// A headland width taken half a row spacing toward zero when the simulated
// headlands are in the control plan, else 0.
float headland_width_ft(float width_ft, float row_spacing_in, bool simulated_headlands);

class PlantableMap {
 public:
  PlantableMap(MappingControlState& state, FieldMapSetServices& services,
               TileMapOpener opener = file_tile_map_opener());
  ~PlantableMap();
  PlantableMap(const PlantableMap&) = delete;
  PlantableMap& operator=(const PlantableMap&) = delete;

  // The field's boundary reference for the system mode: 1 when loaded (built,
  // or reset when it cannot be built) or nothing to load, 0 when the file
  // could not be loaded (the map held so far stays). swath_data_mode 4 (test
  // stand) shows the operator nothing. A file that cannot be read is taken
  // off the field, the operator told by the popup "Error loading boundary
  // map"; one whose map a tile file cannot hold too, the popup saying so.
  // A drawing the storage did not take leaves the boundary assigned.
  int32_t load_boundary(const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                        uint8_t swath_data_mode);
  // Draws input into a new "plantable.tm"; false, the map reset and the
  // operator told, on any failure.
  bool build_plantable_map(InputMap& input, float exterior_width_ft, float interior_width_ft,
                           const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                           uint8_t swath_data_mode);
  // Planter control lets go first; the view's layer is cleared.
  void reset_plantable_map();

  const std::shared_ptr<TileMap>& map() const { return map_; }
  bool inverted() const { return inverted_; }

 private:
  // Takes the system mode's boundary reference off the field, the operator
  // told by the popup (none when empty).
  void take_boundary_off_field(const protobuf::FieldConfig& field, std::string_view popup);

  MappingControlState& state_;
  FieldMapSetServices& services_;
  TileMapOpener opener_;
  std::shared_ptr<TileMap> map_;
  std::shared_ptr<BoundaryMap> boundary_;
  bool inverted_ = false;
};

}  // namespace veltrin::mapping
