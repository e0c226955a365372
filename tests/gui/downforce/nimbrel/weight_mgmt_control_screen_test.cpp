// The weight management control screen (window 132) laid out from its
// setting-button table: each button's place, style, label and target, and
// what a touch of each opens.
#include "gui/downforce/nimbrel/weight_mgmt_control_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_sensor_blocks.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kWeightMgmtControlWindow = 132;
// The window opened both by the value button and by the Up button.
constexpr int kWeightMgmtAutoSetupWindow = 133;

// For the layout and drawing tests, which need only the default configuration.
class WeightMgmtControlScreenTest : public HiddenSetupTest {
 protected:
  WeightMgmtControlScreen& shown_weight_mgmt_control_screen() {
    // An empty configuration leaves every field at its default, which is why the value button
    // reads "0 lb" and the screen is drawn as enabled and automatic.
    use_config(veltrin::config::PlanterConfig());
    return show_registry_screen<WeightMgmtControlScreen>(kWeightMgmtControlWindow);
  }
};

// What one row of the button table must produce. A target window of -1 means that a touch opens no
// window.
struct ButtonCase {
  Rect rect;  // in the window: the table's rectangle moved into the content area
  int style;
  const char* label;
  bool translatable;
  SettingTarget target;
};

// In the order of the screen's button indexes, since the tests pair row i with button(i). The
// value button's target names window 133, item 17 and parameter 1, in that order.
const ButtonCase kButtons[] = {
    {{11, 380, 140, 94}, 12, "Enabled", true, {-1, -1, -1}},
    {{171, 364, 140, 52}, 12, "Automatic", true, {-1, -1, -1}},
    {{171, 421, 140, 52}, 12, "Manual", true, {-1, -1, -1}},
    {{331, 345, 198, 48}, 11, "Increase", true, {-1, -1, -1}},
    // The table's "--" gives way to the maximum once the screen is shown.
    {{323, 394, 214, 32}, 12, "0 lb", false, {kWeightMgmtAutoSetupWindow, 17, 1}},
    {{331, 428, 198, 48}, 11, "Decrease", true, {-1, -1, -1}},
};

TEST_F(WeightMgmtControlScreenTest, EveryRowBecomesALabelOnlyButtonInTheContentArea) {
  WeightMgmtControlScreen& screen = shown_weight_mgmt_control_screen();
  // Checked with an ASSERT before the loop, which uses the same count to index the buttons, the
  // table and the expected rows.
  ASSERT_EQ(screen.setting_button_count(), kWeightMgmtControlButtons);
  for (int i = 0; i < kWeightMgmtControlButtons; ++i) {
    SCOPED_TRACE(i);
    const ButtonCase& c = kButtons[i];
    SettingButton& button = screen.button(i);
    EXPECT_EQ(button.rect(), c.rect);
    EXPECT_EQ(button.style(), c.style);
    EXPECT_EQ(button.layout_id(), 0);
    // Value and units boxes stay hidden, so even the weight on the value button is part of its
    // label text.
    EXPECT_TRUE(button.value_box().hidden());
    EXPECT_TRUE(button.units_box().hidden());
    EXPECT_EQ(button.image(), nullptr);
    EXPECT_EQ(button.veil_when_invalid(), 0);
    EXPECT_EQ(button.target().window, c.target.window);
    EXPECT_EQ(button.target().item, c.target.item);
    EXPECT_EQ(button.target().param, c.target.param);
    EXPECT_EQ(text_in(button.label_box()), c.label);
    EXPECT_EQ(button.label_box().suffix(), std::string());

    // The table keeps its labels untranslated; the button translates its own.
    const TextArg& label = weight_mgmt_control_buttons[static_cast<std::size_t>(i)].label;
    EXPECT_EQ(label.translatable(), c.translatable);
    // A translatable label has no fixed translation in the table, so the pointer is null; a plain
    // one such as "--" gives its own text back unchanged.
    EXPECT_EQ(label.translation(), c.translatable ? nullptr : label.plain_text());
    if (c.translatable) {
      // The English label serves as the message id, so changing the wording in the table also
      // changes the key used for translation.
      EXPECT_STREQ(label.text_spec().message_id, c.label);
    }
  }
}

// Touches the middle of every button in turn. The five without a target must stay on the control
// window, whatever else they do.
TEST_F(WeightMgmtControlScreenTest, OnlyTheValueButtonOpensAWindow) {
  for (int i = 0; i < kWeightMgmtControlButtons; ++i) {
    SCOPED_TRACE(i);
    const ButtonCase& c = kButtons[i];
    // Leaves the control screen before each round, so that a window opened by the previous touch
    // does not carry over.
    show_window(5, 0, 0, 1, -1);
    shown_weight_mgmt_control_screen();
    tap(c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2 + 1);
    if (c.target.window < 0) {
      EXPECT_EQ(get_current_window(), kWeightMgmtControlWindow);
      continue;
    }
    EXPECT_EQ(get_current_window(), kWeightMgmtAutoSetupWindow);
    // The target's parameter arrives as param1 and its item as param2, the reverse of their order
    // in the table row.
    EXPECT_EQ(box_int("param1"), 1);
    EXPECT_EQ(box_int("param2"), 17);
    ASSERT_FALSE(window_history().empty());
    // The control screen has to be the latest history entry, because that is the window the setup
    // screen goes back to.
    EXPECT_EQ(window_history().back().window, kWeightMgmtControlWindow);
  }
}

TEST_F(WeightMgmtControlScreenTest, ThePlanterDiagramAndTheHitchForceArrowArePictures) {
  TempDir dir;
  // A temporary directory gets an "images" link to the runtime pictures and becomes the working
  // directory, so a relative images path finds them. This is done before the screen is shown and
  // drawn.
  ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir.file("images").c_str()), 0);
  // Declared after the directory, so it is destroyed first and the test has left the directory
  // before that is cleaned up.
  ScopedWorkingDir cwd(dir.path());
  WeightMgmtControlScreen& screen = shown_weight_mgmt_control_screen();
  screen.update(gui_data(), 0);
  ImageSurface painted(CAIRO_FORMAT_RGB24);
  screen.draw(painted.cr());
  // A wing's bar, a tyre above the left wing's values, the hitch arrow.
  EXPECT_TRUE(near(painted.at(1 + 100, 51 + 103), (Pixel{199, 128, 38}))) << painted.at(1 + 100, 51 + 103);
  EXPECT_TRUE(near(painted.at(1 + 121 - 13, 51 + 122), (Pixel{26, 26, 26}))) << painted.at(1 + 121 - 13, 51 + 122);
  // The sums keep a starting point and an offset apart: 251 + 18 and 77 + 20 read the window pixel
  // (269, 97). The comparison allows a small difference in colour.
  EXPECT_TRUE(near(painted.at(251 + 18, 77 + 20), (Pixel{26, 179, 26}))) << painted.at(251 + 18, 77 + 20);
}

// Checks single pixels of the panel, the black area, the outlines and the faces of three state
// buttons.
TEST_F(WeightMgmtControlScreenTest, TheScreenPaintsItsStateButtonsAndOutlinesOnBlack) {
  WeightMgmtControlScreen& screen = shown_weight_mgmt_control_screen();
  screen.update(gui_data(), 0);
  ImageSurface painted(CAIRO_FORMAT_RGB24);
  screen.draw(painted.cr());
  // The panel above, black below with white outlines; the default
  // configuration is enabled and automatic: green state buttons.
  EXPECT_EQ(painted.at(200, 150), (Pixel{9, 100, 33}));
  EXPECT_EQ(painted.at(60, 477), (Pixel{0, 0, 0}));
  EXPECT_EQ(painted.at(100, 245), (Pixel{255, 255, 255}));
  EXPECT_EQ(painted.at(161, 470), (Pixel{255, 255, 255}));
  // A few pixels inside the corner of the Enabled button at (11, 380), clear of its label. The
  // next two points do the same for Automatic and Manual; Manual is grey because automatic mode is
  // on.
  EXPECT_EQ(painted.at(15, 385), (Pixel{0, 255, 0}));
  EXPECT_EQ(painted.at(175, 368), (Pixel{0, 255, 0}));
  EXPECT_TRUE(near(painted.at(175, 425), (Pixel{128, 128, 128})));
}

// A step goes to the next multiple of 50 in the shown unit and does not simply add 50, so 24990
// goes up to 25000 and 30 goes down to 0. The result does not fall below 0.
TEST(WeightMgmtStepTest, StepsLandOnWholeStepsWithinTheLimits) {
  struct Case {
    float value;
    bool metric;
    int direction;
    float stored;
  };
  // The function takes and returns pounds even in metric, so one step of 50 kg is 50 / 0.4536,
  // about 110.23 lb.
  const float kg_step = 50.0f / 0.4536f;
  // Two rows sit close to a step. 49.9996 counts as already being at 50 and goes up to 100;
  // otherwise a small float error would use up a touch with no visible change. 50.999 also goes up
  // to 100, the next step above it.
  const Case cases[] = {
      {0, false, 1, 50},         {24990, false, 1, 25000}, {24999, false, 1, 25000}, {30, false, -1, 0},
      {0, false, -1, 0},         {50, false, -1, 0},       {100, false, -1, 50},     {50.999f, false, 1, 100},
      {49.9996f, false, 1, 100}, {0, true, 1, kg_step},    {kg_step, true, -1, 0},   {kg_step, true, 1, 2 * kg_step},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(weight_mgmt_step(c.value, c.metric, c.direction), c.stored, 1e-3)
        << c.value << " " << c.metric << " " << c.direction;
  }
}

// Sets all three fields explicitly, including false and zero, so a test does not depend on the
// defaults.
veltrin::config::PlanterConfig weight_planter(bool enabled, bool automatic, float max_off) {
  veltrin::config::PlanterConfig config;
  auto* wm = config.mutable_weight_management();
  wm->set_control_enabled(enabled);
  wm->set_auto_mode_enabled(automatic);
  wm->set_max_force_off_planter(max_off);
  return config;
}

// For tests that change the configuration. Unlike the helper above, shown_screen() loads none, so
// each test calls use_config() first.
class WeightMgmtControlEditTest : public HiddenSetupTest {
 protected:
  WeightMgmtControlScreen& shown_screen() {
    return shown<WeightMgmtControlScreen>(kWeightMgmtControlWindow, 5);
  }
};

// The same stepping through the real buttons: one touch must commit one change holding the new
// maximum.
TEST_F(WeightMgmtControlEditTest, TheStepButtonsStoreTheNextWholeStep) {
  struct Case {
    float value;
    int button;
    float stored;
  };
  const Case cases[] = {{0, WeightMgmtControlScreen::kIncreaseButton, 50},
                        {24990, WeightMgmtControlScreen::kIncreaseButton, 25000},
                        {30, WeightMgmtControlScreen::kDecreaseButton, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Enabled and in manual mode, with the case's weight as the starting maximum.
    use_config(weight_planter(true, false, c.value));
    WeightMgmtControlScreen& screen = shown_screen();
    tap_rect(screen.button(c.button).rect());
    const std::vector<veltrin::config::PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].weight_management().max_force_off_planter(), c.stored);
  }
}

// Changing between automatic and manual first stores a maximum of 0, then the new mode, so the old
// weight does not carry over into the other mode. Touching the button of the mode already active
// stores the mode alone and keeps the weight.
TEST_F(WeightMgmtControlEditTest, AModeChangeZeroesTheMaximumWeightFirst) {
  struct Case {
    bool automatic;
    int button;
    bool zeroed_first;
    bool automatic_after;
  };
  const Case cases[] = {
      {false, WeightMgmtControlScreen::kAutomaticButton, true, true},
      {true, WeightMgmtControlScreen::kAutomaticButton, false, true},
      {true, WeightMgmtControlScreen::kManualButton, true, false},
      {false, WeightMgmtControlScreen::kManualButton, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.automatic << " " << c.button);
    // The starting maximum of 700 is not zero, so a stored 0 can only come from the mode change.
    use_config(weight_planter(true, c.automatic, 700));
    WeightMgmtControlScreen& screen = shown_screen();
    tap_rect(screen.button(c.button).rect());
    // Each change set hands over only the fields it changed.
    const std::vector<veltrin::config::PlanterConfig> changes = committed();
    // The order matters as much as the count: front() must be the zeroed weight and back() the
    // mode.
    ASSERT_EQ(changes.size(), c.zeroed_first ? 2u : 1u);
    if (c.zeroed_first) {
      const auto& zeroed = changes.front().weight_management();
      EXPECT_TRUE(zeroed.has_max_force_off_planter());
      EXPECT_FLOAT_EQ(zeroed.max_force_off_planter(), 0.0f);
      // Field presence shows that the two settings travel in separate change sets, not together in
      // one.
      EXPECT_FALSE(zeroed.has_auto_mode_enabled());
    }
    const auto& mode = changes.back().weight_management();
    EXPECT_FALSE(mode.has_max_force_off_planter());
    // Presence is asserted first, since reading an unset field would give its default and could
    // pass for a stored mode.
    ASSERT_TRUE(mode.has_auto_mode_enabled());
    EXPECT_EQ(mode.auto_mode_enabled(), c.automatic_after);
  }
}

// Starts disabled and automatic with a maximum of 1000 lb, then goes through the values, a change
// of units, the enable button and the two arrows on one screen.
TEST_F(WeightMgmtControlEditTest, ShowsTheWeightsTheMaximumAndTheStateAndItsArrowsOpenTheSetups) {
  use_config(weight_planter(false, true, 1000));
  GuiCpmWheelWeightBlock block{};
  block.present = 1;
  // Gives the wheels 100 to 800, all different, so a box that reads the wrong entry shows the
  // wrong number.
  for (int i = 0; i < 8; ++i) block.wheel_weights[i] = 100.0f * static_cast<float>(i + 1);
  block.applied_force[2] = -250;
  post_block(GUI_DATA_IN_WEIGHT_MANAGEMENT, block);
  // The block is posted and the data ticked before the screen is shown, so its first values
  // already come from this block.
  gui_data()->tick();
  WeightMgmtControlScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Weight Management Control");
  EXPECT_EQ(text_in(screen.button(WeightMgmtControlScreen::kEnabledButton).label_box()), "Disabled");
  EXPECT_EQ(text_in(screen.button(WeightMgmtControlScreen::kMaxWeightButton).label_box()), "1000 lb");
  EXPECT_EQ(text_in(screen.box(11)), "100 ");  // left wing actual, block 1
  EXPECT_EQ(text_in(screen.box(6)), "200 ");   // left wing target, block 2
  EXPECT_EQ(text_in(screen.box(20)), "-250 ");  // the hitch force
  // The unit changes while the screen is open, and the next update must convert what is shown:
  // 1000 lb is 453.6 kg, shown as 454, and 100 lb is 45.36 kg, shown as 45.
  post_units(true);
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.button(WeightMgmtControlScreen::kMaxWeightButton).label_box()), "454 kg");
  EXPECT_EQ(text_in(screen.box(11)), "45 ");

  tap_rect(screen.button(WeightMgmtControlScreen::kEnabledButton).rect());
  const std::vector<veltrin::config::PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The touch turns the state around: it was disabled, so the stored value is true.
  EXPECT_TRUE(changes[0].weight_management().control_enabled());

  EXPECT_EQ(text_in(screen.up_box()), "Setup");
  EXPECT_EQ(text_in(screen.down_box()), "Config");
  tap_up();
  EXPECT_EQ(get_current_window(), kWeightMgmtAutoSetupWindow);
  // Up has left for the setup window, so the control screen must be shown again before Down can be
  // tried.
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), 134);
}

}  // namespace
}  // namespace Gui::test
