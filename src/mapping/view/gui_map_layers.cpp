/*
 * Turns a zone table into the columns, motor layers and value rows of the map tile. Attribute
 * columns are first matched with the motors that follow them, and the zone values are then read
 * through those motors.
 */
#include "mapping/view/gui_map_layers.h"

#include "geo/prescription/index_table.h"

namespace veltrin::mapping {

std::shared_ptr<const GuiMapLayerTable> gui_map_layers_of(const IndexTable& zones) {
  auto layers = std::make_shared<GuiMapLayerTable>();
  const PrescriptionAttributeTable& attributes = zones.attributes();
  const int32_t count = attributes.attribute_count();
  std::vector<int32_t> motor_of_column(static_cast<std::size_t>(count), -1);
  for (const auto& [motor, column] : attributes.motor_attribute) {
    if (motor < kFirstMotor || motor > kLastMotor || column < 0 || column >= count) continue;
    layers->layer_map[motor] = column;
    // Motors may share a column in layer_map; the first one met supplies its values. A column
    // without an accepted motor keeps -1 and gets -1.0 in its rows.
    if (motor_of_column[static_cast<std::size_t>(column)] < 0)
      motor_of_column[static_cast<std::size_t>(column)] = motor;
  }
  for (int32_t column = 0; column < count; ++column) layers->columns.push_back({attributes.name_at(column), column});
  for (uint32_t row = 0; row < zones.size(); ++row) {
    std::vector<double>& values = layers->values.emplace_back();
    for (int32_t motor : motor_of_column) {
      values.push_back(motor < 0 ? -1.0 : zones.value(static_cast<int32_t>(row), motor));
    }
  }
  return layers;
}

}  // namespace veltrin::mapping
