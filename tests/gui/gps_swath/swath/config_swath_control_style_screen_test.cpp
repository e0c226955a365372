// The swath control style screen (window 37) on the real main window: the
// style list from the style limits, the row clutch buttons and the type
// lists, what each choice writes and where Back and the choices lead.
#include "gui/gps_swath/swath/config_swath_control_style_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using StyleScreen = ConfigSwathControlStyleScreen;

// The caller is the window a finished choice leads back to, so the tests compare
// get_current_window() with it to see that the screen has left.
constexpr int kStyleWindow = 37;
constexpr int kStyleCallerWindow = 36;

// Rows and section count stay fixed at 16 and 2; the drive system picks the list that opens first,
// and the style and clutch type pick what is marked in it.
PlanterConfig style_planter(Planter::DriveSystem drive, Swath::ControlStyle style, Swath::ClutchType clutch) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_planter()->set_drive_system(drive);
  config.mutable_swath_control()->set_control_style(style);
  config.mutable_swath_control()->set_clutch_type(clutch);
  config.mutable_swath_control()->set_section_count(2);
  return config;
}

class SwathControlStyleScreenTest : public CropScreenTest {
 protected:
  // A step of -1 lets the screen choose where to begin: the style list for a ground drive, the
  // type list for the KRotor drive. Passing kTypeStep opens the types directly.
  static StyleScreen& shown_screen(int step = -1) {
    return shown_from<StyleScreen>(kStyleCallerWindow, kStyleWindow, -1, step);
  }
  // Reads column 0 from top to bottom with the line breaks kept, which is why the expected texts
  // hold "\n", some of them at the end.
  static std::vector<std::string> rows(StyleScreen& screen) {
    std::vector<std::string> texts;
    SelectionWindow& editor = screen.selection_window();
    for (int r = 0; r < editor.row_count(); ++r) texts.push_back(editor.text_at(r, 0));
    return texts;
  }
  // The list is drawn into a throwaway surface first, and the row's place and hit offset are read
  // after that, so the tap uses the geometry of the list as drawn.
  static void tap_row(StyleScreen& screen, int row) {
    SelectionWindow& editor = screen.selection_window();
    ImageSurface image;
    screen.draw(image.cr());
    const Rect hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    // The row's place is moved by the editor's hit offset, then the tap goes to the middle and one
    // pixel down: a row at y 100 of height 40 with no offset is touched at y 121.
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  }
  // A button's rectangle is already in screen coordinates, so unlike a row it needs no offset.
  static void tap_button(StyleScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
};

TEST_F(SwathControlStyleScreenTest, TheStyleListOffersTheStylesOfTheDriveSystem) {
  use_config(style_planter(Planter::DRIVE_SYSTEM_GROUND, Swath::CONTROL_DRIVELINE_DISCONNECTS,
                           Swath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS));
  StyleScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Swath Control Style");
  ASSERT_EQ(screen.step(), StyleScreen::kStyleStep);
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"Disabled", "Row\nClutches", "Driveline\nDisconnects",
                                                    "Hydraulic\nDrive\nShut-off"}));
  // The stored style, driveline disconnects, is the third entry, so counting from 0 row 2 is
  // marked.
  EXPECT_EQ(screen.selection_window().selected_row(), 2);
  // The clutch buttons belong to the type step and must stay hidden while the styles are listed.
  for (int b = 0; b < StyleScreen::kButtons; ++b) EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle);
}

TEST_F(SwathControlStyleScreenTest, DisconnectsGoOnToTheirHarnessListAndBackReturnsToTheStyles) {
  use_config(style_planter(Planter::DRIVE_SYSTEM_GROUND, Swath::CONTROL_DISABLED, Swath::CLUTCH_TYPE_DISABLED));
  StyleScreen& screen = shown_screen();
  tap_row(screen, 2);
  // committed() hands over the sets since its last call, so each choice in this test is counted as
  // one set by itself.
  std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].swath_control().control_style(), Swath::CONTROL_DRIVELINE_DISCONNECTS);
  ASSERT_EQ(screen.step(), StyleScreen::kTypeStep);
  EXPECT_FALSE(screen.button_form());
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"3 Output\nHarness\n", "Relay Module\nHarness\n"}));
  // Back lies at this fixed place. From the type list it goes one step back to the styles and does
  // not leave the window.
  tap(590, 430);
  EXPECT_EQ(screen.step(), StyleScreen::kStyleStep);
  // Row clutches then: live data comes before the configuration holding
  // the choice, and the row clutch buttons stay to take the next touch.
  tap_row(screen, 1);
  ASSERT_EQ(committed().size(), 1u);
  post_system_mode(0);
  ASSERT_TRUE(screen.button_form());
  EXPECT_NE(screen.button(0).style(), kHiddenButtonStyle);
  tap_button(screen, 0);
  sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  // The set written by the clutch button carries the style again beside the type, although no
  // configuration with the style has come back since the row was tapped.
  EXPECT_EQ(sets[0].swath_control().control_style(), Swath::CONTROL_ROW_CLUTCHES);
  EXPECT_EQ(sets[0].swath_control().clutch_type(), Swath::CLUTCH_TYPE_AIR);
}

// This style has a single clutch type, so there is no list to go on to: one tap writes style and
// type in the same set and returns to the caller.
TEST_F(SwathControlStyleScreenTest, HydraulicShutOffIsWrittenAndLeavesAtOnce) {
  use_config(style_planter(Planter::DRIVE_SYSTEM_GROUND, Swath::CONTROL_DISABLED, Swath::CLUTCH_TYPE_DISABLED));
  StyleScreen& screen = shown_screen();
  tap_row(screen, 3);
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].swath_control().control_style(), Swath::CONTROL_HYDRAULIC_DRIVE);
  EXPECT_EQ(sets[0].swath_control().clutch_type(), Swath::CLUTCH_TYPE_HYDRAULIC_DRIVE);
  EXPECT_EQ(get_current_window(), kStyleCallerWindow);
}

TEST_F(SwathControlStyleScreenTest, RowClutchButtonsAndTheHarnessPanelChooseTheirTypes) {
  struct Case {
    int button;
    Swath::ClutchType written;
  };
  // Buttons 1 and 2 both write the electric type; button 0 writes air and button 6 the custom
  // electric type.
  for (const Case& c : {Case{0, Swath::CLUTCH_TYPE_AIR}, Case{2, Swath::CLUTCH_TYPE_ELECTRIC},
                        Case{1, Swath::CLUTCH_TYPE_ELECTRIC}, Case{6, Swath::CLUTCH_TYPE_ELECTRIC_CUSTOM}}) {
    SCOPED_TRACE(c.button);
    // Each pass stores the air clutch anew and reopens the window, because the tap of the pass
    // before has left it.
    use_config(style_planter(Planter::DRIVE_SYSTEM_GROUND, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR));
    StyleScreen& screen = shown_screen(StyleScreen::kTypeStep);
    ASSERT_TRUE(screen.button_form());
    EXPECT_EQ(screen.button(StyleScreen::kElectricPanel).style(), 12);
    // With air stored, button 0 has label colour 8 and button 1 colour 1, so the pair shows that
    // the current type is set apart from the others.
    EXPECT_EQ(screen.button(0).label_colour(), 8);
    EXPECT_EQ(screen.button(1).label_colour(), 1);
    EXPECT_EQ(text_in(screen.button(StyleScreen::kElectricPanel).label_box()),
              "John Deere Harness\nVeltrin Harness\nAg Leader Single Row Harness");
    tap_button(screen, c.button);
    const std::vector<PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].swath_control().clutch_type(), c.written);
    EXPECT_EQ(get_current_window(), kStyleCallerWindow);
  }
}

TEST_F(SwathControlStyleScreenTest, ElectricDrivesChooseAmongTheKRotorTypesOnly) {
  use_config(style_planter(Planter::DRIVE_SYSTEM_KROTOR, Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_KROTOR_SINGLE));
  StyleScreen& screen = shown_screen();
  // No step was asked for, yet the type list is open: with this drive system the style list is
  // passed over.
  ASSERT_EQ(screen.step(), StyleScreen::kTypeStep);
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"Disabled", "Single Row\nSwath Control",
                                                    "Single Row with\nOutside Rows\nTogether", "Custom"}));
  EXPECT_EQ(screen.selection_window().selected_row(), 1);
  tap_row(screen, 0);
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  // "Disabled" in the type list clears the style as well as the type, so the KRotor style does not
  // stay behind without a type.
  EXPECT_EQ(sets[0].swath_control().control_style(), Swath::CONTROL_DISABLED);
  EXPECT_EQ(sets[0].swath_control().clutch_type(), Swath::CLUTCH_TYPE_DISABLED);
  EXPECT_EQ(get_current_window(), kStyleCallerWindow);
}

}  // namespace
}  // namespace Gui::test
