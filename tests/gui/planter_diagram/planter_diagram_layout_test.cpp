// Where the planter diagram puts its rows: natural width, scale, the row
// placement of each frame type, true positions, end rows and overrides.
#include <gtest/gtest.h>

#include <vector>

#include "gui/planter_diagram/diagram_canvas.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "support/temp_dir.h"

namespace Gui {
namespace {

using diagram_test::Canvas;
using diagram_test::config_ref;
using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;

// Names the first four constructor flags of PlanterDiagram, so a case can switch one on and leave
// the rest off. Designated initialisers must follow the order of the members: labels before
// tractor, true_positions before mark_end_rows.
struct Options {
  bool labels = false;
  bool tractor = false;
  bool true_positions = false;
  bool mark_end_rows = false;
};

// Takes the frame type as a plain number and casts it, so tests can loop over 0 to 3 without
// naming enumerators. It sets no offsets, exits or activity, which suits the layouts that spread
// rows evenly.
PlanterConfig planter(int rows, int frame_type) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_planter()->set_frame_type(static_cast<Planter::FrameType>(frame_type));
  return config;
}

// Rows at the given lateral positions (feet) and exit lines; exit 2 lies
// behind exit 1.
PlanterConfig placed_planter(int rows, int frame_type, const std::vector<float>& feet, const std::vector<int>& exits) {
  PlanterConfig config = planter(rows, frame_type);
  Planter* p = config.mutable_planter();
  // Both lists are appended as given and may be shorter or longer than the row count; tests use
  // this to check missing and surplus entries.
  for (float position : feet) p->add_row_y_offset(position);
  for (int exit : exits) p->add_row_exit_location(static_cast<uint32_t>(exit));
  p->mutable_exit1_offset()->set_x(0);
  p->mutable_exit2_offset()->set_x(-2);
  return config;
}

class PlanterDiagramLayoutTest : public ::testing::Test {
 protected:
  // Images are looked for in a folder of the test's own.
  TempDir folder_;
  // Built after folder_, whose path it needs, and destroyed before it, since members go in reverse
  // order of declaration. Swapping the two would use a folder that is not built yet.
  ScopedWorkingDir in_folder_{folder_.path()};
  Canvas canvas_;

  // Configures first, then draws, so that a test can ask the returned diagram for its scale and
  // row positions. The picture lands on the shared canvas_; a test that draws several times and
  // then probes pixels uses a separate canvas.
  std::unique_ptr<PlanterDiagram> drawn(const PlanterConfig& config, Options options, int width = Canvas::kWidth,
                                        int height = Canvas::kHeight) {
    auto diagram = std::make_unique<PlanterDiagram>(options.labels, options.tractor, options.true_positions,
                                                    options.mark_end_rows, false);
    diagram->set_configuration(config_ref(config));
    diagram->draw(canvas_.cr(), 0, 0, width, height);
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers the whole draw.
    EXPECT_EQ(cairo_status(canvas_.cr()), CAIRO_STATUS_SUCCESS);
    return diagram;
  }
};

struct WidthCase {
  const char* name;
  int rows;
  int frame_type;
  Options options;
  double width;
};

// The width is rows times a pitch: 16 rows make 480 at 30 units, 608 at 38 with the tractor, 320
// at 20 for dual front and 400 at 25 for dual front with the tractor. Six rows would need 180, so
// the floor of 200 applies; 60 rows count as 54 and give 1620.
TEST_F(PlanterDiagramLayoutTest, NaturalWidthByFrameTypeAndOptions) {
  const WidthCase cases[] = {
      {"no rows", 0, 0, {}, 200},
      {"few rows keep the least width", 6, 0, {}, 200},
      {"single", 16, 0, {}, 480},
      {"single with tractor", 16, 0, {.tractor = true}, 608},
      {"dual front", 16, 1, {}, 320},
      {"dual front with tractor", 16, 1, {.tractor = true}, 400},
      {"centre trailing", 16, 2, {}, 480},
      {"dual rear with tractor", 16, 3, {.tractor = true}, 608},
      {"no more than 54 rows", 60, 0, {}, 54 * 30},
  };
  for (const WidthCase& c : cases) {
    PlanterDiagram diagram(c.options.labels, c.options.tractor, c.options.true_positions, false, false);
    diagram.set_configuration(config_ref(planter(c.rows, c.frame_type)));
    EXPECT_DOUBLE_EQ(diagram.natural_width(), c.width) << c.name;
  }
}

TEST_F(PlanterDiagramLayoutTest, NaturalWidthOfTruePositionsSpansTheWidestRow) {
  PlanterDiagram diagram(false, false, true, false, false);
  diagram.set_configuration(config_ref(placed_planter(3, 0, {-10, 2, 4}, {})));
  // The row furthest from the middle, at -10 ft, counts on both sides: 120 inches times 25/18 is
  // 166.67 units, doubled 333.33, and the added 20 and 41.67 bring it to 395. The rows at 2 and 4
  // ft do not matter.
  EXPECT_NEAR(diagram.natural_width(), 10 * 12 * 25.0 / 18 * 2 + 20 + 41.666666666666664, 1e-9);
  // The same diagram is configured again without offsets, so nothing of the earlier 395 may
  // survive.
  diagram.set_configuration(config_ref(placed_planter(3, 0, {}, {})));
  EXPECT_DOUBLE_EQ(diagram.natural_width(), 200);
}

TEST_F(PlanterDiagramLayoutTest, OtherFrameTypesHaveTheLeastWidth) {
  PlanterDiagram diagram(false, false, false, false, false);
  diagram.set_configuration(config_ref(planter(16, 0)));
  // Set after the configuration, which would clear it. As type 0 the 16 rows would be 480 wide, so
  // 200 shows that type 7 is in force.
  diagram.set_frame_type_override(7);
  EXPECT_DOUBLE_EQ(diagram.natural_width(), 200);
}

struct ScaleCase {
  const char* name;
  int rows;
  Options options;
  int width;
  int height;
  double scale;
};

// The scale is the smallest of 1, usable width over natural width, and usable height over 260. 16
// rows in 240 pixels give 240 / 480 = 0.5. The tractor view holds back 60 pixels of width; labels
// hold back 66 of height, so 196 becomes 130 and 130 / 260 is 0.5 again.
TEST_F(PlanterDiagramLayoutTest, WideDrawingsAreScaledDownNeverUp) {
  const ScaleCase cases[] = {
      {"room to spare stays at 1", 16, {}, 640, 480, 1},
      {"narrow rectangle", 16, {}, 240, 480, 0.5},
      {"many rows", 54, {}, 640, 480, 640.0 / 1620},
      {"low rectangle", 16, {}, 640, 130, 0.5},
      {"tractor keeps room for letters", 16, {.tractor = true}, 640, 480, 580.0 / 608},
      {"labels keep two label rows", 16, {.labels = true}, 640, 196, (196.0 - 66) / 260},
  };
  for (const ScaleCase& c : cases) {
    const auto diagram = drawn(planter(c.rows, 0), c.options, c.width, c.height);
    EXPECT_DOUBLE_EQ(diagram->scale(), c.scale) << c.name;
  }
}

struct PlacementCase {
  const char* name;
  int rows;
  int frame_type;
  std::vector<std::pair<int, Point>> positions;  // row, top-left in diagram units
};

// Units are 20 wide and spread until the outer edges meet the natural width, then rounded: row 5
// of 16 falls at -240 + 5 * 460 / 15 = -86.67, stored as -87. In dual front the ranks interleave:
// of 5 rows three stand behind, 90 apart from -100, and two in front, midway between them at -55
// and 35.
TEST_F(PlanterDiagramLayoutTest, RowsStandWhereTheFrameTypePutsThem) {
  // 16 rows: single layouts 30 2/3 units apart from -240, dual front 20 apart from -160.
  const PlacementCase cases[] = {
      {"single", 16, 0, {{0, {-240, 20}}, {7, {-25, 20}}, {15, {220, 20}}}},
      {"centre trailing: the middle rows behind",
       16,
       2,
       {{5, {-87, 20}}, {6, {-56, 45}}, {9, {36, 45}}, {10, {67, 20}}}},
      {"centre trailing, odd count", 15, 2, {{4, {-102, 20}}, {5, {-71, 45}}, {9, {51, 45}}, {10, {82, 20}}}},
      {"dual rear: odd rows behind", 16, 3, {{0, {-240, 20}}, {1, {-209, 45}}, {14, {189, 20}}, {15, {220, 45}}}},
      {"dual front: first half in the rear rank",
       16,
       1,
       {{0, {-160, 40}}, {7, {120, 40}}, {8, {-140, -65}}, {15, {140, -65}}}},
      {"dual front, odd count", 5, 1, {{0, {-100, 40}}, {2, {80, 40}}, {3, {-55, -65}}, {4, {35, -65}}}},
  };
  for (const PlacementCase& c : cases) {
    const auto diagram = drawn(planter(c.rows, c.frame_type), {});
    // Ends the test on a wrong count, before row_position() is asked for a row that was not drawn.
    ASSERT_EQ(diagram->drawn_rows(), c.rows) << c.name;
    for (const auto& [row, position] : c.positions) {
      EXPECT_EQ(diagram->row_position(row), position) << c.name << " row " << row;
    }
  }
}

TEST_F(PlanterDiagramLayoutTest, RearRowsArePaintedOnTheRearLine) {
  // Scale 1, origin (320, 270): front units cover y 290..340, rear ones 315..365.
  const auto diagram = drawn(planter(16, 3), {});
  for (int row : {0, 1}) {
    // Half the unit's width leads from its left edge to its middle: row 0 is probed at 320 - 240 +
    // 10 = 90.
    const int x = 320 + diagram->row_position(row).x + 10;
    const bool rear = row == 1;
    // Front and rear units share the band from y 315 to 340, so the probes stay out of it: 300 can
    // hit a front unit but no rear one, 355 the reverse.
    EXPECT_EQ(diagram_test::is_black(canvas_.pixel(x, 300)), !rear) << row;
    EXPECT_EQ(diagram_test::is_black(canvas_.pixel(x, 355)), rear) << row;
  }
}

// An offset becomes feet * 12 * 25 / 18 less half a unit: 2.5 ft is 41.67, minus 10 gives 31.67,
// rounded to 32. The exit line chooses the height, 20 or 45 for single and -65 or 40 for dual
// front, so the row number no longer decides the rank.
TEST_F(PlanterDiagramLayoutTest, TruePositionsFollowLateralOffsetAndExitLine) {
  struct Case {
    const char* name;
    int frame_type;
    std::vector<std::pair<int, Point>> positions;
  };
  // -2.5, 0 and 2.5 ft; row 1 on the rear exit line; rows 3 and 4 repeat row 2.
  const Case cases[] = {
      {"single", 0, {{0, {-52, 20}}, {1, {-10, 45}}, {2, {32, 20}}, {3, {32, 20}}, {4, {32, 20}}}},
      {"dual front", 1, {{0, {-52, -65}}, {1, {-10, 40}}, {2, {32, -65}}, {4, {32, -65}}}},
  };
  for (const Case& c : cases) {
    // Both lists hold three entries for five rows; the last entry stands in for the missing ones,
    // exit line included.
    const auto diagram = drawn(placed_planter(5, c.frame_type, {-2.5f, 0, 2.5f}, {1, 2, 1}), {.true_positions = true});
    for (const auto& [row, position] : c.positions) {
      EXPECT_EQ(diagram->row_position(row), position) << c.name << " row " << row;
    }
  }
}

// Even spacing divides by the gaps between rows, and one row has none. Its left edge must still
// come out at -10, half a unit from the middle, for the four frame types.
TEST_F(PlanterDiagramLayoutTest, OneRowStandsInTheMiddle) {
  for (int frame_type : {0, 1, 2, 3}) {
    const auto diagram = drawn(planter(1, frame_type), {.tractor = true});
    ASSERT_EQ(diagram->drawn_rows(), 1);
    const Point position = diagram->row_position(0);
    EXPECT_EQ(position.x, -10) << frame_type;
  }
  // Scale 1, origin (320, 270): the unit covers x 310..330 from y 290.
  Canvas fresh;
  PlanterDiagram diagram(false, false, false, false, false);
  diagram.set_configuration(config_ref(planter(1, 0)));
  diagram.draw(fresh.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
  EXPECT_TRUE(diagram_test::is_black(fresh.pixel(320, 315)));
  EXPECT_TRUE(diagram_test::is_white(fresh.pixel(305, 315)));
  EXPECT_TRUE(diagram_test::is_white(fresh.pixel(335, 315)));
}

TEST_F(PlanterDiagramLayoutTest, NoRowsDrawOnlyHitchAndToolbar) {
  for (int hitch : {0, 1, 2}) {
    // New for each hitch, so the counts below cannot pick up the drawing of the previous one.
    Canvas fresh;
    PlanterConfig config = planter(0, 0);
    config.mutable_tractor()->set_hitch_type(static_cast<veltrin::config::PlanterConfig_Tractor::HitchType>(hitch));
    PlanterDiagram diagram(false, false, false, false, false);
    diagram.set_configuration(config_ref(config));
    diagram.draw(fresh.cr(), 0, 0, Canvas::kWidth, Canvas::kHeight);
    EXPECT_EQ(diagram.drawn_rows(), 0);
    // Scale 1, origin (320, 270): the toolbar covers x 220..420, y 260..280.
    EXPECT_TRUE(diagram_test::is_black(fresh.pixel(225, 270))) << hitch;
    EXPECT_TRUE(diagram_test::is_black(fresh.pixel(415, 270))) << hitch;
    // The arguments are x, y, width and height: from just below the toolbar to the bottom edge,
    // where row units would stand, nothing may be painted.
    EXPECT_EQ(fresh.count(0, 281, Canvas::kWidth, Canvas::kHeight - 281,
                          [](RgbColor c) { return !diagram_test::is_white(c); }),
              0)
        << hitch;
    // Covers x 0 to 218 and y 259 to 280, the strip to the left of the toolbar's end at 220.
    EXPECT_EQ(fresh.count(0, 259, 219, 22, [](RgbColor c) { return !diagram_test::is_white(c); }), 0) << hitch;
    // The hitch stands above the toolbar's middle.
    EXPECT_GT(fresh.count(300, 112, 40, 140, diagram_test::is_black), 0) << hitch;
  }
}

// A row takes part when its index is below the row count and its activity entry exists and is
// true. In 1, -2, 3, -2, 3 the first -2 makes row 1 the leftmost and the last 3 makes row 4 the
// rightmost. Without a candidate both results are -1.
TEST_F(PlanterDiagramLayoutTest, EndRowsAreTheActiveRowsFurthestOut) {
  struct Case {
    const char* name;
    int rows;
    std::vector<float> feet;
    std::vector<bool> active;
    int leftmost;
    int rightmost;
  };
  const Case cases[] = {
      {"first of equal leftmost, last of equal rightmost", 5, {1, -2, 3, -2, 3}, {1, 1, 1, 1, 1}, 1, 4},
      {"inactive rows do not count", 4, {-5, 0, 1, 5}, {0, 1, 1, 0}, 1, 2},
      {"rows without an activity entry do not count", 4, {-5, 0, 1, 5}, {1, 1}, 0, 1},
      {"rows beyond the row count do not count", 2, {0, 1, -9, 9}, {1, 1, 1, 1}, 0, 1},
      {"no active row", 3, {0, 1, 2}, {0, 0, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    PlanterConfig config = placed_planter(c.rows, 0, c.feet, {});
    for (bool active : c.active) config.mutable_planter()->add_row_active(active);
    PlanterDiagram diagram(false, false, true, true, false);
    diagram.set_configuration(config_ref(config));
    EXPECT_EQ(diagram.leftmost_row(), c.leftmost) << c.name;
    EXPECT_EQ(diagram.rightmost_row(), c.rightmost) << c.name;
  }
}

TEST_F(PlanterDiagramLayoutTest, EndRowsAreFramedInRed) {
  PlanterConfig config = placed_planter(3, 0, {-2.5f, 0, 2.5f}, {});
  for (int row = 0; row < 3; ++row) config.mutable_planter()->add_row_active(true);
  const auto diagram = drawn(config, {.true_positions = true, .mark_end_rows = true});
  // Scale 1, origin (320, 270); a frame's left side runs 6 units left of its unit.
  for (int row = 0; row < 3; ++row) {
    // Row 0 is probed at 320 - 52 - 6 = 262, row 1 at 304 and row 2 at 346. Row 1 is active but
    // lies between the others, so it must stay unframed.
    const int left = 320 + diagram->row_position(row).x - 6;
    const bool framed = row != 1;
    EXPECT_EQ(diagram_test::is_red(canvas_.pixel(left, 310)), framed) << row;
  }
}

// Overrides set before the configuration are dropped by it, so the configured 12, 3 and 2 show
// through; those set afterwards win. The order of these calls therefore matters to callers.
TEST_F(PlanterDiagramLayoutTest, NewConfigurationClearsTheOverrides) {
  PlanterConfig config = planter(12, 3);
  config.mutable_tractor()->set_hitch_type(veltrin::config::PlanterConfig_Tractor::HITCH_TYPE_3POINT);
  PlanterDiagram diagram(false, false, false, false, false);
  diagram.set_row_count_override(6);
  diagram.set_frame_type_override(1);
  diagram.set_hitch_type_override(0);
  diagram.set_configuration(config_ref(config));
  EXPECT_EQ(diagram.row_count(), 12);
  EXPECT_EQ(diagram.frame_type(), 3);
  EXPECT_EQ(diagram.hitch_type(), 2);
  diagram.set_row_count_override(6);
  diagram.set_frame_type_override(1);
  EXPECT_EQ(diagram.row_count(), 6);
  EXPECT_EQ(diagram.frame_type(), 1);
}

// The planter's own frame type is 0, so a result of 3 shows that the sidedress value was taken.
TEST_F(PlanterDiagramLayoutTest, SidedressTakesItsOwnFrameAndHitch) {
  PlanterConfig config = planter(8, 0);
  config.mutable_sidedress()->set_frame_type(Planter::FRAME_TYPE_DUAL_REAR);
  config.mutable_sidedress()->set_hitch_type(veltrin::config::PlanterConfig_Tractor::HITCH_TYPE_2POINT_PIVOT);
  PlanterDiagram diagram(false, true, false, false, false);
  diagram.set_configuration(config_ref(config));
  diagram.set_sidedress(true);
  EXPECT_EQ(diagram.frame_type(), 3);
  EXPECT_EQ(diagram.hitch_type(), 1);
}

// Labels hold back 66 pixels, more than the 40 given, which leaves a negative height to scale
// into. The draw must then leave the canvas white and report no rows, without putting cairo into
// an error state.
TEST_F(PlanterDiagramLayoutTest, RectangleWithoutRoomDrawsNothing) {
  const auto diagram = drawn(planter(16, 0), {.labels = true}, 640, 40);
  EXPECT_EQ(diagram->drawn_rows(), 0);
  EXPECT_EQ(canvas_.count(0, 0, Canvas::kWidth, Canvas::kHeight, [](RgbColor c) { return !diagram_test::is_white(c); }),
            0);
}

}  // namespace
}  // namespace Gui
