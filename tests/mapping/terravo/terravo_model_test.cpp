// The field model: productivity of map units, the prescription's attribute
// order, zone values with pivots, averages and the ranking of soil types.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/geo/geo_test_shapes.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"
#include "mapping/terravo/model/vtlml/vtlml_zone.h"
#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/soil_units.h"

namespace {

using terravo::model::Rx;
using terravo::model::vtlml::MapUnit;
using terravo::model::vtlml::SoilTypeRxAttribute;
using terravo::model::vtlml::SoilTypeRxAttributeValue;
using terravo::model::vtlml::VTLMLZone;

// Supplies the logger, geometry factory and builders shared by the model tests. The builders
// return raw pointers, which the tests hand to an Rx and do not delete.
class TerravoModelTest : public ::testing::Test {
 protected:
  SoilTypeRxAttribute* new_attribute(const std::string& name) {
    return new SoilTypeRxAttribute(name, 0, "Seeds/Acre", &logger, 7, 0.0f);
  }
  // A zone of copies of one small square near 41 N, so that areas add up exactly.
  VTLMLZone* new_zone(MapUnit* unit, int copies = 1) {
    // The copies lie on top of each other, and each still counts towards the area. Three copies
    // therefore weigh exactly three times one copy, with no rounding from different latitudes.
    geo::GeoMultipartPoly* geometry = factory->create_multipart_poly();
    for (int i = 0; i < copies; ++i) geometry->add_poly(rectangle(*factory, {41.0, -93.0}, {41.001, -92.999}).release());
    return new VTLMLZone(1, geometry, unit);
  }

  // The order of these members matters: the provider takes the logger's address and the factory
  // comes from the provider. Members are destroyed in reverse, so the logger goes last.
  RecordingLogger logger;
  geo::GeoFactoryProvider provider{&logger};
  std::unique_ptr<geo::GeoFactory> factory{provider.get_factory()};
};

// The mode starts with the first component, and a later one takes over when its percentage is
// strictly larger and it has data of its own. Within a component, cpi comes before corn, and corn
// before wheat. A corn entry without data still blocks wheat.
TEST_F(TerravoModelTest, TheMajorComponentChoosesTheModeAndAllComponentsWeighTheIndex) {
  const struct {
    const char* name;
    std::vector<ComponentSpec> components;
    std::string label;
    // Ranks the modes, from 4 for "CPI" down to 0 for "Wheat Yield". "Not Available" has -1, below
    // them all.
    int32_t priority;
    // The sum of each component's percentage times its figure for the chosen mode: 60% of 80 plus
    // 40% of 50 is 48 + 20 = 68. A component without that figure adds 0, so in the corn index case
    // the 30% with cpi 90 is left out and 70% of 85 gives 59.5.
    float index;
  } cases[] = {
      {"two with cpi", {{60, 80, {}}, {40, 50, {}}}, "CPI", 4, 68.0f},
      {"tie keeps the first, which has nothing", {{50, 0, {}}, {50, 70, {}}}, "Not Available", -1, 0.0f},
      {"larger later component with corn index", {{30, 90, {}}, {70, 0, {{"Corn", 85, 0}}}}, "Corn CPI", 3, 59.5f},
      {"corn without data hides wheat", {{100, 0, {{"Corn", 0, 0}, {"Wheat", 40, 0}}}}, "Not Available", -1, 0.0f},
      {"wheat index", {{100, 0, {{"Wheat", 40, 0}}}}, "Wheat CPI", 2, 40.0f},
      {"corn yield", {{80, 0, {{"Corn", 0, 150}}}, {20, 0, {}}}, "Corn Yield", 1, 120.0f},
      {"wheat yield", {{100, 0, {{"Wheat", 0, 60}}}}, "Wheat Yield", 0, 60.0f},
      {"crop names are exact", {{100, 0, {{"corn", 85, 0}}}}, "Not Available", -1, 0.0f},
      {"earlier smaller mode stays", {{30, 90, {}}, {70, 0, {}}}, "CPI", 4, 27.0f},
      {"no components", {}, "Not Available", -1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<MapUnit> unit(make_map_unit("1", c.components, &logger));
    EXPECT_EQ(unit->get_prod_mode()->get_label(), c.label);
    EXPECT_EQ(unit->get_prod_mode()->get_priority(), c.priority);
    EXPECT_FLOAT_EQ(unit->get_prod_index()->get_index(), c.index);
    EXPECT_EQ(unit->get_prod_index()->get_label(), c.label);
  }
  // The fixture's logger collects lines from the whole loop. The last case is the one with no
  // components.
  EXPECT_TRUE(logger.has_line(5, "No soil components present."));
}

TEST_F(TerravoModelTest, AttributeNamesIgnoreAsciiCaseAndPrefixesComeFirst) {
  const struct {
    std::vector<std::string> added;
    // Expected order after adding. "Rate" precedes "rate2" as its prefix, and "2" sorts before
    // "_". Names that differ just in case are one attribute, and the later one replaces the
    // earlier, so "Population" alone is left.
    std::vector<std::string> listed;
  } cases[] = {
      {{"population", "liquid"}, {"liquid", "population"}},
      {{"Zeta", "alpha"}, {"alpha", "Zeta"}},
      {{"rate2", "Rate", "RATE_"}, {"Rate", "rate2", "RATE_"}},
      {{"population", "Population"}, {"Population"}},
  };
  for (const auto& c : cases) {
    Rx rx;
    for (const auto& name : c.added) rx.add_attribute(new_attribute(name));
    std::vector<std::string> listed;
    for (const auto* attribute : rx.get_attributes()) listed.push_back(attribute->get_name());
    EXPECT_EQ(listed, c.listed);
  }
  Rx rx;
  rx.add_attribute(new_attribute("population"));
  ASSERT_NE(rx.get_attribute("POPULATION"), nullptr);
  // The search ignores case, but the attribute found keeps the spelling it was added with.
  EXPECT_EQ(rx.get_attribute("POPULATION")->get_name(), "population");
  EXPECT_EQ(rx.get_attribute("populatio"), nullptr);
  EXPECT_EQ(rx.get_attributes().size(), 1u);
}

TEST_F(TerravoModelTest, ZonesTakeTheRateOfTheirSoilAndPivotSide) {
  const struct {
    const char* name;
    bool zone_inside;
    bool value_inside;
    // -1 means that no pivot value is set, while 0 is a real rate: an inside zone then gets 0 and
    // does not fall back to 32000.
    double pivot;
    // The rate expected in the zone, where -2 marks that the zone must get no value.
    double rate;
  } cases[] = {
      {"outside", false, false, -1, 32000},
      {"outside ignores the pivot value", false, false, 150, 32000},
      {"inside without a pivot value", true, true, -1, 32000},
      {"inside with pivot value 0", true, true, 0, 0},
      {"inside with a pivot value", true, true, 28000, 28000},
      {"inside finds no outside value", true, false, 28000, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The zone and the value point to this unit, which stays owned by the test. It is declared
    // before the Rx so that it is destroyed after it.
    const std::unique_ptr<MapUnit> unit(make_map_unit("100", {{100, 80, {}}}, &logger));
    auto* attribute = new_attribute("population");
    auto* value = new SoilTypeRxAttributeValue(32000, 3, unit.get());
    value->set_pivot_value(c.pivot);
    if (c.value_inside) value->set_inside_pivot();
    value->set_color(0x00ff00);
    attribute->add_sorted_value(value);
    Rx rx;
    rx.add_attribute(attribute);
    VTLMLZone* zone = new_zone(unit.get());
    if (c.zone_inside) zone->set_inside_pivot();
    rx.add_zone(zone);
    // Zones take their values in this step, matched by map unit and pivot side, so the attribute
    // and the zone must both be in the Rx before it.
    rx.update_zone_values();
    if (c.rate == -2) {
      // The unit matches but the sides differ. An inside zone does not take the value of the
      // outside, and the attribute then counts no zones.
      EXPECT_EQ(zone->get_value("population"), nullptr);
      EXPECT_TRUE(rx.get_zones_with_value(attribute).empty());
      continue;
    }
    ASSERT_NE(zone->get_value("population"), nullptr);
    EXPECT_EQ(zone->get_value("population")->get_value(), c.rate);
    EXPECT_EQ(zone->get_value("population")->get_color(), 0x00ff00);
    value->set_stored_value(33000);
    // A case without a pivot value keeps its -1; setting 29000 there would turn the fallback to
    // the stored rate into a pivot rate.
    value->set_pivot_value(c.pivot > -1 ? 29000 : c.pivot);
    value->set_color(0x0000ff);
    rx.update_zone_values(attribute);
    // The second update replaces the zone's value for this attribute. A second entry beside the
    // old one would make the size 2.
    EXPECT_EQ(zone->get_values().size(), 1u);
    EXPECT_EQ(zone->get_value("population")->get_color(), 0x0000ff);
    EXPECT_EQ(rx.get_zones_with_value(attribute).size(), 1u);
  }
}

// One value object carries both a stored rate and a pivot rate, and its side decides which one
// get_value and set_value work on.
TEST_F(TerravoModelTest, PivotValuesLabelAndStoreTheirSide) {
  const std::unique_ptr<MapUnit> unit(make_map_unit("7", {{100, 80, {}}}, &logger));
  SoilTypeRxAttributeValue plain(30000, 1, unit.get());
  // Without a pivot value the label is the bare soil symbol; a side is named once there are two
  // rates to tell apart.
  EXPECT_EQ(plain.get_label(), "S7");
  SoilTypeRxAttributeValue outside(30000, 1, unit.get());
  outside.set_pivot_value(150);
  EXPECT_EQ(outside.get_label(), "S7  Outside Pivot");
  // The copy takes the pivot value 150 along, and marking it as inside leaves the original on the
  // outside.
  const std::unique_ptr<SoilTypeRxAttributeValue> inside(outside.duplicate());
  inside->set_inside_pivot();
  EXPECT_EQ(inside->get_label(), "S7  Inside Pivot");
  EXPECT_EQ(inside->get_value(), 150);
  // On the inside this changes the pivot rate and leaves the stored 30000 alone. On the outside,
  // below, the same call changes the stored rate and leaves the pivot's 150.
  inside->set_value(175);
  EXPECT_EQ(inside->get_pivot_value(), 175);
  EXPECT_EQ(inside->stored_value(), 30000);
  outside.set_value(31000);
  EXPECT_EQ(outside.stored_value(), 31000);
  EXPECT_EQ(outside.get_pivot_value(), 150);
}

TEST_F(TerravoModelTest, TheAverageWeighsZonesByArea) {
  const std::unique_ptr<MapUnit> unit(make_map_unit("1", {{100, 80, {}}}, &logger));
  Rx rx;
  // With no zones there is no area to divide by, and the average is 0, not NaN.
  EXPECT_EQ(rx.average_zone_value("population"), 0.0);
  VTLMLZone* small = new_zone(unit.get(), 1);
  VTLMLZone* large = new_zone(unit.get(), 3);
  VTLMLZone* bare = new_zone(unit.get(), 2);
  small->add_value(new terravo::model::RxDefaultZoneValue("population", 0, 30000));
  large->add_value(new terravo::model::RxDefaultZoneValue("population", 0, 34000));
  rx.add_zone(small);
  rx.add_zone(large);
  rx.add_zone(bare);
  // (1 x 30000 + 3 x 34000) / 4 = 33000. The bare zone has no population value, so its two squares
  // are left out of the divisor; counting them would give 22000.
  EXPECT_NEAR(rx.average_zone_value("population"), 33000, 1e-6);
  EXPECT_EQ(rx.average_zone_value("liquid"), 0.0);
  EXPECT_EQ(small->get_value("liquid"), nullptr);
  EXPECT_EQ(bare->get_value("population"), nullptr);
}

TEST_F(TerravoModelTest, SoilTypesRankByDecreasingIndexWithNanLast) {
  const std::unique_ptr<MapUnit> low(make_map_unit("a", {{100, 40, {}}}, &logger, 1));
  const std::unique_ptr<MapUnit> high(make_map_unit("b", {{50, 80, {}}, {50, 65, {}}}, &logger, 2));
  // The second component's NaN yield makes the whole sum NaN, however good the first one is.
  const std::unique_ptr<MapUnit> odd(make_map_unit("c", {{60, 0, {{"Corn", 0, 100}}}, {40, 0, {{"Corn", 0, NAN}}}}, &logger, 3));
  const std::unique_ptr<MapUnit> mid(make_map_unit("d", {{100, 55, {}}}, &logger, 4));
  const std::unique_ptr<MapUnit> also_low(make_map_unit("e", {{50, 40, {}}, {50, 40, {}}}, &logger, 5));
  ASSERT_TRUE(std::isnan(odd->get_prod_index()->get_index()));
  SoilTypeRxAttribute attribute("population", 0, "Seeds/Acre", &logger, 1, 0.0f);
  // The unit with NaN goes in second, so later values must find their place around it. NaN
  // compares false with any number, so a plain "greater than" would not keep it at the end.
  for (MapUnit* unit : {low.get(), odd.get(), high.get(), mid.get(), also_low.get()}) {
    attribute.add_sorted_value(new SoilTypeRxAttributeValue(30000, unit->get_id(), unit));
  }
  std::vector<std::string> order;
  for (const auto* value : attribute.get_values()) order.push_back(value->get_soil_symbol());
  // The indexes are 72.5 for b (40 + 32.5), 55 for d, and 40 for both a and e. Equal indexes keep
  // the order in which they were added, so "Sa" stays before "Se".
  EXPECT_EQ(order, (std::vector<std::string>{"Sb", "Sd", "Sa", "Se", "Sc"}));
  ASSERT_NE(attribute.get_productivity_mode(), nullptr);
  // The mode is "CPI" although unit c, ranked last, goes by corn yield.
  EXPECT_EQ(attribute.get_productivity_mode()->get_label(), "CPI");
  EXPECT_EQ(attribute.find_value("d", false)->get_id(), 4);
  // The search needs both key and side. No value here was marked as inside, so the same key finds
  // nothing there.
  EXPECT_EQ(attribute.find_value("d", true), nullptr);
}

}  // namespace
