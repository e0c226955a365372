// The map tile's layer tables from a prescription's zone table.
#include "mapping/view/gui_map_layers.h"

#include <gtest/gtest.h>

#include "geo/prescription/index_table.h"

namespace veltrin::mapping {
namespace {

// Builds small zone tables and checks what gui_map_layers_of makes of them: a column per
// attribute, a row of values per zone, and a map from motor to column.
TEST(GuiMapLayersTest, ColumnsPerAttributeLayersPerMotorRowsPerZone) {
  PrescriptionAttributeTable attributes;
  attributes.attributes = {{"Seed", kProductSeeding}, {"Fert", kProductFluid}, {"Unused", kProductGranular}};
  attributes.motor_attribute = {{0, 0}, {1, 0}, {20, 1}, {5, -1}, {40, 1}, {3, 7}};
  IndexTable zones(attributes);
  zones.find_or_add({-1.0, -1.0, -1.0});
  zones.find_or_add({32000.0, 5.0, 1.0});
  zones.find_or_add({36000.0, 7.0, 2.0});

  const std::shared_ptr<const GuiMapLayerTable> layers = gui_map_layers_of(zones);
  ASSERT_EQ(layers->columns.size(), 3u);
  EXPECT_EQ(layers->columns[1].name, "Fert");
  EXPECT_EQ(layers->columns[1].column, 1);
  // Motor 5 has no attribute (-1) and motor 3 names attribute 7 of three, so both are dropped;
  // motor 40 goes too, although attribute 1 exists.
  EXPECT_EQ(layers->layer_map, (std::map<int32_t, int32_t>{{0, 0}, {1, 0}, {20, 1}}));
  ASSERT_EQ(layers->values.size(), 3u);
  // No motor points at attribute 2, so its values 1.0 and 2.0 come out as -1.0.
  EXPECT_EQ(layers->values[1], (std::vector<double>{32000.0, 5.0, -1.0}));
  EXPECT_EQ(layers->values[2], (std::vector<double>{36000.0, 7.0, -1.0}));
}

TEST(GuiMapLayersTest, AnEmptyTableGivesEmptyLayers) {
  const std::shared_ptr<const GuiMapLayerTable> layers = gui_map_layers_of(IndexTable{});
  EXPECT_TRUE(layers->columns.empty());
  EXPECT_TRUE(layers->values.empty());
  EXPECT_TRUE(layers->layer_map.empty());
}

}  // namespace
}  // namespace veltrin::mapping
