// The kDose health-check hub (window 144) and manual test (window 145) on
// the real main window: the product parameter, the greyed texts and
// refusal without kDose HD, the quick test due a season after the last
// check, where the tiles and arrows lead, and the manual test's checks and
// hand-over to the diagnostics page in its manual rate test mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/liquid/liquid_screens.h"
#include "gui/shared/setup_data/kdose_view_modes.h"
#include "options/options.h"
#include "platform/clock.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

constexpr int kHubWindowOfKDose = 144;
constexpr int kManualTestWindowOfKDose = 145;
constexpr int64_t kKDoseSeason = 21'024'000;

class KDoseHealthChecksTest : public KDoseSetupFixture {
 protected:
  void post_kdose(bool hd, uint32_t stamp, int products = 1, float default_rate = 3) {
    KDoseConfig config = kdose_planter({});
    for (int i = 0; i < products; ++i) {
      KDoseTestProduct* product = config.mutable_fertility()->add_product();
      product->set_control_style(hd ? KDoseTestProduct::CONTROL_STYLE_KDOSE_HD
                                    : KDoseTestProduct::CONTROL_STYLE_KDOSE);
      product->set_default_rate(default_rate);
    }
    config.mutable_healthcheck_timestamps()->set_kdose(stamp);
    post_planter(config);
  }
  KDoseHealthChecksScreen& hub(int param1) {
    auto& screen = shown<KDoseHealthChecksScreen>(kHubWindowOfKDose, param1);
    take_posted_popups();
    return screen;
  }
  static int64_t now_s() { return get_current_time_us() / kMicrosecondsPerSecond; }
};

TEST_F(KDoseHealthChecksTest, TheQuickTestIsYellowFromASeasonAfterTheLastCheck) {
  struct Age {
    int64_t seconds;  // -1: never checked
    RgbColor colour;
  };
  const Age ages[] = {{kKDoseSeason, kYellow}, {kKDoseSeason - 1, RgbColor{1, 1, 1}}, {-1, kYellow}};
  for (const Age& age : ages) {
    SCOPED_TRACE(age.seconds);
    for (int attempt = 0; attempt < 3; ++attempt) {
      const int64_t now = now_s();
      post_kdose(true, age.seconds < 0 ? 0 : static_cast<uint32_t>(now - age.seconds));
      KDoseHealthChecksScreen& screen = hub(0);
      if (now_s() != now) continue;
      for (int box : {2, 3}) EXPECT_EQ(pixel_of(screen.text_box(box).fg()), pixel_of(age.colour));
      for (int box : {0, 1}) EXPECT_EQ(pixel_of(screen.text_box(box).fg()), kWhitePixel) << "manual never due";
      break;
    }
  }
  KDoseHealthChecksScreen& screen = hub(0);
  screen.draw(surface_.cr());
  EXPECT_EQ(text_in(screen.text_box(2)), "Quick Test");
  EXPECT_EQ(screen.button(1).rect().x, 187) << "186 in the content";
}

TEST_F(KDoseHealthChecksTest, WithoutKDoseHdTheTextsAreGreyAndTheTilesRefuse) {
  post_kdose(false, 0);
  KDoseHealthChecksScreen& screen = hub(0);
  for (int box = 0; box < 4; ++box) EXPECT_FALSE(screen.text_box(box).is_valid());
  for (double x : {60.0, 240.0}) {
    tap(x, 150);
    EXPECT_EQ(get_current_window(), kHubWindowOfKDose);
    EXPECT_EQ(popup_texts(), std::vector<std::string>{"This Health Check is only available on kDose HD systems."});
  }
}

TEST_F(KDoseHealthChecksTest, TheTilesOpenTheTestsOfTheProductAndDownItsPumpCalibration) {
  post_kdose(true, 0, 2);
  struct Lead {
    double x;
    int window;
  };
  for (const Lead& lead : {Lead{60, kManualTestWindowOfKDose}, Lead{240, 146}}) {
    hub(1);
    tap(lead.x, 150);
    EXPECT_EQ(get_current_window(), lead.window);
    EXPECT_EQ(box_int("param1"), 1);
  }
  KDoseHealthChecksScreen& screen = hub(1);
  EXPECT_EQ(text_in(screen.up_box()), "Diag\nTab");
  EXPECT_EQ(text_in(screen.down_box()), "Pump\nCalibration");
  tap_down();
  EXPECT_EQ(get_current_window(), 148);
  EXPECT_EQ(box_int("param3"), 1) << "the product in param3";
  EXPECT_EQ(box_int("param1"), -1);
  hub(0);
  tap_up();
  EXPECT_EQ(get_current_window(), 88);
  hub(0);
  tap_enter();
  EXPECT_EQ(get_current_window(), 5) << "the previous window";
}

TEST_F(KDoseHealthChecksTest, AnotherParameterKeepsTheProductAndAMissingProductIsAdded) {
  post_kdose(true, 0, 1);
  EXPECT_EQ(hub(1).product_index(), 1);
  // The GUI's copy stays as posted: the first refresh asks.
  std::vector<KDoseConfig> changes = committed();
  ASSERT_FALSE(changes.empty());
  ASSERT_EQ(changes[0].fertility().product_size(), 2);
  EXPECT_FALSE(changes[0].fertility().product(1).enabled());
  KDoseHealthChecksScreen& kept = hub(5);
  EXPECT_EQ(kept.product_index(), 1);
  EXPECT_NE(text_in(kept.title_box()).find(" Health Checks ("), std::string::npos) << text_in(kept.title_box());
}

// The product's creation as the hub's show asks for it: an accepted one
// says nothing, a refused commit shows its sentence.
TEST_F(KDoseHealthChecksTest, AMissingProductsCreationRefusedByTheManagerShowsItsSentence) {
  const char kRefusal[] = "The configuration is being replaced.";
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    show_window(5, 0, 0, 1, -1);  // the hub's update does not ask before the manager refuses
    post_kdose(true, 0, 1);
    take_posted_popups();
    if (refused) (*manager_)->refuse_commits(kRefusal);
    shown<KDoseHealthChecksScreen>(kHubWindowOfKDose, 1);
    const std::vector<KDoseConfig> changes = committed();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0].fertility().product_size(), 2);
    EXPECT_EQ(popup_texts(), refused ? std::vector<std::string>{kRefusal} : std::vector<std::string>{});
    EXPECT_EQ(changes.size(), 1u) << "one creation over one configuration";
  }
}

class KDoseManualTestTest : public KDoseHealthChecksTest {
 protected:
  KDoseManualTestScreen& manual(int param1) {
    auto& screen = shown<KDoseManualTestScreen>(kManualTestWindowOfKDose, param1);
    take_posted_popups();
    return screen;
  }
  static void press_to_test() { tap(270, 300); }
};

TEST_F(KDoseManualTestTest, PressToTestChecksInOrderBeforeAsking) {
  struct Case {
    bool hd;
    float default_rate;
    const char* popup;
  };
  const Case cases[] = {
      {false, 0, "The kDose HD Manual Test is for kDose HD systems only."},
      {true, 0, "The Default Rate must be greater than 0."},
      {true, 3, "Warning: The pump will spin. Do you want to continue with the test?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    post_kdose(c.hd, 0, 1, c.default_rate);
    manual(0);
    press_to_test();
    EXPECT_EQ(popup_texts(), std::vector<std::string>{c.popup});
    EXPECT_EQ(get_current_window(), kManualTestWindowOfKDose);
  }
}

TEST_F(KDoseManualTestTest, YesOpensTheProductsDiagnosticsInManualModeWithoutHistoryAndNoStays) {
  post_kdose(true, 0, 2);
  KDoseManualTestScreen& screen = manual(1);
  EXPECT_NE(text_in(screen.title_box()).find(" Manual Test ("), std::string::npos);
  screen.on_popup_answer(KDoseManualTestScreen::kConfirmTag, 2);
  EXPECT_EQ(get_current_window(), kManualTestWindowOfKDose);
  screen.on_popup_answer(KDoseManualTestScreen::kConfirmTag, 1);
  EXPECT_EQ(get_current_window(), 104);
  EXPECT_EQ(box_int("param3"), KDOSE_MANUAL_RATE_TEST);
  EXPECT_EQ(static_cast<uint32_t>(box_int("param3")), 2'276'753'242u);
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), 5) << "the manual test is not on the history";
}

TEST_F(KDoseManualTestTest, TheArrowsAndEnterDoNothing) {
  post_kdose(true, 0);
  manual(0);
  tap_enter();
  tap_up();
  tap_down();
  EXPECT_EQ(get_current_window(), kManualTestWindowOfKDose);
  EXPECT_TRUE(popup_texts().empty());
}

TEST_F(KDoseManualTestTest, TheHealthCheckSwitchLogsTheShowAndTheLeaving) {
  post_kdose(true, 0);
  for (const int on : {1, 0}) {
    SCOPED_TRACE(on);
    ScopedOption logging(opt::d_kdose_health_check, on);
    take_log_lines();
    KDoseManualTestScreen& screen = manual(0);
    screen.back();
    const std::vector<std::string> expected =
        on != 0 ? std::vector<std::string>{"KDoseManualTestScreen show active_setting=PREPARE_TO_TEST "
                                           "process=PREPARE_TO_TEST",
                                           "KDoseManualTestScreen _abort_test_if_running active_setting=PREPARE_TO_TEST"}
                : std::vector<std::string>{};
    EXPECT_EQ(take_log_line_texts(), expected);
    EXPECT_NE(get_current_window(), kManualTestWindowOfKDose) << "Back still leaves";
  }
}

}  // namespace
}  // namespace Gui::test
