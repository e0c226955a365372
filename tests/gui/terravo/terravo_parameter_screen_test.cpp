// The Terravo Express parameter screen (window 84) over a field model read
// from a prescription shapefile of seven attributes: pages of five rows,
// the chosen attribute in yellow, the liquid and seeding switch with its
// label and metric average, and nothing shown without a model.
#include "gui/terravo/terravo_parameter_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/shapefile_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/terravo/terravo_express_state.h"
#include "gui/widgets/widget_test_support.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "mapping/terravo/model/terravo_field.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_reader.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using Parameters = TerravoParameterScreen;

constexpr int kParameterWindow = 84;
constexpr int kParameterFromWindow = 78;
const char* const kAttributeNames[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7"};

class TerravoParameterScreenTest : public CropScreenTest {
 protected:
  void TearDown() override {
    // The state outlives the fixture, so the field and the chosen parameter must be dropped here;
    // the test without a field model could otherwise start with the field of an earlier one.
    terravo_express_state() = {};
    CropScreenTest::TearDown();
  }
  // Two squares whose seven attributes hold 10 to 16 and 20 to 26.
  void load_field() {
    const std::string stem = folder_.path() + "/plan";
    std::vector<shapefile_fixture::Field> fields;
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Column i holds 10 + i in the first record and 20 + i in the second, as text because the
    // columns are of kind 'C': A3 gets "12" and "22".
    for (int i = 0; i < 7; ++i) {
      fields.push_back({kAttributeNames[i], 'C'});
      first.push_back(std::to_string(10 + i));
      second.push_back(std::to_string(20 + i));
    }
    shapefile_fixture::write_shapes(stem, {{shapefile_fixture::square_ring(41.0, -93.0, 0.001, true)},
                                           {shapefile_fixture::square_ring(41.0, -92.998, 0.001, true)}});
    shapefile_fixture::write_records(stem, fields, {first, second});
    ::logging::NullLogger logger;
    // The result is freed at the end of this function, while its field is handed to the state,
    // which then owns it.
    const std::unique_ptr<terravo::persistence::shape::ShapeReadResult> result(
        terravo::persistence::shape::TerravoShapeFileReader(stem + ".shp", &logger).read());
    ASSERT_NE(result->get_field(), nullptr);
    terravo_express_state().express_field.reset(result->get_field());
    terravo_express_state().express_field->get_rx()->update_zone_values();
  }
  static Parameters& shown_parameters() { return shown_from<Parameters>(kParameterFromWindow, kParameterWindow, -1, -1); }
  static std::string average_text(const std::string& name, double factor) {
    // The factor is applied before the limit of 100 is tested: 15 with factor 1 gives "15.0", and
    // 15 with factor 9.354 gives 140.3 and so "140". The average comes from the model itself, so a
    // comparison checks the conversion and the format, not the averaging.
    const double average = terravo_express_state().express_field->get_rx()->average_zone_value(name) * factor;
    char text[32];
    std::snprintf(text, sizeof text, average < 100 ? "%.1f" : "%.0f", average);
    return text;
  }
  static terravo::model::RxAttribute& attribute(int i) {
    return *terravo_express_state().express_field->get_rx()->get_attributes()[static_cast<std::size_t>(i)];
  }

  TempDir folder_;
};

TEST_F(TerravoParameterScreenTest, WithoutAFieldModelEveryButtonIsHiddenAndNoTouchReacts) {
  Parameters& screen = shown_parameters();
  EXPECT_EQ(std::string(screen.title_box().text()), "Terravo Express");
  for (int i = 0; i < kTerravoParameterPanelCount; ++i) EXPECT_EQ(screen.button(i).style(), kHiddenButtonStyle) << i;
  tap_rect(kTerravoParameterPanels[0].rect);
  EXPECT_TRUE(terravo_express_state().express_parameter.empty());
}

TEST_F(TerravoParameterScreenTest, SevenAttributesMakeTwoPages) {
  load_field();
  Parameters& screen = shown_parameters();
  ASSERT_EQ(terravo_express_state().express_field->get_rx()->get_attributes().size(), 7u);
  EXPECT_TRUE(screen.more_below());
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(text_in(screen.button(r).label_box()), attribute(r).get_name()) << r;
    EXPECT_NE(screen.button(r).style(), kHiddenButtonStyle);
  }
  // The first point compared lies inside the first name panel, which starts at x 10 and y 50, and
  // the second in the margin left of it.
  ImageSurface first_page;
  screen.draw(first_page.cr());
  // The name panels' grey and the value boxes' light grey are painted.
  EXPECT_NE(first_page.at(20, 110), first_page.at(5, 60));
  // A page step is five rows, so row 0 now shows attribute 5 and row 1 attribute 6, the last.
  tap_down();
  EXPECT_EQ(screen.top_row(), 5);
  EXPECT_FALSE(screen.more_below());
  EXPECT_EQ(text_in(screen.button(1).label_box()), attribute(6).get_name());
  for (int r = 2; r < 5; ++r) {
    // Buttons are numbered down the columns, column * 5 + row, so an empty row hides its switch
    // and average along with its name: row 4 gives 4, 9 and 14.
    for (int column = 0; column < 3; ++column) EXPECT_EQ(screen.button(column * 5 + r).style(), kHiddenButtonStyle);
  }
  tap_down();
  EXPECT_EQ(screen.top_row(), 5);
  tap_up();
  EXPECT_EQ(screen.top_row(), 0);
  EXPECT_TRUE(screen.more_below());
}

TEST_F(TerravoParameterScreenTest, ChoosingAnAttributeColoursItsNameAndTheKindSwitchesItsLabels) {
  load_field();
  Parameters& screen = shown_parameters();
  const std::string name = attribute(2).get_name();
  tap_rect(screen.button(2).rect());
  EXPECT_EQ(terravo_express_state().express_parameter, name);
  EXPECT_EQ(screen.button(2).label_colour(), 8);
  EXPECT_EQ(screen.button(1).label_colour(), 1);

  // The type is read first, so the test holds whichever kind the reader gave the attribute.
  // Buttons 7 and 12 are the switch and the average of row 2.
  const bool liquid = attribute(2).get_type() == 1;
  EXPECT_EQ(text_in(screen.button(7).label_box()), liquid ? "Liquid" : "Seeding");
  tap_rect(screen.button(7).rect());
  EXPECT_EQ(attribute(2).get_type() == 1, !liquid);
  EXPECT_EQ(text_in(screen.button(7).label_box()), liquid ? "Seeding" : "Liquid");
  EXPECT_EQ(text_in(screen.button(12).label_box()), liquid ? "Avg. Pop." : "Avg. Rate");
  EXPECT_EQ(text_in(screen.button(12).value_box()), average_text(name, 1.0));
  // The expected text comes from the same model, so two zeros would also agree; this rules them
  // out.
  EXPECT_NE(text_in(screen.button(12).value_box()), "0.0");
}

TEST_F(TerravoParameterScreenTest, MetricAveragesArePerHectare) {
  load_field();
  attribute(0).set_type(1);
  attribute(1).set_type(0);
  post_units(true);
  Parameters& screen = shown_parameters();
  // Type 1, liquid, and type 0, seeding, have their own factors. A seeding average of 15 per acre
  // becomes 15 / 0.404685642 = 37.07 per hectare, shown as "37.1".
  EXPECT_EQ(text_in(screen.button(10).value_box()), average_text(attribute(0).get_name(), 9.353957176208496));
  EXPECT_EQ(text_in(screen.button(11).value_box()), average_text(attribute(1).get_name(), 1 / 0.404685642));
}

}  // namespace
}  // namespace Gui::test
