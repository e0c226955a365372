// The Diagnose tab's layout by its numbers: the grid rows for the number of
// systems, the whole-pixel geometry, where each system lands and which
// connectors join them, the connector shapes, the location block and the
// notes area.
#include "gui/diagnostics/diag_tab/diag_tab_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Gui::test {
namespace {

// Checks the pure layout arithmetic without drawing anything. The number of shown systems gives
// the grid rows, the rows give the geometry, placement assigns systems to slots and lists their
// links, and the line functions turn slot pairs into points; diag_tab_scene() runs these steps
// together. Slots count row by row in five columns, so slot 7 is row 1, column 2, and locations
// count the same way in eleven columns. Results are flattened to short strings, so one comparison
// covers both content and order, and type numbers appear in them as plain integers.
constexpr int layout_type(DiagSystemType type) { return diag_type_index(type); }

// Types not listed become NONE, that is, not present; the listed ones share one state.
DiagTabStates states_with(std::initializer_list<int> present, DiagState state = DiagState::READY) {
  DiagTabStates s;
  s.fill(DiagState::NONE);
  for (int type : present) s[static_cast<std::size_t>(type)] = state;
  return s;
}

// "type@slot" of every placed system in slot order.
std::string slots_of(const DiagTabPlacement& p) {
  std::string out;
  for (int k = 0; k < p.slot_count; ++k) {
    // A negative type marks an empty slot. Each entry ends in a space, so the expected strings do
    // too.
    if (p.slot_types[k] >= 0) out += std::to_string(p.slot_types[k]) + "@" + std::to_string(k) + " ";
  }
  return out;
}

std::string links_of(const DiagTabPlacement& p) {
  std::string out;
  for (int i = 0; i < p.link_count; ++i) {
    const DiagTabLink& l = p.links[i];
    // Written as "from>to", with "!" after a highlighted link: "24>20! " is the cab control's
    // highlighted link to the display.
    out += std::to_string(l.from_type) + ">" + std::to_string(l.to_type) + (l.highlighted ? "!" : "") + " ";
  }
  return out;
}

std::string points_of(const DiagTabLine& line) {
  std::string out;
  // A line with no points gives an empty string, the result for a pair of slots that has no
  // connector.
  for (int i = 0; i < line.count; ++i) {
    out += "(" + std::to_string(line.points[i].x) + "," + std::to_string(line.points[i].y) + ")";
  }
  return out;
}

TEST(DiagTabLayoutTest, GridRowsGrowWithTheSystemsShown) {
  // The pairs sit on the switching points. Three rows have 15 slots but are left at 14 systems,
  // four have 20 but are left at 19, and five rows still take 24 of their 25, so the chosen grid
  // keeps at least one slot free.
  const struct {
    int systems;
    int rows;
  } cases[] = {{0, 3}, {13, 3}, {14, 4}, {18, 4}, {19, 5}, {24, 5}};
  for (const auto& c : cases) EXPECT_EQ(diag_tab_grid_rows(c.systems), c.rows) << c.systems;
}

TEST(DiagTabLayoutTest, OnlyShownTypesAreCounted) {
  using enum DiagSystemType;
  DiagTabStates all;
  all.fill(DiagState::READY);
  // 29 less the systems list, CPM, PDM, DUG, PCS and one of the two cab controls.
  EXPECT_EQ(diag_tab_present_count(all, false), 23);
  EXPECT_EQ(diag_tab_present_count(all, true), 23);
  EXPECT_TRUE(diag_tab_shows_type(all, layout_type(CCM), false));
  EXPECT_FALSE(diag_tab_shows_type(all, layout_type(CCM), true));
  EXPECT_TRUE(diag_tab_shows_type(all, layout_type(CCM2), true));
  EXPECT_FALSE(diag_tab_shows_type(all, layout_type(CCM2), false));
  // Of the four present types, DUG and PDM are not shown, which leaves 2.
  EXPECT_EQ(diag_tab_present_count(
                states_with({layout_type(DISPLAY), layout_type(DUG), layout_type(PDM), layout_type(SRM)}), false),
            2);
  // Indices just outside the type range must count as not shown rather than be used to read the
  // state array.
  EXPECT_FALSE(diag_tab_shows_type(all, -1, false));
  EXPECT_FALSE(diag_tab_shows_type(all, kDiagSystemTypes, false));
}

TEST(DiagTabLayoutTest, GeometryInWholePixels) {
  const DiagTabGeometry three = diag_tab_geometry(kDiagTabArea, 3);
  // A slot's pitch is box plus gap: 86 + 17 = 103 across and 34 + 7 = 41 down. Slot 7 is therefore
  // two pitches right and one down, and the third row ends at 7 + 2 * 41 + 34 = 123.
  EXPECT_EQ(three.hgap, 17);
  EXPECT_EQ(three.vgap, 7);
  EXPECT_EQ(three.box_w, 86);
  EXPECT_EQ(three.box_h, 34);
  EXPECT_EQ(three.slot(0), (Rect{17, 7, 86, 34}));
  EXPECT_EQ(three.slot(7), (Rect{17 + 2 * 103, 7 + 41, 86, 34}));
  EXPECT_EQ(three.grid_bottom, 123);
  EXPECT_EQ(three.loc_gap, 11);
  EXPECT_EQ(three.loc_w, 35);
  EXPECT_EQ(three.loc_vgap, 13);
  EXPECT_EQ(three.loc_h, 27);
  // The location block starts one vertical gap below the grid, 123 + 13 = 136. Its pitch is 35 +
  // 11 = 46 by 27 + 13 = 40, so the last cell, 54, is in column 10 of row 4.
  EXPECT_EQ(three.location_cell(0), (Rect{17, 136, 35, 27}));
  EXPECT_EQ(three.location_cell(54), (Rect{17 + 10 * 46, 136 + 4 * 40, 35, 27}));

  const DiagTabGeometry four = diag_tab_geometry(kDiagTabArea, 4);
  // More rows shrink boxes and gaps while the grid's bottom hardly moves, 123, 124 and 125, so the
  // location block below keeps its room.
  EXPECT_EQ(four.vgap, 5);
  EXPECT_EQ(four.box_h, 26);
  EXPECT_EQ(four.grid_bottom, 5 + 3 * 31 + 26);
  const DiagTabGeometry five = diag_tab_geometry(kDiagTabArea, 5);
  EXPECT_EQ(five.vgap, 3);
  EXPECT_EQ(five.box_h, 22);
  EXPECT_EQ(five.grid_bottom, 3 + 4 * 25 + 22);
  // If the last cell fits in the area, the cells before it do too, since positions only grow with
  // the index.
  for (const DiagTabGeometry& g : {three, four, five}) {
    const Rect last = g.location_cell(kDiagTabLocations - 1);
    EXPECT_LE(last.y + last.h, kDiagTabArea.h) << g.rows;
    EXPECT_LE(last.x + last.w, kDiagTabArea.w) << g.rows;
  }
}

TEST(DiagTabLayoutTest, AShortLocationBlockSitsOneRowLowerWhileTheLegendIsHidden) {
  const DiagTabGeometry g = diag_tab_geometry(kDiagTabArea, 3);
  // Up to 44 locations fit in four rows of 11, so they start at cell 11 and number 43 lands in the
  // last cell, 54. A 45th needs the fifth row, and the block starts at cell 0 again; so it does
  // while the legend is shown.
  EXPECT_EQ(diag_tab_location(g, 0, 44, false), g.location_cell(11));
  EXPECT_EQ(diag_tab_location(g, 43, 44, false), g.location_cell(54));
  EXPECT_EQ(diag_tab_location(g, 0, 44, true), g.location_cell(0));
  EXPECT_EQ(diag_tab_location(g, 0, 45, false), g.location_cell(0));
  EXPECT_EQ(diag_tab_location(g, 44, 45, false), g.location_cell(44));
}

TEST(DiagTabLayoutTest, SystemsLandInTheirSlotsWithTheirLinks) {
  using enum DiagSystemType;
  // Each case pairs a set of present systems with the exact slots and links expected. In the
  // companion case the iPad and CLM take slots 0 and 5, which pushes the display from 5 down to
  // 10. In the omap case both cab controls are present, but only number 25 is placed, and the SRM
  // gains a link to it.
  const struct Case {
    const char* name;
    DiagTabStates states;
    bool omap;
    const char* slots;
    const char* links;
  } cases[] = {
      {"display alone", states_with({layout_type(DISPLAY)}), false, "20@5 ", ""},
      {"the SRM has no link without omap", states_with({layout_type(DISPLAY), layout_type(CCM), layout_type(SRM)}),
       false, "20@5 24@6 11@7 ", "24>20 "},
      {"with the companion", states_with({layout_type(IPAD), layout_type(CLM), layout_type(DISPLAY), layout_type(CCM)}),
       false, "23@0 22@5 24@6 20@10 ", "22>23 20>22 24>20 "},
      {"omap links the SRM to cab control 2",
       states_with(
           {layout_type(DISPLAY), layout_type(CCM), layout_type(CCM2), layout_type(SRM), layout_type(LOAD_CELL)}),
       true, "3@3 20@5 25@6 11@7 ", "25>20 11>25 3>11 "},
      {"Lintrel after AUX goes anywhere", states_with({layout_type(DISPLAY), layout_type(AUX), layout_type(LINTREL)}),
       false, "28@1 8@4 20@5 ", ""},
      {"one product takes column 3", states_with({layout_type(DISPLAY), layout_type(SRM), layout_type(PRODUCT_1)}),
       false, "20@5 11@7 12@8 ", "12>11 "},
      {"kRotor drives feed the flow reducer and blower",
       states_with({layout_type(DISPLAY), layout_type(SRM), layout_type(KROTOR), layout_type(FLOW_REDUCER),
                    layout_type(BLOWER_CONTROL)}),
       false, "20@5 11@7 15@9 9@13 14@14 ", "9>11 14>9 15>9 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row count is fixed at 3 so that slot numbers mean the same position in each case.
    const DiagTabPlacement p = diag_tab_place(c.states, c.omap, 3);
    EXPECT_EQ(slots_of(p), c.slots);
    EXPECT_EQ(links_of(p), c.links);
  }
}

TEST(DiagTabLayoutTest, APlanterFillsTheRowsByTheRules) {
  using enum DiagSystemType;
  const DiagTabStates states = states_with(
      {layout_type(DISPLAY), layout_type(CCM), layout_type(SRM), layout_type(KROTOR), layout_type(KROTOR_INSECTICIDE),
       layout_type(TESSIK_CONNECTOR), layout_type(NIMBREL), layout_type(PRODUCT_1), layout_type(PRODUCT_2),
       layout_type(SEED_DATA), layout_type(LOAD_CELL), layout_type(AUX)});
  const DiagTabPlacement p = diag_tab_place(states, false, 3);
  // Twelve systems leave slots 0, 10 and 12 empty: placement follows a position for each kind of
  // system rather than filling the grid from the start.
  EXPECT_EQ(slots_of(p), "2@1 17@2 3@3 8@4 20@5 24@6 11@7 12@8 13@9 5@11 9@13 0@14 ");
  EXPECT_EQ(links_of(p), "24>20 17>24 3>11 12>11 13>11 9>11 0>9 5>24 ");
  EXPECT_EQ(p.used, 12);
  EXPECT_EQ(p.skipped_count, 0);
}

TEST(DiagTabLayoutTest, HighlightsTheCabLinkWhileTheCabControlIsMissing) {
  using enum DiagSystemType;
  DiagTabStates states = states_with({layout_type(DISPLAY), layout_type(CCM)});
  states[layout_type(CCM)] = DiagState::MISSING;
  const DiagTabPlacement p = diag_tab_place(states, false, 3);
  // Both systems are still placed and linked as when READY; the MISSING state adds only the
  // highlight.
  EXPECT_EQ(links_of(p), "24>20! ");
}

TEST(DiagTabLayoutTest, AFullGridLeavesOneSlotFreeAndSkipsTheRest) {
  DiagTabStates all;
  all.fill(DiagState::READY);
  const int rows = diag_tab_grid_rows(diag_tab_present_count(all, false));
  EXPECT_EQ(rows, 5);
  const DiagTabPlacement p = diag_tab_place(all, false, rows);
  EXPECT_EQ(p.used, 23);
  EXPECT_EQ(p.skipped_count, 0);
  // Fewer rows than the count calls for: 3 rows have 15 slots, 14 are filled, and the remaining 9
  // of the 23 systems are counted as skipped rather than lost.
  const DiagTabPlacement tight = diag_tab_place(all, false, 3);
  EXPECT_EQ(tight.used, 14);
  EXPECT_EQ(tight.skipped_count, 23 - 14);
}

TEST(DiagTabLayoutTest, EarlyConnectorShapes) {
  using enum DiagSystemType;
  // In these points slot 5 spans x 17 to 103 and y 48 to 82, so its centre is (60, 65). Slot 6
  // starts at x = 120, and a bend in the column gap sits half a gap away, at 120 - 8 = 112.
  const DiagTabGeometry g = diag_tab_geometry(kDiagTabArea, 3);
  // CLM (5) up to the iPad (0): a vertical line at the centre.
  EXPECT_EQ(points_of(diag_tab_link_line(g, 5, 0, true)), "(60,48)(60,41)");
  // Cab control (6) to the display beside it (5).
  EXPECT_EQ(points_of(diag_tab_link_line(g, 6, 5, true)), "(120,65)(103,65)");
  // Cab control (6) to the display one row lower (10): through the gap.
  EXPECT_EQ(points_of(diag_tab_link_line(g, 6, 10, true)), "(120,65)(112,65)(112,106)(103,106)");
  // Slots 7 and 5 are two columns apart, a pair with no early connector, so the line is empty.
  EXPECT_EQ(diag_tab_link_line(g, 7, 5, true).count, 0);
}

TEST(DiagTabLayoutTest, LaterConnectorShapes) {
  using enum DiagSystemType;
  // The last argument, false here, selects the second set of shapes. Slot 3 starts at x = 326 and
  // slot 7 ends at 309, so a bend lies 8 pixels from the box the line leaves: 326 - 8 = 318, or
  // 309 + 8 = 317.
  const DiagTabGeometry g = diag_tab_geometry(kDiagTabArea, 3);
  // Load cell (3) to the SRM (7) one column to the left and lower.
  EXPECT_EQ(points_of(diag_tab_link_line(g, 3, 7, false)), "(326,24)(318,24)(318,65)(309,65)");
  // wPrism (12) to the SRM (7) in the same column: round the right side.
  EXPECT_EQ(points_of(diag_tab_link_line(g, 12, 7, false)), "(309,106)(317,106)(317,65)(309,65)");
  // A target one column to the right in the same row: straight.
  EXPECT_EQ(points_of(diag_tab_link_line(g, 7, 8, false)), "(309,65)(326,65)");
  // Slots two columns apart get no line, and neither does slot -1, which stands for a system that
  // was not placed.
  EXPECT_EQ(diag_tab_link_line(g, 13, 6, false).count, 0);
  EXPECT_EQ(diag_tab_link_line(g, -1, 6, false).count, 0);
}

TEST(DiagTabLayoutTest, LocationConnectors) {
  const DiagTabGeometry g = diag_tab_geometry(kDiagTabArea, 3);
  const Rect display = g.slot(5);
  const Rect cab = g.slot(6);
  const Rect first = g.location_cell(0);
  // From the display the line leaves on the left, runs down the margin at x = 9 and enters the
  // first location at mid-height, 136 + 13 = 149.
  EXPECT_EQ(points_of(diag_tab_first_location_line(g, display, false, first)), "(17,65)(9,65)(9,149)(17,149)");
  // The cab control has the display on its left, so its line leaves on the right, drops through
  // the column gap at x = 214 and crosses back at y = 129, between the grid's bottom at 123 and
  // the locations' top at 136.
  EXPECT_EQ(points_of(diag_tab_first_location_line(g, cab, true, first)),
            "(206,65)(214,65)(214,129)(9,129)(9,149)(17,149)");
  EXPECT_EQ(points_of(diag_tab_location_line(g, 1, g.location_cell(0), g.location_cell(1))), "(52,149)(63,149)");
  // Cell 11 starts a new row, so its connector leaves cell 10 on the right, returns to the left
  // margin through the row gap between y = 163 and 176, and enters at 176 + 13 = 189.
  EXPECT_EQ(points_of(diag_tab_location_line(g, 11, g.location_cell(10), g.location_cell(11))),
            "(512,149)(520,149)(520,170)(9,170)(9,189)(17,189)");
}

TEST(DiagTabLayoutTest, NotesTakeTheLongestFreeRun) {
  using enum DiagSystemType;
  const DiagTabGeometry g = diag_tab_geometry(kDiagTabArea, 3);
  Rect notes;
  DiagTabPlacement p = diag_tab_place(states_with({layout_type(DISPLAY)}), false, 3);
  ASSERT_TRUE(diag_tab_notes_rect(p, g, -1, &notes));
  // Row 2 ties with row 0 and wins; row 1 above it is not free.
  EXPECT_EQ(notes, (Rect{g.slot(10).x, g.slot(10).y, 5 * 86 + 4 * 17, 34}));

  // The cab control at slot 6 cuts the runs of rows 1 and 2 after column 1.
  p = diag_tab_place(states_with({layout_type(DISPLAY), layout_type(CCM), layout_type(SRM)}), false, 3);
  // The third argument is the cab control's slot. Its line to the locations runs down beside
  // column 1, so a notes run must not cross there; row 2 splits into 2 and 3 slots, and the full
  // top row wins.
  ASSERT_TRUE(diag_tab_notes_rect(p, g, p.type_slots[layout_type(CCM)], &notes));
  EXPECT_EQ(notes, (Rect{g.slot(0).x, g.slot(0).y, 5 * 86 + 4 * 17, 34}));

  // A run of three in row 2 from column 2 grows up over the free row 1.
  DiagTabPlacement custom;
  custom.slot_count = 15;
  custom.slot_types.fill(-1);
  // The nine filled slots leave 7 to 9 and 12 to 14 free, two runs of three, one above the other.
  // They merge into one area whose height includes the gap, 2 * 34 + 7 = 75.
  for (int k : {0, 1, 2, 3, 4, 5, 6, 10, 11}) custom.slot_types[k] = 20;
  ASSERT_TRUE(diag_tab_notes_rect(custom, g, -1, &notes));
  EXPECT_EQ(notes, (Rect{g.slot(7).x, g.slot(7).y, 3 * 86 + 2 * 17, 2 * 34 + 7}));

  for (int k = 0; k < 15; ++k) custom.slot_types[k] = 20;
  // With no free slot there is no rectangle, and callers learn this from the result.
  EXPECT_FALSE(diag_tab_notes_rect(custom, g, -1, &notes));
}

TEST(DiagTabLayoutTest, LocationsChainFromTheCabControlOnlyWithoutOmap) {
  using enum DiagSystemType;
  const DiagTabStates states =
      states_with({layout_type(DISPLAY), layout_type(CCM), layout_type(CCM2), layout_type(SRM)});
  // Both scenes get the same states; the third argument alone decides which cab control is placed
  // and whether the location chain starts at the cab control or at the display.
  const DiagTabScene gen1 = diag_tab_scene(states, 16, false, false);
  EXPECT_EQ(gen1.location_link_type, layout_type(CCM));
  EXPECT_TRUE(gen1.location_link_is_cab_control);
  const DiagTabScene gen2 = diag_tab_scene(states, 16, true, false);
  EXPECT_EQ(gen2.location_link_type, layout_type(DISPLAY));
  EXPECT_FALSE(gen2.location_link_is_cab_control);
  EXPECT_TRUE(gen2.placement.placed(layout_type(CCM2)));
  EXPECT_FALSE(gen2.placement.placed(layout_type(CCM)));
  // The cab control's column cuts the notes runs below it only without omap.
  EXPECT_EQ(gen1.notes.w, gen1.geometry.box_w * 5 + gen1.geometry.hgap * 4);
  // Without a display or cab control the chain has no starting system, given as -1. The requested
  // 70 locations are cut to the 55 cells of the block.
  const DiagTabScene none = diag_tab_scene(states_with({layout_type(SRM)}), 70, false, false);
  EXPECT_EQ(none.location_link_type, -1);
  EXPECT_EQ(none.location_count, 55);
  // type_at() maps a point back to the system under it: one pixel inside the SRM's box finds the
  // SRM, while (0, 0) lies in the outer margin and finds nothing.
  EXPECT_EQ(none.type_at(none.system_box(layout_type(SRM)).x + 1, none.system_box(layout_type(SRM)).y + 1),
            layout_type(SRM));
  EXPECT_EQ(none.type_at(0, 0), -1);
}

TEST(DiagTabLayoutTest, LegendCoversTheLocationArea) {
  const DiagTabGeometry g = diag_tab_geometry(kDiagTabArea, 3);
  const Rect panel = diag_tab_legend_panel(g);
  // The panel starts 4 pixels above the second location row (176) and ends 2 below the last one
  // (296 + 27 = 323), so it runs from y = 172 to 325 and leaves the first location row uncovered.
  EXPECT_EQ(panel, (Rect{5, 176 - 4, 520, 296 + 27 + 2 - 172}));
  const Rect first = diag_tab_legend_row(g, 0);
  const Rect last = diag_tab_legend_row(g, 5);
  // The rows are inset 4 pixels on both sides: the panel spans x 5 to 525 and the rows 9 to 521.
  EXPECT_EQ(first.x, 9);
  EXPECT_EQ(first.w, 512);
  EXPECT_GT(first.y, panel.y);
  EXPECT_LE(last.y + last.h, panel.y + panel.h);
  EXPECT_EQ(last.h, first.h);
}

}  // namespace
}  // namespace Gui::test
