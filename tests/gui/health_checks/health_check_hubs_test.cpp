// The health-check hubs (windows 139, 142, 150 and 154) on the real main
// window: the due colouring of their texts by the test's time stamp, the
// grey texts and the refusal of a planter that cannot run the test (the
// system hub opens its test all the same), the gyro button of window 139
// behind five Down releases in a row, and where Enter and "Diag\nTab" lead.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/health_checks/health_checks_screens.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

using Config = veltrin::config::PlanterConfig;
using Stamps = veltrin::config::PlanterConfig_HealthCheckTimestamps;

// In seconds: 21'024'000 / 86'400 is 243 1/3 days, two thirds of a 365-day year. A test exactly
// this old already counts as due.
constexpr int64_t kSeason = 21'024'000;
constexpr RgbColor kDueYellow{1, 1, 0};
constexpr RgbColor kDoneWhite{1, 1, 1};

// One hub with what sets it apart: its tile opens test_window and Enter opens level_two_window, so
// the tests below can run the same steps over the whole table.
struct HubCase {
  const char* name;
  int window;
  int test_window;
  int level_two_window;
  // Gives the planter the system that the test needs. Vellox leaves it empty, because that system
  // is announced through the system information and not through the configuration.
  std::function<void(Config&)> make_available;
  std::function<void(Stamps&, uint32_t)> stamp;
  const char* refusal;  // null: the hub opens its test anyway
};

// Built on the first call and shared after that. kRotor has to stay the first entry, because the
// gyro test takes hub_cases()[0].
const std::vector<HubCase>& hub_cases() {
  static const std::vector<HubCase> cases = {
      {"kRotor", 139, 140, 105,
       [](Config& c) { c.mutable_planter()->set_drive_system(Config::Planter::DRIVE_SYSTEM_KROTOR); },
       [](Stamps& s, uint32_t t) { s.set_krotor_noload(t); },
       "This Voltage/Current Health Check is only available on kRotor systems."},
      {"Vellox", 142, 143, 99, [](Config&) {}, [](Stamps& s, uint32_t t) { s.set_vellox(t); },
       "This Voltage/Current Health Check is only available on Vellox systems."},
      {"system", 150, 151, 102,
       [](Config& c) {
         c.mutable_down_force()->set_down_force_system(
             veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
       },
       [](Stamps& s, uint32_t t) { s.set_system(t); }, nullptr},
      {"kRotor insecticide", 154, 155, 106,
       [](Config& c) {
         c.mutable_insecticide()->set_insecticide_system(
             veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE);
       },
       [](Stamps& s, uint32_t t) { s.set_krotor_insecticide(t); },
       "This Voltage/Current Health Check is only available on kRotor Insecticide systems."},
  };
  return cases;
}

class HealthCheckHubsTest : public VcScreenTest {
 protected:
  // Starts from a ground-driven planter, so that the system under test is there only when
  // make_available adds it. The system information is posted for every case, with the Vellox flag
  // left at zero unless window 142 is to be available.
  void use_hub_config(const HubCase& c, bool available, uint32_t stamp) {
    Config config = planter(16, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
    if (available) c.make_available(config);
    c.stamp(*config.mutable_healthcheck_timestamps(), stamp);
    use_config(config);
    system_info_data info{};
    if (available && c.window == 142) info.feature_status[kFeatureVellox] = kFeatureDetected;
    post_system_info(info);
  }
  // Popups raised on the way in are dropped, so a later take_popups() holds only what the test's
  // own taps caused.
  HealthCheckHubScreen& shown_hub(const HubCase& c) {
    auto& hub = shown_from<HealthCheckHubScreen>(11, c.window, -1, -1);
    take_popups();
    return hub;
  }
  static void tap_tile() { tap_rect({11, 71, 166, 190}); }
  static int64_t now_s() { return get_current_time_us() / kMicrosecondsPerSecond; }
};

// Checks the limit from both sides: an age of 21'024'000 s is yellow, 21'023'999 s is still white.
// A test never run has no age and is yellow too.
TEST_F(HealthCheckHubsTest, ATestASeasonOldOrNeverRunIsYellow) {
  struct Age {
    int64_t seconds;  // -1: never run
    RgbColor colour;
  };
  const Age ages[] = {{kSeason, kDueYellow}, {kSeason - 1, kDoneWhite}, {-1, kDueYellow}, {60, kDoneWhite}};
  for (const HubCase& c : hub_cases()) {
    for (const Age& age : ages) {
      SCOPED_TRACE(std::string(c.name) + " age " + std::to_string(age.seconds));
      // The second must not turn between the stamp and the hub's reading.
      for (int attempt = 0; attempt < 3; ++attempt) {
        const int64_t now = now_s();
        // A zero stamp stands for a test never run; otherwise the stamp lies age.seconds before
        // now.
        use_hub_config(c, true, age.seconds < 0 ? 0 : static_cast<uint32_t>(now - age.seconds));
        HealthCheckHubScreen& hub = shown_hub(c);
        // If the second turned, the hub may have read an age one higher: kSeason - 1 would become
        // kSeason and turn yellow. The attempt is then dropped and repeated with a fresh stamp.
        if (now_s() != now) continue;
        for (int box : {0, 1}) {
          EXPECT_TRUE(hub.text_box(box).is_valid());
          EXPECT_EQ(pixel_of(hub.text_box(box).fg()), pixel_of(age.colour));
        }
        break;
      }
    }
  }
}

// Every hub's caption and description show whole.
TEST_F(HealthCheckHubsTest, EveryTextShowsWhole) {
  for (const HubCase& c : hub_cases()) {
    SCOPED_TRACE(c.name);
    use_hub_config(c, true, 0);
    HealthCheckHubScreen& hub = shown_hub(c);
    ImageSurface image;
    hub.draw(image.cr());
    for (int box : {0, 1}) EXPECT_FALSE(hub.text_box(box).cut()) << text_in(hub.text_box(box));
  }
}

TEST_F(HealthCheckHubsTest, APlanterWithoutTheSystemGreysTheTextsAndOnlyTheSystemHubOpensItsTest) {
  for (const HubCase& c : hub_cases()) {
    SCOPED_TRACE(c.name);
    use_hub_config(c, false, 0);
    HealthCheckHubScreen& hub = shown_hub(c);
    EXPECT_FALSE(hub.text_box(0).is_valid()) << "drawn in its alternate grey";
    EXPECT_EQ(pixel_of(hub.text_box(0).alt_fg()), pixel_of(RgbColor{0.5, 0.5, 0.5}));
    tap_tile();
    const std::vector<Popup> popups = take_popups();
    // A null refusal marks the system hub: its tile leads on without a popup, so the checks for a
    // refusal are skipped.
    if (c.refusal == nullptr) {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(get_current_window(), c.test_window);
      continue;
    }
    EXPECT_EQ(get_current_window(), c.window);
    // Fatal, because the next line reads popups[0].
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.refusal);
  }
}

TEST_F(HealthCheckHubsTest, AnAvailableTestOpensAndEnterAndDiagTabLeadToTheDiagnostics) {
  for (const HubCase& c : hub_cases()) {
    SCOPED_TRACE(c.name);
    use_hub_config(c, true, 0);
    shown_hub(c);
    tap_tile();
    EXPECT_EQ(get_current_window(), c.test_window);
    // The tile has led away from the hub, so it is shown again before Enter, and once more before
    // Up.
    EXPECT_EQ(text_in(shown_hub(c).up_box()), "Diag\nTab");
    tap_enter();
    EXPECT_EQ(get_current_window(), c.level_two_window);
    shown_hub(c);
    tap_up();
    EXPECT_EQ(get_current_window(), 88);
  }
}

TEST_F(HealthCheckHubsTest, FiveDownReleasesInARowShowTheKRotorHubsGyroTest) {
  const HubCase& krotor = hub_cases()[0];
  use_hub_config(krotor, true, 0);
  shown_hub(krotor);
  auto& hub = screen_of_window<KRotorHealthCheckScreen>(krotor.window);
  EXPECT_EQ(hub.button(2).style(), kHiddenButtonStyle);
  EXPECT_FALSE(hub.text_box(4).is_visible());
  // Eight Down releases in all, but the visit to the Diagnostics tab splits them into two runs of
  // four, so the count has to start again.
  for (int i = 0; i < 4; ++i) tap_down();
  tap_up();  // the Diagnostics tab; back to the hub
  shown_hub(krotor);
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_FALSE(hub.gyro_unlocked()) << "four and four releases are not five in a row";
  tap_down();
  EXPECT_TRUE(hub.gyro_unlocked());
  EXPECT_NE(hub.button(2).style(), kHiddenButtonStyle);
  EXPECT_TRUE(hub.text_box(4).is_visible());
  // The gyro tile: the same size as the hub's test tile, 352 px further right.
  tap_rect({363, 71, 166, 190});
  EXPECT_EQ(get_current_window(), 153);
  shown_hub(krotor);
  EXPECT_TRUE(hub.gyro_unlocked()) << "for the rest of the run";
}

}  // namespace
}  // namespace Gui::test
