// The swath coverage pattern screen (window 39) on the real main window:
// the offset choice and view from the stored offset and pattern (a crop's
// as it holds on the planter's sections), the custom offset entry in rows,
// and the writes to the crop and the main swath control.
#include "gui/gps_swath/swath/config_swath_coverage_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using CoverageScreen = ConfigSwathCoverageScreen;

// The caller's window is opened first and the coverage screen from it, as the fixture's
// shown_screen does through shown_from.
constexpr int kCoverageWindow = 39;
constexpr int kCoverageCallerWindow = 36;

// 16 rows, two to a section unless each has its own; the crop's swath
// control a copy of the main one.
PlanterConfig coverage_planter(uint32_t offset, Swath::CoveragePattern pattern, bool crop_active = true,
                               int rows_per_section = 2) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  Swath* swath = config.mutable_swath_control();
  swath->set_control_style(Swath::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(Swath::CLUTCH_TYPE_AIR);
  // Two rows to a section give 16 / 2 = 8 sections, one row to a section gives 16. The count must
  // agree with the section numbers added per row below.
  swath->set_section_count(static_cast<uint32_t>(16 / rows_per_section));
  // Integer division groups neighbouring rows: with two to a section, rows 0 and 1 get section 0
  // and row 15 gets 7.
  for (int r = 0; r < 16; ++r) swath->add_row_swath_section(r / rows_per_section);
  // The offset is held in hundredths of a row, so 75 stands for the 0.75 rows shown in the entry.
  swath->set_coverage_offset(offset);
  swath->set_coverage_pattern(pattern);
  // The crop takes its copy after the main swath control is complete, so both start with the same
  // offset and pattern. A test that needs them to differ must change the crop's copy afterwards.
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  crop->set_active(crop_active);
  *crop->mutable_planter_config()->mutable_swath_control() = *swath;
  // The index points at the crop even when it was made inactive above; the two are separate
  // settings.
  config.set_crop_active_index(0);
  return config;
}

class SwathCoverageScreenTest : public CropScreenTest {
 protected:
  // With -1 the screen works on the main setting, with kCropMode on the crop's own.
  static CoverageScreen& shown_screen(int param2 = -1) {
    return shown_from<CoverageScreen>(kCoverageCallerWindow, kCoverageWindow, -1, param2);
  }
  static void tap_button(CoverageScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
  // Replaces the text of the open editor and taps enter, so the entry must have been opened
  // before. A refused text leaves the editor open for another call.
  static void type(CoverageScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // The main and crop offsets of the change sets committed, in order.
  std::vector<std::pair<bool, uint32_t>> committed_offsets() {
    // The flag is true for the crop's offset and false for the main one. The function takes the
    // sets out through committed(), so a test cannot look at the same sets again afterwards.
    std::vector<std::pair<bool, uint32_t>> offsets;
    for (const PlanterConfig& set : committed()) {
      // The size is tested before crop(0) is touched, since a set may hold no crop. The has_ test
      // leaves out sets that write something else, such as a pattern, which would otherwise read
      // as an offset of 0.
      if (set.crop_size() > 0 && set.crop(0).planter_config().swath_control().has_coverage_offset()) {
        offsets.emplace_back(true, set.crop(0).planter_config().swath_control().coverage_offset());
      }
      // This test stands apart from the crop's, so a set that holds both offsets gives two pairs,
      // the crop's first.
      if (set.swath_control().has_coverage_offset()) offsets.emplace_back(false, set.swath_control().coverage_offset());
    }
    return offsets;
  }
};

TEST_F(SwathCoverageScreenTest, TheViewFollowsTheOffsetChoiceAndPattern) {
  struct Case {
    uint32_t offset;
    Swath::CoveragePattern pattern;
    int choice;
    int view;
  };
  // Offsets of 0, 50 and 100 have buttons of their own, choices 0 to 2; another value such as 75
  // falls to choice 3, the custom one. The last two cases share offset and choice, so their views
  // 11 and 12 differ by pattern alone.
  const Case cases[] = {
      {0, Swath::COVERAGE_PATTERN_SINGLE_ROWS, 0, 1},   {50, Swath::COVERAGE_PATTERN_UNDER_PLANT, 1, 6},
      {100, Swath::COVERAGE_PATTERN_OVER_PLANT, 2, 12}, {75, Swath::COVERAGE_PATTERN_SPLIT_50_50, 3, 11},
      {75, Swath::COVERAGE_PATTERN_OVER_PLANT, 3, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    use_config(coverage_planter(c.offset, c.pattern));
    CoverageScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Swath Control Setup");
    EXPECT_EQ(screen.offset_choice(), c.choice);
    EXPECT_EQ(screen.view(), c.view);
  }
  // Asked of the function without a screen: 9 is a view that no case of the table reaches.
  EXPECT_EQ(swath_coverage_view(3, 0), 9);
}

TEST_F(SwathCoverageScreenTest, TheOptionFacesAndTheViewArePictures) {
  TempDir dir;
  // The picture files are reached through a link named "images" in a temporary folder that becomes
  // the working directory. The link has to exist before the screen is opened and drawn.
  ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir.file("images").c_str()), 0);
  // Declared after the folder, so it is destroyed first and the old working directory is back
  // before the folder goes.
  ScopedWorkingDir cwd(dir.path());
  use_config(coverage_planter(50, Swath::COVERAGE_PATTERN_UNDER_PLANT));
  CoverageScreen& screen = shown_screen();
  auto image = std::make_unique<ImageSurface>(CAIRO_FORMAT_RGB24);
  screen.draw(image->cr());
  const Pixel soil{140, 102, 64};
  const Pixel covered{115, 191, 89};
  // Each face drawn at the button's corner + (4, 4): the offsets' soil at
  // its top-left, the patterns' covered band along the top.
  for (int b = 0; b < 7; ++b) {
    SCOPED_TRACE(b);
    const Rect& rect = screen.button(b).rect();
    // Six pixels in from the button's corner is two pixels inside the face, clear of its edge.
    const Pixel corner = image->at(rect.x + 6, rect.y + 6);
    EXPECT_TRUE(near(corner, b < 4 ? soil : covered)) << corner;
  }
  // The view: the covered headland above, a seed row below it in the first box's column.
  EXPECT_TRUE(near(image->at(111 + 5, 91 + 5), covered)) << image->at(111 + 5, 91 + 5);
  EXPECT_TRUE(near(image->at(111 + 47, 91 + 250), (Pixel{13, 89, 13}))) << image->at(111 + 47, 91 + 250);
}

TEST_F(SwathCoverageScreenTest, TheCustomEntryTakesRowsAndRefusesNegativeOffsets) {
  use_config(coverage_planter(75, Swath::COVERAGE_PATTERN_SPLIT_50_50));
  CoverageScreen& screen = shown_screen();
  tap_button(screen, CoverageScreen::kCustomButton);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), CoverageScreen::kCustomEntry);
  // The stored 75 hundredths appear as rows with two decimals.
  EXPECT_EQ(editor.edit_text(), "0.75");
  // A refusal has three parts, checked in turn: one popup that names the setting, nothing
  // committed, and the entry still active, so that the next text can be typed without reopening
  // it.
  type(screen, "-0.5");
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(popups[0].message.find("swath coverage offset"), std::string::npos) << popups[0].message;
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(editor.active_item(), CoverageScreen::kCustomEntry);
  type(screen, "0.333");
  // 0.333 rows are 33.3 hundredths and are stored as the whole number 33, in the crop first and
  // then in the main setting.
  EXPECT_EQ(committed_offsets(), (std::vector<std::pair<bool, uint32_t>>{{true, 33}, {false, 33}}));
  EXPECT_FALSE(editor.is_open());
  // The accepted text closed the editor, so it has to be opened again. Typing 1 stores 100, the
  // same value the third offset button writes.
  tap_button(screen, CoverageScreen::kCustomButton);
  type(screen, "1");
  EXPECT_EQ(committed_offsets(), (std::vector<std::pair<bool, uint32_t>>{{true, 100}, {false, 100}}));
}

TEST_F(SwathCoverageScreenTest, ABoundTypedAsShownIsTakenAndExponentsOrHexAreRefusedWithTheRowBounds) {
  // Both bounds themselves are taken, 10.00 as 1000 and 0.00 as 0, while 10.01 is one hundredth
  // too far. 1e0 and 0x1 would each read as 1 to a C number parser, so their refusal shows that
  // the text's form is judged and not just its value.
  const struct {
    const char* typed;
    uint32_t stored;      // when taken
    const char* refusal;  // else
  } cases[] = {
      {"10.00", 1000, nullptr},
      {"0.00", 0, nullptr},
      {"10.01", 0, "The swath coverage offset must be between 0.00 and 10.00."},
      {"1e0", 0, "The swath coverage offset must be a number."},
      {"0x1", 0, "The swath coverage offset must be a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(coverage_planter(75, Swath::COVERAGE_PATTERN_SPLIT_50_50));
    CoverageScreen& screen = shown_screen();
    tap_button(screen, CoverageScreen::kCustomButton);
    ASSERT_EQ(screen.selection_window().active_item(), CoverageScreen::kCustomEntry);
    // Popups posted while the screen was opened are dropped here, so that the count below belongs
    // to the typed text alone.
    take_posted_popups();
    type(screen, c.typed);
    // No refusal text means the value is taken; the other branch then expects no set, exactly this
    // message and the entry still open.
    if (c.refusal == nullptr) {
      EXPECT_EQ(committed_offsets(), (std::vector<std::pair<bool, uint32_t>>{{true, c.stored}, {false, c.stored}}));
    } else {
      EXPECT_TRUE(committed().empty());
      const std::vector<Popup> popups = take_posted_popups();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.refusal);
      EXPECT_EQ(screen.selection_window().active_item(), CoverageScreen::kCustomEntry);
    }
  }
}

TEST_F(SwathCoverageScreenTest, OffsetButtonsWriteTheCropAndTheMainSettingUnlessTheCropIsInactive) {
  use_config(coverage_planter(0, Swath::COVERAGE_PATTERN_SPLIT_50_50));
  CoverageScreen& screen = shown_screen();
  tap_button(screen, 1);
  EXPECT_EQ(committed_offsets(), (std::vector<std::pair<bool, uint32_t>>{{true, 50}, {false, 50}}));
  // The same planter with its crop inactive: the tap must now reach the crop alone, as the main
  // setting does not follow a crop that is not in use.
  use_config(coverage_planter(0, Swath::COVERAGE_PATTERN_SPLIT_50_50, false));
  CoverageScreen& crop_screen = shown_screen(CoverageScreen::kCropMode);
  EXPECT_TRUE(crop_screen.crop_mode());
  tap_button(crop_screen, 2);
  // A single pair flagged true: had the main setting been written too, a second pair flagged false
  // would follow.
  EXPECT_EQ(committed_offsets(), (std::vector<std::pair<bool, uint32_t>>{{true, 100}}));
}

TEST_F(SwathCoverageScreenTest, SingleRowsGreyThePatternButtonsExceptInCropMode) {
  use_config(coverage_planter(0, Swath::COVERAGE_PATTERN_SINGLE_ROWS));
  CoverageScreen& screen = shown_screen();
  ImageSurface greyed;
  screen.draw(greyed.cr());
  // The main setting holds single rows, so the pattern buttons are shown grey and this tap must
  // write nothing.
  tap_button(screen, CoverageScreen::kFirstPatternButton);
  EXPECT_TRUE(committed().empty());
  CoverageScreen& crop_screen = shown_screen(CoverageScreen::kCropMode);
  // The crop's copy holds single rows as well, but with two rows to a section that does not hold
  // for a crop, so 50%-50% is shown and the pattern buttons stay live.
  EXPECT_EQ(crop_screen.pattern(), Swath::COVERAGE_PATTERN_SPLIT_50_50);
  ImageSurface outlined;
  crop_screen.draw(outlined.cr());
  const Rect& under = crop_screen.button(CoverageScreen::kFirstPatternButton).rect();
  // The same pixel of the same button from the two drawings; it must differ, or the greyed button
  // could not be told from a live one.
  EXPECT_NE(greyed.at(under.x + 10, under.y + 10), outlined.at(under.x + 10, under.y + 10));
  tap_button(crop_screen, CoverageScreen::kFirstPatternButton + 2);
  const std::vector<PlanterConfig> sets = committed();
  // The crop is active, so the choice is written twice, to the crop and to the main setting. The
  // crop's set comes first, and the third pattern button is over-plant.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].crop(0).planter_config().swath_control().coverage_pattern(), Swath::COVERAGE_PATTERN_OVER_PLANT);
}

// A crop's pattern is shown as the planter's sections hold it: where each
// row has a section of its own only single rows, the pattern buttons grey
// and a tap on them writes nothing.
TEST_F(SwathCoverageScreenTest, TheChoiceShownIsTheOneTheSettingHoldsOnThePlantersSections) {
  // The param2 field decides which of the two patterns is on show: -1 the main one, crop_mode the
  // crop's.
  struct Case {
    const char* name;
    int rows_per_section;
    Swath::CoveragePattern main;
    Swath::CoveragePattern crop;
    int param2;
    Swath::CoveragePattern shown;
  };
  const int crop_mode = CoverageScreen::kCropMode;
  // Sections override the stored pattern both ways: with a section for each row a crop's 50%-50%
  // is shown as single rows, and with two rows to a section a crop's single rows are shown as
  // 50%-50%. Over-plant on shared sections fits and is shown as stored.
  const Case cases[] = {
      {"a section a row", 1, Swath::COVERAGE_PATTERN_SINGLE_ROWS, Swath::COVERAGE_PATTERN_SINGLE_ROWS, -1,
       Swath::COVERAGE_PATTERN_SINGLE_ROWS},
      {"a section a row, crop single rows", 1, Swath::COVERAGE_PATTERN_SINGLE_ROWS, Swath::COVERAGE_PATTERN_SINGLE_ROWS,
       crop_mode, Swath::COVERAGE_PATTERN_SINGLE_ROWS},
      {"a section a row, crop 50%-50%", 1, Swath::COVERAGE_PATTERN_SINGLE_ROWS, Swath::COVERAGE_PATTERN_SPLIT_50_50,
       crop_mode, Swath::COVERAGE_PATTERN_SINGLE_ROWS},
      {"two rows a section, crop single rows", 2, Swath::COVERAGE_PATTERN_SPLIT_50_50,
       Swath::COVERAGE_PATTERN_SINGLE_ROWS, crop_mode, Swath::COVERAGE_PATTERN_SPLIT_50_50},
      {"two rows a section, crop over-plant", 2, Swath::COVERAGE_PATTERN_SPLIT_50_50,
       Swath::COVERAGE_PATTERN_OVER_PLANT, crop_mode, Swath::COVERAGE_PATTERN_OVER_PLANT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = coverage_planter(0, c.main, true, c.rows_per_section);
    // Changes the crop's copy alone, after the helper has filled both with the main pattern.
    config.mutable_crop(0)->mutable_planter_config()->mutable_swath_control()->set_coverage_pattern(c.crop);
    use_config(config);
    CoverageScreen& screen = shown_screen(c.param2);
    EXPECT_EQ(screen.pattern(), c.shown);
    tap_button(screen, CoverageScreen::kFirstPatternButton);
    // Two truth values are compared, so the line checks both directions: nothing is committed
    // where single rows are shown, and something is committed for the other patterns.
    EXPECT_EQ(committed().empty(), c.shown == Swath::COVERAGE_PATTERN_SINGLE_ROWS);
  }
}

}  // namespace
}  // namespace Gui::test
