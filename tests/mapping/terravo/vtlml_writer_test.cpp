// The VTLML writer: the whole layout of a small field, the number, colour
// and text formats, the order of map units, pivot twins, and the status.
#include "mapping/terravo/persistence/vtlml/vtlml_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/sample_field.h"
#include "support/temp_dir.h"

namespace {

using terravo::persistence::FieldWriteResult;
using terravo::persistence::vtlml::VTLMLWriter;

// Each call overwrites the same file in the folder. A failed write is recorded without stopping,
// and the text is returned for the caller's own checks.
std::string written_text(const terravo::model::vtlml::VTLMLField& field, const TempDir& folder) {
  const std::string path = folder.file("field.xml");
  const std::unique_ptr<FieldWriteResult> result(VTLMLWriter(path, "2017.1.3").write(&field));
  EXPECT_EQ(result->get_status(), FieldWriteResult::kWritten);
  return read_file_text(path);
}

// The position of each piece in text, each after the one before; npos when one is missing.
bool appear_in_order(const std::string& text, std::initializer_list<std::string> pieces) {
  // Each search starts behind the previous match, so a repeated piece needs a second occurrence.
  // Taking the earliest match is enough, because it leaves the most text for the pieces that
  // follow. Other text may stand in between.
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    at = text.find(piece, at);
    if (at == std::string::npos) return false;
    at += piece.size();
  }
  return true;
}

class VtlmlWriterTest : public ::testing::Test {
 protected:
  RecordingLogger logger{2};
  TempDir folder;
};

TEST_F(VtlmlWriterTest, ASmallFieldIsWrittenInTheFileLayout) {
  using namespace terravo::model;
  using namespace terravo::model::vtlml;
  // Declared before the field, so the provider and its factory are still there when the field is
  // destroyed.
  geo::GeoFactoryProvider provider(&logger);
  geo::GeoFactory* factory = provider.get_factory();
  // Passed on as a raw pointer, like the client, farm, unit and attribute below, and not deleted
  // by the test. The pointer stays in use to add the attribute and the zone.
  auto* rx = new Rx();
  VTLMLField field(rx, "Back 40", new Client(1, "Client A"), new Farm(2, "Farm B"), factory, 7);
  field.set_tillable_acres(40);
  MapUnit* unit = make_map_unit("5", {{100, 0, {{"Corn", 85, 150.5f}}}}, &logger, 5);
  field.add_map_unit(unit);
  auto* attribute = new SoilTypeRxAttribute("population", RxAttribute::kSeed, "Seeds/Acre", &logger, 1, 0.0f);
  // The same unit object serves the field, this value and the zone below, so all three refer to
  // one map unit.
  attribute->add_sorted_value(new SoilTypeRxAttributeValue(34000, 9, unit));
  rx->add_attribute(attribute);
  auto* geometry = factory->create_multipart_poly();
  // Points are given latitude first, while the file puts longitude first, as in -93.5,41.25. The
  // release gives up the polygon's ownership to the geometry.
  geometry->add_poly(polygon_of(*factory, {{41.25, -93.5}, {41.25, -93.25}, {41.5, -93.5}}).release());
  rx->add_zone(new VTLMLZone(1, geometry, unit));
  // Called once the attribute value and the zone are both in place, because the zone was built
  // without values of its own.
  rx->update_zone_values();
  // The comparison is exact, down to indentation and line ends, so a deliberate change of layout
  // needs the reference file changed with it.
  EXPECT_EQ(written_text(field, folder), read_file_text(ORV_TERRAVO_TEST_DATA "/small_field.xml"));
}

TEST_F(VtlmlWriterTest, NumbersColoursTextAndOrderFollowTheFormat) {
  const std::unique_ptr<terravo::model::vtlml::VTLMLField> field(sample_field::make(&logger));
  const std::string text = written_text(*field, folder);
  // A piece that ends in "<" pins the end of a value, so the key 10 cannot match 100. Keys sort as
  // text, which puts 10 and 100 before 9. Colours are hexadecimal without leading zeros, hence
  // ff00 and 0. Pieces with line breaks fix the indentation and show that nothing stands between
  // two tags.
  const struct {
    const char* name;
    std::initializer_list<std::string> pieces;
  } cases[] = {
      {"escaped name", {"<vtlml:name>North &amp; &lt;40&gt;</vtlml:name>"}},
      {"decimals", {"<vtlml:tillableAcres>120.500000</vtlml:tillableAcres>", "<vtlml:overPlantPct>2.500000<"}},
      {"negative id", {"<vtlml:farm>\n        <vtlml:id>-1</vtlml:id>"}},
      {"map units by key bytes", {"<vtlml:muKey>10<", "<vtlml:muKey>100<", "<vtlml:muKey>9<"}},
      {"colours", {"<vtlml:legendColor>ff8000<", "<vtlml:legendColor>ff00<", "<vtlml:legendColor>0<"}},
      {"empty components", {"<vtlml:muKey>9</vtlml:muKey>\n            <vtlml:legendColor>0</vtlml:legendColor>\n"
                            "            <vtlml:components>\n            </vtlml:components>"}},
      {"component without yields", {"<vtlml:cpi>80</vtlml:cpi>\n                </vtlml:component>"}},
      {"attributes by name", {"<vtlml:type>Liquid<", "<vtlml:name>liquid<", "<vtlml:name>population<"}},
      {"pivot twin merged", {"<vtlml:id>11</vtlml:id>", "<vtlml:value>32000.000000</vtlml:value>\n",
                             "<vtlml:pivotValue>28000.000000</vtlml:pivotValue>"}},
      {"value without pivot", {"<vtlml:value>30000.000000</vtlml:value>\n                        </vtlml:attributeValue>"}},
      {"coordinates", {"<gml:coordinates>-93.50000000000000,41.25000000000000 "}},
      {"boundary", {"<vtlml:exteriorMultiBoundary", "<gml:Envelope>", "<gml:MultiPolygon>", "<gml:polygonMember>"}},
      {"hole", {"<vtlml:id>1</vtlml:id>", "</gml:exterior>\n                        <gml:interior>", "<vtlml:id>2<"}},
      {"pivot zone", {"<vtlml:id>2</vtlml:id>", "<vtlml:value>28000.000000<", "<vtlml:insidePivot>true<"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(appear_in_order(text, c.pieces));
  }
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // The id occurs once, so the outside and inside values of that unit share one element instead of
  // being written as two.
  EXPECT_EQ(text.find("<vtlml:id>11</vtlml:id>", text.find("<vtlml:id>11</vtlml:id>") + 1), std::string::npos);
}

TEST_F(VtlmlWriterTest, AnAttributeOfAnotherTypeHasAnEmptyType) {
  const std::unique_ptr<terravo::model::vtlml::VTLMLField> field(sample_field::make(&logger));
  // The element is still written for a type without a name, just with no text in it.
  field->get_rx()->get_attribute("liquid")->set_type(2);
  EXPECT_NE(written_text(*field, folder).find("<vtlml:type></vtlml:type>"), std::string::npos);
}

TEST_F(VtlmlWriterTest, OnlyACompleteFileCountsAsWritten) {
  const std::unique_ptr<terravo::model::vtlml::VTLMLField> field(sample_field::make(&logger));
  // The missing folder fails on opening. On Linux /dev/full opens normally and refuses the data
  // with a disk full error, so success cannot be reported before the buffered output has really
  // gone out.
  const struct {
    const char* name;
    std::string path;
  } cases[] = {{"missing folder", folder.file("none/field.xml")}, {"full disk", "/dev/full"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<FieldWriteResult> result(VTLMLWriter(c.path, "1").write(field.get()));
    EXPECT_EQ(result->get_status(), FieldWriteResult::kNotWritten);
  }
}

}  // namespace
