// The planter geometry screen (window 34) on the real main window: what
// each frame shows, the distances as -12 x the offsets in the display
// units, the exit rows, the editor states a press or key leads to and what
// each edit hands to the configuration manager.
#include "gui/planter_setup/plant_tab/config_planter_model_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Tractor = veltrin::config::PlanterConfig_Tractor;
using Geometry = ConfigPlanterModelScreen;

// The window under test and the one shown_screen opens it from.
constexpr int kPlanterGeometryWindow = 34;
constexpr int kSystemsHubWindow = 63;

// Offsets are in feet, so the screen shows the x values as 120.0, 150.0 and 180.0 in. The sign is
// turned for x but not for y: the y of 0.5 ft at exit 1 shows as 6.00 in. No hitch type, exit rows
// or row exits are set, and several tests rely on the defaults this leaves.
PlanterConfig geometry_planter(Planter::FrameType frame, uint32_t rows = 8) {
  PlanterConfig config;
  Planter* p = config.mutable_planter();
  p->set_num_rows(rows);
  p->set_frame_type(frame);
  p->mutable_planter_offset()->set_x(-10.0f);
  p->mutable_exit1_offset()->set_x(-12.5f);
  p->mutable_exit1_offset()->set_y(0.5f);
  p->mutable_exit2_offset()->set_x(-15.0f);
  p->mutable_exit2_offset()->set_y(-0.25f);
  return config;
}

// A test shows the page, taps a button to enter an editor state, edits there and checks three
// things: the state() it ends in, the change read with committed(), and the popups. The changes
// are recorded and the shown configuration stays as use_config gave it, so later steps of a test
// still start from the first values.
class GeometryScreenTest : public CropScreenTest {
 protected:
  void TearDown() override {
    // The flag outlives the fixture object, so it is set back to inches for the tests that follow.
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    // The flag decides the unit of the limits and the posted units decide that of the shown
    // values, so the two have to be set together.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    CropScreenTest::post_units(metric);
  }
  static Geometry& shown_screen(int param2 = 0) {
    Geometry& screen = shown_from<Geometry>(kSystemsHubWindow, kPlanterGeometryWindow, 0, param2);
    drain();
    return screen;
  }
  static void tap_button(Geometry& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    // The middle of the rect is tapped in main window coordinates, so the press takes the same way
    // as a finger on the panel.
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2 + 1);
  }
  static void tap_back() { tap(590, 430); }
  static void tap_row(Geometry& screen, int row) {
    SelectionWindow& editor = screen.selection_window();
    ImageSurface image;
    // The rows get their places when the editor is drawn. Without this draw, place_of() would have
    // nothing current to return for a list that has just opened.
    screen.draw(image.cr());
    const Rect hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    // place_of() is not yet in the coordinates of a touch. The editor's hit offset has to be added
    // before the row's middle is tapped.
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  }
  static std::string value_of(Geometry& screen, int index) {
    TextBox& box = screen.button(index).value_box();
    // The suffix with the unit may be null, and a text such as "Custom" is then returned without
    // one.
    const char* suffix = box.suffix();
    return text_in(box) + (suffix != nullptr ? suffix : "");
  }
};

TEST(FormatExitRowsTest, RowsOfTheLocationFoldIntoRuns) {
  struct Case {
    std::vector<uint32_t> locations;
    uint32_t location;
    int count;
    const char* text;
  };
  // Rows count from 1, and neighbouring rows of the wanted location fold into one run. In the
  // first case rows 4 and 7 belong to location 2, which leaves 1-3, 5-6 and the single 8. The scan
  // ends at the row count or at the end of the list, whichever comes first, and a negative count
  // gives an empty text.
  const Case cases[] = {
      {{1, 1, 1, 2, 1, 1, 2, 1}, 1, 8, "1-3, 5-6, 8"},
      {{1, 2, 1, 2, 1}, 1, 5, "1, 3, 5"},
      {{1, 2, 1, 2, 1}, 2, 5, "2, 4"},
      {{2, 1, 1, 1}, 1, 3, "2-3"},  // rows past the count are left out
      {{1, 1}, 1, 8, "1-2"},        // a short list ends the rows
      {{0, 0, 0}, 1, 3, ""},
      {{1, 1}, 1, -4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_exit_rows(c.locations, c.location, c.count), c.text) << c.text;
  }
  EXPECT_EQ(frame_type_display_text(Planter::FRAME_TYPE_CENTER_TRAILING), "Center Trailing");
  EXPECT_EQ(hitch_type_display_text(Tractor::HITCH_TYPE_3POINT), "3-Point");
  // A number that is no known frame type gives a readable text instead of failing.
  EXPECT_EQ(frame_type_display_text(9), "Unknown");
}

TEST_F(GeometryScreenTest, EachFrameShowsItsExitsAndTheDistancesInTheDisplayUnits) {
  struct Case {
    Planter::FrameType frame;
    bool metric;
    bool second_exit;
    bool off_centre;
    const char* wheel;
    const char* exit2;
    const char* off_centre1;
  };
  // A single frame has neither the second exit nor the off-centre distances, a center trailing one
  // has the second exit alone, and the dual frames have both. In metric, 10 ft x 30.48 = 304.8 cm,
  // 15 ft is 457.2 cm and 0.5 ft is 15.24 cm.
  const Case cases[] = {
      {Planter::FRAME_TYPE_SINGLE, false, false, false, "120.0 in", "180.0 in", "6.00 in"},
      {Planter::FRAME_TYPE_CENTER_TRAILING, false, true, false, "120.0 in", "180.0 in", "6.00 in"},
      {Planter::FRAME_TYPE_DUAL_FRONT, true, true, true, "304.8 cm", "457.2 cm", "15.24 cm"},
      {Planter::FRAME_TYPE_DUAL_REAR, false, true, true, "120.0 in", "180.0 in", "6.00 in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    use_config(geometry_planter(c.frame));
    post_units(c.metric);
    Geometry& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "GPS Setup - Planter");
    EXPECT_EQ(screen.state(), Geometry::kPage);
    EXPECT_EQ(text_in(screen.button(Geometry::kFrameButton).value_box()), frame_type_display_text(c.frame));
    // geometry_planter() sets no hitch type, and the button then reads "Drawn".
    EXPECT_EQ(text_in(screen.button(Geometry::kHitchButton).value_box()), "Drawn");
    EXPECT_EQ(value_of(screen, Geometry::kWheelButton), c.wheel);
    // The value is checked for every frame, including the single one where the button is hidden:
    // hiding changes the style and leaves the text in place.
    EXPECT_EQ(value_of(screen, Geometry::kExit2Button), c.exit2);
    EXPECT_EQ(value_of(screen, Geometry::kOffCentre1Button), c.off_centre1);
    EXPECT_EQ(screen.button(Geometry::kWheelButton).style(), 11);
    EXPECT_EQ(screen.button(Geometry::kExit2Button).style(), c.second_exit ? 11 : kHiddenButtonStyle);
    EXPECT_EQ(screen.button(Geometry::kOffCentre1Button).style(), c.off_centre ? 11 : kHiddenButtonStyle);
    EXPECT_EQ(screen.button(Geometry::kOffCentre2Button).style(), c.off_centre ? 11 : kHiddenButtonStyle);
    // The buttons from kFlipButton on belong to the exit keypad and the choosers, so none of them
    // may show on the page.
    for (int b = Geometry::kFlipButton; b < Geometry::kButtons; ++b) {
      EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle) << b;
    }
    EXPECT_TRUE(screen.text_box(0).hidden());
    // No exit rows are set in this configuration, which counts as all rows.
    EXPECT_EQ(text_in(screen.button(Geometry::kExit1Button).units_box()), "All");
  }
}

TEST_F(GeometryScreenTest, CustomExitRowsAndACustomOffsetTableAreShownAsSuch) {
  PlanterConfig config = geometry_planter(Planter::FRAME_TYPE_DUAL_FRONT);
  Planter* p = config.mutable_planter();
  p->set_exit1_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  p->set_exit2_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  for (uint32_t location : {1, 1, 1, 2, 1, 1, 2, 1, 2, 2}) p->add_row_exit_location(location);  // 10 past 8 rows
  // With a custom table the rows have offsets of their own and one distance can't stand for them.
  // Both off-centre buttons then read "Custom", and text box 0, hidden otherwise, appears.
  p->set_row_y_offset_custom_table(true);
  use_config(config);
  Geometry& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(Geometry::kExit1Button).units_box()), "1-3, 5-6, 8");
  // Entries 9 and 10 of the list are also 2. Without the cut at eight rows this would read "4, 7,
  // 9-10".
  EXPECT_EQ(text_in(screen.button(Geometry::kExit2Button).units_box()), "4, 7");
  EXPECT_EQ(text_in(screen.button(Geometry::kOffCentre1Button).value_box()), "Custom");
  EXPECT_EQ(text_in(screen.button(Geometry::kOffCentre2Button).value_box()), "Custom");
  EXPECT_FALSE(screen.text_box(0).hidden());
  EXPECT_EQ(text_in(screen.text_box(0)), "Custom");
}

TEST_F(GeometryScreenTest, ASeedExitDistanceLeadsToItsRowsAndTheirList) {
  use_config(geometry_planter(Planter::FRAME_TYPE_DUAL_FRONT));
  post_units(true);
  Geometry& screen = shown_screen();
  tap_button(screen, Geometry::kExit1Button);
  ASSERT_EQ(screen.state(), Geometry::kExit1Keypad);
  SelectionWindow& editor = screen.selection_window();
  EXPECT_EQ(editor.rect(), (Rect{1, 151, 260, 328}));
  // The keypad edits one of the screen's own text boxes, so the entry appears in the page's
  // illustration and the editor itself takes up just the left part.
  EXPECT_EQ(editor.edit_box(), &screen.text_box(2));
  // The stored x of -12.5 ft is 12.5 x 30.48 = 381.0 cm, shown with its sign turned.
  EXPECT_EQ(editor.edit_text(), "381.0");
  EXPECT_EQ(text_in(screen.text_box(1)), "Seed\nExit 1 (cm)");
  EXPECT_FALSE(screen.text_box(3).hidden());
  EXPECT_EQ(screen.button(Geometry::kFlipButton).style(), 11);
  EXPECT_EQ(screen.button(Geometry::kExit1Button).style(), kHiddenButtonStyle);
  editor.set_edit_text(-1, "30");
  tap_enter();
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // 30 cm is 30 / 2.54 / 12, about 0.984 ft, and is stored negative.
  EXPECT_NEAR(changes[0].planter().exit1_offset().x(), -30.0 / 2.54 / 12.0, 1e-5);
  // The keypad edits x alone. The y stored with it must come through the change untouched.
  EXPECT_NEAR(changes[0].planter().exit1_offset().y(), 0.5, 1e-6);

  // The frame is not single: the exit's rows follow.
  ASSERT_EQ(screen.state(), Geometry::kExit1Rows);
  EXPECT_EQ(editor.rect(), kEditorRect);
  EXPECT_EQ(std::string(editor.title_box().text()), "Seed Exit 1 Rows");
  std::vector<std::string> rows;
  for (int r = 0; r < editor.row_count(); ++r) rows.push_back(editor.text_at(r, 0));
  EXPECT_EQ(rows, (std::vector<std::string>{"All", "Odd", "Even", "Left", "Right", "List"}));
  // "All" is preselected because the configuration holds no choice of rows for exit 1.
  EXPECT_EQ(editor.selected_row(), 0);
  // A tap on a row both stores the choice and closes the editor. No enter is needed here, unlike
  // in the list of rows below.
  tap_row(screen, 1);  // "Odd"
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter().exit1_rows(), PlanterConfig::ACTIVE_ROWS_ODD);
  EXPECT_EQ(screen.state(), Geometry::kPage);

  // "List" opens the rows, ticked where exit 1 serves them.
  screen.open_editor(Geometry::kExit1Rows, -1);
  // "List" is the one choice that stores nothing by itself; it leads on to the rows.
  tap_row(screen, 5);
  ASSERT_EQ(screen.state(), Geometry::kExit1RowList);
  EXPECT_EQ(editor.row_count(), 8);
  // This mark is thrown away by the back press. No change is taken until after the second round,
  // so the single change found there also proves that back handed over nothing.
  editor.set_check_mark(2, 1);
  tap_back();
  EXPECT_EQ(screen.state(), Geometry::kExit1Rows);
  tap_row(screen, 5);
  editor.set_check_mark(2, 1);
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The configuration had no row exits at all, so the list must have grown to reach row 3 at index
  // 2.
  ASSERT_GE(changes[0].planter().row_exit_location_size(), 3);
  EXPECT_EQ(changes[0].planter().row_exit_location(2), 1u);
  EXPECT_EQ(screen.state(), Geometry::kPage);
}

TEST_F(GeometryScreenTest, ASingleFrameReturnsToThePageAfterADistance) {
  use_config(geometry_planter(Planter::FRAME_TYPE_SINGLE));
  Geometry& screen = shown_screen();
  // Both keypads return straight to the page. On a single frame the seed exit has no question of
  // rows to follow its distance.
  for (int b : {Geometry::kWheelButton, Geometry::kExit1Button}) {
    SCOPED_TRACE(b);
    tap_button(screen, b);
    // The wheel distance comes from x = -10 ft and that of exit 1 from x = -12.5 ft, each times
    // -12.
    EXPECT_EQ(screen.selection_window().edit_text(), b == Geometry::kWheelButton ? "120.0" : "150.0");
    screen.selection_window().set_edit_text(-1, "-15");
    tap_enter();
    EXPECT_EQ(screen.state(), Geometry::kPage);
    const std::vector<PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    const auto& offset =
        b == Geometry::kWheelButton ? changes[0].planter().planter_offset() : changes[0].planter().exit1_offset();
    // The sign turns here too: typed -15 in is stored as +15 / 12 = 1.25 ft.
    EXPECT_NEAR(offset.x(), 1.25, 1e-6);
  }
  // A text that is no number keeps the keypad, with a popup.
  tap_button(screen, Geometry::kWheelButton);
  // A text that merely starts like a number is refused as a whole and not cut down to "1".
  screen.selection_window().set_edit_text(-1, "1..2");
  tap_enter();
  EXPECT_EQ(screen.state(), Geometry::kWheelKeypad);
  EXPECT_EQ(take_posted_popups().size(), 1u);
  EXPECT_TRUE(committed().empty());
  tap_back();
  EXPECT_EQ(screen.state(), Geometry::kPage);
}

TEST_F(GeometryScreenTest, ABoundTypedAsShownIsTakenAndExponentsOrHexAreRefusedInInchesOrCentimetres) {
  // The sign turns between the typed and the stored value, so the upper bound 3000.0 in becomes
  // -250 ft and -7620.0 cm becomes +250 ft. The bounds are judged on the typed value in its own
  // unit, and the message names the offset being edited. "1e2" and "0x10" would lie within the
  // range as numbers, so their form is what is refused.
  const struct {
    int button;
    bool metric;
    const char* typed;
    float x;              // when taken
    const char* refusal;  // else
  } cases[] = {
      {Geometry::kWheelButton, false, "3000.0", -250.0f, nullptr},
      {Geometry::kWheelButton, false, "3000.1", 0.0f, "The planter offset must be between -3000.0 and 3000.0 in."},
      {Geometry::kExit1Button, true, "-7620.0", 250.0f, nullptr},
      {Geometry::kExit1Button, true, "7620.1", 0.0f, "The exit 1 offset must be between -7620.0 and 7620.0 cm."},
      {Geometry::kWheelButton, false, "1e2", 0.0f, "The planter offset must be a number."},
      {Geometry::kExit1Button, false, "0x10", 0.0f, "The exit 1 offset must be a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(geometry_planter(Planter::FRAME_TYPE_SINGLE));
    post_units(c.metric);
    Geometry& screen = shown_screen();
    tap_button(screen, c.button);
    // Anything posted while the screen was opened is dropped, so the popup counted below is the
    // refusal.
    take_posted_popups();
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      const auto& offset = c.button == Geometry::kWheelButton ? changes[0].planter().planter_offset()
                                                              : changes[0].planter().exit1_offset();
      EXPECT_FLOAT_EQ(offset.x(), c.x);
    } else {
      EXPECT_TRUE(changes.empty());
      const std::vector<Popup> popups = take_posted_popups();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.refusal);
      EXPECT_NE(screen.state(), Geometry::kPage);
    }
    // After a refusal the keypad is still open, and this closes it before the next case.
    tap_back();
  }
}

TEST_F(GeometryScreenTest, TheChoosersStoreTheFrameAndHitch) {
  PlanterConfig config = geometry_planter(Planter::FRAME_TYPE_SINGLE);
  config.mutable_tractor()->set_hitch_type(Tractor::HITCH_TYPE_2POINT_PIVOT);
  use_config(config);
  Geometry& screen = shown_screen();
  tap_button(screen, Geometry::kHitchButton);
  ASSERT_EQ(screen.state(), Geometry::kHitchChooser);
  // The hitch options are the last buttons, and the page's own buttons give way to them while the
  // chooser is open.
  for (int b = Geometry::kFirstHitchOption; b < Geometry::kButtons; ++b) EXPECT_EQ(screen.button(b).style(), 11);
  for (int b = 0; b <= Geometry::kOffCentre2Button; ++b) EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle);
  EXPECT_FALSE(screen.text_box(9).hidden());
  EXPECT_TRUE(screen.text_box(4).hidden());
  // The stored choice is marked in yellow and the other label stays white. The pivot hitch set
  // above is the second option, with its label in text box 11.
  EXPECT_EQ(screen.text_box(11).fg(), (RgbColor{1, 1, 0}));
  EXPECT_EQ(screen.text_box(10).fg(), (RgbColor{1, 1, 1}));
  // The third option is the 3-point hitch. One press stores it and closes the chooser.
  tap_button(screen, Geometry::kFirstHitchOption + 2);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].tractor().hitch_type(), Tractor::HITCH_TYPE_3POINT);
  EXPECT_EQ(screen.state(), Geometry::kPage);

  tap_button(screen, Geometry::kFrameButton);
  ASSERT_EQ(screen.state(), Geometry::kFrameChooser);
  // The hitch change was recorded and not applied, and the frame is still the single one, whose
  // label is text box 5.
  EXPECT_EQ(screen.text_box(5).fg(), (RgbColor{1, 1, 0}));
  tap_button(screen, Geometry::kFirstFrameOption + 3);
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter().frame_type(), Planter::FRAME_TYPE_DUAL_REAR);
  EXPECT_EQ(screen.state(), Geometry::kPage);

  // Enter closes a chooser unchanged.
  tap_button(screen, Geometry::kFrameButton);
  tap_enter();
  EXPECT_EQ(screen.state(), Geometry::kPage);
  EXPECT_TRUE(committed().empty());
}

TEST_F(GeometryScreenTest, TheArrowsOpenTheCustomTableAndTheRowModuleSetup) {
  use_config(geometry_planter(Planter::FRAME_TYPE_SINGLE));
  Geometry& screen = shown_screen();
  // On the page the arrows switch windows instead of scrolling. The table is left with one back
  // press because it opens on its own page with no keypad.
  tap_up();
  EXPECT_EQ(get_current_window(), 35);
  tap_back();
  EXPECT_EQ(get_current_window(), kPlanterGeometryWindow);
  EXPECT_EQ(screen.state(), Geometry::kPage);
  tap_down();
  EXPECT_EQ(get_current_window(), 26);
}

TEST_F(GeometryScreenTest, PicturesAreHeldOnlyWhileShown) {
  // The pictures are found relative to the working directory, so the test runs from the directory
  // above the images as long as this object lives.
  const ScopedWorkingDir runtime(ORV_RUNTIME_IMAGES "/..");
  use_config(geometry_planter(Planter::FRAME_TYPE_DUAL_FRONT));
  Geometry& screen = shown_screen();
  ImageSurface image;
  screen.draw(image.cr());
  EXPECT_TRUE(screen.holds_pictures());  // the tractors
  tap_button(screen, Geometry::kExit1Button);
  // A fresh surface makes sure that the pixel checked below was painted in the keypad state and is
  // not left from the page.
  ImageSurface keypad;
  screen.draw(keypad.cr());
  EXPECT_TRUE(screen.holds_pictures());  // the seed exit's distance beside the keypad
  // Its tractor's bonnet at the top of the illustration's place.
  EXPECT_TRUE(near(keypad.at(271 + 10 + 73, 56 + 45), (Pixel{199, 128, 38}))) << keypad.at(271 + 10 + 73, 56 + 45);
  tap_back();
  screen.draw(image.cr());
  EXPECT_TRUE(screen.holds_pictures());
  tap_button(screen, Geometry::kHitchButton);
  // There is no draw after the tap: entering the chooser lets go of the pictures by itself.
  EXPECT_FALSE(screen.holds_pictures());
}

}  // namespace
}  // namespace Gui::test
