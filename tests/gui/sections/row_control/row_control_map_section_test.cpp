// The map panel's figures (population in thousands with its caps, the
// percentages with their whole hundred) and its frames drawn without a map
// tile; and the control screen's producer choosing the detail panel.
#include "gui/sections/row_control/row_control_map_section.h"

#include <gtest/gtest.h>

#include "gui/sections/row_control/lintrel_krotor_control_sections_producer.h"
#include "gui/sections/row_control_fixture.h"
#include "packets/gui_row_quality_blocks.h"
#include "packets/population_status.h"

namespace Gui::test {
namespace {

// A figure is tested along its whole path: a block is posted, apply_data takes it in, and refresh
// lets the section read it. Without the last two steps the text boxes would still show the former
// state.
class RowControlMapSectionTest : public RowControlTest {
 protected:
  void refresh() {
    section_.update(gui_data());
    section_.set_position(nullptr, {171, 51, 200, 230});
  }
  std::string figure(int32_t box) { return text_in(section_.text_boxes()[static_cast<std::size_t>(box)]); }

  RowControlMapSection section_;
};

TEST_F(RowControlMapSectionTest, ThePopulationReadsInThousandsWithItsCaps) {
  struct Case {
    uint8_t status;
    uint8_t planting;
    double population;
    bool metric;
    const char* shown;
  };
  // Below the cap the figure is the population divided by 1000, so 34500 reads 34.5, and 150000
  // loses its decimal to read 150. In metric units it is also multiplied by about 2.471 acres per
  // hectare, so 1000000 reads 2471. A population above one million reads 1000 in either unit.
  const Case cases[] = {
      {0, 0, 0.0, false, "0.0"},          {0, 1, 0.0, false, "--"},          {13, 1, 30000.0, false, "--"},
      {1, 1, 34500.0, false, "34.5"},     {1, 1, 150000.0, false, "150"},    {1, 1, 1'500'000.0, false, "1000"},
      {1, 1, 1'000'000.0, true, "2471"},  {1, 1, 2'500'000.0, true, "1000"},
  };
  for (const Case& c : cases) {
    post_units(c.metric, 500);
    // A fresh zeroed block for each case keeps the fields of the one before from leaking in.
    // Status 0 gives 0.0 only while the system is not planting; when it is planting, dashes are
    // shown instead.
    population_status_t population{};
    population.state = c.status;
    population.system_planting = c.planting;
    population.average_population = c.population;
    post_block(GUI_DATA_IN_ROW_POPULATION, population);
    apply_data();
    refresh();
    EXPECT_EQ(figure(RowControlMapSection::kPopulationBox), c.shown) << c.population;
  }
}

// From 99.95 the text drops its decimal and reads 100. The value 97.25 is exact in binary and so a
// true tie at one decimal, which goes to the even digit and reads 97.2, not 97.3.
TEST_F(RowControlMapSectionTest, SingulationAndSpacingReadAWholeHundredFrom99_95) {
  SingulationBlock singulation{};
  singulation.status = 1;
  singulation.average_singulation = 99.95f;
  post_block(GUI_DATA_IN_ROW_SINGULATION, singulation);
  SpacingBlock spacing{};
  spacing.status = 1;
  spacing.average_good_spacing = 97.25f;
  post_block(GUI_DATA_IN_ROW_SPACING, spacing);
  apply_data();
  refresh();
  EXPECT_EQ(figure(RowControlMapSection::kSingulationBox), "100");
  EXPECT_EQ(figure(RowControlMapSection::kSpacingBox), "97.2");

  // The average is still 97.25 in this block; the status alone turns the figure into dashes.
  spacing.status = 13;
  post_block(GUI_DATA_IN_ROW_SPACING, spacing);
  apply_data();
  refresh();
  EXPECT_EQ(figure(RowControlMapSection::kSpacingBox), "--");
}

TEST_F(RowControlMapSectionTest, WithoutAMapTileThePanelStillDrawsItsFramesBelowTheNominalHeight) {
  refresh();
  EXPECT_EQ(section_.rect().h, kDetailSectionPlacedHeight);
  surface_.fill(kBlue);
  section_.draw(surface_.cr());
  // The three frames are sampled 3 pixels in from their left edges at y = 51 + 310 = 361, which
  // lies below the 281 where a panel of the requested height would end.
  for (int x : {4, 70, 136}) EXPECT_NE(surface_.at(171 + x + 3, 51 + 250 + 60), pixel_of(kBlue)) << x;
  EXPECT_EQ(surface_.at(171 + 100, 51 + 100), pixel_of(kBlue)) << "no map drawn";
}

class ControlProducerTest : public RowControlTest {
 protected:
  // The producer is updated first because its choice of panel depends on the current data. It
  // hands out pointers to sections it owns, so the tests can compare addresses with its accessors.
  std::vector<Section*> produced() {
    producer_.update(gui_data());
    std::vector<Section*> sections;
    producer_.produce(sections);
    return sections;
  }
  LintrelKRotorControlSectionsProducer producer_;
};

// The order of precedence is tested from the bottom up: blank with nothing detected, then the map,
// then the control plan over both. The other three sections keep their places in the list, and
// only entry 1 changes.
TEST_F(ControlProducerTest, TheDetailPanelIsTheControlPlanElseTheMapWhileSomethingIsDetectedElseBlank) {
  post_planter(swath_planter(8, 4, 2));
  EXPECT_EQ(producer_.current_detail_section(), nullptr);
  std::vector<Section*> sections = produced();
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0], &producer_.vr_section());
  EXPECT_EQ(sections[1], &producer_.blank_panel());
  EXPECT_EQ(sections[2], &producer_.swath().swath_control());
  EXPECT_EQ(sections[3], &producer_.swath().clutches());
  EXPECT_EQ(text_in(producer_.vr_section().buttons()[0].value_box()), "No LNM");

  post_row_control(true);
  post_swath(2, 4, 4);
  EXPECT_EQ(produced()[1], &producer_.map_section()) << "swath sections detected";

  producer_.swath().show_control_plan();
  EXPECT_EQ(produced()[1], &producer_.swath().control_plan());
  // Row control is withdrawn while the plan is open; the detail panel must not fall back to the
  // map or the blank one, which would take the editor away from the operator.
  post_row_control(false);
  EXPECT_EQ(produced()[1], &producer_.swath().control_plan()) << "whatever the drives report";
}

}  // namespace
}  // namespace Gui::test
