// The field's maps that drive rate and swath control, loaded and closed for
// the field map set: the prescription map and the plantable map.
#pragma once

#include "mapping/control/field_map_loaders.h"
#include "mapping/maps/plantable_map.h"
#include "mapping/maps/prescription_map.h"

namespace veltrin::mapping {

class ControlMaps final : public FieldMapLoaders {
 public:
  ControlMaps(MappingControlState& state, FieldMapSetServices& services, TileMapOpener opener = file_tile_map_opener());

  int32_t load_prescription(const protobuf::FieldConfig& field, const config::PlanterConfig& config) override;
  int32_t load_boundary(const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                        uint8_t swath_data_mode) override;
  void reset_vr_map() override { prescription_.reset_vr_map(); }
  void reset_plantable_map() override { plantable_.reset_plantable_map(); }

  const PrescriptionMap& prescription() const { return prescription_; }
  const PlantableMap& plantable() const { return plantable_; }

 private:
  PrescriptionMap prescription_;
  PlantableMap plantable_;
};

}  // namespace veltrin::mapping
