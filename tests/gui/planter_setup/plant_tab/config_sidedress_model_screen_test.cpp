// The sidedress offsets screen (window 111) on the real main window: the
// values in the display units, the distance and width entries, the hitch
// choice and what each hands to the configuration manager.
#include "gui/planter_setup/plant_tab/config_sidedress_model_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Sidedress = ConfigSidedressModelScreen;

constexpr int kSidedressWindow = 111;
// Window shown before the screen under test, so a Back from the page has a known window to return
// to.
constexpr int kSidedressEntryWindow = 34;
constexpr int kLiquidSetupWindow = 40;

// Lengths are in feet and the offsets used here are negative. Wheel y 0.5 and exit z 1.5 are
// marker values that let a test see whether an edit of x keeps the other axis.
PlanterConfig sidedress_planter(float wheel_x, float exit_x, float width) {
  PlanterConfig config;
  auto* sidedress = config.mutable_sidedress();
  sidedress->mutable_wheel_offset()->set_x(wheel_x);
  sidedress->mutable_wheel_offset()->set_y(0.5f);
  sidedress->mutable_exit_offset()->set_x(exit_x);
  sidedress->mutable_exit_offset()->set_z(1.5f);
  sidedress->set_effective_width(width);
  sidedress->set_hitch_type(veltrin::config::PlanterConfig_Tractor::HITCH_TYPE_3POINT);
  return config;
}

class SidedressScreenTest : public ConfigScreenTest {
 protected:
  // Replaces the recording manager first, so nothing queued for an earlier configuration is left
  // to count. The GUI then gets its own copy in a data packet, which the tick takes in.
  void use_config(const PlanterConfig& config) {
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    gui_data()->tick();
  }
  static void post_units(bool metric) {
    DisplayConfig display;
    display.display_units = metric ? 1 : 0;
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    gui_data()->tick();
  }
  // Shows the entry window before the sidedress window to set up the way back, then drains pending
  // work before a test looks at the screen.
  static Sidedress& shown_screen() {
    show_window(kSidedressEntryWindow, 0, 0, 1, -1);
    show_window(kSidedressWindow, 0, 0, 1, -1);
    Sidedress& screen = screen_of_window<Sidedress>(kSidedressWindow);
    drain();
    return screen;
  }
  static void tap_button(Sidedress& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
  static void tap_back() { tap(590, 430); }
  // The unit can sit in the box's suffix instead of its text, so both are joined, as in "60 in". A
  // null suffix counts as none.
  static std::string value_of(Sidedress& screen, int index) {
    TextBox& box = screen.button(index).value_box();
    const char* suffix = box.suffix();
    return text_in(box) + (suffix != nullptr ? suffix : "");
  }
  // Takes the changes queued so far, so a second call reports just what came after the first.
  // Needs use_config beforehand, because manager_ is empty until then.
  std::vector<PlanterConfig> committed() { return (*manager_)->take_queued(); }

  std::optional<ScopedConfigManager> manager_;
};

TEST_F(SidedressScreenTest, ThePageShowsTheSidedressValuesInTheDisplayUnits) {
  // Discards lines logged before this test, so the count at the end covers its own two cases.
  take_log_lines();
  struct Case {
    bool metric;
    const char* wheel;
    const char* application;
    const char* width;
  };
  // 5 ft is 60 in or 152.4 cm, 2.5 ft is 30 in or 76.2 cm, and 40 ft is 12.19 m. Metric values are
  // rounded to whole units, and the minus sign of the stored offsets is not shown.
  const Case cases[] = {{false, "60 in", "30 in", "40 ft"}, {true, "152 cm", "76 cm", "12 m"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    use_config(sidedress_planter(-5.0f, -2.5f, 40.0f));
    post_units(c.metric);
    Sidedress& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "GPS Setup - Sidedress");
    EXPECT_EQ(value_of(screen, Sidedress::kWheelButton), c.wheel);
    EXPECT_EQ(value_of(screen, Sidedress::kApplicationButton), c.application);
    EXPECT_EQ(value_of(screen, Sidedress::kBarWidthButton), c.width);
    EXPECT_EQ(text_in(screen.button(Sidedress::kFrameButton).value_box()), "Single");
    EXPECT_EQ(text_in(screen.button(Sidedress::kHitchButton).value_box()), "3-Point");
    // The hitch options share the button array with the page, so they must stay hidden until the
    // hitch choice opens.
    for (int b = Sidedress::kFirstHitchOption; b < Sidedress::kButtons; ++b) {
      EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle);
    }
    EXPECT_TRUE(screen.text_box(1).hidden());
    EXPECT_EQ(text_in(screen.enter_box()), "Enter");
    ImageSurface image;
    screen.draw(image.cr());
    // Checked in both unit systems because the metric text can be longer, as "152 cm" is against
    // "60 in".
    for (int b : {Sidedress::kWheelButton, Sidedress::kApplicationButton, Sidedress::kBarWidthButton}) {
      SCOPED_TRACE(b);
      EXPECT_FALSE(screen.button(b).label_box().cut());
      EXPECT_FALSE(screen.button(b).value_box().cut());
    }
  }
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "TEXTBOX FORMAT ERROR"), 0);
}

TEST_F(SidedressScreenTest, EnteredDistancesAndWidthAreStoredInFeet) {
  struct Case {
    bool metric;
    int button;
    const char* opened;
    const char* typed;
    float stored;
  };
  // The opened text is the stored value converted: 2 ft gives 24 in or 60.96 cm, shown as 61.
  // Going back, 60 in / 12 is 5 ft and is stored as -5, since distances typed without a sign
  // become negative offsets. The width stays positive: 9 m / 0.3048 is about 29.5 ft.
  const Case cases[] = {
      {false, Sidedress::kWheelButton, "24", "60", -5.0f},
      {true, Sidedress::kWheelButton, "61", "30", -30.0f / 30.48f},
      {false, Sidedress::kApplicationButton, "30", "42", -3.5f},
      {true, Sidedress::kBarWidthButton, "12", "9", 9.0f / 0.3048f},
  };
  // The limits read the display units as the model does.
  struct EnglishAfter {
    // The flag outlives the test, and a failed ASSERT returns from the function early. Resetting
    // it in a destructor keeps metric limits from leaking into later tests on that path too.
    ~EnglishAfter() { veltrin::config::metric_units_shown.store(0); }
  } english_after;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The limits flag and the display packet are set separately, so both must name the same unit
    // system or the typed value would be checked in one unit and converted in another.
    veltrin::config::metric_units_shown.store(c.metric ? 1 : 0);
    use_config(sidedress_planter(-2.0f, -2.5f, 40.0f));
    post_units(c.metric);
    Sidedress& screen = shown_screen();
    tap_button(screen, c.button);
    // An open entry reports the index of the button that opened it, so one number serves both
    // checks.
    ASSERT_EQ(screen.item(), c.button);
    EXPECT_FALSE(screen.text_box(1).hidden());
    EXPECT_EQ(screen.selection_window().edit_text(), c.opened);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    const auto& sidedress = changes[0].sidedress();
    // Only the edited value changes; the offsets keep their other axes.
    if (c.button == Sidedress::kWheelButton) {
      EXPECT_NEAR(sidedress.wheel_offset().x(), c.stored, 1e-4);
      // The change is partial: the offset that was not edited is absent from the message, not
      // repeated with its old value.
      EXPECT_FALSE(sidedress.has_exit_offset());
      EXPECT_NEAR(sidedress.wheel_offset().y(), 0.5f, 1e-6);
    } else if (c.button == Sidedress::kApplicationButton) {
      EXPECT_NEAR(sidedress.exit_offset().x(), c.stored, 1e-4);
      EXPECT_FALSE(sidedress.has_wheel_offset());
      EXPECT_NEAR(sidedress.exit_offset().z(), 1.5f, 1e-6);
    } else {
      EXPECT_NEAR(sidedress.effective_width(), c.stored, 1e-3);
      EXPECT_FALSE(sidedress.has_wheel_offset());
    }
    EXPECT_EQ(screen.item(), Sidedress::kPage);
  }
}

TEST_F(SidedressScreenTest, ARefusedWidthOrTextStaysOpenWithTheMessageAndWritesNothing) {
  use_config(sidedress_planter(-2.0f, -2.5f, 40.0f));
  post_units(false);
  Sidedress& screen = shown_screen();
  tap_button(screen, Sidedress::kBarWidthButton);
  // 0 and 600 fall on either side of the 1 to 540 ft range. "1e1" could be parsed as 10, which is
  // in range, yet the entry refuses exponent notation as text that is not a number.
  const struct {
    const char* wrong;
    const char* refusal;
  } cases[] = {
      {"0", "The effective sidedress width must be between 1 and 540 ft."},
      {"600", "The effective sidedress width must be between 1 and 540 ft."},
      {"4x", "The effective sidedress width must be a number."},
      {"1e1", "The effective sidedress width must be a number."},
  };
  // The entry is opened once, before the loop. Each round relies on the previous refusal having
  // left it open.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrong);
    screen.selection_window().set_edit_text(-1, c.wrong);
    tap_enter();
    const std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.refusal);
    EXPECT_EQ(screen.item(), Sidedress::kBarWidthEntry);
  }
  EXPECT_TRUE(committed().empty());
  // Back goes one level at a time: the first closes the entry, the second leaves the screen.
  tap_back();
  EXPECT_EQ(screen.item(), Sidedress::kPage);
  tap_back();
  EXPECT_EQ(get_current_window(), kSidedressEntryWindow);
}

TEST_F(SidedressScreenTest, TheHitchChoiceWritesTheTractorHitchAndTheFrameCannotChange) {
  use_config(sidedress_planter(-2.0f, -2.5f, 40.0f));
  Sidedress& screen = shown_screen();
  tap_button(screen, Sidedress::kFrameButton);
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Sidedress mode only supports single frame types.");
  EXPECT_EQ(screen.item(), Sidedress::kPage);
  tap_button(screen, Sidedress::kHitchButton);
  ASSERT_EQ(screen.item(), Sidedress::kHitchChoice);
  EXPECT_FALSE(screen.text_box(3).hidden());
  // While the choice is open the options take the place of the page's buttons, so the two sets
  // swap visibility.
  for (int b = Sidedress::kFirstHitchOption; b < Sidedress::kButtons; ++b) {
    EXPECT_NE(screen.button(b).style(), kHiddenButtonStyle);
  }
  EXPECT_EQ(screen.button(Sidedress::kWheelButton).style(), kHiddenButtonStyle);
  EXPECT_TRUE(committed().empty());
  tap_button(screen, Sidedress::kFirstHitchOption + 1);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The choice is written to the tractor's hitch type, not to the sidedress field that
  // sidedress_planter fills.
  EXPECT_EQ(changes[0].tractor().hitch_type(), veltrin::config::PlanterConfig_Tractor::HITCH_TYPE_2POINT_PIVOT);
  // The test posts no new configuration after the tap, so the page has to show the new hitch from
  // the choice itself.
  EXPECT_EQ(screen.shown_hitch_type(), 1);
  EXPECT_EQ(screen.item(), Sidedress::kPage);
  EXPECT_EQ(text_in(screen.button(Sidedress::kHitchButton).value_box()), "2-Point Pivot");
}

TEST_F(SidedressScreenTest, TheDownArrowLeadsToTheLiquidSetupAndThePageDrawsTheToolbar) {
  use_config(sidedress_planter(-2.0f, -2.5f, 40.0f));
  Sidedress& screen = shown_screen();
  ImageSurface page;
  screen.draw(page.cr());
  tap_button(screen, Sidedress::kWheelButton);
  ImageSurface entry;
  screen.draw(entry.cr());
  // The toolbar drawing's area changes when the entry covers it.
  EXPECT_NE(page.bytes(), entry.bytes());
  // Closes the entry first, so that the down arrow is tapped on the page and leads to the next
  // window.
  tap_back();
  tap_down();
  EXPECT_EQ(get_current_window(), kLiquidSetupWindow);
}

}  // namespace
}  // namespace Gui::test
