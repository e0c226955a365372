// The VTLML reader: a written field reads back the same, and damaged or
// incomplete files read as status 2 or lose only the broken part.
#include "mapping/terravo/persistence/vtlml/vtlml_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/safe_xml_input.h"
#include "mapping/maps/vtlml_text_pass.h"
#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"
#include "mapping/terravo/model/vtlml/vtlml_zone.h"
#include "mapping/terravo/persistence/vtlml/vtlml_writer.h"
#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/sample_field.h"
#include "support/temp_dir.h"

namespace {

using terravo::model::vtlml::SoilTypeRxAttributeValue;
using terravo::model::vtlml::VTLMLField;
using terravo::model::vtlml::VTLMLZone;
using terravo::persistence::vtlml::VTLMLReader;
using terravo::persistence::vtlml::VTLMLReadResult;

// The exterior ring comes first, then each interior ring behind a "| ", in the order the polygon
// gives them, so a lost, added or reordered hole changes the text.
std::string polygon_text(geo::GeoPoly* poly) {
  geo::GeoSequence sequence;
  poly->get_sequence(&sequence);
  std::string text = sequence.to_string();
  for (geo::GeoPoly* hole : poly->get_interiors()) {
    geo::GeoSequence ring;
    hole->get_sequence(&ring);
    text += "| " + ring.to_string();
  }
  return text;
}

// Everything the round trip keeps, as text.
std::vector<std::string> described(const VTLMLField& field) {
  // One line per item, so a failed comparison points at the item that differs. Floating values go
  // through std::to_string, which prints six decimals, so smaller differences do not show.
  std::vector<std::string> lines;
  lines.push_back(field.get_name() + " #" + std::to_string(field.get_id()) + " " + field.get_client()->get_name() +
                  " " + field.get_farm()->get_name() + " " + std::to_string(field.get_tillable_acres()));
  for (geo::GeoPoly* part : field.get_boundary()->get_polys()) lines.push_back("boundary " + polygon_text(part));
  for (const auto* unit : field.get_map_units()) {
    // Components enter by their count alone; a change inside a component does not show here.
    lines.push_back("unit " + unit->get_key() + " " + std::to_string(unit->get_id()) + " " + unit->get_symbol() + " " +
                    unit->get_name() + " " + std::to_string(unit->get_legend_color()) + " " +
                    unit->get_prod_mode()->get_label() + " " + std::to_string(unit->get_prod_index()->get_index()) +
                    " components " + std::to_string(unit->get_components().size()));
  }
  for (auto* attribute : field.get_rx()->get_attributes()) {
    lines.push_back("attribute " + attribute->get_name() + " " + std::to_string(attribute->get_type()) + " " +
                    attribute->get_units());
    for (const auto* value : attribute->get_values()) {
      // The cast is unchecked, so the field must carry soil type values. The pivot flag is not
      // part of the line; a test that cares about it has to ask the value itself.
      const auto* soil = static_cast<const SoilTypeRxAttributeValue*>(value);
      lines.push_back("  value " + std::to_string(soil->get_id()) + " " + soil->get_label() + " " +
                      std::to_string(soil->get_value()));
    }
  }
  for (auto* zone : field.get_rx()->get_zones()) {
    const auto* vtlml_zone = static_cast<const VTLMLZone*>(zone);
    // A zone may have no map unit, which prints as "none". Just the first polygon of the geometry
    // is described, and front() needs at least one.
    lines.push_back("zone " + std::to_string(vtlml_zone->get_id()) + " " +
                    (vtlml_zone->get_map_unit() == nullptr ? "none" : vtlml_zone->get_map_unit()->get_key()) +
                    (vtlml_zone->is_inside_pivot() ? " inside" : " outside") + " " +
                    polygon_text(zone->get_geometry()->get_polys().front()));
    for (const auto* value : zone->get_values()) {
      lines.push_back("  " + value->get_name() + " " + std::to_string(value->get_value()));
    }
  }
  return lines;
}

// SetUp writes the sample field with the real writer and keeps the file as text. A test edits that
// text, passes it to read_text and checks the status, the field and the logged lines. The edits
// match tags, indentation and decimals literally, so a change to the writer's layout can break
// them.
class VtlmlReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so both assertions here stop a
    // test before it works on an empty document.
    ASSERT_TRUE(register_safe_xml_input());
    original.reset(sample_field::make(&logger));
    const std::unique_ptr<terravo::persistence::FieldWriteResult> written(
        terravo::persistence::vtlml::VTLMLWriter(folder.file("field.xml"), "1.0").write(original.get()));
    ASSERT_EQ(written->get_status(), 1);
    document = read_file_text(folder.file("field.xml"));
  }

  // Hands the field to the caller, who owns it; it has to outlive the result object, which is gone
  // on return. The expectations do not stop the test, so callers that want a field must still
  // assert that it is not null.
  std::unique_ptr<VTLMLField> read_text(const std::string& text, int status) {
    write_file_text(folder.file("read.xml"), text);
    const std::unique_ptr<VTLMLReadResult> result(VTLMLReader(folder.file("read.xml"), &logger).read());
    EXPECT_EQ(result->get_status(), status);
    EXPECT_EQ(result->is_success(), status == 1);
    return std::unique_ptr<VTLMLField>(result->get_field());
  }

  // The document with every occurrence of from replaced by to.
  std::string changed(const std::string& from, const std::string& to) const {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // searched text, as in the pivot test, is not replaced again without end. A text that does not
    // occur leaves the document unchanged.
    std::string text = document;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  }

  // The document without the first element from start to end.
  std::string without_element(const std::string& start, const std::string& end) const {
    // Start must occur, since replace throws on a position of npos. The end is searched from the
    // start on, so an equal end tag further up is not taken. A start that opens with a line break
    // leaves one behind, which keeps the neighbouring lines apart.
    std::string text = document;
    const std::size_t from = text.find(start);
    const std::size_t to = text.find(end, from) + end.size();
    text.replace(from, to - from, start.front() == '\n' ? "\n" : "");
    return text;
  }

  // Declared before the field, so it is destroyed after the field that was built with its address.
  RecordingLogger logger{2};
  TempDir folder;
  std::unique_ptr<VTLMLField> original;
  std::string document;
};

TEST_F(VtlmlReaderTest, AWrittenFieldReadsBackTheSame) {
  const std::unique_ptr<VTLMLField> field = read_text(document, 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(described(*field), described(*original));
  // The text comparison leaves out the pivot flag, so it is checked here. The file holds these two
  // values as one element, value 32000 with pivotValue 28000, and the reader splits it into an
  // outside value followed by an inside one.
  const auto population = field->get_rx()->get_attribute("population")->get_values();
  ASSERT_EQ(population.size(), 3u);
  const auto* outside = static_cast<const SoilTypeRxAttributeValue*>(population[0]);
  const auto* inside = static_cast<const SoilTypeRxAttributeValue*>(population[1]);
  EXPECT_FALSE(outside->is_inside_pivot());
  EXPECT_EQ(outside->get_value(), 32000);
  EXPECT_TRUE(inside->is_inside_pivot());
  EXPECT_EQ(inside->get_value(), 28000);
  EXPECT_NE(field->get_extents(), nullptr);
}

TEST_F(VtlmlReaderTest, AFieldWithoutAttributesZonesOrIdIsRefused) {
  // A null line means that the refusal alone is checked. Without the prescription the attributes
  // line is expected, the same as when just the attributes are gone. The unclosed ring must stay
  // the last case, because the checks after the loop look at its log.
  const struct {
    const char* name;
    std::string text;
    const char* line;
  } cases[] = {
      {"no attributes", without_element("\n        <vtlml:attributes>\n", "\n        </vtlml:attributes>\n"),
       "No rx attributes defined"},
      {"no prescription", changed("mapUnitVRPrescription>", "elsewhere>"), "No rx attributes defined"},
      {"no zones", without_element("<vtlml:zones>", "</vtlml:zones>"), "No management zones defined"},
      {"no id", changed("<vtlml:id>42</vtlml:id>", ""), nullptr},
      {"cut in half", document.substr(0, document.size() / 2), nullptr},
      {"unclosed ring", changed(" -93.50000000000000,41.25000000000000</gml:coordinates>", "</gml:coordinates>"),
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a line from an earlier one cannot satisfy the check, and after the
    // loop the log holds the last case alone.
    logger.lines.clear();
    EXPECT_EQ(read_text(c.text, 2), nullptr);
    if (c.line != nullptr) {
      EXPECT_TRUE(logger.has_line(1, c.line));
    }
  }
  // Guards back() on an empty log. The final line must name the ring as the cause of the refusal.
  ASSERT_FALSE(logger.lines.empty());
  EXPECT_EQ(logger.lines.back().first, 1);
  EXPECT_NE(logger.lines.back().second.find("LinearRing"), std::string::npos);
}

TEST_F(VtlmlReaderTest, AFileOrARingPastTheBoundsOfEveryVtlmlReaderIsRefused) {
  const std::string ring_end = " -93.50000000000000,41.25000000000000</gml:coordinates>";
  // Inserting at npos would throw, so a changed number format stops the test here with a clear
  // failure.
  ASSERT_NE(document.find(ring_end), std::string::npos);
  std::string points;
  for (std::size_t i = 0; i < Mapping::kVtlmlMaxRingPoints; ++i) points += "1,2 ";
  std::string long_ring = document;
  // The points go in front of the closing point, so the ring still ends where it did and its
  // length is what gets it refused. As many points as the limit, on top of those already there, go
  // past it.
  long_ring.insert(long_ring.find(ring_end), points);
  logger.lines.clear();
  EXPECT_EQ(read_text(long_ring, 2), nullptr);
  EXPECT_TRUE(logger.has_line(1, "LinearRing of more than 1000000 points"));

  const std::string oversized = folder.file("oversized.xml");
  write_file_text(oversized, document);
  // Growing the file pads it to one byte past the limit, 67108864 + 1 = 67108865, without building
  // a text of that size.
  std::filesystem::resize_file(oversized, Mapping::kVtlmlMaxFileBytes + 1);
  logger.lines.clear();
  const std::unique_ptr<VTLMLReadResult> result(VTLMLReader(oversized, &logger).read());
  EXPECT_EQ(result->get_status(), 2);
  EXPECT_EQ(result->get_field(), nullptr);
  // The whole log is compared, so the size message must be the sole line; a parser complaint about
  // the padding would fail the test.
  EXPECT_EQ(logger.lines, (std::vector<std::pair<int32_t, std::string>>{
                              {1, "VTLMLReader read: " + oversized +
                                      " holds 67108865 bytes, more than the 67108864 bytes a VTLML file may hold"}}));
}

TEST_F(VtlmlReaderTest, MissingPartsTakeDefaultsOrDropOnlyTheirElement) {
  std::unique_ptr<VTLMLField> field = read_text(changed("<vtlml:name>Smith</vtlml:name>", ""), 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_client()->get_name(), "Default Client");

  // The default unit does not depend on the attribute type: a liquid attribute without a unit also
  // gets Seeds/Acre.
  field = read_text(changed("<vtlml:uom>Gallons/Acre</vtlml:uom>", ""), 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_rx()->get_attribute("liquid")->get_units(), "Seeds/Acre");

  // An attribute value without its number is dropped, leaving two of the three, while the
  // attribute and the rest of the field survive.
  field = read_text(changed("<vtlml:value>30000.000000</vtlml:value>", ""), 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_rx()->get_attribute("population")->get_values().size(), 2u);

  // The type is matched by case, so "liquid" is not recognised and the attribute falls back to
  // type 0.
  field = read_text(changed("<vtlml:type>Liquid</vtlml:type>", "<vtlml:type>liquid</vtlml:type>"), 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_rx()->get_attribute("liquid")->get_type(), 0);

  // Only the exact lower case text counts as true here, so each zone, including the pivot one,
  // reads as outside.
  field = read_text(
      changed("<vtlml:insidePivot>true</vtlml:insidePivot>", "<vtlml:insidePivot>TRUE</vtlml:insidePivot>"), 1);
  ASSERT_NE(field, nullptr);
  for (auto* zone : field->get_rx()->get_zones()) EXPECT_FALSE(static_cast<VTLMLZone*>(zone)->is_inside_pivot());

  // A yield without a crop name is dropped, but its component stays, which is why index 1 can
  // still be used.
  field = read_text(changed("<vtlml:cropName>Corn</vtlml:cropName>", ""), 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_map_unit_map().at("10")->get_components()[1]->get_yields().size(), 0u);
}

TEST_F(VtlmlReaderTest, APivotValueAboveMinusOneAddsAnInsideTwin) {
  const std::string outside_value = "<vtlml:value>30000.000000</vtlml:value>";
  // The bound is strict: -1 and -1.5 add nothing to the three values, while -0.5 already makes a
  // fourth. The inside number is compared just for the cases with four.
  const struct {
    const char* pivot;
    std::size_t values;
    double inside;
  } cases[] = {{"-1", 3, 0}, {"-1.5", 3, 0}, {"-0.5", 4, -0.5}, {"28000.5", 4, 28000.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pivot);
    const std::unique_ptr<VTLMLField> field =
        read_text(changed(outside_value, outside_value + "<vtlml:pivotValue>" + c.pivot + "</vtlml:pivotValue>"), 1);
    ASSERT_NE(field, nullptr);
    const auto values = field->get_rx()->get_attribute("population")->get_values();
    ASSERT_EQ(values.size(), c.values);
    if (c.values == 4) {
      // The twin is found by the key of its map unit and the inside flag, so the test does not
      // depend on where it lands in the list.
      const auto* twin =
          static_cast<const terravo::model::vtlml::SoilTypeRxAttribute*>(field->get_rx()->get_attribute("population"))
              ->find_value("100", true);
      ASSERT_NE(twin, nullptr);
      EXPECT_EQ(twin->get_value(), c.inside);
    }
  }
}

TEST_F(VtlmlReaderTest, MapUnitsAreFoundOnlyWhenTheyComeFirst) {
  // The block is cut out with its indentation and final line break, so the remaining lines keep
  // their layout.
  const std::size_t units_start = document.find("    <vtlml:mapUnits>");
  const std::string units_end_tag = "    </vtlml:mapUnits>\n";
  const std::size_t units_end = document.find(units_end_tag) + units_end_tag.size();
  std::string text = document;
  const std::string units = text.substr(units_start, units_end - units_start);
  text.erase(units_start, units.size());
  // The position is searched after the erase, since the earlier offsets no longer fit the
  // shortened text.
  text.insert(text.find("</vtlml:field>"), units);
  const std::unique_ptr<VTLMLField> field = read_text(text, 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_map_units().size(), 3u);
  // The units are all read, yet values and zones met before them find no unit for their key: the
  // values are dropped and the zones keep a null unit. The read still succeeds.
  EXPECT_TRUE(field->get_rx()->get_attribute("population")->get_values().empty());
  for (auto* zone : field->get_rx()->get_zones()) EXPECT_EQ(static_cast<VTLMLZone*>(zone)->get_map_unit(), nullptr);
}

TEST_F(VtlmlReaderTest, DuplicateMapUnitKeysKeepEveryReferencedUnitAlive) {
  // Definitions and references change together, so two units share the key 10 and two distinct
  // keys remain out of three.
  const std::unique_ptr<VTLMLField> field =
      read_text(changed("<vtlml:muKey>100</vtlml:muKey>", "<vtlml:muKey>10</vtlml:muKey>"), 1);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get_map_units().size(), 2u);
  // Updating the zones and writing the field again uses the units that values and zones refer to,
  // so a unit freed as a duplicate while still referenced would be touched here.
  field->get_rx()->update_zone_values();
  const std::unique_ptr<terravo::persistence::FieldWriteResult> written(
      terravo::persistence::vtlml::VTLMLWriter(folder.file("again.xml"), "1.0").write(field.get()));
  EXPECT_EQ(written->get_status(), 1);
}

}  // namespace
