// The hex shaft tile (its error texts, the boxes of one, two or three
// drives) and the economic loss tile (its title by units and class, "Good"
// below the threshold, its formats, the test stand's figures and the
// windows and popup of its release).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/dashboard/seeding_tiles/dashboard_economic_loss.h"
#include "gui/dashboard/seeding_tiles/dashboard_hex_shaft.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

// Errors that are not given stay 0, which the tile shows as "Good" and not as dashes, so a test
// with several drives should pass a value for each of them.
hex_shaft_error_t hex_dump_block(int status, int count, float first, float second = 0.0f, float third = 0.0f) {
  hex_shaft_error_t block{};
  block.state = status;
  block.drive_count = count;
  block.error_pct = {first, second, third};
  return block;
}

// One tile is kept for the whole test and placed again for each case, so the cases also check that
// nothing from the previous block remains.
class HexShaftTileTest : public FigureTileTest {
 protected:
  void show(const hex_shaft_error_t& block, int slot = 6) {
    // The block is posted before the tile is placed, because placing reads the data that is
    // current at that moment.
    post_record(GUI_DATA_IN_HEX_SHAFT, block);
    place_in_cell(tile_, kSixTilesLayout, slot);
  }

  DashboardHexShaft tile_;
};

TEST_F(HexShaftTileTest, ErrorTexts) {
  struct Case {
    float error;
    const char* text;
    const char* units;
  };
  const Case cases[] = {
      {0.5f, "Good", ""},    {-0.75f, "Good", ""},  {0.75f, "Good", ""},  {12.4f, "+12", "%"},  {0.76f, "+1", "%"},
      {-0.76f, "-1", "%"},   {-50.0f, "-50", "%"},  {99.8f, "+100", "%"}, {99.9f, "+100", ""},  {500.0f, "+100", ""},
      {-99.9f, "-100", "%"}, {-150.0f, "-100", ""}, {1000.0f, "--", ""},  {-1000.0f, "--", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    show(hex_dump_block(1, 1, c.error));
    EXPECT_EQ(text_of(tile_.box(2)), c.text);
    EXPECT_EQ(suffix_of(tile_.box(2)), c.units);
  }
}

// Each case has a single reason for the dashes: status 0, status 13, or a planting data state with
// nothing recorded. The third uses the valid status 1, so only the data state can cause its
// dashes. The error 12.4 would otherwise read "+12%".
TEST_F(HexShaftTileTest, NoFigureShowsDashes) {
  for (const auto& [status, kind] :
       {std::pair{0, kReplayRecordFound}, {13, kReplayRecordFound}, {1, kReplayNothingRecorded}}) {
    SCOPED_TRACE(status);
    post_planting_data_state(kind);
    show(hex_dump_block(status, 1, 12.4f));
    EXPECT_EQ(shown(tile_.box(2)), "--");
  }
}

// Counts outside the range are drawn like the nearest valid one: 0 uses the single box of one
// drive, and 7 uses the three boxes of three drives. The single drive has its own title in box 0;
// two or more share the one in box 1.
TEST_F(HexShaftTileTest, TheDriveCountChoosesTheTitleAndTheErrorBoxes) {
  struct Case {
    int count;
    int title;
    std::vector<int> boxes;
  };
  const Case cases[] = {{0, 0, {2}}, {1, 0, {2}}, {2, 1, {3, 4}}, {3, 1, {5, 6, 7}}, {7, 1, {5, 6, 7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    show(hex_dump_block(1, c.count, 3.2f, -8.6f, 0.1f));
    EXPECT_EQ(tile_.box(0).hidden(), c.title != 0);
    EXPECT_EQ(tile_.box(1).hidden(), c.title != 1);
    const char* const errors[] = {"+3%", "-9%", "Good"};
    for (int i = 2; i < DashboardHexShaft::kBoxCount; ++i) {
      const auto at = std::find(c.boxes.begin(), c.boxes.end(), i);
      EXPECT_EQ(tile_.box(i).hidden(), at == c.boxes.end()) << i;
      if (at != c.boxes.end()) {
        // The position of a box in the list is the number of its drive. With two drives box 3
        // shows "+3%" and box 4 "-9%"; with three drives the same errors are in boxes 5 and 6.
        EXPECT_EQ(shown(tile_.box(i)), errors[at - c.boxes.begin()]) << i;
      }
    }
  }
}

TEST_F(HexShaftTileTest, IsBuiltAsTileNineWithTitlesByClass) {
  EXPECT_EQ(tile_.tile_id(), 9u);
  show(hex_dump_block(1, 1, 0.0f), 6);
  EXPECT_EQ(text_of(tile_.box(0)), "Hex Shaft Error");
  EXPECT_EQ(tile_.box(2).rect(), (Rect{tile_.rect().x + 1, tile_.rect().y + 38, 152, 42}));
  // The same tile is moved to a small cell, where title 0 breaks into two lines and the boxes get
  // other offsets. The expected rectangles are built from the tile's own corner, so they do not
  // depend on the slot.
  place_in_cell(tile_, kLargeTilesLayout, 7);
  EXPECT_EQ(tile_.size_class(), kSmallTileClass);
  EXPECT_EQ(text_of(tile_.box(0)), "Hex\nShaft");
  EXPECT_EQ(text_of(tile_.box(1)), "Hex Shaft");
  EXPECT_EQ(tile_.box(7).rect(), (Rect{tile_.rect().x, tile_.rect().y + 64, 70, 20}));
  release_at(tile_, tile_.rect().x + 10, tile_.rect().y + 10);
  // This tile has no screen of its own, so a release inside it asks for no window.
  EXPECT_TRUE(windows_.requests.empty());
}

// The errors are drawn directly on the status colour without a background of their own, so the gap
// between the two boxes must show the same pixel as the corner. This holds for status 0 too.
TEST_F(HexShaftTileTest, PaintsTheErrorsOnTheStatusColour) {
  for (const int status : {1, 4, 6, 0}) {
    SCOPED_TRACE(status);
    show(hex_dump_block(status, 2, 5.0f, -5.0f));
    EXPECT_EQ(paint_in_cell(tile_, kSixTilesLayout, 6), status);
    EXPECT_EQ(at_in(tile_, 2, 2), status_pixel(status));
    EXPECT_EQ(at_in(tile_, 76, 60), status_pixel(status));  // between the two errors
  }
}

CalvexUltraTestStatus test_state(int32_t previous_run) {
  CalvexUltraTestStatus state{};
  state.completed_test_selected = previous_run;
  return state;
}

class EconomicLossTileTest : public FigureTileTest {
 protected:
  void show(int status, float loss, float good, int slot = 6) {
    // Fields that are not set here stay zero. The posted loss is per acre and the tile converts it
    // when the units are metric.
    YieldLossBlock block{};
    block.status = status;
    block.average = loss;
    block.good_threshold = good;
    post_record(GUI_DATA_IN_ECONOMIC_LOSS, block);
    place_in_cell(tile_, kSixTilesLayout, slot);
  }

  DashboardEconomicLoss tile_;
};

// "Good" needs a loss strictly below the threshold, so 2.0 against 2.0 shows "$2.00". Per hectare
// the loss is multiplied by about 2.471: 10 gives $24.71 and 50 gives 123.55. The switch to whole
// dollars looks at the converted value, which is why 50 reads "$124".
TEST_F(EconomicLossTileTest, LossTexts) {
  struct Case {
    const char* name;
    int units;
    int status;
    float loss;
    float good;
    const char* text;
  };
  const Case cases[] = {
      {"below the threshold", 0, 4, 1.5f, 2.0f, "Good"},
      {"at the threshold", 0, 4, 2.0f, 2.0f, "$2.00"},
      {"small loss", 0, 1, 12.345f, 0.0f, "$12.35"},
      {"from 99.99 whole dollars", 0, 1, 123.45f, 0.0f, "$123"},
      {"per hectare", 1, 1, 10.0f, 0.0f, "$24.71"},
      {"per hectare from 99.99", 1, 1, 50.0f, 0.0f, "$124"},
      {"status 0", 0, 0, 50.0f, 0.0f, "--"},
      {"status 13", 0, 13, 50.0f, 0.0f, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    show(c.status, c.loss, c.good);
    EXPECT_EQ(shown(tile_.box(1)), c.text);
    // The status of the block is passed on unchanged, even where the figure is replaced by dashes.
    EXPECT_EQ(tile_.status(), c.status);
  }
  post_planting_data_state(kReplayNothingRecorded);
  // Status 1 with a loss of 50 is a valid figure in the table above, so the dashes come from the
  // planting data state alone.
  show(1, 50.0f, 0.0f);
  EXPECT_EQ(shown(tile_.box(1)), "--");
}

TEST_F(EconomicLossTileTest, TitleFollowsUnitsAndClass) {
  struct Case {
    int units;
    int layout;
    int slot;
    const char* title;
  };
  const Case cases[] = {{0, kSixTilesLayout, 6, "Loss/Acre"},
                        {1, kSixTilesLayout, 6, "Loss/Hectare"},
                        {0, kLargeTilesLayout, 7, "Loss/\nAcre"},
                        {1, kLargeTilesLayout, 7, "Loss/\nHectare"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    post_units(c.units);
    // An empty block is enough here, since the title depends on the units and the size class and
    // not on the loss.
    post_record(GUI_DATA_IN_ECONOMIC_LOSS, YieldLossBlock{});
    place_in_cell(tile_, c.layout, c.slot);
    EXPECT_EQ(text_of(tile_.box(0)), c.title);
  }
}

TEST_F(EconomicLossTileTest, TheTestStandShowsTheRunsFiguresOnAGreenTile) {
  post_system_mode(4);
  CalvexUltraTestRecord run{};
  run.loss_per_acre = 7.25f;
  run.loss_good_threshold = 3.0f;
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, run);
  // The ordinary block has status 0 and would show dashes. On the test stand the run's 7.25
  // against its own threshold of 3.0 is shown, with status 1. Lowering the run's loss to 2.5 then
  // falls below 3.0 and reads "Good".
  show(0, 1.0f, 2.0f);
  EXPECT_EQ(tile_.status(), 1);
  EXPECT_EQ(shown(tile_.box(1)), "$7.25");
  run.loss_per_acre = 2.5f;
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, run);
  tile_.update(gui_data(), false);
  EXPECT_EQ(shown(tile_.box(1)), "Good");
}

TEST_F(EconomicLossTileTest, PaintsOnTheStatusColourAndVeiledInSidedressMode) {
  show(6, 50.0f, 0.0f, 12);
  EXPECT_EQ(paint_in_cell(tile_, kSixTilesLayout, 12), 6);
  EXPECT_EQ(at_in(tile_, 2, 2), status_pixel(6));
  post_system_mode(2);
  // The veil appears only after an update has read the new mode and the tile has been painted
  // again.
  tile_.update(gui_data(), false);
  paint_in_cell(tile_, kSixTilesLayout, 12);
  EXPECT_TRUE(near(at_in(tile_, 2, 2), {128, 0, 0})) << at_in(tile_, 2, 2);
}

// The release is decided in steps. With figures the detail screen opens, and with status 0 nothing
// happens. On the test stand the economics window opens even with status 0, unless a completed run
// is selected: then a popup explains the refusal and no window opens.
TEST_F(EconomicLossTileTest, ReleaseOpensTheDetailScreenOrTheTestStandsEconomics) {
  show(4, 5.0f, 0.0f);
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{166});
  show(0, 5.0f, 0.0f);
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{});

  post_system_mode(4);
  post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, test_state(0));
  show(0, 5.0f, 0.0f);
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{33});
  EXPECT_TRUE(take_posted_popups().empty());

  post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, test_state(1));
  tile_.update(gui_data(), false);
  release_at(tile_, 400, 10);
  EXPECT_EQ(windows_.take_windows(), std::vector<int>{});
  const std::vector<Popup> popups = take_posted_popups();
  // The next line reads the first popup, so the test must stop here if there is none.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "The crop economics settings cannot be edited while a previous test run is selected.");
}

}  // namespace
}  // namespace Gui::test
