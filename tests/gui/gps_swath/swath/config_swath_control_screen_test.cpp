// The swath section setup screen (window 36) on the real main window: the
// four top values and their colours, the guard popups, the section and row
// lists with their arrows and editors, and the change sets they hand to the
// configuration manager.
#include "gui/gps_swath/swath/config_swath_control_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using SwathScreen = ConfigSwathControlScreen;

constexpr int kSwathSectionsTestWindow = 36;
// The window the screen is entered from. It matters for the Back test, which expects to land here
// again once the screen is left.
constexpr int kSwathSectionsCallerWindow = 26;
// Compared whole with the popup, so a change of wording or spacing on the screen's side has to be
// repeated here.
constexpr const char* kSwathNeedsStyleText = "To be able to access this setting, a Swath Control Style must first be selected";

// A 16-row ground-drive planter; sections[r] is row r + 1's section.
PlanterConfig swath_planter(Swath::ControlStyle style, Swath::ClutchType clutch, uint32_t count,
                            std::vector<int32_t> sections = {}) {
  // An omitted or short sections list is stored as it is, not padded to sixteen entries, so some
  // tests hand the screen rows that have no stored section at all.
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_GROUND);
  Swath* swath = config.mutable_swath_control();
  swath->set_control_style(style);
  swath->set_clutch_type(clutch);
  swath->set_section_count(count);
  for (int32_t s : sections) swath->add_row_swath_section(s);
  return config;
}

// Sections of two rows each: rows 1-2 section 0, ...
std::vector<int32_t> paired_rows(int count) {
  // Section numbers are stored from 0, and -1 marks a row without a section. With count 2 the
  // result is 0, 0, 1, 1 and then twelve times -1; with count 8 no row is left over.
  std::vector<int32_t> sections;
  for (int r = 0; r < 16; ++r) sections.push_back(r / 2 < count ? r / 2 : -1);
  return sections;
}

// Drives the screen through real taps and reads back what it draws, posts and commits. The bare
// indices in the tests follow the line layout: for line k, counted from 0, button 4 + 3k takes a
// row away, 5 + 3k adds one and 6 + 3k shows the rows and opens their list. Text box 3 + k holds
// the line's number and 8 + k its row count. Button 9 is therefore the row list of the second
// line.
class SwathControlScreenTest : public CropScreenTest {
 protected:
  // Call use_config first: the tests set the configuration before the screen is shown, and the
  // returned reference is then used for the rest of the test.
  static SwathScreen& shown_screen() { return shown_from<SwathScreen>(kSwathSectionsCallerWindow, kSwathSectionsTestWindow, -1, -1); }
  // Taps the middle of the button's rectangle through the window instead of calling a handler, so
  // a hidden or blocked button is tested the way an operator would meet it.
  static void tap_button(SwathScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
  static void tap_row(SwathScreen& screen, int row) {
    SelectionWindow& editor = screen.selection_window();
    ImageSurface image;
    // Drawn before the row's place is asked for, so that the position belongs to a list that has
    // been drawn in its present state.
    screen.draw(image.cr());
    const Rect hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    // The row's rectangle is relative to the editor, so the editor's hit offset is added to reach
    // window coordinates.
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  }
  static std::string value_of(SwathScreen& screen, int index) { return text_in(screen.button(index).value_box()); }
  static Pixel value_colour(SwathScreen& screen, int index) {
    ImageSurface image;
    screen.draw(image.cr());
    // The value rectangle is relative to its button, hence the sum of both origins below. The
    // sample lies 3 pixels in from the corner, which keeps it off the edge and away from centred
    // text.
    const Rect& rect = screen.button(index).value_rect();
    const Rect& button = screen.button(index).rect();
    return image.at(button.x + rect.x + 3, button.y + rect.y + 3);
  }
  static std::vector<std::string> popup_texts() {
    std::vector<std::string> texts;
    // Taking the popups also removes them. The loops that tap several buttons depend on this, as
    // they expect exactly one message after each tap.
    for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }
  // The section of each of the 16 rows in the one change set committed.
  std::vector<int32_t> committed_sections() {
    const std::vector<PlanterConfig> sets = committed();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The early return below then keeps sets[0] from being read when
    // nothing was committed.
    EXPECT_EQ(sets.size(), 1u);
    if (sets.empty()) return {};
    const auto& stored = sets[0].swath_control().row_swath_section();
    // The stored list may be longer than the planter's sixteen rows; only the first sixteen are
    // compared.
    return {stored.begin(), stored.begin() + std::min(stored.size(), 16)};
  }
};

TEST_F(SwathControlScreenTest, TheTopValuesShowStyleCountCalibrationAndCoverageInTheirColours) {
  struct Case {
    const char* name;
    PlanterConfig config;
    bool metric;
    const char* style;
    const char* count;
    const char* calibration;
    // Green is expected when timing calibration is on in either mode, yellow when it is off, and
    // plain grey when the box shows seeding offsets instead.
    RgbColor calibration_colour;
    const char* coverage;
  };
  // An offset of 50 reads "1/2" and one of 75 reads "Custom", each followed by the pattern. The
  // offset of 100 reads "1 Offset", and the kRotor cases leave the offset unset, which reads as 0.
  PlanterConfig prompt = swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 8, paired_rows(8));
  prompt.mutable_swath_control()->set_timing_cal_mode(Swath::TIMING_CAL_MODE_PROMPT);
  prompt.mutable_swath_control()->set_coverage_offset(50);
  prompt.mutable_swath_control()->set_coverage_pattern(Swath::COVERAGE_PATTERN_SPLIT_50_50);
  PlanterConfig automatic = swath_planter(Swath::CONTROL_DRIVELINE_DISCONNECTS, Swath::CLUTCH_TYPE_RELAY_MODULE_HARNESS,
                                          2, paired_rows(2));
  automatic.mutable_swath_control()->set_timing_cal_mode(Swath::TIMING_CAL_MODE_AUTO);
  automatic.mutable_swath_control()->set_coverage_offset(75);
  automatic.mutable_swath_control()->set_coverage_pattern(Swath::COVERAGE_PATTERN_OVER_PLANT);
  // No calibration mode is set here, so the field's default has to read as "Auto - Off".
  PlanterConfig off = swath_planter(Swath::CONTROL_HYDRAULIC_DRIVE, Swath::CLUTCH_TYPE_HYDRAULIC_DRIVE, 2);
  off.mutable_swath_control()->set_coverage_offset(100);
  PlanterConfig krotor = swath_planter(Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_KROTOR_CUSTOM, 16);
  krotor.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  // Offsets are stored in whole inches. In metric units 3 in is 7.62 cm and shows as 8, and -2 in
  // is -5.08 cm and shows as -5, so the sign must survive the rounding.
  krotor.mutable_krotor()->set_start_seeding_offset(3);
  krotor.mutable_krotor()->set_stop_seeding_offset(-2);
  const RgbColor green{0, 1, 0};
  const RgbColor yellow{1, 1, 0};
  const Case cases[] = {
      {"prompt", prompt, false, "Air", "8", "Auto - Prompt", green, "1/2 | Split"},
      {"auto", automatic, false, "Disconnects", "2", "Auto - On", green, "Custom | Over"},
      {"off", off, false, "Hyd. Drive", "2", "Auto - Off", yellow, "1 Offset"},
      {"kRotor offsets", krotor, false, "Custom", "16", "3 in, -2 in", kBoxGrey, "0 Offset"},
      {"kRotor offsets in cm", krotor, true, "Custom", "16", "8 cm, -5 cm", kBoxGrey, "0 Offset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_config(c.config);
    // Units are posted before the screen is shown. The last two cases share one configuration and
    // differ only here.
    post_units(c.metric);
    SwathScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Swath Section Setup");
    EXPECT_EQ(value_of(screen, SwathScreen::kStyleButton), c.style);
    EXPECT_EQ(value_of(screen, SwathScreen::kCountButton), c.count);
    EXPECT_EQ(value_of(screen, SwathScreen::kCalibrationButton), c.calibration);
    EXPECT_EQ(value_of(screen, SwathScreen::kCoverageButton), c.coverage);
    EXPECT_TRUE(near(value_colour(screen, SwathScreen::kCalibrationButton), pixel_of(c.calibration_colour)));
    EXPECT_TRUE(near(value_colour(screen, SwathScreen::kStyleButton), pixel_of(kBoxGrey)));
  }
}

TEST_F(SwathControlScreenTest, WithoutAStyleTheListIsEmptyAndTheOtherButtonsAskForOne) {
  // Four sections with rows are configured on purpose: with the style disabled, the screen must
  // hide them instead of listing what is stored.
  use_config(swath_planter(Swath::CONTROL_DISABLED, Swath::CLUTCH_TYPE_DISABLED, 4, paired_rows(4)));
  SwathScreen& screen = shown_screen();
  EXPECT_EQ(value_of(screen, SwathScreen::kStyleButton), "Disabled");
  EXPECT_TRUE(near(value_colour(screen, SwathScreen::kStyleButton), pixel_of({1, 1, 0})));
  EXPECT_EQ(value_of(screen, SwathScreen::kCountButton), "");
  for (int box = 0; box < SwathScreen::kTextBoxes; ++box) EXPECT_TRUE(screen.text_box(box).hidden()) << box;
  for (int b = SwathScreen::kFirstLineButton; b < kSwathControlButtonCount; ++b) {
    EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle) << b;
  }
  // Each of these buttons must be stopped by the guard alone: one popup, no change of window and
  // no editor left open behind it.
  for (int b : {SwathScreen::kCountButton, SwathScreen::kCalibrationButton, SwathScreen::kCoverageButton}) {
    tap_button(screen, b);
    EXPECT_EQ(popup_texts(), std::vector<std::string>{kSwathNeedsStyleText}) << b;
    EXPECT_EQ(get_current_window(), kSwathSectionsTestWindow);
    EXPECT_FALSE(screen.selection_window().is_open());
  }
}

TEST_F(SwathControlScreenTest, TheSectionLinesShowTheirRowsAndPageByFive) {
  std::vector<int32_t> sections(16, -1);
  // Indices 0-3, 6, 8 and 9 are rows 1-4, 7, 9 and 10. Neighbouring rows are joined into ranges,
  // which gives "1-4, 7, 9-10", and the count beside it is 7.
  for (int r : {0, 1, 2, 3, 6, 8, 9}) sections[static_cast<std::size_t>(r)] = 0;
  // Row 5 goes to section 8, the last one, so that the second page has a line with known content.
  sections[4] = 7;
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, 8, sections));
  SwathScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.text_box(0)), "Section Number");
  EXPECT_EQ(text_in(screen.text_box(2)), "Rows in Section");
  EXPECT_EQ(text_in(screen.text_box(3)), "1");
  EXPECT_EQ(text_in(screen.button(6).label_box()), "1-4, 7, 9-10");
  EXPECT_EQ(text_in(screen.text_box(8)), "7");
  EXPECT_EQ(screen.button(4).style(), 11);
  EXPECT_FALSE(screen.up_shows_arrow());
  EXPECT_TRUE(screen.down_shows_arrow());
  tap_down();
  // The page moves by a whole five lines even though only three sections remain, so section 8
  // lands on the third line: text box 5 and button 12.
  EXPECT_EQ(screen.first_line(), 5);
  // Sections 6 to 8 on three lines, the last two lines empty.
  EXPECT_EQ(text_in(screen.text_box(5)), "8");
  EXPECT_EQ(text_in(screen.button(12).label_box()), "5");
  EXPECT_TRUE(screen.text_box(6).hidden());
  EXPECT_EQ(screen.button(15).style(), kHiddenButtonStyle);
  EXPECT_TRUE(screen.up_shows_arrow());
  EXPECT_FALSE(screen.down_shows_arrow());
  // A further tap on the last page must leave the first line where it is.
  tap_down();
  EXPECT_EQ(screen.first_line(), 5);
  tap_up();
  EXPECT_EQ(screen.first_line(), 0);
}

TEST_F(SwathControlScreenTest, TheArrowsMoveRowsAndRefuseWhatCannotMove) {
  struct Case {
    const char* name;
    std::vector<int32_t> sections;
    int button;
    std::vector<int32_t> stored;  // empty: refused
    const char* message;
  };
  // Section 1 holds rows 1, 3 and 5. Adding continues that step of two, so the next row is 7, not
  // row 6, which belongs to section 2.
  const std::vector<int32_t> odd = {0, 1, 0, 1, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  const std::vector<int32_t> odd_added = {0, 1, 0, 1, 0, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Section 1 holds rows 1 and 2, so the next row is 3. It is taken over although section 2 owns
  // it, which leaves section 2 with row 4 alone.
  const std::vector<int32_t> pairs = {0, 0, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  const std::vector<int32_t> pairs_added = {0, 0, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Taking a row away removes the section's highest one: row 4 becomes unassigned and does not
  // fall to a neighbour.
  const std::vector<int32_t> pairs_removed = {0, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // All sixteen rows belong to section 2 and section 1 is empty. Adding to section 1 is refused
  // here, although the pairs case shows that an assigned row can be taken over.
  const std::vector<int32_t> full(16, 1);
  const Case cases[] = {
      {"odd rows gain row 7", odd, 5, odd_added, nullptr},
      {"rows 1 and 2 gain row 3 from the next section", pairs, 5, pairs_added, nullptr},
      {"section 2 loses its last row", pairs, 7, pairs_removed, nullptr},
      {"an empty section has nothing to lose", pairs, 10, {}, "There are no rows assigned to this section."},
      {"no row is left to add", full, 5, {}, "There are no rows available to add to this section."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, 4, c.sections));
    SwathScreen& screen = shown_screen();
    tap_button(screen, c.button);
    // A move that succeeds commits one change set and stays silent; a refused one posts its
    // message and commits nothing. Both halves are checked each time.
    if (c.message == nullptr) {
      EXPECT_EQ(committed_sections(), c.stored);
      EXPECT_TRUE(popup_texts().empty());
    } else {
      EXPECT_TRUE(committed().empty());
      EXPECT_EQ(popup_texts(), std::vector<std::string>{c.message});
    }
  }
}

TEST_F(SwathControlScreenTest, HydraulicDriveSectionsCannotBeChanged) {
  // The two spaces before "hydraulic" are part of the text the screen posts, and the comparison is
  // exact.
  const char* message =
      "The swath sections cannot be modified when using  hydraulic drive shut-off for swath control.";
  use_config(swath_planter(Swath::CONTROL_HYDRAULIC_DRIVE, Swath::CLUTCH_TYPE_HYDRAULIC_DRIVE, 2, paired_rows(2)));
  SwathScreen& screen = shown_screen();
  // Both arrows, the row list and the count button give the same message, so the hydraulic guard
  // covers the count as well as the rows.
  for (int b : {5, 4, 6, SwathScreen::kCountButton}) {
    tap_button(screen, b);
    EXPECT_EQ(popup_texts(), std::vector<std::string>{message}) << b;
    EXPECT_FALSE(screen.selection_window().is_open()) << b;
  }
  EXPECT_TRUE(committed().empty());
}

TEST_F(SwathControlScreenTest, FixedSectionsOfElectricDrivesShowRowsButOfferNoEdits) {
  PlanterConfig config = swath_planter(Swath::CONTROL_KROTOR, Swath::CLUTCH_TYPE_KROTOR_SINGLE, 16);
  config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
  // One section per row, the fixed layout of this drive: row 1 alone in section 1, up to row 16 in
  // section 16.
  for (int r = 0; r < 16; ++r) config.mutable_swath_control()->add_row_swath_section(r);
  use_config(config);
  SwathScreen& screen = shown_screen();
  EXPECT_TRUE(near(value_colour(screen, SwathScreen::kCountButton), pixel_of({0.5, 0.5, 0.5})));
  EXPECT_EQ(screen.button(4).style(), kHiddenButtonStyle);
  EXPECT_EQ(text_in(screen.button(6).label_box()), "1");
  // The rows button stays visible as a display, but a tap on it must not open the list.
  tap_button(screen, 6);
  EXPECT_FALSE(screen.selection_window().is_open());
  tap_button(screen, SwathScreen::kCountButton);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{
                               "The swath section count cannot be changed unless custom swath control style is "
                               "selected."});
}

TEST_F(SwathControlScreenTest, TheCountListOffersTheCountsOfTheHarnessAndOtherTakesATypedCount) {
  use_config(swath_planter(Swath::CONTROL_DRIVELINE_DISCONNECTS, Swath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS, 2,
                           paired_rows(2)));
  SwathScreen& screen = shown_screen();
  tap_button(screen, SwathScreen::kCountButton);
  SelectionWindow& editor = screen.selection_window();
  // ASSERT, because the steps that follow would tap into the wrong editor if this list were not
  // the open one.
  ASSERT_EQ(editor.active_item(), SwathScreen::kSectionCountList);
  ASSERT_EQ(editor.row_count(), 3);
  EXPECT_EQ(editor.text_at(0, 0), "2");
  EXPECT_EQ(editor.text_at(1, 0), "3");
  EXPECT_EQ(editor.text_at(2, 0), "Other");
  // The configured count is 2, which is the first line, so that line is preselected.
  EXPECT_EQ(editor.selected_row(), 0);
  tap_row(screen, 2);
  ASSERT_EQ(editor.active_item(), SwathScreen::kSectionCountEntry);
  // The typed entry starts empty instead of carrying over the present count of 2.
  EXPECT_EQ(editor.edit_text(), "");
  // The harness's limits refuse four sections; the entry stays open.
  editor.set_edit_text(-1, "4");
  tap_enter();
  EXPECT_EQ(popup_texts().size(), 1u);
  EXPECT_EQ(editor.active_item(), SwathScreen::kSectionCountEntry);
  EXPECT_TRUE(committed().empty());
  // Back from the typed entry returns to the list it was opened from, not out of the editor, so a
  // listed count can still be chosen.
  tap(590, 430);  // Back to the list
  EXPECT_EQ(editor.active_item(), SwathScreen::kSectionCountList);
  tap_row(screen, 1);
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].swath_control().section_count(), 3u);
  EXPECT_FALSE(editor.is_open());
}

TEST_F(SwathControlScreenTest, ARelayHarnessOrClutchesOfferEveryCount) {
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 5, paired_rows(5)));
  SwathScreen& screen = shown_screen();
  tap_button(screen, SwathScreen::kCountButton);
  SelectionWindow& editor = screen.selection_window();
  // Ten fixed counts and "Other" as the eleventh line, against two counts and "Other" for the
  // three-output harness above.
  ASSERT_EQ(editor.row_count(), 11);
  EXPECT_EQ(editor.text_at(9, 0), "36");
  // 5 is not offered: "Other" is preselected.
  EXPECT_EQ(editor.selected_row(), 10);
  // The fifth line stands for 8, so what is stored must be the line's count and not its index.
  tap_row(screen, 4);
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].swath_control().section_count(), 8u);
}

TEST_F(SwathControlScreenTest, TheSectionRowsListTicksTheSectionsRowsAndEnterStoresTheTicks) {
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 2, paired_rows(2)));
  SwathScreen& screen = shown_screen();
  tap_button(screen, 9);  // section 2's rows
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), SwathScreen::kSectionRowsList);
  EXPECT_EQ(screen.selected(), 1);
  ASSERT_EQ(editor.row_count(), 16);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(editor.has_check_mark(r), r == 2 || r == 3) << r;
  // Row 3 is unticked, row 1 is ticked although section 1 owns it, and row 10 is ticked from no
  // section. Nothing is stored until Enter.
  editor.set_check_mark(2, 0);
  editor.set_check_mark(0, 1);
  editor.set_check_mark(9, 1);
  tap_enter();
  // Row 3 drops to -1, rows 1 and 10 join section 2, row 4 stays in it, and row 2 keeps section 1
  // because its tick was never touched.
  const std::vector<int32_t> expected = {1, 0, -1, 1, -1, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(committed_sections(), expected);
  EXPECT_FALSE(editor.is_open());
}

// The GTK thread's configuration shows an edit only after the manager has
// applied it; an edit made meanwhile must not undo it.
TEST_F(SwathControlScreenTest, AnEditBeforeTheConfigurationShowsTheLastOneBuildsOnIt) {
  // Only adds ticks to those the list already shows, so the rows the section has on opening stay
  // in it.
  const auto tick_rows = [](SwathScreen& screen, int rows_button, std::vector<int> rows) {
    tap_button(screen, rows_button);
    for (int r : rows) screen.selection_window().set_check_mark(r, 1);
    tap_enter();
  };
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 2, paired_rows(2)));
  SwathScreen& screen = shown_screen();
  tick_rows(screen, 6, {4});  // row 5 joins section 1
  tick_rows(screen, 9, {5});  // row 6 joins section 2
  // Neither edit has been shown back through use_config at this point, so the second change set
  // can contain row 5 only if the screen remembered the first edit.
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 2u);
  const auto& second = sets[1].swath_control().row_swath_section();
  const std::vector<int32_t> both = {0, 0, 1, 1, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(std::vector<int32_t>(second.begin(), second.begin() + 16), both);

  // Once the configuration has shown the edits, the next builds on it again.
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 2,
                           std::vector<int32_t>(both.begin(), both.end())));
  // Goes back to the first configuration after the edits have been shown. If the screen still held
  // on to them, rows 5 and 6 would reappear in the next change set; they are expected as -1.
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 2, paired_rows(2)));
  tick_rows(screen, 9, {6});  // row 7 joins section 2
  const std::vector<int32_t> expected = {0, 0, 1, 1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(committed_sections(), expected);
}

TEST_F(SwathControlScreenTest, CustomElectricClutchesListRowsWithTheirOutputAndSection) {
  // Section 9 of row 2 lies outside the four configured sections and must show as blank, not as
  // "10".
  PlanterConfig config = swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC_CUSTOM, 4,
                                       {3, 9, 0, 1, 2, 3, 0});
  // Outputs are stored from 0 and shown from 1: 53 reads "54" and 2 reads "3". The values -1 and
  // 54 fall outside the 54 outputs and show blank, as does row 5, which has no entry.
  for (int32_t output : {-1, 53, 2, 54}) config.mutable_swath_control()->add_row_physical_output(output);
  use_config(config);
  SwathScreen& screen = shown_screen();
  ASSERT_TRUE(screen.row_mode());
  EXPECT_EQ(text_in(screen.text_box(0)), "Row Number");
  EXPECT_EQ(text_in(screen.text_box(1)), "Clutch Output");
  EXPECT_EQ(text_in(screen.text_box(2)), "Swath Section");
  const char* outputs[] = {"", "54", "3", "", ""};
  const char* sections[] = {"4", "", "1", "2", "3"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(text_in(screen.text_box(3 + k)), std::to_string(k + 1)) << k;
    EXPECT_EQ(text_in(screen.button(SwathScreen::kFirstOutputButton + k).label_box()), outputs[k]) << k;
    EXPECT_EQ(text_in(screen.button(6 + 3 * k).label_box()), sections[k]) << k;
    // In row mode a line has no arrows and no row count, since there is nothing to add to or take
    // from a single row.
    EXPECT_EQ(screen.button(4 + 3 * k).style(), kHiddenButtonStyle) << k;
    EXPECT_TRUE(screen.text_box(8 + k).hidden()) << k;
  }
  // Sixteen rows page by five.
  EXPECT_TRUE(screen.down_shows_arrow());
  tap_button(screen, SwathScreen::kFirstOutputButton);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), SwathScreen::kRowOutputList);
  ASSERT_EQ(editor.row_count(), 54);
  EXPECT_EQ(editor.text_at(53, 0), "54");
  EditResult result;
  // The choice is applied directly instead of by a tap, with the last line's index and text. Index
  // 53 is what must be stored for output 54.
  EXPECT_EQ(screen.apply_choice(nullptr, SwathScreen::kRowOutputList, 53, "54", -1, &result), 0) << result.message;
  std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].swath_control().row_physical_output(0), 53);
  screen.select_item(0, -1, 0);
  tap_button(screen, 6 + 3);  // row 2's section
  ASSERT_EQ(editor.active_item(), SwathScreen::kRowSectionList);
  EXPECT_EQ(editor.row_count(), 4);
  // Row 2's stored section 9 matches none of the four lines, so nothing is preselected.
  EXPECT_EQ(editor.selected_row(), -1);
  tap_row(screen, 2);
  sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].swath_control().row_swath_section(1), 2);
}

TEST_F(SwathControlScreenTest, BackClosesTheEditorThenLeaves) {
  use_config(swath_planter(Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_AIR, 2, paired_rows(2)));
  SwathScreen& screen = shown_screen();
  tap_button(screen, 6);
  ASSERT_TRUE(screen.selection_window().is_open());
  // The same point is tapped twice: the first tap only closes the open editor, and the second,
  // with no editor left, leaves for the calling window.
  tap(590, 430);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kSwathSectionsTestWindow);
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kSwathSectionsCallerWindow);
}

}  // namespace
}  // namespace Gui::test
