// The planter off-center distance screen (window 24) on the real main
// window: the entry opened from the stored offset and its side, the value
// written in feet to the planter and the active crop's planter, and the
// custom table question.
#include "gui/gps_swath/gps/config_gps_offset_edit_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/posted_popups.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using OffsetScreen = ConfigGPSOffsetEditScreen;

// Opens the off-center entry from a planter built by offset_planter, types a value and reads the
// configurations that were committed. The screen edits a magnitude in inches or centimetres and
// keeps the side apart from it, while the stored value is in feet with a sign. An accepted entry
// commits the crop's copy first and then the planter, so tests look at the sets in that order.
// Popups stand between Enter and the commit when a value is refused or a custom table would be
// lost.
constexpr int kOffsetEditTestWindow = 24;
constexpr int kOffsetEditCallerWindow = 34;

// A dual-front planter whose exit 1 sits y1 feet off center, with one crop whose
// planter copy sits crop_y1 off; the crop is active when asked.
PlanterConfig offset_planter(float y1, float crop_y1, bool crop_active) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  // Only a dual frame keeps its exits off center.
  config.mutable_planter()->set_frame_type(veltrin::config::PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT);
  config.mutable_planter()->mutable_exit1_offset()->set_x(-2.0f);
  config.mutable_planter()->mutable_exit1_offset()->set_y(y1);
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  crop->set_active(crop_active);
  crop->mutable_planter_config()->mutable_planter()->mutable_exit1_offset()->set_y(crop_y1);
  // The index names this crop even when it isn't active, so only the active flag separates the two
  // cases.
  config.set_crop_active_index(0);
  return config;
}

class GpsOffsetEditScreenTest : public CropScreenTest {
 protected:
  void TearDown() override {
    // This setting is global to the program; left at metric, it would change the units of the
    // tests that follow.
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The display units, as the model and the limits read them.
  static void post_metric_units(bool metric) {
    // Both places have to agree, or the entry could be shown in one unit and judged in the other.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    post_units(metric);
  }

  static OffsetScreen& shown_screen(int item) {
    // The item chooses which offset is opened: the planter's exit 1 or the crop's copy of it.
    return shown_from<OffsetScreen>(kOffsetEditCallerWindow, kOffsetEditTestWindow, -1, item);
  }
  static void type(OffsetScreen& screen, const char* text) {
    // Replaces the whole entry in one go instead of tapping keys, then confirms it with Enter.
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  static void tap_flip(OffsetScreen& screen) {
    const Rect& rect = screen.flip_button().rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
};

TEST_F(GpsOffsetEditScreenTest, TheEntryStartsFromTheStoredMagnitudeAndKeepsItsSide) {
  use_config(offset_planter(-1.5f, -1.5f, true));
  OffsetScreen& screen = shown_screen(OffsetScreen::kExit1Item);
  EXPECT_EQ(std::string(screen.title_box().text()), "GPS Setup - Planter");
  ASSERT_EQ(screen.selection_window().active_item(), OffsetScreen::kExit1Item);
  // -1.5 ft is shown as 18.0 in without its sign; negative() holds the side.
  EXPECT_EQ(screen.selection_window().edit_text(), "18.0");
  EXPECT_TRUE(screen.negative());
  EXPECT_EQ(text_in(screen.text_box(OffsetScreen::kLabelBox)), "Offset\nDistance 1 (in)");
  type(screen, "24");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 2u);
  // The typed 24 carries no sign, so the kept side makes it -2 ft.
  EXPECT_FLOAT_EQ(sets[0].crop(0).planter_config().planter().exit1_offset().y(), -2.0f);
  EXPECT_FLOAT_EQ(sets[1].planter().exit1_offset().y(), -2.0f);
  // The fore and aft distance still has its original value; only y is written.
  EXPECT_FLOAT_EQ(sets[1].planter().exit1_offset().x(), -2.0f);
  EXPECT_FALSE(screen.selection_window().is_open());
}

TEST_F(GpsOffsetEditScreenTest, FlipChoosesTheSideAndMetricEntriesAreCentimetres) {
  use_config(offset_planter(0.5f, 0.5f, true));
  post_metric_units(true);
  OffsetScreen& screen = shown_screen(OffsetScreen::kExit1Item);
  // 0.5 ft is 15.24 cm, shown with one decimal.
  EXPECT_EQ(screen.selection_window().edit_text(), "15.2");
  EXPECT_EQ(text_in(screen.text_box(OffsetScreen::kLabelBox)), "Offset\nDistance 1 (cm)");
  EXPECT_FALSE(screen.negative());
  tap_flip(screen);
  EXPECT_TRUE(screen.negative());
  type(screen, "45.7");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 2u);
  // 45.7 cm is about 1.4993 ft, negative because Flip chose the other side before Enter.
  EXPECT_NEAR(sets[1].planter().exit1_offset().y(), -45.7 / 2.54 / 12, 1e-5);
}

// The crop's copy is always written. The planter follows in a second commit only if the crop is
// active, hence one set or two.
TEST_F(GpsOffsetEditScreenTest, TheCropsOffsetReachesThePlanterOnlyWhileTheCropIsActive) {
  struct Case {
    bool crop_active;
    std::size_t sets;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
    SCOPED_TRACE(c.crop_active);
    use_config(offset_planter(1.0f, 0.25f, c.crop_active));
    OffsetScreen& screen = shown_screen(OffsetScreen::kCropExit1Item);
    // Read from the crop's 0.25 ft; the planter's own 1 ft would read 12.0.
    EXPECT_EQ(screen.selection_window().edit_text(), "3.0");
    type(screen, "12");
    const std::vector<PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), c.sets);
    EXPECT_FLOAT_EQ(sets[0].crop(0).planter_config().planter().exit1_offset().y(), 1.0f);
    if (c.sets == 2) {
      EXPECT_FLOAT_EQ(sets[1].planter().exit1_offset().y(), 1.0f);
    }
  }
}

TEST_F(GpsOffsetEditScreenTest, ACustomRowTableIsOverwrittenOnlyAfterYes) {
  PlanterConfig config = offset_planter(1.0f, 1.0f, true);
  // Marks the row offsets as entered by hand, which a new exit offset would overwrite.
  config.mutable_planter()->set_row_y_offset_custom_table(true);
  use_config(config);
  OffsetScreen& screen = shown_screen(OffsetScreen::kExit1Item);
  type(screen, "24");
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, OffsetScreen::kCustomTableQuestion);
  EXPECT_TRUE(committed().empty());
  // The entry stays open behind the question, so the typed 24 is still there when the answer
  // comes.
  EXPECT_EQ(screen.selection_window().active_item(), OffsetScreen::kExit1Item);
  // Any answer but 1 would have to leave the configuration alone; 2 is tried here, and the Yes
  // after it still writes the 24 in as 2 ft.
  screen.on_popup_answer(0, 2);
  EXPECT_TRUE(committed().empty());
  screen.on_popup_answer(0, 1);
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_FLOAT_EQ(sets[1].planter().exit1_offset().y(), 2.0f);
  EXPECT_FALSE(screen.selection_window().is_open());
}

TEST_F(GpsOffsetEditScreenTest, TypedTextIsJudgedAndRefusedInTheEntrysUnit) {
  // The limit is 250 ft, which is 3000 in or 7620 cm, and the limit itself is accepted. Exponents
  // and hexadecimal are refused as no number, although the C library's strtod would read both.
  const struct {
    bool metric;
    const char* typed;
    float stored;         // feet, when taken
    const char* refusal;  // else
  } cases[] = {
      {false, "3000.0", 250.0f, nullptr},
      {false, "2999.9", 2999.9f / 12, nullptr},
      {false, "3000.1", 0.0f, "The exit 1 offset must be between -3000.0 and 3000.0 in."},
      {false, "99999", 0.0f, "The exit 1 offset must be between -3000.0 and 3000.0 in."},
      {false, "1e2", 0.0f, "The exit 1 offset must be a number."},
      {false, "0x10", 0.0f, "The exit 1 offset must be a number."},
      {false, "", 0.0f, "The exit 1 offset must be a number."},
      {true, "7620.0", 250.0f, nullptr},
      {true, "7620.1", 0.0f, "The exit 1 offset must be between -7620.0 and 7620.0 cm."},
      {true, "99999", 0.0f, "The exit 1 offset must be between -7620.0 and 7620.0 cm."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.metric ? "metric " : "English ") << c.typed);
    use_config(offset_planter(1.0f, 1.0f, true));
    post_metric_units(c.metric);
    OffsetScreen& screen = shown_screen(OffsetScreen::kExit1Item);
    // Empties the popup list, so a refusal found below belongs to this entry.
    take_posted_popups();
    type(screen, c.typed);
    const std::vector<PlanterConfig> sets = committed();
    if (c.refusal == nullptr) {
      ASSERT_FALSE(sets.empty());
      // The planter is committed last. The tolerance of 0.0001 ft is far below the 0.0083 ft of
      // one 0.1 in step, so 2999.9 can't pass for 3000.
      EXPECT_NEAR(sets.back().planter().exit1_offset().y(), c.stored, 1e-4);
      EXPECT_TRUE(take_posted_popups().empty());
    } else {
      EXPECT_TRUE(sets.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      // After a refusal the entry is still open for another try.
      EXPECT_EQ(screen.selection_window().active_item(), OffsetScreen::kExit1Item);
    }
  }
}

}  // namespace
}  // namespace Gui::test
