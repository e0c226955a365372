// The Diagnose tab's diagram drawn into a 640x480 image: system boxes in
// their state colours with a rounded border, white connectors that turn
// red and wide while highlighted in the blink phase, location boxes, the
// legend rows and the notes area.
#include "gui/diagnostics/diag_tab/diag_tab_drawing.h"

#include <gtest/gtest.h>

#include "gui/widgets/widget_test_support.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Renders the diagram off screen and samples single pixels at positions computed from the scene,
// so the checks follow the layout instead of repeating its coordinates. A view carries states,
// labels and fault flags, diag_tab_scene() turns the states and location count into rectangles,
// and draw_diag_tab() paints both for one blink phase. Painted pixels are compared with near() to
// allow for blended edges, while untouched background is compared exactly. The scene has to be
// rebuilt when states or the location count change, but not for fault flags or the notes text.
constexpr int drawn_type(DiagSystemType type) { return diag_type_index(type); }

// The fill of state NONE doubles as the canvas colour, so a pixel with this exact value was either
// left unpainted or painted in that fill.
const Pixel kBackgroundPixel = pixel_of(get_diag_state_colors(DiagState::NONE).fill);

// A display, a missing cab control and an SRM, three locations.
DiagTabView planter_view() {
  using enum DiagSystemType;
  DiagTabView view;
  view.states[drawn_type(DISPLAY)] = DiagState::READY;
  // A missing cab control is what makes its connector to the display a highlighted one.
  view.states[drawn_type(CCM)] = DiagState::MISSING;
  view.states[drawn_type(SRM)] = DiagState::PROBLEM;
  view.labels[drawn_type(DISPLAY)] = "Display";
  view.labels[drawn_type(CCM)] = "Cab Control";
  view.labels[drawn_type(SRM)] = "SRM";
  view.location_count = 3;
  for (int i = 0; i < 3; ++i) view.location_labels[i] = std::to_string(i + 1);
  view.location_states[0] = DiagState::READY;
  view.location_states[1] = DiagState::UNEXPECTED;
  view.location_states[2] = DiagState::DISABLED;
  return view;
}

class DiagTabDrawingTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, because the drawing tests share one display.
  static void SetUpTestSuite() { init_test_display(); }
  void draw(const DiagTabView& view, const DiagTabScene& scene, bool blink) {
    // Clearing first lets a test draw twice: a wide connector from the first pass would otherwise
    // still show beside the narrow one of the second.
    surface_.fill(get_diag_state_colors(DiagState::NONE).fill);
    draw_diag_tab(surface_.cr(), view, scene, blink);
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }
  ImageSurface surface_;
};

TEST_F(DiagTabDrawingTest, BoxesInTheirStateColoursWithABorder) {
  using enum DiagSystemType;
  const DiagTabView view = planter_view();
  const DiagTabScene scene = diag_tab_scene(view.states, view.location_count, false, false);
  draw(view, scene, true);
  const struct {
    DiagSystemType type;
    DiagState state;
  } boxes[] = {{DISPLAY, DiagState::READY}, {CCM, DiagState::MISSING}, {SRM, DiagState::PROBLEM}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(drawn_type(b.type));
    const Rect r = scene.system_box(drawn_type(b.type));
    const DiagStateColors colours = get_diag_state_colors(b.state);
    // Five pixels in and four down is past the border but still near the corner, away from the
    // centred part of the box.
    EXPECT_TRUE(near(at(r.x + 5, r.y + 4), pixel_of(colours.fill))) << "fill";
    EXPECT_TRUE(near(at(r.x + r.w / 2, r.y), pixel_of(colours.border))) << "top border";
    // The border curves inside the corner while the fill covers the whole rectangle, so the
    // outermost pixel has the fill colour.
    EXPECT_TRUE(near(at(r.x, r.y), pixel_of(colours.fill))) << "the rounded corner stays filled";
  }
  // The location boxes sit one row lower (3 of at most 44).
  EXPECT_EQ(scene.location_box(0), scene.geometry.location_cell(11));
  // Location 1 is UNEXPECTED, drawn white, and location 2 is DISABLED, drawn black.
  const Rect second = scene.location_box(1);
  EXPECT_TRUE(near(at(second.x + 3, second.y + 4), kWhitePixel));
  const Rect third = scene.location_box(2);
  EXPECT_TRUE(near(at(third.x + 2, third.y + 4), kBlackPixel));
  // A location beyond the count is not drawn.
  const Rect fourth = scene.location_box(3);
  // location_box() still gives a rectangle for index 3, one past the three in the view, so the
  // limit has to be kept by the drawing.
  EXPECT_EQ(at(fourth.x + 4, fourth.y + 4), kBackgroundPixel);
}

TEST_F(DiagTabDrawingTest, AHighlightedConnectorIsRedAndWideOnlyInTheBlinkPhase) {
  using enum DiagSystemType;
  const DiagTabView view = planter_view();
  const DiagTabScene scene = diag_tab_scene(view.states, view.location_count, false, false);
  const Rect display = scene.system_box(drawn_type(DISPLAY));
  const Rect cab = scene.system_box(drawn_type(CCM));
  // The gap is sampled at one height for both boxes, which only works if they share a row.
  ASSERT_EQ(display.y, cab.y);
  // The cab control's link to the display crosses the gap between them.
  const int gap_x = (display.x + display.w + cab.x) / 2;
  // With the display ending at x = 103 and the cab control starting at 120, gap_x is 111; the
  // boxes run from y = 48 for 34 pixels, so mid is 65.
  const int mid = display.y + display.h / 2;
  draw(view, scene, true);
  EXPECT_TRUE(near(at(gap_x, mid), kRedPixel));
  // A 6-pixel line centred on y = 65 covers rows 62 to 67 and so includes mid + 2 = 67; a 2-pixel
  // line covers only rows 64 and 65.
  EXPECT_TRUE(near(at(gap_x, mid + 2), kRedPixel)) << "6 pixels wide";
  draw(view, scene, false);
  EXPECT_TRUE(near(at(gap_x, mid), kWhitePixel));
  EXPECT_EQ(at(gap_x, mid + 2), kBackgroundPixel) << "2 pixels wide";
}

TEST_F(DiagTabDrawingTest, TheChainFaultHighlightsTheLocationConnectors) {
  DiagTabView view = planter_view();
  const DiagTabScene scene = diag_tab_scene(view.states, view.location_count, false, false);
  const Rect first = scene.location_box(0);
  const Rect second = scene.location_box(1);
  // The midpoint between the first two location boxes, (52 + 63) / 2 = 57, lies on the connector
  // and outside both boxes.
  const int x = (first.x + first.w + second.x) / 2;
  const int y = first.y + first.h / 2;
  draw(view, scene, true);
  // The blink phase alone must not redden a connector; it takes a fault as well.
  EXPECT_TRUE(near(at(x, y), kWhitePixel));
  view.chain_fault = true;
  draw(view, scene, true);
  EXPECT_TRUE(near(at(x, y), kRedPixel));
  // Cleared so that the red below can only come from fault_location, which counts from 0: 1 is the
  // second box, and the connector sampled is the one leading into it.
  view.chain_fault = false;
  view.fault_location = 1;
  draw(view, scene, true);
  EXPECT_TRUE(near(at(x, y), kRedPixel)) << "the connector into the fault location";
}

TEST_F(DiagTabDrawingTest, TheLegendCoversTheLocationsInTheStateColours) {
  const DiagTabView view = planter_view();
  // With the legend shown, three locations move up to the first location row, which ends at y =
  // 163, above the legend panel's top at 172.
  const DiagTabScene scene = diag_tab_scene(view.states, view.location_count, false, true);
  draw(view, scene, true);
  const DiagState order[] = {DiagState::READY,      DiagState::PROBLEM,  DiagState::MISSING,
                             DiagState::UNEXPECTED, DiagState::DISABLED, DiagState::DETECTING};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Rect row = diag_tab_legend_row(scene.geometry, i);
    // The coloured edge of a row is four thirds of its height wide, in whole pixels; the text
    // field starts after it, so one pixel further must be background.
    const int inset = row.h * 4 / 3;
    EXPECT_TRUE(near(at(row.x + 1, row.y + 1), pixel_of(get_diag_state_colors(order[i]).fill))) << "row colour";
    EXPECT_TRUE(near(at(row.x + row.w - 1, row.y + 1), pixel_of(get_diag_state_colors(order[i]).fill)));
    EXPECT_EQ(at(row.x + inset + 1, row.y + row.h / 2 - 1), kBackgroundPixel) << "the text field";
  }
}

TEST_F(DiagTabDrawingTest, TheNotesTextIsWhiteInTheNotesArea) {
  DiagTabView view = planter_view();
  const DiagTabScene scene = diag_tab_scene(view.states, view.location_count, false, false);
  // The notes rectangle is only meaningful when a free run of slots was found.
  ASSERT_TRUE(scene.has_notes);
  view.notes_text = "Tap any blank area for legend";
  draw(view, scene, true);
  // Glyph shapes depend on the font, so the test counts near-white pixels instead of naming
  // positions. Here the notes take the free top row, which no connector crosses, so the white
  // comes from the text.
  int white = 0;
  for (int x = scene.notes.x; x < scene.notes.x + scene.notes.w; ++x) {
    for (int y = scene.notes.y; y < scene.notes.y + scene.notes.h; ++y) white += near(at(x, y), kWhitePixel) ? 1 : 0;
  }
  EXPECT_GT(white, 50);
}

}  // namespace
}  // namespace Gui::test
