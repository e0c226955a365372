// The hybrid strip: which planters have one and the tank each row draws
// from, and the cells it paints in the tanks' colours with their outlines.
#include "gui/dashboard_base/row_charts/hybrid_strip.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/population_status.h"
#include "packets/vr_drive_state.h"

namespace Gui::test {
namespace {

using Planter = veltrin::config::PlanterConfig_Planter;

// The colours expected in these tests for a row whose tank is 0 and, on the next line, for one
// whose tank is 1.
constexpr Pixel kOrange{225, 108, 10};
constexpr Pixel kTankBlue{0, 112, 192};
// Expected both for a row whose tank is -1 and for a slot that no row of the panel fills.
const Pixel kUnknownGrey = pixel_of({0.5, 0.5, 0.5});

// Both helpers post a record and then apply what is waiting, so that gui_data() already holds the
// new values when the test reads it on the next line.
class HybridStripTanksTest : public GuiDataTest {
 protected:
  void post_drive_system(Planter::DriveSystem drive) {
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_drive_system(drive);
    post_config_data(planter);
    apply_waiting();
  }
  // Takes any record struct. The type is passed apart from the record, so the caller has to pair
  // the two correctly.
  template <typename Record>
  void post_record(int32_t type, const Record& record) {
    post_block(type, record);
    apply_waiting();
  }
};

// Runs through six drive systems on the same gui data, each post replacing the drive of the one
// before.
TEST_F(HybridStripTanksTest, OnlyKSortAndWPrismPlantersHaveAStrip) {
  struct Case {
    Planter::DriveSystem drive;
    bool strip;
  };
  const Case cases[] = {
      {Planter::DRIVE_SYSTEM_GROUND, false}, {Planter::DRIVE_SYSTEM_HYDRAULIC, false},
      {Planter::DRIVE_SYSTEM_KROTOR, false}, {Planter::DRIVE_SYSTEM_OTHER, false},
      {Planter::DRIVE_SYSTEM_KSORT, true},   {Planter::DRIVE_SYSTEM_WPRISM, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    post_drive_system(c.drive);
    EXPECT_EQ(hybrid_strip_tanks(gui_data()).has_value(), c.strip);
  }
  // Gui data that never received a planter configuration has no strip either.
  EXPECT_FALSE(hybrid_strip_tanks(GuiData()).has_value());
}

// The answer combines three posts: the drive system decides whether there are tanks at all, the
// population record limits the rows, and the drive record gives the two rates that are compared
// for each row.
TEST_F(HybridStripTanksTest, EachRowTakesTheTankItsDriveRunsAndNoneBeyondThePopulationRows) {
  post_drive_system(Planter::DRIVE_SYSTEM_KSORT);
  struct Row {
    double first_rate;
    double second_rate;
    int8_t tank;
  };
  const Row rows[] = {
      {32000, 0, 0},      // the first tank runs
      {0, 28000, 1},      // the second tank runs
      {0, 0, -1},         // neither
      {30000, 30000, 0},  // both: the first
      {-5, 0, -1},        // a negative rate runs nothing
  };
  population_status_t population{};
  population.row_count = 5;
  vr_drive_state_t drives{};
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    drives.drive[r].tank[0].rate = rows[r].first_rate;
    drives.drive[r].tank[1].rate = rows[r].second_rate;
  }
  // The count of 5 covers rows 0 to 4. Slot 5 gets a running first tank so that its expected -1
  // can only come from the row count, not from an idle drive.
  drives.drive[5].tank[0].rate = 32000;  // past the population rows
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  const auto tanks = hybrid_strip_tanks(gui_data());
  // An assertion rather than an expectation, because the loop below dereferences the optional.
  ASSERT_TRUE(tanks.has_value());
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ((*tanks)[r], rows[r].tank);
  }
  EXPECT_EQ((*tanks)[5], -1);

  // A damaged row count reads no row past the drive slots.
  population.row_count = 32767;
  // Only the population is posted again. The drive record from before still holds 32000 in slot 5,
  // so that slot now counts as a row and gives tank 0.
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  EXPECT_EQ((*hybrid_strip_tanks(gui_data()))[5], 0);
  // A negative count means no rows: row 0 still has its first tank running at 32000, yet gives -1.
  population.row_count = -3;
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  EXPECT_EQ((*hybrid_strip_tanks(gui_data()))[0], -1);
}

// A strip of 360 x 30 at (10, 10): 8 slots are 45 wide, 18 slots 20.
constexpr Rect kStrip{10, 10, 360, 30};

// The first number of the panel rows is a 1-based row, while the tanks are indexed from 0. With
// {19, 18, 18}, slot 0 shows index 18 and slot 17 shows index 35. Indexes 17 and 36 lie just
// outside the panel and carry the other tank, so a shift by one row would change a colour. In the
// first case index 3 has a tank, but only three rows are shown, so slot 3 stays grey.
TEST(HybridStripTest, CellsTakeTheirRowsTankColoursAndGreyPastTheRows) {
  struct Case {
    const char* name;
    Level2PanelRows rows;
    std::vector<std::pair<int, int8_t>> tanks;  // 0-based row, tank
    std::vector<Pixel> cells;                   // by slot
    bool cell_outlines;
  };
  const Case cases[] = {
      {"three rows in eight slots",
       {1, 3, 8},
       {{0, 0}, {1, 1}, {2, -1}, {3, 0}},
       {kOrange, kTankBlue, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey},
       true},
      {"the second panel of 18 rows",
       {19, 18, 18},
       {{17, 0}, {18, 1}, {19, 0}, {35, 1}, {36, 0}},
       {kTankBlue, kOrange, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey,
        kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey, kUnknownGrey,
        kUnknownGrey, kTankBlue},
       false},
      {"17 rows", {1, 17, 18}, {{0, 1}, {1, 1}}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowTanks tanks;
    // Rows that a case does not list have no tank.
    tanks.fill(-1);
    for (const auto& [row, tank] : c.tanks) tanks[static_cast<std::size_t>(row)] = tank;
    ImageSurface surface;
    surface.fill(kBlue);
    draw_hybrid_strip(surface.cr(), tanks, c.rows, kStrip);
    const int width = kStrip.w / c.rows.slots;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      SCOPED_TRACE(i);
      // Samples the middle of the cell, clear of the outlines. Slot 1 of 8 is read at x = 10 + 45
      // + 22 = 77, y = 25.
      EXPECT_EQ(surface.at(kStrip.x + static_cast<int>(i) * width + width / 2, kStrip.y + 15), c.cells[i]);
    }
    // The strip's own outline, and the line between the first two cells.
    EXPECT_EQ(surface.at(kStrip.x + width / 2, kStrip.y), kWhitePixel);
    EXPECT_EQ(surface.at(kStrip.x + width / 2, kStrip.y + kStrip.h - 1), kWhitePixel);
    EXPECT_EQ(surface.at(kStrip.x, kStrip.y + 15), kWhitePixel);
    const int between = kStrip.x + width;
    // The last column of the first cell and the first column of the second are both checked, x =
    // 54 and 55 with eight slots. They are white only where cells have their own outlines. 17 rows
    // in 18 slots keep them and 18 rows do not, so the number of rows decides, not the number of
    // slots.
    EXPECT_EQ(surface.at(between, kStrip.y + 15) == kWhitePixel, c.cell_outlines);
    EXPECT_EQ(surface.at(between - 1, kStrip.y + 15) == kWhitePixel, c.cell_outlines);
  }
}

// Each case leaves out one thing that painting needs: the rows, the slots that the width is
// divided by, or the rectangle. Every row has tank 0, so a cell painted by mistake would show.
TEST(HybridStripTest, NoRowsOrNoBandPaintNothing) {
  RowTanks tanks;
  tanks.fill(0);
  const std::pair<Level2PanelRows, Rect> cases[] = {
      {{1, 0, 8}, kStrip},
      {{1, 4, 0}, kStrip},
      {{1, 4, 8}, Rect{}},
  };
  for (const auto& [rows, strip] : cases) {
    ImageSurface surface;
    surface.fill(kBlue);
    draw_hybrid_strip(surface.cr(), tanks, rows, strip);
    // The first point lies inside the first cell of eight and the second on the corner of the
    // outline, so neither fill nor outline may have been painted.
    EXPECT_EQ(surface.at(kStrip.x + 20, kStrip.y + 15), pixel_of(kBlue));
    EXPECT_EQ(surface.at(kStrip.x, kStrip.y), pixel_of(kBlue));
  }
}

}  // namespace
}  // namespace Gui::test
