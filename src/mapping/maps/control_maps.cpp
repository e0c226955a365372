#include "mapping/maps/control_maps.h"

namespace veltrin::mapping {

ControlMaps::ControlMaps(MappingControlState& state, FieldMapSetServices& services, TileMapOpener opener)
    : prescription_(state, services, opener), plantable_(state, services, opener) {}

int32_t ControlMaps::load_prescription(const protobuf::FieldConfig& field, const config::PlanterConfig& config) {
  return prescription_.load_prescription(field, config);
}

int32_t ControlMaps::load_boundary(const protobuf::FieldConfig& field, const config::PlanterConfig& config,
                                   uint8_t swath_data_mode) {
  return plantable_.load_boundary(field, config, swath_data_mode);
}

}  // namespace veltrin::mapping
