// The crop economics (window 33) on the real main window: the active crop's
// figures shown as stored in both unit systems, the labels that follow the
// units and misplacement thresholds, and what each keypad stores.
#include "gui/crops/config_alert_economics_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Economics = ConfigAlertEconomicsScreen;

constexpr int kEconomicsWindow = 33;

// Leaves the economics figures unset, so the values the tests read before any edit are defaults.
// With `active` false the name is shown without its "(Active)" ending.
PlanterConfig economics_planter(bool active = true) {
  PlanterConfig config;
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  crop->set_active(active);
  return config;
}

class EconomicsTest : public LintrelSetupTest {
 protected:
  // param2 names the keypad to open with the screen: 5 opens the ears keypad at once, 0 opens
  // none. 32 is the window that Enter leads back to.
  Economics& economics(const PlanterConfig& config = economics_planter(), int param2 = 0) {
    use_config(config);
    return shown<Economics>(kEconomicsWindow, -1, param2, 32);
  }
};

TEST_F(EconomicsTest, DefaultFiguresShowUnconvertedWithUnitLabels) {
  struct Case {
    bool metric;
    const char* ears;
    const char* price;
    const char* moderate;
    const char* severe;
  };
  // The thresholds are converted and cut to one decimal: 4.0 inches is 10.16 cm and reads 10.2,
  // while 2.5 inches is 6.35 cm and must read 6.3, not 6.4.
  const Case cases[] = {
      {false, "Ears per\nBushel", "Price per\nBushel", "Ear Loss for\nMisp. 4.0\"", "Ear Loss for\nMisp. 2.5\""},
      {true, "Ears per\nMetric Ton", "Price per\nMetric Ton", "Ear Loss for\nMisp. 10.2 cm",
       "Ear Loss for\nMisp. 6.3 cm"},
  };
  // Pairs of button number and text, the same for both unit systems: 2.50 stays 2.50 whether the
  // label says bushel or metric ton.
  const char* values[][2] = {{"0", "140.0"}, {"1", "2.50"}, {"2", "0.8"},  {"3", "0.4"},   {"4", "0.1"},
                             {"5", "0.2"},   {"8", "4.00"}, {"9", "7.50"}, {"10", "20.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    // The units go in before the screen is shown, so its labels are checked as first built.
    post_units(c.metric);
    Economics& screen = economics();
    EXPECT_EQ(std::string(screen.title_box().text()), "Crop Economics Setup");
    EXPECT_EQ(text_of(screen.crop_box()), "Corn (Active)");
    for (const auto& v : values) EXPECT_EQ(text_in(screen.button(std::stoi(v[0])).value_box()), v[1]) << v[0];
    EXPECT_EQ(text_in(screen.button(Economics::kEarsButton).label_box()), c.ears);
    EXPECT_EQ(text_in(screen.button(Economics::kPriceButton).label_box()), c.price);
    EXPECT_EQ(text_in(screen.button(Economics::kModerateButton).label_box()), c.moderate);
    EXPECT_EQ(text_in(screen.button(Economics::kSevereButton).label_box()), c.severe);
    // Button 6 carries no figure, so its value box has to stay empty.
    EXPECT_EQ(text_in(screen.button(6).value_box()), "");
  }
}

TEST_F(EconomicsTest, EachButtonOpensItsKeypadAndStoresTheTypedValue) {
  struct Case {
    int button;
    int item;
    const char* opened;
    int max_chars;
    const char* typed;
  };
  // Item numbers do not follow button numbers: button 0 opens item 5 and button 2 opens item 1. A
  // new button needs both numbers here.
  const Case cases[] = {
      {0, 5, "140.0", 4, "150"}, {1, 6, "2.50", 6, "3.25"}, {2, 1, "0.8", 3, "1.5"},
      {3, 2, "0.4", 3, "0.6"},   {4, 4, "0.1", 3, "0.3"},   {5, 3, "0.2", 3, "0.5"},
      {8, 7, "4.00", 6, "0"},    {9, 8, "7.50", 6, "9"},    {10, 9, "20.00", 6, "25"},
  };
  // Each case starts again from the default configuration, so the single change set it commits
  // comes from its own edit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Economics& screen = economics();
    tap_rect(screen.button(c.button).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), c.item);
    EXPECT_EQ(editor.edit_text(), c.opened);
    EXPECT_EQ(editor.max_length(), c.max_chars);
    editor.set_edit_text(c.max_chars, c.typed);
    tap_enter();
    const auto changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    const auto& crop = changes[0].crop(0);
    // Indexed by button number. The zeros at 6 and 7 only keep the later thresholds at 8 to 10; no
    // case reads them.
    const float stored[] = {crop.ears_per_bushel(),
                            crop.price_per_bushel(),
                            crop.ear_loss_per_skip(),
                            crop.ear_loss_per_double(),
                            crop.ear_loss_per_moderate_misplacement(),
                            crop.ear_loss_per_severe_misplacement(),
                            0.0f,
                            0.0f,
                            crop.loss_good_threshold(),
                            crop.loss_alert_threshold(),
                            crop.loss_alarm_threshold()};
    EXPECT_FLOAT_EQ(stored[c.button], std::stof(c.typed));
    EXPECT_EQ(editor.active_item(), 0);
  }
}

// 10000 is one past the upper limit. The other texts are ones a standard number parser would take
// in full or in part, 1e2 as 100, 0x10 as 16 and 1.2.3 as 1.2, and each must be refused as no
// number.
TEST_F(EconomicsTest, ARefusedOrUnreadableValueKeepsTheKeypadAndStoresNothing) {
  const struct {
    const char* typed;
    const char* refusal;
  } cases[] = {
      {"10000", "The ears per bushel must be between 0 and 9999."},
      {"1.2.3", "The ears per bushel must be a number."},
      {"1e2", "The ears per bushel must be a number."},
      {"0x10", "The ears per bushel must be a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Economics& screen = economics(economics_planter(), 5);
    ASSERT_EQ(screen.selection_window().active_item(), 5);
    screen.selection_window().set_edit_text(-1, c.typed);
    // Emptied just before Enter, so the one popup counted below can only be the refusal.
    take_posted_popups();
    tap_enter();
    EXPECT_TRUE(committed().empty());
    EXPECT_EQ(screen.selection_window().active_item(), 5);
    const std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.refusal);
  }
}

// With a keypad open, Back closes the keypad and stays on the screen. Only with none open does
// Enter leave, to window 32.
TEST_F(EconomicsTest, ArrowsChangeNothingAndEnterOrBackLeave) {
  Economics& screen = economics(economics_planter(false));
  EXPECT_EQ(text_of(screen.crop_box()), "Corn");
  tap(590, 250);
  tap(590, 330);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  EXPECT_TRUE(committed().empty());
  tap_rect(screen.button(Economics::kAlarmButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), Economics::kAlarmEntry);
  tap_back();
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  tap_enter();
  EXPECT_EQ(get_current_window(), 32);
}

}  // namespace
}  // namespace Gui::test
