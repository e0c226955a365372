#include "mapping/maps/prescription_layers.h"

#include "geo/prescription/index_table.h"

namespace veltrin::mapping {

GuiMapLayerTable prescription_layer_table(const IndexTable& table) {
  const PrescriptionAttributeTable& attributes = table.attributes();
  const int32_t columns = attributes.attribute_count();
  GuiMapLayerTable layers;
  // The rows are read through a channel of each column; a column no channel
  // follows shows no values (-1).
  std::vector<int32_t> channel_of_column(static_cast<std::size_t>(columns), -1);
  for (const auto& [channel, column] : attributes.motor_attribute) {
    if (channel < kFirstMotor || channel > kLastMotor || column < 0 || column >= columns) continue;
    layers.layer_map[channel] = column;
    if (channel_of_column[static_cast<std::size_t>(column)] < 0) channel_of_column[static_cast<std::size_t>(column)] = channel;
  }
  for (int32_t column = 0; column < columns; ++column) {
    layers.columns.push_back(GuiMapLayerColumn{attributes.name_at(column), column});
  }
  layers.values.resize(table.size());
  for (uint32_t row = 0; row < table.size(); ++row) {
    std::vector<double>& values = layers.values[row];
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t channel = channel_of_column[static_cast<std::size_t>(column)];
      values.push_back(channel < 0 ? -1.0 : table.value(static_cast<int32_t>(row), channel));
    }
  }
  return layers;
}

}  // namespace veltrin::mapping
