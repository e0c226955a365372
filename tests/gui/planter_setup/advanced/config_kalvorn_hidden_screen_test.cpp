// The hidden Kalvorn setup screen (window 169) on the real main window: its
// row lists by selecting value and exclusion, the values and toggles it
// shows, what each editor and toggle hands to the configuration manager or
// the data processing thread, the refused entries, and its arrows.
#include "gui/planter_setup/advanced/config_kalvorn_hidden_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using KalvornScreen = ConfigKalvornHiddenScreen;

// Each screen test loads a configuration, shows window 169 with the previous window set to 20,
// taps buttons by their grid index and then looks at where the result went. Settings come out of
// committed() as change sets, speed requirement changes come out of take_commands(), and refusals
// come out of popup_messages(). Configuration, units and options are put in place before the
// screen is shown; when they change under a shown screen, update() hands it the new GUI data. The
// row list formatter is tested on its own, without a window.
constexpr int kKalvornWindow = 169;
constexpr int kDownForceSetupWindow = 20;

// The result is checked in two ways, as the text written and as the number of rows listed, since
// "1-3" is one range but three rows.
TEST(FormatRowListTest, ListsTheRowsThatMatchTheSelectingValue) {
  struct Case {
    int rows;
    // Bit 0 is row 1. In 0b11010111 the bits 0, 1, 2, 4, 6 and 7 are set, so selecting 1 lists
    // rows 1-3, 5 and 7-8, and selecting 0 lists the clear bits as rows 4 and 6.
    uint64_t mask;
    int32_t selecting;
    int32_t exclude;
    const char* text;
    int32_t listed;
  };
  // The third case differs from the first only in its exclude value of 1, which leaves nothing
  // listed. The last has no rows, so even a full mask gives an empty text.
  const Case cases[] = {
      {8, 0b11010111, 1, 0, "1-3, 5, 7-8", 6},
      {8, 0b11010111, 0, 0, "4, 6", 2},
      {8, 0b11010111, 1, 1, "", 0},
      {4, 0, 0, 0, "1-4", 4},
      {2, 0b10, 1, 0, "2", 1},
      {0, ~uint64_t{0}, 1, 0, "", 0},
  };
  // The string starts with text in it and is reused by all the cases, so a formatter that appended
  // instead of replacing would fail, also where the expected text is empty.
  GString* text = g_string_new("left over");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask << " " << c.selecting << " " << c.exclude);
    EXPECT_EQ(format_row_list(text, c.rows, c.mask, c.selecting, c.exclude), c.listed);
    EXPECT_STREQ(text->str, c.text);
  }
  // TRUE frees the characters together with the GString, so text must not be read after this.
  g_string_free(text, TRUE);
  // Row 1 matches here, yet without a string to write to the count is 0 as well.
  EXPECT_EQ(format_row_list(nullptr, 8, 1, 1, 0), 0);
}

// Builds a fresh configuration in stored units: inches, pounds, and seconds except for the contact
// time. The logging rows count from 0, so 0 is shown as row 1, and -1 is the PDM. They are not
// checked against the row count, which lets tests pass a row such as 70. Tests quote these
// starting values in their expected texts, so changing one here means changing those too.
PlanterConfig kalvorn_planter(uint32_t rows, std::initializer_list<int> logging_rows = {}) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  auto* kalvorn = config.mutable_kalvorn();
  kalvorn->set_response_mode(veltrin::config::PlanterConfig_Kalvorn::RESPONSE_MODE_RELAXED);
  kalvorn->set_row_control_mode(veltrin::config::PlanterConfig_Kalvorn::ROW_CONTROL_MODE_SECTION_CONTROL);
  kalvorn->set_cylinder_mech_advantage(0.25f);
  kalvorn->set_cylinder_rod_diameter(1.0f);
  kalvorn->set_cylinder_head_diameter(2.0f);
  kalvorn->set_enable_time(1.5f);
  kalvorn->set_integrator_fast_limit(100.0f);
  kalvorn->set_disable_time(0.5f);
  kalvorn->set_snapshot_delay_time(2.0f);
  kalvorn->set_integrator_slow_gain(4.0f);
  kalvorn->set_integrator_fast_gain(1.0f);
  // Stored in milliseconds but shown and typed in seconds: 250 appears as 0.250 on button 8.
  config.mutable_sensors()->mutable_load()->set_ground_contact_lost_msec_threshold(250);
  config.mutable_sensors()->mutable_load()->set_ground_contact_lost_lbs_threshold(50);
  // Adds one depth row for each entry, in the given order, so an empty list leaves the depth
  // sensor without rows.
  for (const int row : logging_rows) config.mutable_sensors()->mutable_depth()->add_row()->set_planter_row(row);
  return config;
}

// Adds the few steps that every test of this screen repeats. Buttons are named by grid index,
// counted from 0 at the top left in rows of four.
class KalvornHiddenScreenTest : public HiddenSetupTest {
 protected:
  // With param2 at 0 the screen opens on its button grid; an editor's item number opens that
  // editor at once. Window 20 is given as the previous window, which is where Back leads once no
  // editor is open.
  KalvornScreen& shown_screen(int param2 = 0) {
    return shown<KalvornScreen>(kKalvornWindow, kDownForceSetupWindow, param2);
  }
  static std::string value_of(KalvornScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
  // A button without a unit may have a null suffix, and building a std::string from null is
  // undefined, so null is turned into an empty text.
  static std::string units_of(KalvornScreen& screen, int button) {
    const char* suffix = screen.button(button).value_box().suffix();
    return suffix != nullptr ? suffix : "";
  }
  // Opens the button's editor, types the text and enters it.
  static void enter_value(KalvornScreen& screen, int button, const char* text) {
    // The tap has to come first, because the text is set on the editor that this button opens.
    tap_rect(screen.button(button).rect());
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

TEST_F(KalvornHiddenScreenTest, ShowsTheSettingsWithTheirUnitsAndTheLoggingRows) {
  // The rows 0, 1, 2, 4, 6 and 7 become "1-3, 5, 7-8" below. The PDM (-1) and row 70 are in the
  // configuration too but must not appear in that text.
  use_config(kalvorn_planter(8, {0, 1, 2, 4, 6, 7, -1, 70}));
  KalvornScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Kalvorn Advanced Setup");
  EXPECT_EQ(screen.tab_bar_shown(), 1);
  EXPECT_EQ(screen.active_tab(), 1);
  EXPECT_EQ(value_of(screen, 1), "Relaxed");
  EXPECT_EQ(value_of(screen, 2), "Section");
  EXPECT_EQ(value_of(screen, KalvornScreen::kLoggingRowsButton), "1-3, 5, 7-8");
  EXPECT_EQ(value_of(screen, 5), "0.250");
  EXPECT_EQ(value_of(screen, 6), "1.000");
  EXPECT_EQ(units_of(screen, 6), "in");
  EXPECT_EQ(value_of(screen, 8), "0.250");
  EXPECT_EQ(value_of(screen, 9), "1.5");
  EXPECT_EQ(value_of(screen, 12), "50.0");
  EXPECT_EQ(units_of(screen, 12), "lb");

  // The stored values stay the same and only their display changes: 1 in becomes 2.540 cm, and 100
  // lb times 0.4536 is 45.36, shown with one decimal as 45.4 kg.
  post_units(true);
  screen.update(gui_data(), 0);
  EXPECT_EQ(value_of(screen, 6), "2.540");
  EXPECT_EQ(units_of(screen, 6), "cm");
  EXPECT_EQ(value_of(screen, 13), "45.4");
  EXPECT_EQ(units_of(screen, 13), "kg");

  // Only the PDM and a row beyond the mask: "None".
  use_config(kalvorn_planter(8, {-1, 70}));
  screen.update(gui_data(), 0);
  EXPECT_EQ(value_of(screen, KalvornScreen::kLoggingRowsButton), "None");
}

TEST_F(KalvornHiddenScreenTest, TheGridIsDrawnBelowTheTabBarAndAnEditorCoversIt) {
  use_config(kalvorn_planter(8));
  KalvornScreen& screen = shown_screen();
  // The first button, one inside the grid and the last one pin down both the column and the row
  // step. Button 5 is in column 1 and row 1, so it is expected at x = 1 + 135 = 136 and y = 51 +
  // 46 + 96 = 193.
  for (int i : {0, 5, 15}) {
    const Rect& r = screen.button(i).rect();
    EXPECT_EQ(r.w, 133);
    EXPECT_EQ(r.h, 94);
    // From the content origin (1, 51).
    EXPECT_EQ(r.x, 1 + (i % 4) * 135) << i;
    // The 46 leaves room for the tab bar. The step of 96 is the button height of 94 plus a gap of
    // 2.
    EXPECT_EQ(r.y, 51 + 46 + (i / 4) * 96) << i;
  }
  ImageSurface grid;
  screen.draw(grid.cr());
  // A button's face in the panel green; the gap between columns is not.
  const Rect& first = screen.button(0).rect();
  // Taken a few pixels inside the corner to miss the button's edge and its label.
  const Pixel face = grid.at(first.x + 4, first.y + 4);
  EXPECT_TRUE(near(face, pixel_of(kPanelGreen))) << face;
  // The first button covers x 1 to 133 and the next begins at 136, so this reads x = 135, inside
  // the two-pixel gap.
  EXPECT_FALSE(near(grid.at(first.x + first.w + 1, first.y + 40), pixel_of(kPanelGreen)));

  // An editor covers the grid: the first button's label is gone.
  tap_rect(screen.button(5).rect());
  // If no editor opened, the comparison of the two drawings below would mean nothing, so the test
  // stops here.
  ASSERT_TRUE(screen.selection_window().is_open());
  ImageSurface editing;
  screen.draw(editing.cr());
  // Counts the pixels of the first button's area that differ between the two drawings. Button 5
  // was tapped, not this one, so a change here comes from the editor lying over the grid.
  int changed = 0;
  for (int y = first.y; y < first.y + first.h; ++y)
    for (int x = first.x; x < first.x + first.w; ++x) changed += editing.at(x, y) == grid.at(x, y) ? 0 : 1;
  // The area has 133 x 94 = 12502 pixels. A low threshold is enough to show that it was covered,
  // without tying the test to exact glyph shapes.
  EXPECT_GT(changed, 200);
}

// Runs the whole way of a number: stored value to shown text, typed text back to stored value.
// Both directions are in the table, so a conversion missing on one side shows up.
TEST_F(KalvornHiddenScreenTest, NumberEntriesStoreThroughTheirOperations) {
  struct Case {
    int button;
    const char* title;
    const char* initial;
    const char* typed;
    // The title and the initial text depend on this too: button 12 names kg or Lbs.
    bool metric;
    // Reads the edited field out of the committed change set. Returning double lets the float and
    // the whole-number fields share one column.
    std::function<double(const PlanterConfig&)> stored;
    // In stored units, not in the typed ones.
    double expected;
  };
  // Some inputs are chosen for their conversion. 2.54 cm must store 1 in, 0.2504 s is 250.4 ms and
  // stores 250, 99.5 lb rounds up to 100, and 45.36 kg divided by 0.4536 stores 100 lb.
  const Case cases[] = {
      {5, "Cylinder Force Gain", "0.250", "0.3", false,
       [](const PlanterConfig& c) { return c.kalvorn().cylinder_mech_advantage(); }, 0.3},
      {6, "Cylinder Rod Diameter", "2.540", "2.54", true,
       [](const PlanterConfig& c) { return c.kalvorn().cylinder_rod_diameter(); }, 1.0},
      {7, "Cylinder Head Diameter", "2.000", "2.5", false,
       [](const PlanterConfig& c) { return c.kalvorn().cylinder_head_diameter(); }, 2.5},
      {8, "Loss of Ground Contact Time Threshold", "0.250", "0.2504", false,
       [](const PlanterConfig& c) { return c.sensors().load().ground_contact_lost_msec_threshold(); }, 250},
      {9, "Enable Time", "1.5", "2", false, [](const PlanterConfig& c) { return c.kalvorn().enable_time(); }, 2},
      {10, "Disable Time", "0.5", "1", false, [](const PlanterConfig& c) { return c.kalvorn().disable_time(); }, 1},
      {11, "Snapshot Delay Time", "2.0", "5", false,
       [](const PlanterConfig& c) { return c.kalvorn().snapshot_delay_time(); }, 5},
      // The metric threshold is divided by 0.4536 before it is rounded:
      // 100 kg is 220.46 lb.
      {12, "Loss of Ground Contact kg Threshold", "22.7", "100", true,
       [](const PlanterConfig& c) { return c.sensors().load().ground_contact_lost_lbs_threshold(); }, 220},
      {12, "Loss of Ground Contact Lbs Threshold", "50.0", "99.5", false,
       [](const PlanterConfig& c) { return c.sensors().load().ground_contact_lost_lbs_threshold(); }, 100},
      {13, "Integrator Fast Limit", "45.4", "45.36", true,
       [](const PlanterConfig& c) { return c.kalvorn().integrator_fast_limit(); }, 100},
      {14, "Integrator Slow Gain", "4.0", "12.5", false,
       [](const PlanterConfig& c) { return c.kalvorn().integrator_slow_gain(); }, 12.5},
      {15, "Integrator Fast Gain", "1.0", "3", false,
       [](const PlanterConfig& c) { return c.kalvorn().integrator_fast_gain(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Reloaded for each case, so an earlier edit cannot change the initial text that the next one
    // expects.
    use_config(kalvorn_planter(8));
    // Posted before the screen is shown, because the editor's title and initial text are checked
    // right after it opens.
    post_shown_units(c.metric);
    KalvornScreen& screen = shown_screen();
    tap_rect(screen.button(c.button).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    EXPECT_EQ(std::string(editor.title_box().text()), c.title);
    EXPECT_EQ(editor.edit_text(), c.initial);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    // One entry must give exactly one change set; the assertion also guards the index below.
    ASSERT_EQ(changes.size(), 1u);
    // The tolerance is needed because a float such as 0.3f, widened to double, is not equal to the
    // literal 0.3.
    EXPECT_NEAR(c.stored(changes[0]), c.expected, 1e-4);
    EXPECT_FALSE(editor.is_open());
    EXPECT_TRUE(popup_messages().empty());
  }
}

// All cases run on one screen and one configuration, so each must close its editor again before
// the next button can be tapped.
TEST_F(KalvornHiddenScreenTest, RefusedEntriesKeepTheEditorOpenAndWriteNothing) {
  struct Case {
    int button;
    const char* typed;
    const char* message;
  };
  // Two kinds of refusal are mixed here. A plain number outside the limits gets the range
  // sentence, while "1e30", "0x1" and "abc" are refused as not being numbers, although C's strtod
  // would read the first two.
  const Case cases[] = {
      // Negative thresholds are refused with the range sentence.
      {12, "-1", "The loss of ground contact weight threshold must be between 0.0 and 255.0 lb."},
      {8, "-0.2", "The loss of ground contact time threshold must be between 0.000 and 1.250 sec."},
      {12, "255.1", "The loss of ground contact weight threshold must be between 0.0 and 255.0 lb."},
      {12, "1e30", "The loss of ground contact weight threshold must be a number."},
      {5, "0x1", "The Kalvorn cylinder mechanical advantage must be a number."},
      {8, "2", "The loss of ground contact time threshold must be between 0.000 and 1.250 sec."},
      {5, "0.5", "The Kalvorn cylinder mechanical advantage must be between 0.150 and 0.405."},
      {9, "abc", "The Kalvorn enable time must be a number."},
  };
  use_config(kalvorn_planter(8));
  KalvornScreen& screen = shown_screen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    enter_value(screen, c.button, c.typed);
    EXPECT_TRUE(screen.selection_window().is_open());
    // Comparing the whole vector also proves that a refusal gives one popup and not several.
    EXPECT_EQ(popup_messages(), std::vector<std::string>{c.message});
    // This Back closes the editor only; the window check after the loop would fail if it also left
    // the screen.
    tap_back();
    EXPECT_FALSE(screen.selection_window().is_open());
  }
  // Checked once after the loop, so it covers all the cases together.
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(get_current_window(), kKalvornWindow);
}

// The upper limit is stored as 2.55 in, which is 2.55 x 2.54 = 6.477 cm. The bound quoted in the
// message must itself be accepted, and the next step of the last decimal, 6.478, must not.
TEST_F(KalvornHiddenScreenTest, AMetricBoundTypedAsShownIsTakenAndOnePastItRefusedInCentimetres) {
  struct Case {
    const char* typed;
    bool taken;
  };
  const Case cases[] = {{"6.477", true}, {"6.478", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(kalvorn_planter(8));
    post_shown_units(true);
    KalvornScreen& screen = shown_screen();
    enter_value(screen, 6, c.typed);
    const std::vector<PlanterConfig> changes = committed();
    if (c.taken) {
      ASSERT_EQ(changes.size(), 1u);
      // Converted back from centimetres, the value may differ from 2.55f in its last bits, so it
      // is compared as a float with a small tolerance.
      EXPECT_FLOAT_EQ(changes[0].kalvorn().cylinder_rod_diameter(), 2.55f);
      EXPECT_TRUE(popup_messages().empty());
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(),
                std::vector<std::string>{"The Kalvorn cylinder rod diameter must be between 0.000 and 6.477 cm."});
    }
  }
}

// Goes through both mode lists on the same screen. A touched row stores at once and closes the
// list, with no Enter needed.
TEST_F(KalvornHiddenScreenTest, ModeListsStoreTheChosenKey) {
  use_config(kalvorn_planter(8));
  KalvornScreen& screen = shown_screen();
  SelectionWindow& editor = screen.selection_window();
  tap_rect(screen.button(2).rect());
  ASSERT_EQ(editor.active_item(), KalvornScreen::kSectionModeList);
  EXPECT_EQ(std::string(editor.title_box().text()), "Section Mode");
  ASSERT_EQ(editor.row_count(), 5);
  EXPECT_EQ(editor.text_at(0, 0), "Row By Row");
  EXPECT_EQ(editor.text_at(4, 0), "Disabled");
  // Row 2 is the section control mode set by kalvorn_planter, shown as "Section" on the button.
  EXPECT_EQ(editor.selected_row(), 2);
  tap_row(screen, editor, 3);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].kalvorn().row_control_mode(),
            veltrin::config::PlanterConfig_Kalvorn::ROW_CONTROL_MODE_MANUAL_CONTROL);
  EXPECT_FALSE(editor.is_open());

  tap_rect(screen.button(1).rect());
  ASSERT_EQ(editor.row_count(), 2);
  EXPECT_EQ(editor.text_at(1, 0), "Relaxed");
  tap_row(screen, editor, 0);
  // committed() hands out only what came since the last call, so the section mode change is not
  // counted again.
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].kalvorn().response_mode(), veltrin::config::PlanterConfig_Kalvorn::RESPONSE_MODE_NORMAL);
}

TEST_F(KalvornHiddenScreenTest, TheLoggingRowListTicksTheDepthRowsAndStoresTheTicks) {
  // Rows 2 and the PDM ticked; row 70 is no row of the list.
  use_config(kalvorn_planter(60, {-1, 1, 70}));
  KalvornScreen& screen = shown_screen();
  SelectionWindow& editor = screen.selection_window();
  tap_rect(screen.button(KalvornScreen::kLoggingRowsButton).rect());
  ASSERT_EQ(editor.active_item(), KalvornScreen::kLoggingRowsList);
  EXPECT_EQ(std::string(editor.title_box().text()), "Active High Speed Logging Rows");
  // One row for the PDM and then one for each of the 60 planter rows. List row r therefore stands
  // for planter row r - 1, and list row 0 gives the PDM's -1.
  ASSERT_EQ(editor.row_count(), 61);
  EXPECT_EQ(editor.text_at(0, 0), "PDM");
  EXPECT_EQ(editor.text_at(60, 0), "60");
  std::vector<int> ticked;
  for (int r = 0; r < editor.row_count(); ++r)
    if (editor.has_check_mark(r)) ticked.push_back(r);
  // The PDM (-1) is list row 0 and planter row 1 is list row 2. Row 70 would need list row 71,
  // which does not exist.
  EXPECT_EQ(ticked, (std::vector<int>{0, 2}));

  // Every row ticked, the PDM not: rows 0 to 53 are stored.
  editor.set_check_mark(0, 0);
  // Ticks 60 rows on purpose, more than are stored: the first 54 are kept, as planter rows 0 to
  // 53, and the rest are dropped without a refusal.
  for (int r = 1; r <= 60; ++r) editor.set_check_mark(r, 1);
  tap_enter();
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& rows = changes[0].sensors().depth().row();
  ASSERT_EQ(rows.size(), 54);
  EXPECT_EQ(rows.Get(0).planter_row(), 0);
  EXPECT_EQ(rows.Get(53).planter_row(), 53);
  EXPECT_FALSE(editor.is_open());

  // The PDM alone stores one depth row -1.
  tap_rect(screen.button(KalvornScreen::kLoggingRowsButton).rect());
  // The reopened list may bring ticks of its own, so they are cleared to leave the PDM as the only
  // one.
  editor.clear_checks();
  editor.set_check_mark(0, 1);
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].sensors().depth().row_size(), 1);
  EXPECT_EQ(changes[0].sensors().depth().row(0).planter_row(), -1);
}

// Popups are off when either the option or the stored setting says so, and the button then offers
// "Enable" in yellow. A tap must turn them on again whichever of the two was the cause.
TEST_F(KalvornHiddenScreenTest, ThePopupsToggleClearsTheOptionOrInvertsTheSetting) {
  struct Case {
    int option;
    bool stored;
    const char* label;
    bool yellow;
    // With the option set and the setting already false, clearing the option is enough, so that
    // case commits nothing. The other three change the stored setting and commit once.
    int commits;
    bool stored_after;
  };
  const Case cases[] = {
      {0, false, "Disable SRM\nand Kalvorn\npopups", false, 1, true},
      {0, true, "Enable SRM\nand Kalvorn\npopups", true, 1, false},
      {1, false, "Enable SRM\nand Kalvorn\npopups", true, 0, false},
      {1, true, "Enable SRM\nand Kalvorn\npopups", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << " " << c.stored);
    // A global that outlives the screen, so each case sets it before showing. The tap is expected
    // to put it back to 0, which also leaves it clear for later tests.
    opt::disable_srm_kv_popups = c.option;
    PlanterConfig config = kalvorn_planter(8);
    config.mutable_srm()->set_disable_event_popups(c.stored);
    use_config(config);
    KalvornScreen& screen = shown_screen();
    TextBox& label = screen.button(KalvornScreen::kPopupsButton).label_box();
    EXPECT_EQ(text_in(label), c.label);
    ImageSurface image;
    // The image itself is not examined; the draw is there so that the label's colour is read after
    // it.
    screen.draw(image.cr());
    const bool yellow = label.fg() == RgbColor{1, 1, 0};
    EXPECT_EQ(yellow, c.yellow);
    tap_rect(screen.button(KalvornScreen::kPopupsButton).rect());
    EXPECT_EQ(opt::disable_srm_kv_popups, 0);
    const std::vector<PlanterConfig> changes = committed();
    // Besides the count, this guards changes[0] below. The cast avoids comparing signed with
    // unsigned.
    ASSERT_EQ(static_cast<int>(changes.size()), c.commits);
    if (c.commits == 1) {
      EXPECT_EQ(changes[0].srm().disable_event_popups(), c.stored_after);
    }
    EXPECT_FALSE(screen.selection_window().is_open());
  }
  // With the option cleared and the setting false, the Disable text shows.
  use_config(kalvorn_planter(8));
  KalvornScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(KalvornScreen::kPopupsButton).label_box()), "Disable SRM\nand Kalvorn\npopups");
}

// The two directions are not alike. Putting the requirement back in force posts value 0 at once
// and stays here, while switching it off posts nothing and leads to window 177, where a code is
// asked for.
TEST_F(KalvornHiddenScreenTest, TheSpeedRequirementGoesBackInForceOrOpensTheOverride) {
  use_config(kalvorn_planter(8));
  post_speed_override(1);
  KalvornScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(KalvornScreen::kSpeedRequirementButton).label_box()), "Enable\nSpeed\nRequirement");
  tap_rect(screen.button(KalvornScreen::kSpeedRequirementButton).rect());
  const std::vector<PostedSetupCommand> commands = take_commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].type, PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE);
  EXPECT_EQ(commands[0].value, 0);
  EXPECT_EQ(get_current_window(), kKalvornWindow);

  post_speed_override(0);
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.button(KalvornScreen::kSpeedRequirementButton).label_box()), "Disable\nSpeed\nRequirement");
  tap_rect(screen.button(KalvornScreen::kSpeedRequirementButton).rect());
  // Also shows that the earlier command was taken out of the queue and no second one followed.
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(get_current_window(), 177);
  // Neither direction goes through the configuration manager.
  EXPECT_TRUE(committed().empty());
}

TEST_F(KalvornHiddenScreenTest, ArrowsEnterAndTheSecondParameter) {
  use_config(kalvorn_planter(8));
  shown_screen();
  // Up has no window to go to from here, so the screen must stay.
  tap_up();
  EXPECT_EQ(get_current_window(), kKalvornWindow);
  tap_down();
  EXPECT_EQ(get_current_window(), 170);
  // Down has left the screen, so it is shown again before Enter is tried. With no editor open,
  // Enter leads to the same window as Down.
  show_window(kKalvornWindow, 0, 0, 1, -1);
  tap_enter();
  EXPECT_EQ(get_current_window(), 170);

  // The second parameter opens its editor at once.
  KalvornScreen& opened = shown_screen(KalvornScreen::kFastGainEntry);
  EXPECT_EQ(opened.selection_window().active_item(), KalvornScreen::kFastGainEntry);
  // Back works in two steps even when the editor was opened by the parameter: first the editor
  // closes, then the screen returns to window 20.
  tap_back();
  EXPECT_FALSE(opened.selection_window().is_open());
  tap_back();
  EXPECT_EQ(get_current_window(), kDownForceSetupWindow);
}

}  // namespace
}  // namespace Gui::test
