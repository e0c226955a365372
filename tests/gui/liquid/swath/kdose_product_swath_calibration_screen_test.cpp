// The kDose product swath calibration screen (window 198) on the real main
// window: the liquid exit text, offsets typed in inches or centimetres, a
// refused offset that keeps the entry open, the help texts hidden while
// typing, and the swath clutch calibration cancelled by Back and Home.
#include "gui/liquid/swath/kdose_product_swath_calibration_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_control_commands.h"
#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

// Covers the calibration screen's exit text, its two offset entries and the way it is left. The
// fixture posts a product with known position and offsets, opens window 198 and watches two
// outputs: configuration changes from accepted offsets, and control commands sent on leaving.
// Offsets are stored in inches and converted when the display is metric. The command queue has to
// be emptied before a test acts, or older commands would be counted as its own.
constexpr int kSwathCalWindow = 198;
using SwathCal = KDoseProductSwathCalibrationScreen;

class KDoseSwathCalibrationScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be tested here
    // before the fixture is used.
    if (IsSkipped()) return;
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_blend_name("Starter");
    product->set_application_position(3.0f);
    product->set_swath_start_application_offset(12.0f);
    product->set_swath_stop_application_offset(-6.0f);
    post_planter(config);
    // Discards what has been queued up to this point, so that a test sees only the commands it
    // causes.
    take_control_commands();
  }
  void TearDown() override {
    // Commands are removed before the base fixture is taken down, so none reach the next test.
    take_control_commands();
    KDoseSetupFixture::TearDown();
  }
  static SwathCal& calibration() { return shown<SwathCal>(kSwathCalWindow, 0, -1); }
  // The button index doubles as the id of the entry it opens, which the ASSERT relies on.
  static void type_offset(SwathCal& screen, int button, const char* text) {
    const Rect& r = screen.button(button).rect();
    tap(r.x + 30, r.y + 30);
    ASSERT_EQ(screen.selection_window().active_item(), button);
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

TEST(KDoseLiquidExitText, RoundsTheMagnitudeAndNamesTheSide) {
  struct Case {
    float position;
    bool metric;
    const char* text;
  };
  // The number is rounded without its sign: -1.2 becomes 1, with the singular "inch", and 3 inches
  // is 7.62 cm, shown as 8. Zero reads as not set, and the outer spaces belong to the text.
  const Case cases[] = {
      {3.0f, false, " 3 inches ahead of the seed exit "},
      {-1.2f, false, " 1 inch behind the seed exit "},
      {3.0f, true, " 8 cm ahead of the seed exit "},
      {0.0f, false, "Not Set"},
  };
  for (const Case& c : cases) EXPECT_EQ(kdose_liquid_exit_text(c.position, c.metric), c.text) << c.position;
}

TEST_F(KDoseSwathCalibrationScreenTest, ShowsTheExitPointAndTheStoredOffsets) {
  SwathCal& screen = calibration();
  EXPECT_EQ(text_in(screen.title_box()), "Starter Swath Calibration (kDose HD)");
  EXPECT_EQ(text_in(screen.button(0).value_box()), " 3 inches ahead of the seed exit ");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "12 in");
  EXPECT_EQ(text_in(screen.button(2).value_box()), "-6 in");
  EXPECT_EQ(screen.button(1).rect(), (Rect{116, 306, 140, 94}));
  screen.draw(surface_.cr());
  EXPECT_EQ(surface_.at(233, 72), (Pixel{128, 128, 128}));
  EXPECT_FALSE(screen.text_box(1).hidden());
}

TEST_F(KDoseSwathCalibrationScreenTest, ThirtyCentimetresAreStoredInInches) {
  post_display(true, false);
  SwathCal& screen = calibration();
  // 12 inches is 30.48 cm, shown as 30.
  EXPECT_EQ(text_in(screen.button(1).value_box()), "30 cm");
  type_offset(screen, SwathCal::kStartEntry, "30");
  EXPECT_TRUE(popup_texts().empty());
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The typed 30 is converted as typed: 30 / 2.54 = 11.81 inches, not the earlier 12.
  EXPECT_NEAR(changes[0].fertility().product(0).swath_start_application_offset(), 11.81, 0.005);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

TEST_F(KDoseSwathCalibrationScreenTest, AnOffsetPastTheLimitIsRefusedAndTheEntryStaysOpen) {
  SwathCal& screen = calibration();
  type_offset(screen, SwathCal::kStopEntry, "200");
  const std::vector<std::string> popups = popup_texts();
  ASSERT_EQ(popups.size(), 1u);
  // The popup has to name the stop offset, as the screen has two entries that can be refused.
  EXPECT_NE(popups[0].find("stop application offset"), std::string::npos) << popups[0];
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), SwathCal::kStopEntry);
  EXPECT_TRUE(screen.text_box(1).hidden());
  EXPECT_EQ(screen.button(0).style(), kHiddenButtonStyle);
  // The first Back only closes the entry: the help text returns, and no cancel command may be sent
  // while the screen stays open.
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  EXPECT_FALSE(screen.text_box(1).hidden());
  EXPECT_TRUE(take_control_commands().calibrations.empty());
}

TEST_F(KDoseSwathCalibrationScreenTest, BackAndHomeCancelTheSwathClutchCalibration) {
  // The screen is opened afresh for each way out. Both must send exactly one cancel of kind 4;
  // they differ in the window reached, 5 for Back and 0 for Home.
  for (bool home : {false, true}) {
    SwathCal& screen = calibration();
    if (home) {
      screen.home();
    } else {
      screen.back();
    }
    const ControlCommands commands = take_control_commands();
    ASSERT_EQ(commands.calibrations.size(), 1u) << home;
    EXPECT_EQ(commands.calibrations[0].type, PROC_CMD_CANCEL_CALIBRATION);
    EXPECT_EQ(commands.calibrations[0].kind, 4);
    EXPECT_EQ(get_current_window(), home ? 0 : 5);
  }
}

}  // namespace
}  // namespace Gui::test
