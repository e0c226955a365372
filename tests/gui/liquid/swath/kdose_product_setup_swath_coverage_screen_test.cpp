// The kDose product swath coverage screen (window 193) on the real main
// window: the choices read from the product, the previews by offset and
// pattern, the custom offset typed in rows, stored in percent and refused
// past the limits, the cells' stores and the section strip.
#include "gui/liquid/swath/kdose_product_setup_swath_coverage_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

// Checks how the coverage screen maps a product's stored offset and pattern to its cells, and how
// a tap or a typed value is stored again. Offsets are stored in percent of a row and typed in
// rows, so 1.5 rows is 150. The tests post a planter, open window 193 and compare the screen's
// choices, the committed change or drawn pixels. A cell stores as soon as it is tapped, while the
// custom offset needs its entry opened and Enter.
constexpr int kCoverageWindow = 193;
using Coverage = KDoseProductSetupSwathCoverageScreen;

class KDoseSwathCoverageScreenTest : public KDoseSetupFixture {
 protected:
  // The offset is in percent and the pattern is the enum's number, cast so that the case tables
  // can hold plain integers.
  void post_coverage(int offset, int pattern,
                     KDoseTestProduct::SwathControlStyle style = KDoseTestProduct::SWATH_CONTROL_STYLE_DUAL_ENDS) {
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_coverage_offset(offset);
    product->set_coverage_pattern(static_cast<KDoseTestProduct::CoveragePattern>(pattern));
    product->set_swath_control_style(style);
    post_planter(config);
  }
  static Coverage& coverage(int product = 0) { return shown<Coverage>(kCoverageWindow, -1, -1, product); }
  // The custom cell must open the entry before text can be set. A failed ASSERT here leaves only
  // this helper, and the calling test goes on.
  static void type_rows(Coverage& screen, const char* text) {
    const Rect& r = screen.button(Coverage::kCustomOffsetButton).rect();
    tap(r.x + 20, r.y + 20);
    ASSERT_EQ(screen.selection_window().active_item(), Coverage::kCustomEntry);
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

TEST_F(KDoseSwathCoverageScreenTest, ThePreviewFollowsTheOffsetAndPattern) {
  struct Case {
    int offset;
    int pattern;
    int offset_choice;
    int pattern_choice;
    const char* preview;
  };
  // Offsets -100, 0 and 100 select cells 0, 1 and 2; another value such as 250 selects the custom
  // cell 3. The pattern number is its cell index, and the picture depends on both.
  const Case cases[] = {
      {0, 1, 1, 1, "./images/SwathCoverageView1.png"},
      {100, 2, 2, 2, "./images/SwathCoverageView12.png"},
      {-100, 0, 0, 0, "./images/SwathCoverageOneRowOverlapUnderApply.png"},
      {250, 1, 3, 1, "./images/SwathCoverageView11.png"},
  };
  for (const Case& c : cases) {
    post_coverage(c.offset, c.pattern);
    Coverage& screen = coverage();
    EXPECT_EQ(screen.offset_choice(), c.offset_choice) << c.offset;
    EXPECT_EQ(screen.pattern_choice(), c.pattern_choice) << c.pattern;
    EXPECT_EQ(std::string(screen.preview_path()), c.preview) << c.offset << " " << c.pattern;
  }
}

TEST_F(KDoseSwathCoverageScreenTest, TheCustomOffsetIsTypedInRowsAndStoredInPercent) {
  post_coverage(250, 1);
  Coverage& screen = coverage();
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 Swath Control Setup (kDose HD)");
  // The entry opens with the stored 250 percent shown as 2.50 rows. Item 0 closes it again, so
  // that type_rows can start from the cell.
  screen.select_item(Coverage::kCustomEntry, -1, 0);
  EXPECT_EQ(screen.selection_window().edit_text(), "2.50");
  screen.select_item(0, -1, 0);
  struct Case {
    const char* typed;
    int stored;
  };
  // -0.333 rows is -33.3 percent and is stored as the whole number -33, which also shows that
  // negative offsets are accepted.
  for (const Case& c : {Case{"1.5", 150}, Case{"-0.333", -33}}) {
    type_rows(screen, c.typed);
    EXPECT_TRUE(popup_texts().empty()) << c.typed;
    const std::vector<KDoseConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u) << c.typed;
    EXPECT_EQ(changes[0].fertility().product(0).coverage_offset(), c.stored);
    EXPECT_EQ(screen.selection_window().active_item(), 0);
  }
  // 12 rows would be 1200 percent, past the limit; the second value times 100 does not fit a
  // 32-bit integer; the third is no number.
  for (const char* refused : {"12", "99999999999", "rows"}) {
    // A refusal leaves the entry open, so it is closed before type_rows taps the cell again. In
    // the first round it is already closed and back() is not called.
    if (screen.selection_window().active_item() == Coverage::kCustomEntry) screen.back();
    type_rows(screen, refused);
    EXPECT_EQ(popup_texts().size(), 1u) << refused;
    EXPECT_TRUE(committed().empty()) << refused;
    EXPECT_EQ(screen.selection_window().active_item(), Coverage::kCustomEntry);
  }
}

TEST_F(KDoseSwathCoverageScreenTest, TheCellsStoreTheirOffsetOrPatternAndFrameTheChoice) {
  post_coverage(0, 1);
  Coverage& screen = coverage();
  const Rect& overlap = screen.button(0).rect();
  tap(overlap.x + 20, overlap.y + 20);
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).coverage_offset(), -100);
  EXPECT_EQ(screen.offset_choice(), 0);
  // The third pattern cell stands for pattern 2, over apply.
  const Rect& over = screen.button(Coverage::kFirstPatternButton + 2).rect();
  tap(over.x + 20, over.y + 20);
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).coverage_pattern(), KDoseTestProduct::COVERAGE_PATTERN_OVER_APPLY);
  screen.draw(surface_.cr());
  // The green frame is sampled on the left edge of the tapped cell, 40 pixels down. The cell
  // beside it held the posted pattern 1, so its edge shows that the frame has moved.
  EXPECT_EQ(surface_.at(over.x, over.y + 40), kGreenPixel);
  EXPECT_NE(surface_.at(screen.button(Coverage::kFirstPatternButton + 1).rect().x,
                        screen.button(Coverage::kFirstPatternButton + 1).rect().y + 40),
            kGreenPixel);
}

TEST_F(KDoseSwathCoverageScreenTest, TheStripHasFourSectionsUnderTheCustomStyleElseEight) {
  post_coverage(0, 1, KDoseTestProduct::SWATH_CONTROL_STYLE_CUSTOM);
  EXPECT_EQ(coverage().strip_sections(), 4);
  post_coverage(0, 1);
  Coverage& screen = coverage();
  EXPECT_EQ(screen.strip_sections(), 8);
  screen.draw(surface_.cr());
  EXPECT_EQ(surface_.at(143 + 15, 415 + 3), pixel_of(RgbColor{224 / 255.0, 224 / 255.0, 224 / 255.0}));
  // The planter is built with one product, so index 1 has nothing stored. The screen then falls
  // back to offset cell 1, pattern cell 1 and eight sections.
  Coverage& missing = coverage(1);
  EXPECT_EQ(missing.offset_choice(), 1);
  EXPECT_EQ(missing.pattern_choice(), 1);
  EXPECT_EQ(missing.strip_sections(), 8);
}

}  // namespace
}  // namespace Gui::test
