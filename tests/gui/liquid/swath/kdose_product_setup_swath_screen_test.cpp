// The kDose product swath setup screen (window 192) on the real main window:
// the dual-ends, custom and tied section tables, the "<" and ">" rules, the
// section count editors, the hidden "Custom" style behind the fifth Down,
// and the summary values.
#include "gui/liquid/swath/kdose_product_setup_swath_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

// Exercises the swath setup screen's section table under different control styles, together with
// the editors reached from it. A test posts a planter whose row_section entries assign rows to
// sections, opens window 192, presses buttons and inspects the committed change. Rows and sections
// count from 0 in the configuration and from 1 on the screen, and -1 marks a free row. The
// committed changes are not posted back, so a later press in the same test still starts from the
// posted rows.
constexpr int kSwathWindow = 192;
using Swath = KDoseProductSetupSwathScreen;

class KDoseProductSwathScreenTest : public KDoseSetupFixture {
 protected:
  // A kDose HD product of the style and module count; rows given as sections.
  void post_swath(KDoseTestProduct::SwathControlStyle style, unsigned modules, std::vector<int> rows = {}) {
    // The planter has eight rows, and the fixed offset of 50 percent matches none of the preset
    // offsets, so the summary reads "Custom | Split".
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    config.mutable_planter()->set_num_rows(8);
    KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_blend_name("Nitrogen");
    product->set_swath_control_style(style);
    product->set_section_count(modules);
    for (int s : rows) product->add_row_section(s);
    product->set_coverage_offset(50);
    product->set_coverage_pattern(KDoseTestProduct::COVERAGE_PATTERN_SPLIT_50_50);
    post_planter(config);
  }
  static Swath& swath(int param1 = 0) { return shown<Swath>(kSwathWindow, param1, 0); }
  // Hidden rows are skipped, so the length of the result is the number of sections on the current
  // page; an empty string is a visible section without rows.
  static std::vector<std::string> table(Swath& screen) {
    std::vector<std::string> rows;
    for (int r = 0; r < Swath::kTableRows; ++r) {
      if (screen.rows_button(r).style() == kHiddenButtonStyle) continue;
      rows.push_back(text_in(screen.rows_button(r).label_box()));
    }
    return rows;
  }
  static void press(Swath& screen, SettingButton& b) {
    (void)screen;
    // The tap lands 10 pixels inside the corner, so it passes through the window's own touch
    // handling.
    tap(b.rect().x + 10, b.rect().y + 10);
  }
};

TEST_F(KDoseProductSwathScreenTest, DualEndsWithEightModulesShowSixSections) {
  // Dual ends joins the two outer rows on each side: rows 1-2 and 7-8 make one section each and
  // rows 3 to 6 stand alone, which gives six sections from eight modules.
  post_swath(KDoseTestProduct::SWATH_CONTROL_STYLE_DUAL_ENDS, 8);
  Swath& screen = swath();
  EXPECT_EQ(text_in(screen.title_box()), "Nitrogen Swath Setup (kDose HD)");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "Dual Ends");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "6");
  EXPECT_EQ(text_in(screen.button(Swath::kOffsetsButton).value_box()), "0 in, 0 in");
  EXPECT_EQ(text_in(screen.button(Swath::kCoverageButton).value_box()), "Custom | Split");
  EXPECT_EQ(text_in(screen.text_box(0)), "kDose HD\nSection Number");
  EXPECT_EQ(table(screen), (std::vector<std::string>{"1-2", "3", "4", "5", "6"}));
  // Text box 3 numbers the first table row and box 4 the second, hence 2 here and 6 in box 3 after
  // paging.
  EXPECT_EQ(text_in(screen.text_box(4)), "2");
  EXPECT_EQ(screen.less_button(0).style(), kHiddenButtonStyle);
  tap_down();
  // A page holds five sections, so the sixth is alone on the second page. Another Down has nothing
  // further to show and leaves first_section at 5.
  EXPECT_EQ(screen.first_section(), 5);
  EXPECT_EQ(table(screen), (std::vector<std::string>{"7-8"}));
  EXPECT_EQ(text_in(screen.text_box(3)), "6");
  tap_down();
  EXPECT_EQ(screen.first_section(), 5);
  tap_up();
  EXPECT_EQ(screen.first_section(), 0);
}

TEST_F(KDoseProductSwathScreenTest, TheArrowsOfACustomSectionFollowTheRowRules) {
  // Rows 1 and 3 in section 0, rows 2 in section 1; the rest free.
  post_swath(KDoseTestProduct::SWATH_CONTROL_STYLE_CUSTOM, 3, {0, 1, 0, -1, -1, -1, -1, -1});
  Swath& screen = swath();
  EXPECT_EQ(table(screen), (std::vector<std::string>{"1, 3", "2", ""}));
  // The first section holds rows 1 and 3, and ">" gives it row 5 (index 4), keeping the spacing of
  // two although row 4 is free.
  press(screen, screen.more_button(0));
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).row_section(4), 0);
  // The third section is empty and has no row to continue from; it receives row 4 (index 3), the
  // first free one.
  press(screen, screen.more_button(2));
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).row_section(3), 2);
  // The section still counts as empty, because the change that gave it row 4 was never posted back
  // to the screen.
  press(screen, screen.less_button(2));
  EXPECT_EQ(popup_texts(), (std::vector<std::string>{"There are no rows assigned to this section."}));
  EXPECT_TRUE(committed().empty());
  // "<" frees the highest posted row of the section, row 3 (index 2), and keeps row 1. Row 5 plays
  // no part, as its change was not posted back either.
  press(screen, screen.less_button(0));
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).row_section(2), -1);
  EXPECT_EQ(changes[0].fertility().product(0).row_section(0), 0);
}

TEST_F(KDoseProductSwathScreenTest, TheRowsListMovesTheTickedRowsIntoTheSection) {
  post_swath(KDoseTestProduct::SWATH_CONTROL_STYLE_CUSTOM, 2, {0, 0, 1, 1, -1, -1, -1, -1});
  Swath& screen = swath();
  press(screen, screen.rows_button(1));
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Swath::kRowsChecks);
  // Check marks are indexed by row. Row 1 belongs to the other section and is not ticked, while
  // row 3 is in the edited section and is.
  EXPECT_FALSE(editor.has_check_mark(0));
  EXPECT_TRUE(editor.has_check_mark(2));
  editor.set_check_mark(2, 0);
  editor.set_check_mark(7, 1);
  tap_enter();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& p = changes[0].fertility().product(0);
  // The unticked row becomes free, the newly ticked row 8 joins, and row 4, left ticked, stays.
  // Row 1 keeps its own section, so unticked rows of other sections are not freed.
  EXPECT_EQ(p.row_section(2), -1);
  EXPECT_EQ(p.row_section(3), 1);
  EXPECT_EQ(p.row_section(7), 1);
  EXPECT_EQ(p.row_section(0), 0);
}

TEST_F(KDoseProductSwathScreenTest, TheSectionCountIsChosenOnlyUnderTheCustomStyle) {
  post_swath(KDoseTestProduct::SWATH_CONTROL_STYLE_SINGLE_ROW, 8);
  Swath& single = swath();
  // Under this style the press opens no editor: the popup explains why, and the active item stays
  // 0.
  press(single, single.button(Swath::kCountButton));
  EXPECT_EQ(
      popup_texts(),
      (std::vector<std::string>{"The section count cannot be changed unless custom swath control style is selected."}));
  EXPECT_EQ(single.selection_window().active_item(), 0);
  // A custom product with no sections has an empty table, so its heading is hidden and the
  // coverage button shows no summary.
  post_swath(KDoseTestProduct::SWATH_CONTROL_STYLE_CUSTOM, 0);
  Swath& screen = swath();
  EXPECT_TRUE(table(screen).empty());
  EXPECT_TRUE(screen.text_box(0).hidden());
  EXPECT_FALSE(screen.button(Swath::kCoverageButton).value_box().is_valid());
  press(screen, screen.button(Swath::kCountButton));
  ASSERT_EQ(screen.selection_window().active_item(), Swath::kCountList);
  EXPECT_EQ(screen.selection_window().text_at(11, 0), "Other");
  screen.select_item(Swath::kCountEntry, -1, 0);
  // A negative or huge count is refused rather than wrapped.
  for (const char* refused : {"60", "-3", "99999999999"}) {
    screen.selection_window().set_edit_text(-1, refused);
    tap_enter();
    EXPECT_EQ(popup_texts().size(), 1u) << refused;
    EXPECT_TRUE(committed().empty()) << refused;
    EXPECT_EQ(screen.selection_window().active_item(), Swath::kCountEntry);
  }
  // Back from the typed count returns to the list it belongs to instead of leaving the screen.
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), Swath::kCountList);
}

TEST_F(KDoseProductSwathScreenTest, TheFifthDownAppendsCustomToTheStyleListOnce) {
  post_swath(KDoseTestProduct::SWATH_CONTROL_STYLE_SINGLE_ROW, 8);
  // A product parameter of -1 opens the first product.
  Swath& screen = swath(-1);
  EXPECT_EQ(screen.product_index(), 0);
  press(screen, screen.button(0));
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Swath::kStyleList);
  EXPECT_EQ(editor.row_count(), 4);
  // Four presses must leave the four styles as they are, and only the fifth adds "Custom". The
  // three presses after it guard against a second copy.
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(editor.row_count(), 4);
  tap_down();
  ASSERT_EQ(editor.row_count(), 5);
  EXPECT_EQ(editor.text_at(4, 0), "Custom");
  for (int i = 0; i < 3; ++i) tap_down();
  EXPECT_EQ(editor.row_count(), 5);
}

TEST_F(KDoseProductSwathScreenTest, ATiedProductShowsThePlanterSectionsReadOnly) {
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  config.mutable_planter()->set_num_rows(12);
  auto* planter_swath = config.mutable_swath_control();
  planter_swath->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  planter_swath->set_clutch_type(veltrin::config::PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC_CUSTOM);
  planter_swath->set_section_count(12);
  // Each of the twelve rows gets its own section, so section r shows row r + 1.
  for (int r = 0; r < 12; ++r) planter_swath->add_row_swath_section(r);
  config.mutable_fertility()->mutable_product(0)->set_swath_control_style(
      KDoseTestProduct::SWATH_CONTROL_STYLE_TIED_TO_SEEDING);
  post_planter(config);
  Swath& screen = swath();
  EXPECT_EQ(table(screen), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // The rows come from the planter's swath control and not from the product, so the arrows are
  // hidden while the row buttons stay visible.
  EXPECT_EQ(screen.more_button(0).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.rows_button(0).style(), 12);
  tap_down();
  tap_down();
  // Pages start at sections 0, 5 and 10, and the last holds only two; a third Down stays at 10.
  EXPECT_EQ(table(screen), (std::vector<std::string>{"11", "12"}));
  tap_down();
  EXPECT_EQ(screen.first_section(), 10);
}

}  // namespace
}  // namespace Gui::test
