// The down force tile: its average form or its lowest and highest rows
// from the valid rows, the margin and ground-contact formats in both unit
// systems, placeholders without a figure, the frames in each figure's
// status colour, the refresh pace of the row figures and the detail screen
// its release opens.
#include <gtest/gtest.h>

#include <initializer_list>

#include "gui/dashboard/system_tiles/dashboard_down_force.h"
#include "gui/dashboard/system_tiles/down_force_rows.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Braced lists fill this in the order status, sensor flags, load, so {4, 0x1, 40} is a row of
// status 4 with flag bit 1 and a load of 40.
struct ForceRow {
  uint8_t status;
  uint8_t flags;
  float value;
};

// The fixed figures come back in later expectations as "321 lbs", "75 lbs" and "98%", so changing
// one here breaks those tests. Entries after the given rows stay zeroed, which gives them row
// status 0. The list length is not checked against the row array.
DownForceStatus force_block(int status, std::initializer_list<ForceRow> rows) {
  DownForceStatus block{};
  block.overall_status = status;
  block.average_load = 321.0f;
  block.margin_status = 1;
  block.average_margin = 75.0f;
  block.ground_contact_status = 1;
  block.average_ground_contact = 98.0f;
  for (const ForceRow& row : rows) {
    // The old count is the index and the raised count the new length: the first row lands at index
    // 0 and leaves row_count at 1.
    DownForceRowStatus& entry = block.rows[static_cast<std::size_t>(block.row_count++)];
    entry.row_status = row.status;
    entry.sensor_flags = row.flags;
    entry.average_load = row.value;
  }
  return block;
}

TEST(DownForceRowScanTest, CountsListedRowsWithAStatusAndNoExclusionFlag) {
  struct Case {
    const char* name;
    std::initializer_list<ForceRow> rows;
    int listed;  // -1: all
    // The order is valid count, lowest index, highest index; both indexes are -1 when no row is
    // valid.
    DownForceRowScan expected;
  };
  // In the mixed case the rows at 1, 4 and 5 remain with 60, 40 and 90, hence {3, 4, 5}. The
  // excluded 10 and 500 would otherwise be the extremes, and flags 0x1 and 0x8 do not exclude a
  // row.
  const Case cases[] = {
      {"none", {}, -1, {0, -1, -1}},
      {"one", {{1, 0, 50}}, -1, {1, 0, 0}},
      {"equal values: the first of them", {{1, 0, 50}, {1, 0, 50}}, -1, {2, 0, 0}},
      {"flags 2 and 4 and status 0 left out",
       {{1, 0x2, 10}, {1, 0, 60}, {1, 0x4, 500}, {0, 0, 1}, {4, 0x1, 40}, {1, 0x8, 90}},
       -1,
       {3, 4, 5}},
      {"only listed rows", {{1, 0, 60}, {1, 0, 70}, {1, 0, 5}}, 2, {2, 0, 1}},
      {"a count beyond the 54 rows lists the 54", {{1, 0, 60}}, 200, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DownForceStatus block = force_block(1, c.rows);
    // Only the count changes, not the rows. With 2 listed, the third row's 5 is still stored but
    // must not become the lowest; with 200, the zeroed rows behind the first have status 0 and add
    // nothing to the valid count.
    if (c.listed != -1) block.row_count = static_cast<uint8_t>(c.listed);
    const DownForceRowScan scan = scan_down_force_rows(block);
    EXPECT_EQ(scan.valid, c.expected.valid);
    EXPECT_EQ(scan.lowest, c.expected.lowest);
    EXPECT_EQ(scan.highest, c.expected.highest);
  }
}

class DownForceTileTest : public FigureTileTest {
 protected:
  // The record is posted before the tile is placed, and the tests read the boxes straight
  // afterwards, without an update of their own. The defaults pick the first large cell, where the
  // row figures can appear.
  void show(const DownForceStatus& block, int layout = kLargeTilesLayout, int slot = 0) {
    post_record(GUI_DATA_IN_DOWN_FORCE, block);
    place_in_cell(tile_, layout, slot);
  }

  DashboardDownForce tile_;
};

TEST_F(DownForceTileTest, LowHighFormNeedsTwoValidRowsAndTheLowHighDisplayMode) {
  struct Case {
    const char* name;
    int display_mode;
    std::initializer_list<ForceRow> rows;
    bool average;
    const char* low;
    const char* low_value;
    const char* high;
    const char* high_value;
  };
  // The row numbers in the labels are index plus one: 80 at index 2 reads "Low 3" and 120 at index
  // 1 reads "High 2". In the first case the 0x2 flag leaves a single valid row, which is too few
  // for the low and high form.
  const Case cases[] = {
      {"one valid row", 0, {{1, 0, 90}, {1, 0x2, 10}}, true, "", "", "", ""},
      {"equal rows name the first", 0, {{1, 0, 90}, {1, 0, 90}}, false, "Low 1", "90 lbs", "High 1", "90 lbs"},
      {"excluded rows skipped",
       0,
       {{1, 0x4, 5}, {1, 0, 120}, {4, 0, 80}, {1, 0x2, 900}},
       false,
       "Low 3",
       "80 lbs",
       "High 2",
       "120 lbs"},
      {"average mode", 1, {{1, 0, 90}, {1, 0, 120}}, true, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh configuration for each case keeps the display mode of one case from reaching the
    // next.
    DisplayConfig display;
    display.down_force_display_mode = static_cast<int8_t>(c.display_mode);
    post_display(display);
    show(force_block(1, c.rows));
    EXPECT_EQ(tile_.average_form(), c.average);
    EXPECT_EQ(tile_.low_high_form(), !c.average);
    // Boxes 1 and 2 belong to the average form, 3 to 6 to the low and high form; one group must be
    // hidden whenever the other shows.
    EXPECT_EQ(tile_.box(1).hidden(), !c.average);
    EXPECT_EQ(tile_.box(2).hidden(), !c.average);
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(tile_.box(i).hidden(), c.average) << i;
    if (c.average) {
      EXPECT_EQ(shown(tile_.box(2)), "321 lbs");
    } else {
      EXPECT_EQ(text_of(tile_.box(3)), c.low);
      EXPECT_EQ(shown(tile_.box(4)), c.low_value);
      EXPECT_EQ(text_of(tile_.box(5)), c.high);
      EXPECT_EQ(shown(tile_.box(6)), c.high_value);
    }
  }
}

TEST_F(DownForceTileTest, MarginAndGroundContactFormats) {
  struct Case {
    const char* name;
    int units;
    float margin;
    float contact;
    const char* margin_shown;
    const char* contact_shown;
  };
  // A negative margin is raised to 0, while a negative contact gives the placeholder instead. In
  // metric, 100 lbs is about 45.4 kg and shows as 45.
  const Case cases[] = {
      {"a negative margin shows 0", 0, -40.0f, 98.4f, "0 lbs", "98%"},
      {"metric", 1, 100.0f, 50.0f, "45 kg", "50%"},
      {"contact from 99.95 shows 100", 0, 0.0f, 99.95f, "0 lbs", "100%"},
      {"contact below 99.95", 0, 12.4f, 99.4f, "12 lbs", "99%"},
      {"negative contact: no figure", 0, 30.0f, -1.0f, "30 lbs", "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    // The helper's margin and contact are replaced below, while their statuses stay 1, so both
    // figures count as present.
    DownForceStatus block = force_block(1, {{1, 0, 90}});
    block.average_margin = c.margin;
    block.average_ground_contact = c.contact;
    show(block);
    EXPECT_EQ(shown(tile_.box(8)), c.margin_shown);
    EXPECT_EQ(shown(tile_.box(11)), c.contact_shown);
  }
}

TEST_F(DownForceTileTest, NoFigureShowsPlaceholders) {
  struct Case {
    const char* name;
    int status;
    int margin_status;
    int contact_status;
    bool stale;
    const char* average;
  };
  // Tile status 0 or 13 and missing planting data blank all three figures, even with margin and
  // contact status 1. In the last case only the two figures without a status are blanked and the
  // average stays.
  const Case cases[] = {
      {"tile status 0", 0, 1, 1, false, "--"},
      {"tile status 13", 13, 1, 1, false, "--"},
      {"no planting data", 1, 1, 1, true, "--"},
      {"margin and contact without status", 1, 0, 0, false, "321 lbs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Posted in every round, so the missing planting data of the third case does not carry over
    // into the fourth.
    post_planting_data_state(c.stale ? kReplayNothingRecorded : kReplayRecordFound);
    DownForceStatus block = force_block(c.status, {{1, 0, 90}});
    block.margin_status = c.margin_status;
    block.ground_contact_status = c.contact_status;
    show(block);
    EXPECT_EQ(shown(tile_.box(2)), c.average);
    EXPECT_EQ(shown(tile_.box(8)), "--");
    EXPECT_EQ(shown(tile_.box(11)), "--");
  }
}

TEST_F(DownForceTileTest, SmallerClassesShowOnlyTitleMarginAndGroundContact) {
  for (const auto& [layout, slot] : {std::pair{kSixTilesLayout, 2}, {kMapTilesLayout, 8}}) {
    SCOPED_TRACE(layout);
    // Two valid rows would give the low and high form in a large tile, so its absence here comes
    // from the size class alone.
    show(force_block(1, {{1, 0, 90}, {1, 0, 120}}), layout, slot);
    EXPECT_FALSE(tile_.average_form());
    EXPECT_FALSE(tile_.low_high_form());
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(tile_.box(i).hidden()) << i;
    EXPECT_EQ(shown(tile_.box(8)), "75 lbs");
    EXPECT_EQ(shown(tile_.box(11)), "98%");
  }
}

TEST_F(DownForceTileTest, FramesTakeTheirFiguresStatusColours) {
  // The tile has status 1 while the rows, margin and contact have 4 or 6, so a frame painted in
  // the tile's own colour would be noticed.
  DownForceStatus block = force_block(1, {{4, 0, 80}, {6, 0, 140}});
  block.margin_status = 4;
  block.ground_contact_status = 6;
  show(block);
  EXPECT_EQ(paint_in_cell(tile_, kLargeTilesLayout, 0), 1);
  // The sample points match the frame areas in the redraw test below: the highest row's frame
  // spans x 94 to 180 and y 30 to 76, so (175, 35) lies inside it, and x 183 lies right of every
  // frame.
  EXPECT_EQ(at_in(tile_, 6, 10), status_pixel(1));     // the body
  EXPECT_EQ(at_in(tile_, 183, 100), status_pixel(1));  // beside the frames
  EXPECT_EQ(at_in(tile_, 7, 35), status_pixel(4));     // the lowest row's frame
  EXPECT_EQ(at_in(tile_, 175, 35), status_pixel(6));   // the highest row's frame
  EXPECT_EQ(at_in(tile_, 175, 85), status_pixel(4));   // the margin frame
  EXPECT_EQ(at_in(tile_, 175, 136), status_pixel(6));  // the ground-contact frame

  // The average form's frame is yellow on a yellow tile, else green.
  for (const auto& [status, frame] : {std::pair{4, 4}, {6, 1}, {1, 1}}) {
    SCOPED_TRACE(status);
    // One valid row forces the average form. Its row status stays 4 in all three rounds, so the
    // frame's colour 1 under tile statuses 6 and 1 shows that the row's status does not decide it.
    show(force_block(status, {{4, 0, 80}}));
    ASSERT_TRUE(tile_.average_form());
    EXPECT_EQ(paint_in_cell(tile_, kLargeTilesLayout, 0), status);
    EXPECT_EQ(at_in(tile_, 6, 10), status_pixel(status));
    EXPECT_EQ(at_in(tile_, 175, 35), status_pixel(frame));
  }
}

TEST_F(DownForceTileTest, LimitedRefreshRenewsTheRowsOnlyWhenForcedOrEveryTwoSeconds) {
  // The option object lives until the end of the test, so every update below runs with the limit
  // on.
  ScopedOption limit(opt::limit_gradient_refresh, 1);
  show(force_block(1, {{1, 0, 90}, {1, 0, 120}}));
  ASSERT_EQ(shown(tile_.box(6)), "120 lbs");
  post_record(GUI_DATA_IN_DOWN_FORCE, force_block(1, {{1, 0, 90}, {1, 0, 150}}));
  // Only the clock's bits are cleared by a tick; keep the two-second bit off.
  ASSERT_EQ(model().change_word(0) & kTwoSecondBit, 0u);
  // The record already holds 150, but the update is neither forced nor on the two-second bit, so
  // the old 120 must stay.
  tile_.update(gui_data(), false);
  EXPECT_EQ(shown(tile_.box(6)), "120 lbs");
  // The bit is set by hand, so the test need not wait for the clock.
  model().set_change_bits(0, kTwoSecondBit);
  tile_.update(gui_data(), false);
  EXPECT_EQ(shown(tile_.box(6)), "150 lbs");
  post_record(GUI_DATA_IN_DOWN_FORCE, force_block(1, {{1, 0, 90}, {1, 0, 170}}));
  tile_.update(gui_data(), true);
  EXPECT_EQ(shown(tile_.box(6)), "170 lbs");
}

TEST_F(DownForceTileTest, AStatusChangeRedrawsOnlyItsFrame) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  RedrawProbe probe;
  const DashboardCell cell = dashboard_cell(kLargeTilesLayout, 0);
  tile_.place(0, probe.widget(), gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
  DownForceStatus block = force_block(1, {{1, 0, 90}, {1, 0, 120}});
  post_record(GUI_DATA_IN_DOWN_FORCE, block);
  // The forced update and the discarded area clear away the first full drawing; otherwise the
  // first case would measure that as well.
  tile_.update(gui_data(), true);
  probe.take_area();
  const Rect& tile = tile_.rect();
  struct Case {
    const char* name;
    int row;  // -1: none
    uint8_t row_status;
    int margin_status;
    int contact_status;
    Rect area;  // relative to the tile
  };
  // The block is carried from case to case, so each entry repeats the earlier changes and alters
  // one status: the second keeps margin status 4 and moves only contact to 6. Row 0 with 90 is the
  // lowest and row 1 with 120 the highest.
  const Case cases[] = {
      {"margin", -1, 0, 4, 1, {1, 81, 180, 46}},
      {"ground contact", -1, 0, 4, 6, {1, 132, 180, 46}},
      {"lowest row", 0, 4, 4, 6, {1, 30, 87, 47}},
      {"highest row", 1, 6, 4, 6, {94, 30, 87, 47}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.row >= 0) block.rows[static_cast<std::size_t>(c.row)].row_status = c.row_status;
    block.margin_status = c.margin_status;
    block.ground_contact_status = c.contact_status;
    post_record(GUI_DATA_IN_DOWN_FORCE, block);
    tile_.update(gui_data(), false);
    EXPECT_EQ(probe.take_area(), (Rect{tile.x + c.area.x, tile.y + c.area.y, c.area.w, c.area.h}));
  }
  // Nothing was posted since the last update, so no area may be requested.
  tile_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), Rect{});
}

TEST_F(DownForceTileTest, SidedressModeDisablesTheTile) {
  show(force_block(1, {{1, 0, 90}}));
  EXPECT_TRUE(tile_.enabled());
  // Mode 2 is sidedress; an unforced update is enough for the tile to take it up.
  post_system_mode(2);
  tile_.update(gui_data(), false);
  EXPECT_FALSE(tile_.enabled());
}

TEST_F(DownForceTileTest, ReleaseOpensTheDetailScreenOfTheSystemWhileAFigureShows) {
  struct Case {
    int status;
    bool kalvorn;
    std::vector<int> windows;
  };
  // The configured system picks the window, 159 by default and 158 for the other system. Statuses
  // 0 and 13 leave no figure, so the release opens nothing under either.
  const Case cases[] = {{1, false, {159}}, {4, true, {158}}, {0, true, {}}, {13, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Starting from an empty configuration returns to the default system in every round.
    veltrin::config::PlanterConfig config;
    if (c.kalvorn) {
      config.mutable_down_force()->set_down_force_system(
          veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    }
    post_config(config);
    show(force_block(c.status, {{1, 0, 90}}));
    release_at(tile_, 50, 50);
    EXPECT_EQ(windows_.take_windows(), c.windows);
  }
  // The last case left the default system configured, so 159 is expected again. The loop emptied
  // the window list each time, which is why exactly one request remains to compare in full.
  show(force_block(1, {{1, 0, 90}}));
  release_at(tile_, 50, 50);
  ASSERT_EQ(windows_.requests.size(), 1u);
  EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{159, 0, 0}));
}

}  // namespace
}  // namespace Gui::test
